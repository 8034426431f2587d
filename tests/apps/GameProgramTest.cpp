// lumo-tower playing the game headless: a script starts on the live play scene (after the logo and
// the loading screen), the pause, resume and quit notices reach the tower (saving and reloading),
// `dump` writes the save record, and bad starts end with a clear status.
#include "GameRun.h"

#include "economy/PreferenceKeys.h"
#include "platform/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <ostream>

namespace lumo::test {
namespace {

using GameProgramTest = GameRun;

TEST_F(GameProgramTest, AScriptStartsOnTheLivePlayScene) {
    std::string err;
    // The first line already sees the play scene: the logo and the loading screen ran before it.
    ASSERT_EQ(Play("expect-shown play/header/money\n"
                   "expect-text play/header/money/main Rp0\n"
                   "expect-text play/header/buyAmount/label +1\n"
                   "expect-shown play/tower/floor-1/door/firstBuy\n"
                   "dump first.json\n",
                   &err),
              0)
        << err;
    std::ifstream in(folder / "first.json");
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(dump.is_object()) << "the dump is not JSON";
    // The state is the game's save record, loaded by the play scene's start: ten closed floors.
    ASSERT_TRUE(dump["state"].is_object()) << dump.dump();
    ASSERT_EQ(dump["state"]["floors"].size(), 10u);
    for (const auto& floor : dump["state"]["floors"]) EXPECT_EQ(floor["owned"], 0) << floor["order"];
    EXPECT_EQ(dump["state"]["primaryCurrency"]["amount"], 0.0);
    EXPECT_EQ(dump["texts"]["play/header/buyAmount/label"], "+1");
}

// Floor 1 opens and one broadcast of its 1 s cycle starts; 0.3 s later the money shows only if the
// game was paused (it saves), the clock moved on and it resumed (it reloads, crediting the cycle
// that finished while away).
struct PauseCase {
    const char* name;
    const char* between; // script lines between the tap and the check
    const char* money;   // the header's money then
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class PauseResumeTest : public GameRun, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseResumeTest, TheTimeAwayIsCreditedOnlyThroughPauseAndResume) {
    const PauseCase& c = GetParam();
    std::string err;
    const int status = Play(std::string("tap play/tower/floor-1/door/firstBuy\n"
                                        "tap play/tower/floor-1/generate\n") +
                                c.between +
                                "wait 0.3\n"
                                "expect-text play/header/money/main " + c.money + "\n"
                                "expect-text play/tower/floor-1/level 1\n",
                            &err);
    EXPECT_EQ(status, 0) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PauseResumeTest,
    ::testing::Values(PauseCase{"StillRunning", "", "Rp0"},
                      PauseCase{"ClockAloneIsNoReload", "clock +600\n", "Rp0"},
                      PauseCase{"AwayTenMinutes", "pause\nclock +600\nresume\n", "Rp40"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameProgramTest, TheEndOfAScriptQuitsAndSavesForTheNextStart) {
    std::string err;
    // No `quit` line: the program tells the game to quit when the script ends.
    ASSERT_EQ(Play("tap play/tower/floor-1/door/firstBuy\n", &err), 0) << err;
    ASSERT_EQ(Play("expect-hidden play/tower/floor-1/door/firstBuy\n"
                   "expect-text play/tower/floor-1/level 1\n",
                   &err, "", kStart + 60),
              0)
        << err;
}

// The skip is written before the play scene is built and stays in the store the next start reads;
// a plain start leaves the tutorial to run, its first step stored at once.
struct SkipRun {
    const char* name;
    const char* options;
    bool finished; // the store holds the finished step and every prompt key afterwards
};

void PrintTo(const SkipRun& c, std::ostream* os) { *os << c.name; }

class SkipTutorialRunTest : public GameRun, public ::testing::WithParamInterface<SkipRun> {
protected:
    SkipTutorialRunTest() { withTutorial = true; }
};

TEST_P(SkipTutorialRunTest, TheStoreHoldsTheFinishedTutorial) {
    const SkipRun& c = GetParam();
    std::string err;
    // The money shows from the start only when the tutorial does not hide it.
    ASSERT_EQ(Play(std::string("wait 0.2\n") + (c.finished ? "expect-shown" : "expect-hidden") +
                       " play/header/money\ndump step.json\n",
                   &err, c.options),
              0)
        << err;
    // The dump names the stored step.
    std::ifstream in(folder / "step.json");
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["tutorState"], c.finished ? PreferenceKeys::kFinishedTutorialState : 0);
    const auto store = PreferenceStore::Open(folder / "save" / "preferences.sqlite", &err);
    ASSERT_TRUE(store) << err;
    using namespace PreferenceKeys;
    ASSERT_TRUE(store->HasKey(PREF_TUTORIAL_STATE));
    EXPECT_EQ(store->GetInt(PREF_TUTORIAL_STATE), c.finished ? kFinishedTutorialState : 0);
    for (const int32_t id : {19, 20, 21, 38, 39}) {
        EXPECT_EQ(store->HasKey(SpecialTutorKey(id)), c.finished) << SpecialTutorKey(id);
        if (c.finished) {
            EXPECT_EQ(store->GetInt(SpecialTutorKey(id)), 1) << SpecialTutorKey(id);
        }
    }
    // The game's own save went into the same store as usual.
    EXPECT_TRUE(store->HasKey(PREF_LOCAL_SAVE));
}

INSTANTIATE_TEST_SUITE_P(Cases, SkipTutorialRunTest,
                         ::testing::Values(SkipRun{"Skipped", " --skip-tutorial", true},
                                           SkipRun{"Plain", "", false}),
                         [](const auto& param) { return std::string(param.param.name); });

struct BadStart {
    const char* name;
    const char* script;    // empty: no script file is written and the option names a missing one
    const char* options;
    int status;
    const char* message;
};

void PrintTo(const BadStart& c, std::ostream* os) { *os << c.name; }

class BadStartTest : public GameRun, public ::testing::WithParamInterface<BadStart> {};

TEST_P(BadStartTest, EndsWithAStatusAndALine) {
    const BadStart& c = GetParam();
    std::string err;
    const std::string options = std::string(" ") + c.options;
    // The save folder is a plain file for the case that needs it.
    WriteFile(folder / "not-a-folder", "x");
    const int status = Play(c.script, &err, options);
    EXPECT_EQ(status, c.status) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadStartTest,
    ::testing::Values(
        BadStart{"FailingLine", "expect-text play/header/money/main Rp1\n", "", 1,
                 "script line 1: expect-text play/header/money/main: expected \"Rp1\", got \"Rp0\""},
        BadStart{"MissingObject", "tap play/tower/floor-11/buy\n", "", 1, "script line 1: tap play/tower/floor-11/buy"},
        BadStart{"MissingScript", "quit\n", "--script nowhere.lumo", 2, "nowhere.lumo: does not exist"},
        BadStart{"SaveFolderIsAFile", "quit\n", "--save-dir not-a-folder", 2, "the save folder cannot be used"}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace lumo::test
