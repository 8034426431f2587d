// Saves that fail while the game runs, on the real play scene: a full disk or the store locked by
// another program, met by the autosave, the save at a pause and the save at closing. The player is
// told once, the game goes on without waiting, nothing stored changes, and the next save after the
// fault has passed stores the game as it is.
#include "PlayRun.h"

#include "economy/PreferenceKeys.h"
#include "presentation/PopUpManager.h"
#include "support/FaultyDisk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

namespace lumo {
namespace {

using test::LockHolder;

constexpr const char* kFailing = "play/childPopUp/saveFailing";
constexpr const char* kSavedAgain = "play/childPopUp/savedAgain";
constexpr const char* kQuestion = "play/childPopUp/quitUnsaved";

enum class Fault { DiskFull, LockHeld };
enum class Save { Autosave, Pause, Quit };


class PlaySaveFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(disk.installed());
        run.emplace(folder.Path());
        run->Frames(3);
        ASSERT_TRUE(Data().SaveLocalData());
    }
    void TearDown() override { run.reset(); }

    DataManager& Data() const { return *DataManager::Instance(); }
    std::string Stored() const { return run->store->GetString(PreferenceKeys::PREF_LOCAL_SAVE); }
    PopUpManager& Child() const { return run->ComponentAt<PopUpManager>("play/childPopUp"); }

    void Inject(Fault fault) {
        if (fault == Fault::DiskFull) disk.SetFull(true);
        if (fault == Fault::LockHeld) holder = std::make_unique<LockHolder>(run->store->Path());
    }
    void Clear() {
        disk.SetFull(false);
        holder.reset();
    }
    // One save of the kind, as the game makes it; the frames after it show the game running on.
    void Trigger(Save save) {
        switch (save) {
        // Long frames (under the engine's cap): the autosave's five minutes in fewer steps.
        case Save::Autosave: run->headless->Advance(301.0, 0.3); break;
        case Save::Pause:
            run->engine.SendPause(true);
            run->Frames(1);
            run->engine.SendPause(false);
            break;
        case Save::Quit: run->engine.RequestQuit(); break;
        }
        run->Frames(3);
    }

    test::FaultyDisk disk; // before the run: its store goes through it
    TempFolder folder;
    std::optional<PlayRun> run;
    std::unique_ptr<LockHolder> holder;
};

struct FailureCase {
    const char* name;
    Fault fault;
    Save save;
};

class SaveFaultTest : public PlaySaveFailureTest, public ::testing::WithParamInterface<FailureCase> {};

// Told once per run of failures (the notice, or at closing the question), never waiting on the
// lock, the stored save as it was and the progress kept in play; then stored once the fault passes.
TEST_P(SaveFaultTest, TheFailureIsToldOnceTheGameGoesOnAndTheNextSaveStoresIt) {
    const FailureCase& c = GetParam();
    const std::string before = Stored();
    Data().localSave.primaryCurrency->amount = 4321.0;
    Inject(c.fault);
    Trigger(c.save);
    EXPECT_EQ(disk.sleeps(), 0) << "a save waited on the lock";
    EXPECT_EQ(Stored(), before) << "a failed save changed the store";
    EXPECT_TRUE(Data().savesFailing());
    EXPECT_GE(run->Money(), 4321.0) << "the progress since the last good save was lost";
    const bool atQuit = c.save == Save::Quit;
    EXPECT_EQ(run->Shown(kQuestion), atQuit);
    EXPECT_EQ(run->Shown(kFailing), !atQuit);
    EXPECT_FALSE(run->engine.quitAccepted());
    // Put away, it stays away while the same fault goes on.
    ASSERT_TRUE(run->Tap(atQuit ? std::string(kQuestion) + "/stay" : std::string(kFailing) + "/ok"));
    run->Frames(10);
    Trigger(c.save);
    EXPECT_EQ(run->Shown(kFailing), false) << "told again at every failed save";
    if (atQuit) {
        // Closing asks each time: the player may have freed space since.
        EXPECT_TRUE(run->Shown(kQuestion));
        ASSERT_TRUE(run->Tap(std::string(kQuestion) + "/stay"));
    }
    run->Frames(10);

    Clear();
    Trigger(c.save);
    EXPECT_FALSE(Data().savesFailing());
    EXPECT_NE(Stored(), before);
    EXPECT_NE(Stored().find("4321"), std::string::npos) << Stored().substr(0, 200);
    EXPECT_EQ(run->engine.quitAccepted(), atQuit) << "a close whose save works quits as before";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFaultTest,
                         ::testing::Values(FailureCase{"DiskFullAutosave", Fault::DiskFull, Save::Autosave},
                                           FailureCase{"DiskFullPause", Fault::DiskFull, Save::Pause},
                                           FailureCase{"DiskFullQuit", Fault::DiskFull, Save::Quit},
                                           FailureCase{"LockHeldAutosave", Fault::LockHeld, Save::Autosave},
                                           FailureCase{"LockHeldPause", Fault::LockHeld, Save::Pause},
                                           FailureCase{"LockHeldQuit", Fault::LockHeld, Save::Quit}),
                         [](const auto& param) { return std::string(param.param.name); });

// The notice still up when a save works again gives way to the short "saved again" one.
TEST_F(PlaySaveFailureTest, TheNoticeGivesWayToSavedAgainWhenASaveWorks) {
    Inject(Fault::DiskFull);
    Trigger(Save::Autosave);
    ASSERT_TRUE(run->Shown(kFailing));
    Clear();
    Trigger(Save::Autosave);
    EXPECT_FALSE(run->Shown(kFailing));
    EXPECT_TRUE(run->Shown(kSavedAgain));
}

// The question is asked once however often the window is closed, and "Keluar" quits without the
// save: the stored one stays as it was.
TEST_F(PlaySaveFailureTest, ClosingAgainDoesNotStackAndLeaveQuitsWithoutTheSave) {
    const std::string before = Stored();
    Data().localSave.primaryCurrency->amount = 987.0;
    Inject(Fault::LockHeld);
    Trigger(Save::Quit);
    Trigger(Save::Quit);
    ASSERT_TRUE(run->Shown(kQuestion));
    EXPECT_EQ(Child().CurrentlyShownPopUps().size(), 1u);
    ASSERT_TRUE(run->Tap(std::string(kQuestion) + "/leave"));
    EXPECT_TRUE(run->engine.quitAccepted());
    Clear();
    EXPECT_EQ(Stored(), before);
}

} // namespace
} // namespace lumo
