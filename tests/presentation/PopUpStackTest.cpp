// The pop-up stack: showing, switching, toggling, closing with and without slides, and when the
// stack counts as opened.
#include "support/FakeScreens.h"
#include "support/FakeTutorial.h"
#include "PopUpTestScene.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumo {
namespace {

using testing::CallLog;
using test::FakeTutorial;
using testing::FakeWelcomeBack;
using testing::PopUpTestScene;
using testing::TestStack;

// Drives pop-up stacks through the manager's public calls on a live engine, then reads back the
// items, the layer and its height, the dim, the list and isOpened. The fixture hands each test a
// new closed stack with a dim, and tests that walk a table build a separate scene per case so that
// no list, flag or running slide carries over. Slides move only when frames are stepped, so a
// state is read straight after a call for what changes at once, after two frames for the
// direction, and after Settle for the end.
class PopUpStackTest : public ::testing::Test {
protected:
    PopUpStackTest() { stack = scene.AddStack("globalPopUp", true); }

    // A slide is a tween whose target is the layer object, so the question is put to the tween
    // system with the layer as the key.
    bool Sliding() { return scene.engine.tweens().IsTweening(stack.layer); }
    // Dereferences overlay without a null check, so it suits only a stack built with a dim, as the
    // fixture's is.
    bool OverlayShown() const { return stack.manager->overlay->object().activeSelf(); }
    // Opens the stack on A and lets its slide finish.
    void OpenOnA() {
        // The frames pass whether or not the show slides, so tests that leave isAnimated alone can
        // use this too.
        stack.manager->ShowPopUp(stack.a);
        scene.Settle();
    }

