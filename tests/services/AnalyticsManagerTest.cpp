// Analytics: each milestone event goes out once per installation; renovations every time; the app
// is activated at start and on every resume; the desktop binding writes JSON lines.
#include "support/EconomyFixture.h"
#include "economy/Currency.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "services/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace lumo::test {
namespace {

// Remembers what was sent, as "Event Param=Value" lines.
class RecordingAnalytics final : public AnalyticsService {
public:
    // Calls done before returning, so whatever the manager does on completion is already recorded
    // when the call ends. The flag is set first, so the callback finds the service initialised.
    void Initialise(std::function<void()> done) override {
        calls.push_back("initialise");
        initialised = true;
        done();
    }
    bool IsInitialised() const override { return initialised; }
    void ActivateApp() override { calls.push_back("activate"); }
    // The optional number is dropped, so these tests do not see it. An integer parameter is
    // printed in decimal and a string as it is: name "Floor Unlock" with Floor 3 becomes "Floor
    // Unlock Floor=3".
    void LogAppEvent(const std::string& name, std::optional<double>, const AnalyticsParameters& p) override {
        std::string line = name;
        for (const auto& [k, v] : p) {
            line += " " + k + "=" + (std::holds_alternative<int64_t>(v) ? std::to_string(std::get<int64_t>(v)) : std::get<std::string>(v));
        }
        calls.push_back(line);
    }
    std::vector<std::string> calls;
    bool initialised = false;
};

class AnalyticsTest : public EconomyTest {
protected:
    // The scene is moved into the engine, but the Scene object itself stays where it is on the
    // heap, so the manager pointer taken beforehand remains valid for as long as the engine keeps
    // that scene.
    AnalyticsTest() {
        auto scene = std::make_unique<Scene>("s");
        manager = scene->root().AddComponent<AnalyticsManager>(service, *store);
        engine.SetScene(std::move(scene));
    }
    // Leaves out the two lifecycle entries, so tests can compare the whole list of events, order
    // included.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& c : service.calls) {
            if (c != "initialise" && c != "activate") out.push_back(c);
        }
        return out;
    }
    // Declared before the engine and so destroyed after it: the manager in the engine's scene was
    // given this service and must not outlive it.
    RecordingAnalytics service;
    Engine engine;
    AnalyticsManager* manager = nullptr;
};

TEST_F(AnalyticsTest, InitialisesThenActivatesAndActivatesOnEveryResume) {
    // No frame has been stepped yet, so both calls have already happened by the time the fixture
    // is built.
    EXPECT_EQ(service.calls, (std::vector<std::string>{"initialise", "activate"}));
    EXPECT_EQ(AnalyticsManager::Instance(), manager);
    engine.SendPause(true);
    engine.SendPause(false);
    EXPECT_EQ(service.calls.back(), "activate");
    EXPECT_EQ(std::count(service.calls.begin(), service.calls.end(), "initialise"), 1);
}

TEST_F(AnalyticsTest, FloorUnlockGoesOutOnceEvenAfterARenovation) {
    // The third floor's first purchase, more levels, then a renovation and its first purchase again.
    tables.ratingUpgrades = Rows({R"({"milestone":0,"type":2,"effect":0})", R"({"milestone":1,"type":2,"effect":0})"});
    Load();
    // Must come before the first purchase, because the economy reports its events through this
    // pointer.
    dm->services.analytics = manager;
    Money() = 1e9;
    FloorAt(3).Buy(1);
    FloorAt(3).Buy(5);
    // Lifetime money worth 150 stars: both rating rows are reached in this one renovation.
    records.primaryCurrency().totalAmount = 1e15;
    dm->Prestige(1.0f);
    // The save is loaded again after the renovation and before the next purchase, so the once-only
    // rule is tested across a reload.
    dm->LoadLocalData();
    Money() = 1e9;
    FloorAt(3).Buy(1);
    dm->Prestige(1.0f);
    dm->LoadLocalData();
    dm->Prestige(1.0f);
    // Floor 3 has a first purchase in two separate runs, yet its unlock appears once. Both rating
    // bonuses follow the first renovation and are not repeated, while the renovation count goes
    // out three times.
    EXPECT_EQ(Events(), (std::vector<std::string>{"Floor Unlock Floor=3", "Renovasi Count=1", "Rating Bonus Bonus=1",
                                                  "Rating Bonus Bonus=2", "Renovasi Count=2", "Renovasi Count=3"}));
    // The mark that stops a repeat is kept in the store under the event and its number, which is
    // why a renovation does not clear it.
    EXPECT_EQ(store->GetInt("FloorUnlock-3"), 1);
}

