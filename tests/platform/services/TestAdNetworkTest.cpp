// The built-in test ad network on its own: loads after the delay, fill or fail, the full-screen
// view and its countdown, the order of the reports, the second kind's placements, and views that
// lose their scene.
#include "support/AdsFixture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <string>
#include <vector>

namespace lumo::testing {
namespace {

// Binds every callback of an advertisement and writes down what it hears.
struct Recorder {
    // Fills the callbacks by position, so the list returned below must keep the order in which
    // PrimaryAdCallbacks declares its members. Each one holds its own copy of its name and a
    // pointer to this recorder, which therefore has to outlive the advertisement's reports.
    PrimaryAdCallbacks Callbacks() {
        auto note = [this](std::string what) {
            return [this, what](const PrimaryAd&, const AdEventArgs& args) {
                // A finished load gives just "loaded", an unfilled one "failedToLoad: No fill", a
                // reward "reward 10 coins"; the cast to int cuts off a fraction of the amount.
                std::string line = what;
                if (!args.message.empty()) line += ": " + args.message;
                if (!args.type.empty()) line += " " + std::to_string(static_cast<int>(args.amount)) + " " + args.type;
                heard.push_back(line);
            };
        };
        return {note("loaded"),  note("failedToLoad"), note("failedToShow"),      note("opening"),
                note("closed"),  note("reward"),       note("leavingApplication")};
    }
    std::vector<std::string> heard;
};

AdRequest Devices() { return AdRequest{{"0123456789ABCDEF0123456789ABCDEF"}}; }

// Initialises the network in the constructor, so its tests can load at once; a test of an
// uninitialised network derives from AdsFixture instead. Advertisements made by LoadedRewarded
// report to the one shared recorder.
class TestAdNetworkTest : public AdsFixture {
protected:
    explicit TestAdNetworkTest(TestAdBehaviour behaviour = Quick()) : AdsFixture(std::move(behaviour)) {
        network.Initialize("app");
    }
    // Binds before loading and runs one second, past the load delay. The result is loaded only if
    // the network fills: with a failing one the same call returns an advertisement that is not.
    std::shared_ptr<PrimaryAd> LoadedRewarded() {
        auto ad = network.CreateRewardedAd("unit");
        ad->Bind(recorder.Callbacks());
        ad->Load(Devices());
        Run(1.0);
        return ad;
    }
    const SceneObject* LastChildOfRoot() { return root().children().back().get(); }
    Recorder recorder;
};

TEST_F(TestAdNetworkTest, LoadsAfterTheDelayAndReportsOnAFrameNotInsideTheCall) {
    auto ad = network.CreateRewardedAd("unit");
    ad->Bind(recorder.Callbacks());
    ad->Load(Devices());
    EXPECT_TRUE(recorder.heard.empty());
    Run(0.5);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(recorder.heard.empty());
    Run(0.6);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"loaded"});
    ASSERT_EQ(network.requests.size(), 1u);
    EXPECT_EQ(network.requests[0].testDevices, Devices().testDevices);
}

TEST_F(TestAdNetworkTest, BindingAfterTheFirstLoadStillHearsIt) {
    // The adapter loads, binds, then loads again: only one load report follows.
    auto ad = network.CreateRewardedAd("unit");
    ad->Load(Devices());
    ad->Bind(recorder.Callbacks());
    // The first load is still under way here, so this one adds no second report, and the first is
    // heard by callbacks bound after it started.
    ad->Load(Devices());
    Run(1.5);
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"loaded"});
}

TEST_F(TestAdNetworkTest, RewardedViewPaysWhenTheCountdownEndsAndClosesOnTheButton) {
    auto ad = LoadedRewarded();
    ad->Show();
    TestAdView* view = network.currentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(LastChildOfRoot(), &view->object());
    EXPECT_EQ(view->title->text(), "Iklan");
    EXPECT_EQ(view->countdown->text(), "3");
    EXPECT_FALSE(view->closeButtonShown());

    // Before the countdown ends there is no button: a tap there lands on the backdrop.
    EXPECT_EQ(TapClose(), &view->object());
    Run(1.5);
    // Half of the three seconds are left, 1.5, and the display rounds up to 2.
    EXPECT_EQ(view->countdown->text(), "2");
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"loaded", "opening"}));

    // 3.0 seconds in all: the countdown is over, so the reward is reported while the view is still
    // open, ahead of closed.
    Run(1.5);
    EXPECT_TRUE(view->closeButtonShown());
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"loaded", "opening", "reward 10 coins"}));
    EXPECT_EQ(TapClose(), &view->close->object());
    Frame();
    EXPECT_FALSE(network.IsShowing());
    EXPECT_EQ(root().FindChild(TestAdView::kObjectName), nullptr);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"loaded", "opening", "reward 10 coins", "closed"}));
    EXPECT_FALSE(ad->IsLoaded()) << "a shown advertisement is used up";
}