    PopUpTestScene scene;
    // Holds plain pointers to objects that live in the scene. Once a test destroys one of them,
    // its pointer must not be followed again.
    TestStack stack;
};

TEST_F(PopUpStackTest, ShowingOnAClosedAnimatedStackSlidesInFromBelow) {
    stack.manager->isAnimated = true;
    stack.manager->ShowPopUp(stack.a);
    EXPECT_TRUE(stack.layer->activeSelf());
    EXPECT_TRUE(stack.a->isActive());
    EXPECT_TRUE(OverlayShown());
    EXPECT_TRUE(stack.manager->isOpened);
    // Read before any frame has run: the show itself must put the layer at its starting height, or
    // the first picture would have it at rest.
    EXPECT_FLOAT_EQ(stack.LayerY(), -PopUpManager::kSlideDistance) << "the slide starts a screen below";
    // Two frames are about 0.033 s of a 0.1 s slide, so the layer is strictly between its ends.
    // Six or more frames here could finish the slide and break the bounds below.
    scene.Frame();
    scene.Frame();
    EXPECT_GT(stack.LayerY(), -PopUpManager::kSlideDistance);
    EXPECT_LT(stack.LayerY(), 0.0f);
    scene.Settle();
    EXPECT_FALSE(Sliding());
    EXPECT_FLOAT_EQ(stack.LayerY(), 0.0f);
}

TEST_F(PopUpStackTest, SlidesRunOnRealTimeWhileTheGameIsPaused) {
    stack.manager->isAnimated = true;
    // With the game's clock stopped, a slide on scaled time would never advance: the layer would
    // stay a screen below, and the close would never reach the completion that empties the list
    // and hides the layer.
    scene.engine.time().timeScale = 0.0f;
    stack.manager->ShowPopUp(stack.a);
    scene.Settle();
    EXPECT_FLOAT_EQ(stack.LayerY(), 0.0f);
    stack.manager->CloseLastPopUpToBottom();
    scene.Settle();
    EXPECT_EQ(stack.Count(), 0u);
    EXPECT_FALSE(stack.layer->activeSelf());
}

TEST_F(PopUpStackTest, ShowingBWhileAIsShownSwitchesWithoutASlide) {
    stack.manager->isAnimated = true;
    OpenOnA();
    stack.manager->ShowPopUp(stack.b);
    // Checked before any frame runs, so a slide that had only just been started would show up
    // here.
    EXPECT_FALSE(Sliding()) << "the stack was already open";
    EXPECT_FLOAT_EQ(stack.LayerY(), 0.0f);
    EXPECT_FALSE(stack.a->isActive());
    EXPECT_TRUE(stack.b->isActive());
    EXPECT_TRUE(stack.layer->activeSelf());
    // Stops the test on an empty list, which the index below would otherwise read past. A count of
    // one also shows that B replaced A in the list instead of joining it.
    ASSERT_EQ(stack.Count(), 1u);
    EXPECT_EQ(stack.manager->CurrentlyShownPopUps()[0], stack.b);
}

TEST_F(PopUpStackTest, TogglingTheShownItemWithSwitchOffClosesTheStack) {
    // Three cases are enough because the offer needs both conditions: dropping either the waiting
    // earnings or the welcome screen must leave the call log empty.
    struct Case {
        const char* name;
        bool earningsWaiting;
        bool welcomeScreenExists;
        bool expectOffer;
    };
    const Case cases[] = {
        {"no offline earnings", false, true, false},
        {"offline earnings waiting", true, true, true},
        {"no welcome-back screen in the scene", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopUpTestScene local;
        TestStack s = local.AddStack("footerTabPopUp", false);
        // The fake writes into this log, so the log is declared first and outlives it.
        CallLog calls;
        FakeWelcomeBack welcome(calls);
        welcome.earningsWaiting = c.earningsWaiting;
        s.manager->allowSwitchOff = true;
        // Left null in the third case, so switching off must cope with a manager that has no
        // welcome screen.
        if (c.welcomeScreenExists) s.manager->welcomeBack = &welcome;

        s.manager->TogglePopUp(s.a);
        EXPECT_TRUE(s.a->isActive());
        EXPECT_TRUE(s.layer->activeSelf());
        EXPECT_TRUE(calls.empty()) << "opening never brings the offer up";

        s.manager->TogglePopUp(s.a);
        EXPECT_FALSE(s.a->isActive());
        EXPECT_FALSE(s.layer->activeSelf());
        EXPECT_EQ(s.Count(), 0u);
        EXPECT_FALSE(s.manager->isOpened);
        // Comparing the whole log, not searching it, also catches an offer made twice or another
        // call made along with it.
        EXPECT_EQ(calls, c.expectOffer ? CallLog{"welcome onHasSave"} : CallLog{});
    }
}

// The second toggle takes the show path. The count guards against the same item being listed twice
// by it.
TEST_F(PopUpStackTest, TogglingWithoutSwitchOffShowsTheItemAgain) {
    stack.manager->TogglePopUp(stack.a);
    stack.manager->TogglePopUp(stack.a);
    EXPECT_TRUE(stack.a->isActive());
    EXPECT_TRUE(stack.layer->activeSelf());
    EXPECT_EQ(stack.Count(), 1u);
}

TEST_F(PopUpStackTest, SwitchingOffAnAnimatedDimmedStackSlidesItOutDown) {
    stack.manager->isAnimated = true;
    stack.manager->allowSwitchOff = true;
    OpenOnA();
    stack.manager->TogglePopUp(stack.a);
    // Switching off by toggle drops and hides the item before the slide, so the moving layer no
    // longer shows it. CloseLastPopUpToBottom does the reverse and keeps the item until the slide
    // ends.
    EXPECT_EQ(stack.Count(), 0u) << "the item leaves the list at once";
    EXPECT_FALSE(stack.a->isActive());
    EXPECT_TRUE(stack.layer->activeSelf()) << "the layer goes when the slide ends";
    scene.Frame();
    scene.Frame();
    EXPECT_LT(stack.LayerY(), 0.0f);
    scene.Settle();
    EXPECT_FALSE(stack.layer->activeSelf());
    EXPECT_FALSE(OverlayShown());
    EXPECT_FLOAT_EQ(stack.LayerY(), 0.0f) << "reset after the slide";
}

TEST_F(PopUpStackTest, TogglingAWhileBIsShownSwitchesToA) {
    stack.manager->allowSwitchOff = true;
    stack.manager->ShowPopUp(stack.b);
    // Starts after B is shown, so only what the toggle logs is examined.
    LogCapture log;
    stack.manager->TogglePopUp(stack.a);
    EXPECT_FALSE(stack.b->isActive());
    EXPECT_TRUE(stack.a->isActive());
    ASSERT_EQ(stack.Count(), 1u);
    EXPECT_EQ(stack.manager->CurrentlyShownPopUps()[0], stack.a);
    EXPECT_TRUE(stack.manager->isOpened);
    // The two log checks tell which path the switch took: it hides what is shown without going
    // through a close, which is why isOpened is still true.
    EXPECT_TRUE(log.Contains("Hide All Pop Up 1"));
    EXPECT_FALSE(log.Contains("Close Pop Up"));
}

TEST_F(PopUpStackTest, ClosingTheLastItemOfAnEmptyStackDoesNothing) {
    const std::pair<const char*, std::function<void(PopUpManager&)>> operations[] = {
        {"CloseLastPopUp", [](PopUpManager& m) { m.CloseLastPopUp(); }},
        {"CloseLastPopUpToTop", [](PopUpManager& m) { m.CloseLastPopUpToTop(); }},
        {"CloseLastPopUpToBottom", [](PopUpManager& m) { m.CloseLastPopUpToBottom(); }},
        {"ClosePopUpByIndex(0)", [](PopUpManager& m) { m.ClosePopUpByIndex(0); }},
        {"ClosePopUpByIndex(-1)", [](PopUpManager& m) { m.ClosePopUpByIndex(-1); }},
    };
    for (const auto& [name, close] : operations) {
        SCOPED_TRACE(name);
        PopUpTestScene local;
        TestStack s = local.AddStack("childPopUp", true);
        s.manager->isAnimated = true;
        // Emptied by an operation that leaves the stack opened and its layer shown.
        s.manager->ShowPopUp(s.a);
        local.Settle();
        // A delayed hide takes the item off the list but leaves isOpened set, which is the one way
        // here to get an empty stack that still counts as opened.
        s.manager->HidePopUp(s.a, 0.5f);
        // The hide has switched the layer off, so it is switched on again by hand. Otherwise a
        // close that wrongly hid the layer would look the same as one that did nothing.
        s.layer->SetActive(true);
        LogCapture log;
        close(*s.manager);
        // Gives a slide started by mistake 0.2 s to run and hide the layer, while staying inside
        // the 0.5 s delay of the earlier hide.
        local.Settle();
        EXPECT_TRUE(s.manager->isOpened);
        EXPECT_TRUE(s.layer->activeSelf());
        EXPECT_FLOAT_EQ(s.LayerY(), 0.0f);
        EXPECT_FALSE(log.Contains("Close Pop Up"));
    }
}

TEST_F(PopUpStackTest, AnIndexPastTheListClosesNothing) {
    stack.manager->ShowPopUp(stack.a);
    // With one item listed the only valid index is 0, so 1 is the first index past the end. The
    // close by 0 afterwards shows that the refused call left the stack usable.
    stack.manager->ClosePopUpByIndex(1);
    EXPECT_EQ(stack.Count(), 1u);
    EXPECT_TRUE(stack.a->isActive());
    stack.manager->ClosePopUpByIndex(0);
    EXPECT_EQ(stack.Count(), 0u);
    EXPECT_FALSE(stack.a->isActive());
}

TEST_F(PopUpStackTest, CloseLastToBottomKeepsTheItemListedUntilItsSlideEnds) {
    OpenOnA();
    stack.manager->CloseLastPopUpToBottom();
    EXPECT_FALSE(stack.manager->isOpened) << "cleared at once";
    scene.Frame();
    scene.Frame();
    // Code that counts open pop-ups must not take a false isOpened to mean an empty list: between
    // the call and the end of the slide the two disagree.
    EXPECT_EQ(stack.Count(), 1u) << "a count during the slide still sees the item";
    EXPECT_TRUE(stack.a->isActive());
    EXPECT_LT(stack.LayerY(), 0.0f) << "moving down";
    scene.Settle();
    EXPECT_EQ(stack.Count(), 0u);
    EXPECT_FALSE(stack.a->isActive());
    EXPECT_FALSE(stack.layer->activeSelf());
    EXPECT_FALSE(OverlayShown());
    EXPECT_FLOAT_EQ(stack.LayerY(), 0.0f);
}

TEST_F(PopUpStackTest, HideToBottomDropsTheItemFromTheListAtOnce) {
    OpenOnA();
    stack.manager->HidePopUpToBottom(stack.a);
    // Unlike CloseLastPopUpToBottom, the list is emptied before the slide and the item stays
    // active until it ends, so the list can't tell whether something is still visible.
    EXPECT_EQ(stack.Count(), 0u);
    scene.Frame();
    scene.Frame();
    EXPECT_TRUE(stack.a->isActive()) << "still visible while it slides away";
    EXPECT_LT(stack.LayerY(), 0.0f);
    scene.Settle();
    EXPECT_FALSE(stack.a->isActive());
    EXPECT_FALSE(stack.layer->activeSelf());
    EXPECT_FLOAT_EQ(stack.LayerY(), 0.0f);
    EXPECT_TRUE(stack.manager->isOpened) << "left as it was";
}

TEST_F(PopUpStackTest, TheUpwardSlidesMoveTheLayerUp) {
    const std::pair<const char*, std::function<void(TestStack&)>> operations[] = {
        {"CloseLastPopUpToTop", [](TestStack& s) { s.manager->CloseLastPopUpToTop(); }},
        {"HidePopUpToTop", [](TestStack& s) { s.manager->HidePopUpToTop(s.a); }},
    };
    for (const auto& [name, close] : operations) {
        SCOPED_TRACE(name);
        PopUpTestScene local;
        TestStack s = local.AddStack("phoneUIPopUp", false);
        s.manager->ShowPopUp(s.a);
        // Receives the whole stack, not just the manager, because HidePopUpToTop has to be told
        // which item to hide.
        close(s);
        local.Frame();
        local.Frame();
        EXPECT_GT(s.LayerY(), 0.0f);
        EXPECT_LT(s.LayerY(), PopUpManager::kSlideDistance);
        local.Settle();
        EXPECT_FALSE(s.a->isActive());
        EXPECT_FALSE(s.layer->activeSelf());
        EXPECT_FLOAT_EQ(s.LayerY(), 0.0f);
    }
}

TEST_F(PopUpStackTest, OnlyTheClosingOperationsClearIsOpened) {
    struct Case {
        const char* name;
        std::function<void(TestStack&)> close;
        // What isOpened should be once the operation has run. In all ten cases the item, the layer
        // and the list end up the same, so this flag is the only difference left behind.
        bool staysOpened;
    };
    const Case cases[] = {
        {"HideAllPopUp", [](TestStack& s) { s.manager->HideAllPopUp(); }, true},
        {"HideAllPopUpAnimate", [](TestStack& s) { s.manager->HideAllPopUpAnimate(); }, true},
        {"HidePopUp", [](TestStack& s) { s.manager->HidePopUp(s.a); }, false},
        {"HidePopUp with a delay", [](TestStack& s) { s.manager->HidePopUp(s.a, 1.0f); }, true},
        {"HidePopUpToTop", [](TestStack& s) { s.manager->HidePopUpToTop(s.a); }, true},
        {"HidePopUpToBottom", [](TestStack& s) { s.manager->HidePopUpToBottom(s.a); }, true},
        {"CloseLastPopUp", [](TestStack& s) { s.manager->CloseLastPopUp(); }, false},
        {"CloseLastPopUpToTop", [](TestStack& s) { s.manager->CloseLastPopUpToTop(); }, false},
        {"CloseLastPopUpToBottom", [](TestStack& s) { s.manager->CloseLastPopUpToBottom(); }, false},
        {"TogglePopUp switching off", [](TestStack& s) { s.manager->TogglePopUp(s.a); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopUpTestScene local;
        TestStack s = local.AddStack("globalPopUp", true);
        s.manager->isAnimated = true;
        s.manager->allowSwitchOff = true;
        s.manager->ShowPopUp(s.a);
        local.Settle();
        c.close(s);
        // Runs for 0.2 s, which ends a slide but not the 1 s delay of the delayed hide. That case
        // must therefore already have the item and the layer off before its delay is over.
        local.Settle();
        EXPECT_FALSE(s.a->isActive());
        EXPECT_FALSE(s.layer->activeSelf());
        EXPECT_EQ(s.Count(), 0u);
        EXPECT_EQ(s.manager->isOpened, c.staysOpened);
        // The next show slides in only on a stack that was cleared.
        s.manager->ShowPopUp(s.b);
        // Ties the flag to its effect. After HideAllPopUp isOpened is still true and B appears in
        // place; after CloseLastPopUp it is false and B slides in.
        EXPECT_EQ(local.engine.tweens().IsTweening(s.layer), !c.staysOpened);
        EXPECT_TRUE(s.b->isActive());
    }
}

TEST_F(PopUpStackTest, ShowingFromTheBottomAlwaysSlidesAndDimsExceptAtTutorialStep26) {
    struct Case {
        const char* name;
        bool tutorialRunning;
        int32_t step;
        bool dimmed;
    };
    // The first case has step 26 with no tutorial running, so the step alone must not remove the
    // dim; the second shows that a running tutorial alone must not either.
    const Case cases[] = {
        {"no tutorial", false, 26, true},
        {"tutorial at another step", true, 25, true},
        {"tutorial at step 26", true, 26, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTutorial tutorial;
        tutorial.running = c.tutorialRunning;
        tutorial.state = c.step;
        PopUpTestScene local;
        TestStack s = local.AddStack("dronePopUp", true);
        s.manager->isOpened = true; // a slide that ShowPopUp would skip
        s.manager->ShowPopUpFromBottom(s.a);
        EXPECT_TRUE(local.engine.tweens().IsTweening(s.layer));
        EXPECT_FLOAT_EQ(s.LayerY(), -PopUpManager::kSlideDistance);
        EXPECT_EQ(s.manager->overlay->object().activeSelf(), c.dimmed);
        EXPECT_TRUE(s.a->isActive());
        EXPECT_TRUE(s.manager->isOpened);
    }
}

TEST_F(PopUpStackTest, AStackWithoutADimWorksTheSame) {
    // Built without a dim, so overlay stays null and both the show and the close have to get by
    // without it.
    TestStack plain = scene.AddStack("phoneUIPopUp", false);
    plain.manager->isAnimated = true;
    plain.manager->ShowPopUp(plain.a);
    scene.Settle();
    plain.manager->CloseLastPopUp();
    scene.Settle();
    EXPECT_FALSE(plain.layer->activeSelf());
    EXPECT_FALSE(plain.a->isActive());
    EXPECT_FALSE(plain.manager->isOpened);
}

TEST_F(PopUpStackTest, AShowDuringASlideOutWaitsAndOpensWhenThatSlideEnds) {
    // Neither lost nor closed by the slide's completion: the last request made meanwhile opens.
    OpenOnA();
    stack.manager->CloseLastPopUpToBottom();
    // Without a slide-out under way the requests below would open at once and the test would prove
    // nothing.
    ASSERT_TRUE(stack.manager->IsLeaving());
    stack.manager->ShowPopUp(stack.a);
    // Replaces the waiting request for A. Only one request is kept, so A must not flash up or be
    // listed when the slide ends.
    stack.manager->TogglePopUp(stack.b);
    EXPECT_FALSE(stack.b->isActive()) << "not while the layer is on its way out";
    // A second close within the slide is the same close.
    stack.manager->CloseLastPopUpToBottom();
    scene.Settle();
    EXPECT_FALSE(stack.manager->IsLeaving());
    ASSERT_EQ(stack.Count(), 1u);
    EXPECT_TRUE(stack.b->isActive());
    EXPECT_FALSE(stack.a->isActive());
    EXPECT_TRUE(stack.layer->activeSelf());
    EXPECT_TRUE(stack.manager->isOpened);
}

TEST_F(PopUpStackTest, AManagerDestroyedDuringASlideIsNotCalledBack) {
    OpenOnA();
    stack.manager->CloseLastPopUpToBottom();
    // The layer is a separate object beside the manager's, so it survives and its tween runs on.
    // From here only the layer may be read.
    stack.manager->object().Destroy();
    scene.Settle();
    // Hiding the layer is the completion's work, so a layer that is still active shows the
    // completion was dropped and not run on a destroyed manager.
    EXPECT_TRUE(stack.layer->activeSelf()) << "the slide ended without its completion";
    EXPECT_FALSE(scene.engine.tweens().IsTweening(stack.layer));
}

} // namespace
} // namespace lumo