// The key joins the kind of event with its value: bonus 2 of floor 5 and bonus 2 of floor 10 are
// separate keys, so both go out, while the second call with the same pair is dropped.
TEST_F(AnalyticsTest, BonusAndTutorialEventsAreOnceOnlyPerKey) {
    manager->LogFloor5BonusEvent(2);
    manager->LogFloor5BonusEvent(2);
    manager->LogFloor10BonusEvent(2);
    manager->LogTutorialShownEvent("Mulai");
    manager->LogTutorialShownEvent("Mulai");
    manager->LogTutorialShownEvent("Lantai 1");
    EXPECT_EQ(Events(), (std::vector<std::string>{"Floor 5 Bonus Bonus=2", "Floor 10 Bonus Bonus=2",
                                                  "Tutorial Shown Phase=Mulai", "Tutorial Shown Phase=Lantai 1"}));
    EXPECT_TRUE(store->HasKey("TutorialShown-Lantai 1"));
    EXPECT_TRUE(store->HasKey("Floor10Bonus-2"));
}

TEST(JsonLinesAnalytics, AppendsOneObjectALine) {
    TempFolder folder;
    ManualClock clock(1800000000);
    JsonLinesAnalytics analytics(folder.Path() / JsonLinesAnalytics::kFileName, clock);
    EXPECT_FALSE(analytics.IsInitialised());
    bool done = false;
    // The callback has to run inside the call, since the next line reads the flag at once.
    analytics.Initialise([&] { done = true; });
    EXPECT_TRUE(done && analytics.IsInitialised());
    analytics.ActivateApp();
    analytics.LogAppEvent("Floor Unlock", std::nullopt, {{"Floor", int64_t{3}}});
    analytics.LogAppEvent("Tutorial Shown", 2.5, {{"Phase", std::string("Lantai \"1\"")}});
    // The file is read while the writer still exists, so each line must have reached it when its
    // call returned. Without a number to sum the "valueToSum" member is left out, integers stay
    // unquoted, and quotes inside a string are escaped.
    const std::string text = *FileSystem::ReadTextFile(folder.Path() / JsonLinesAnalytics::kFileName);
    EXPECT_EQ(text, "{\"time\":1800000000,\"activate\":true}\n"
                    "{\"time\":1800000000,\"event\":\"Floor Unlock\",\"parameters\":{\"Floor\":3}}\n"
                    "{\"time\":1800000000,\"event\":\"Tutorial Shown\",\"valueToSum\":2.5,\"parameters\":{\"Phase\":\"Lantai \\\"1\\\"\"}}\n");
}

// Every tap sends an event: a file that cannot be written is said once, not at every event, and
// again only after it has been written in between.
TEST(JsonLinesAnalytics, AFileThatCannotBeWrittenIsLoggedOnce) {
    TempFolder folder;
    ManualClock clock(1800000000);
    const std::filesystem::path file = folder.Path() / JsonLinesAnalytics::kFileName;
    std::filesystem::create_directory(file); // a folder where the file should be
    JsonLinesAnalytics analytics(file, clock);
    const auto failures = [](const LogCapture& log) {
        return std::count_if(log.lines.begin(), log.lines.end(),
                             [](const std::string& l) { return l.find("Analytics: cannot write") != std::string::npos; });
    };
    // One activation and five events make six failed writes, and they may log a single line
    // between them.
    LogCapture log;
    analytics.ActivateApp();
    for (int i = 0; i < 5; ++i) analytics.LogAppEvent("Floor Unlock", std::nullopt, {{"Floor", int64_t{i}}});
    EXPECT_EQ(failures(log), 1);
    // With the folder gone the next write can create the file. It then holds event 9 alone: the
    // events that failed earlier are not kept and written later.
    std::filesystem::remove(file);
    analytics.LogAppEvent("Floor Unlock", std::nullopt, {{"Floor", int64_t{9}}});
    EXPECT_TRUE(log.Contains("Analytics: writing " + file.string() + " again"));
    EXPECT_EQ(FileSystem::ReadTextFile(file), "{\"time\":1800000000,\"event\":\"Floor Unlock\",\"parameters\":{\"Floor\":9}}\n");
    // Blocks the path a second time. The successful write in between allows one new message, so
    // two more failures bring the total from one to two.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    analytics.ActivateApp();
    analytics.ActivateApp();
    EXPECT_EQ(failures(log), 2);
}

} // namespace
} // namespace lumo::test