// The same network, but its views offer the close button from the start.
class ClosableEarlyTest : public TestAdNetworkTest {
protected:
    ClosableEarlyTest() : TestAdNetworkTest(Quick(TestAdFill::Fills, true)) {}
};

TEST_F(ClosableEarlyTest, ClosedBeforeTheCountdownEndsPaysNothing) {
    auto ad = LoadedRewarded();
    ad->Show();
    ASSERT_TRUE(network.currentView()->closeButtonShown());
    Run(1.0);
    TapClose();
    // Runs well past the three second countdown, so a reward still pending after the close would
    // be heard.
    Run(5.0);
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(TestAdNetworkTest, FullScreenVideoOpensAndClosesWithoutAReward) {
    auto ad = network.CreateInterstitialAd("unit");
    ad->Bind(recorder.Callbacks());
    ad->Load(Devices());
    Run(1.0);
    ad->Show();
    Run(3.2);
    TapClose();
    Frame();
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(TestAdNetworkTest, ShowingWhatCannotBeShown) {
    struct Case {
        const char* name;
        bool rewarded;
        bool loaded;
        bool anotherShowing;
        std::vector<std::string> heard; // after the load report, if any
    };
    const Case cases[] = {
        {"rewarded, not loaded", true, false, false, {"failedToShow: The advertisement is not loaded"}},
        {"rewarded, another on screen", true, true, true, {"loaded", "failedToShow: Another advertisement is showing"}},
        {"video, not loaded", false, false, false, {}},
        {"video, another on screen", false, true, true, {"loaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder heard;
        // The other advertisement reports to the fixture's recorder, so heard receives just what
        // the one under test says.
        auto other = LoadedRewarded();
        if (c.anotherShowing) other->Show();
        auto ad = c.rewarded ? network.CreateRewardedAd("unit") : network.CreateInterstitialAd("unit");
        ad->Bind(heard.Callbacks());
        if (c.loaded) ad->Load(Devices());
        Run(1.0);
        // Both kinds are refused when not loaded or when another is showing, but only the rewarded
        // one reports it; the video stays silent.
        ad->Show();
        Run(0.5);
        EXPECT_EQ(heard.heard, c.heard);
        // Whatever was on screen is still the other advertisement's view.
        EXPECT_EQ(network.IsShowing(), c.anotherShowing);
        // Played to its end and closed, since a view left open would block the showing in the next
        // case.
        if (network.IsShowing()) {
            Run(3.2);
            TapClose();
            Frame();
        }
    }
}

TEST_F(TestAdNetworkTest, ADestroyedAdvertisementReportsNothing) {
    auto ad = network.CreateRewardedAd("unit");
    ad->Bind(recorder.Callbacks());
    ad->Load(Devices());
    // Destroyed within the load delay, so a load is pending that must neither report nor mark it
    // loaded.
    ad->Destroy();
    Run(2.0);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(TestAdNetworkTest, TheViewStaysOverEverythingAddedToTheScene) {
    int gameClicks = 0;
    MakeButton(root(), "game", {}, {720.0f, 1280.0f}, "art/ui/button.svg")->onClick.Connect([&] { ++gameClicks; });
    // One button is added before the view and one after it: being last at the moment of Show is
    // not enough, the view has to return to the end of the children afterwards.
    LoadedRewarded()->Show();
    // A pop-up opened by the game while the advertisement plays.
    MakeButton(root(), "popup", {}, {720.0f, 1280.0f}, "art/ui/button.svg")->onClick.Connect([&] { ++gameClicks; });
    Run(3.2);
    EXPECT_EQ(LastChildOfRoot(), &network.currentView()->object());
    EXPECT_EQ(TapClose(), &network.currentView()->close->object());
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(TestAdNetworkTest, AViewLosingItsSceneIsDroppedWithoutAReport) {
    auto ad = LoadedRewarded();
    ad->Show();
    Frame();
    auto next = std::make_unique<Scene>("next");
    AddCanvas(next->root());
    // Replacing the scene takes the view's object with it. The four seconds that follow outlast
    // the countdown, so neither a reward nor closed may arrive from the lost view.
    engine.SetScene(std::move(next));
    Run(4.0);
    EXPECT_FALSE(network.IsShowing());
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"loaded", "opening"}));
    // The new scene can show the next one.
    LoadedRewarded()->Show();
    EXPECT_EQ(LastChildOfRoot(), &network.currentView()->object());
}

class FailingNetworkTest : public TestAdNetworkTest {
protected:
    FailingNetworkTest() : TestAdNetworkTest(Quick(TestAdFill::Fails)) {}
};

TEST_F(FailingNetworkTest, LoadsFailAfterTheDelayAndNothingCanBeShown) {
    // Here the helper returns an unloaded advertisement, and its one report is the failure.
    auto ad = LoadedRewarded();
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"failedToLoad: No fill"});
    EXPECT_FALSE(ad->IsLoaded());
    // The call with two arguments starts the second kind, whose placement stays unready when loads
    // fail, here still after five seconds.
    network.Initialize("game", false);
    Run(5.0);
    EXPECT_FALSE(network.IsReady("rewardedVideo"));
}

class UninitialisedNetworkTest : public AdsFixture {};

TEST_F(UninitialisedNetworkTest, LoadsFailUntilInitialised) {
    Recorder recorder;
    auto ad = network.CreateRewardedAd("unit");
    ad->Bind(recorder.Callbacks());
    ad->Load(Devices());
    Run(1.0);
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"failedToLoad: The network is not initialised"});
}

