// The play scene's top-level layers: the order they are drawn and hit-tested in, the places kept
// for the tutorial and the developer panel, and a build step run before the ones it builds on.
#include "AdsPlayRun.h"

#include "platform/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo {
namespace {

std::vector<std::string> ChildNames(const SceneObject& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.children()) names.push_back(child->name());
    return names;
}

// The last `count` children of `parent`, in order.
std::vector<std::string> LastChildren(const SceneObject& parent, size_t count) {
    const std::vector<std::string> names = ChildNames(parent);
    return {names.end() - static_cast<std::ptrdiff_t>(std::min(count, names.size())), names.end()};
}

TEST(PlayLayersTest, TheTowerLiesUnderTheBarsTheStacksTheTutorialAndTheDeveloperPanel) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    PlayRun run(folder.Path());
    run.Frames(3);
    const std::vector<std::string> expected{"background", "services",     "towerView",    "tower",      "drones",
                                            "header",     "footerTabPopUp", "footer",     "globalPopUp",
                                            "phoneUIPopUp", "welcomePopUp", "particles",  "childPopUp", "renovation",
                                            "tutorial",   "debug"};
    EXPECT_EQ(ChildNames(*run.Find("play")), expected);
    // The tutorial's and the developer panel's layers are filled by their builders and hidden
    // until the tutorial shows its one and the developer key opens the other.
    for (const char* place : {"play/tutorial", "play/debug"}) {
        ASSERT_NE(run.Find(place), nullptr) << place;
        EXPECT_FALSE(run.Shown(place)) << place;
    }
    EXPECT_NE(run.Find("play/tutorial/phone"), nullptr);
    EXPECT_NE(run.Find("play/debug/debug"), nullptr);
}

// The test network puts its view on top of the root when it opens and keeps it there; the
// developer panel still comes out over it, for drawing and for taps.
TEST(PlayLayersTest, AnAdvertisementComesUpOverTheTutorialButUnderTheDeveloperPanel) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    AdsPlayRun run(folder.Path(), ShippedSettings(), kNow);
    run.Wait(static_cast<double>(run.settings.testAds.loadDelaySeconds) + 0.2);
    ASSERT_TRUE(run.Tap("play/header/boost"));
    run.Wait(0.3);
    ASSERT_TRUE(run.Tap("play/globalPopUp/boostPanel/watch"));
    run.Frames(2);
    ASSERT_TRUE(run.Shown("play/ad-view"));
    const SceneObject& root = *run.Find("play");
    const std::vector<std::string> top{"tutorial", "ad-view", "debug"};
    EXPECT_EQ(LastChildren(root, 3), top);
    // Frame after frame of the countdown the view stays under the panel.
    run.Wait(1.0);
    EXPECT_EQ(LastChildren(root, 3), top);

    SceneObject& debug = *run.Find("play/debug");
    MakeButton(debug, "probe", {}, {200.0f, 100.0f}, "");
    debug.SetActive(true);
    run.Frames(1);
    EXPECT_TRUE(run.Tap("play/debug/probe"));
    EXPECT_TRUE(run.WatchAdvertisement());
}

// Each step after the first needs what the first made; run alone it says so in the log and adds
// nothing to the scene, whichever step it is.
TEST(PlaySceneStepsTest, AStepRunBeforeTheOnesItBuildsOnBuildsNothingAndSaysWhy) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(folder.Path() / "prefs.db");
    ASSERT_NE(store, nullptr);
    const ManualClock clock(kNow);
    RecordingUrlOpener opener;
    const PlayScene probe(PlayServices{*store, clock, nullptr, LUMO_TEST_DATA_DIR, opener, nullptr, GameSettings{}});
    ASSERT_GT(probe.StepCount(), 2);
    for (int step = 1; step < probe.StepCount(); ++step) {
        PlayScene recipe(PlayServices{*store, clock, nullptr, LUMO_TEST_DATA_DIR, opener, nullptr, GameSettings{}});
        Scene scene(recipe.RootName());
        const LogCapture log;
        recipe.BuildStep(scene, step);
        EXPECT_TRUE(log.Contains("ran before the parts it builds on")) << "step " << step;
        EXPECT_TRUE(scene.root().children().empty()) << "step " << step;
    }
}

} // namespace
} // namespace lumo