// The second kind: placements by name and a result callback.
class SecondNetworkTest : public AdsFixture {
protected:
    std::function<void(ShowResult)> Note() {
        return [this](ShowResult result) { results.push_back(result); };
    }
    std::vector<ShowResult> results;
};

TEST_F(SecondNetworkTest, PlacementsAreReadyTheDelayAfterInitialisingAndAgainAfterEachView) {
    EXPECT_FALSE(network.IsReady("video")) << "not initialised";
    network.Initialize("1234567", false);
    EXPECT_EQ(network.secondGameId, "1234567");
    Run(0.5);
    EXPECT_FALSE(network.IsReady("video"));
    Run(0.6);
    EXPECT_TRUE(network.IsReady("video"));
    EXPECT_TRUE(network.IsReady("rewardedVideo"));

    // Readiness is kept per placement: showing one uses up just that one.
    network.Show("video", Note());
    EXPECT_FALSE(network.IsReady("video")) << "being shown";
    EXPECT_TRUE(network.IsReady("rewardedVideo"));
    Run(3.2);
    TapClose();
    Frame();
    // 3.2 seconds outlast the countdown, so closing gives Finished; the next load then needs its
    // delay again.
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_FALSE(network.IsReady("video")) << "the next one is loading";
    Run(1.0);
    EXPECT_TRUE(network.IsReady("video"));
}

TEST_F(SecondNetworkTest, AViewThatCannotRunFailsAndOneCutShortIsSkipped) {
    // Nothing was initialised, so the placement is not ready; the result is Failed by the next
    // frame.
    network.Show("video", Note());
    Frame();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed}) << "not ready";

    // Changed on the existing network before a view is shown, so that the close button is there at
    // once.
    network.behaviour.closableEarly = true;
    network.Initialize("1234567", false);
    Run(1.0);
    network.Show("video", Note());
    // Refused without disturbing the first view. Its Failed arrives before the Skipped of the
    // first, which stays open until the tap.
    network.Show("rewardedVideo", Note()); // while the first is on screen
    Frame();
    TapClose();
    Frame();
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed, ShowResult::Skipped}));
}

} // namespace
} // namespace lumo::testing
