// The back key: its fourteen rules in order, with the screens it reaches played by fakes.
#include "support/FakeScreens.h"
#include "support/FakeTutorial.h"
#include "PopUpTestScene.h"
#include "presentation/BackButtonManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumo {
namespace {

using testing::CallLog;
using testing::FakeDrone;
using testing::FakeFooter;
using testing::FakeSpinner;
using test::FakeTutorial;
using testing::FakeWelcomeBack;
using testing::PopUpTestScene;
using testing::TestStack;

// What can be open when the key goes down, one per rule that tests something.
enum class Open {
    // The entries stand in the order of the rules, and the precedence test opens everything from
    // one entry to the last, so reordering them changes what it proves. These 13, with the press
    // event when nothing is open, make the fourteen rules.
    LowRatingWarning, TutorialPhone, GotRatingPanel, ChildStack, WelcomeBackPanel, WelcomeBackMultiply,
    WheelPrize, DroneOffer, WheelPanel, GlobalStack, PhoneStack, PrestigeConfirm, FooterStack,
};
// Taken from the last entry, 12 + 1 = 13, so a new entry must go before FooterStack or this line
// must change too.
constexpr int kOpenCount = static_cast<int>(Open::FooterStack) + 1;

// The tower screen with the four stacks, the two panels and every screen as a fake.
class BackKeyScene {
public:
    // The four fakes share one log, so a press that reached two screens would show both calls in a
    // single list.
    BackKeyScene() : welcome(calls), footer(calls), spinner(calls), drone(calls) {
        phone = scene.AddStack("phoneUIPopUp", false);
        footerTab = scene.AddStack("footerTabPopUp", false);
        global = scene.AddStack("globalPopUp", true);
        child = scene.AddStack("childPopUp", true);
        gotRating = MakeRectObject(*scene.root, "gotRatingPanel", {0.0f, 0.0f}, {600.0f, 700.0f});
        prestigeConfirm = MakeRectObject(*scene.root, "prestigeConfirmPanel", {0.0f, 0.0f}, {600.0f, 700.0f});
        // Both panels must start hidden, or their rules would match in every test.
        gotRating->SetActive(false);
        prestigeConfirm->SetActive(false);

        back = scene.root->AddChild("backKey")->AddComponent<BackButtonManager>();
        back->phoneUIPopUp = phone.manager;
        back->footerTabPopUp = footerTab.manager;
        back->globalPopUp = global.manager;
        back->childPopUp = child.manager;
        back->gotRatingPanel = gotRating;
        back->prestigeConfirmPanel = prestigeConfirm;
        back->footerButtonsManager = &footer;
        back->welcomeUIManager = &welcome;
        back->spinnerManager = &spinner;
        back->droneManager = &drone;
        // The event goes into the same log as the fakes, so a rule that acted and still let the
        // event fire would show up as an extra entry.
        back->onBackButtonPress.Connect([this] { calls.emplace_back("onBackButtonPress"); });
        // Runs a frame so that the manager has started before a test uses it.
        scene.Frame();
    }

    // Screens played by fakes open by setting a flag; stacks and panels really open. A stack
    // slides in, so tests call Settle before pressing the key.
    void SetOpen(Open what) {
        switch (what) {
        case Open::LowRatingWarning: tutorial.special = 1; break;
        case Open::TutorialPhone: tutorial.phoneShown = true; break;
        case Open::GotRatingPanel: gotRating->SetActive(true); break;
        case Open::ChildStack: child.manager->ShowPopUp(child.a); break;
        case Open::WelcomeBackPanel: welcome.panelShown = true; break;
        case Open::WelcomeBackMultiply: welcome.multiplyShown = true; break;
        case Open::WheelPrize: spinner.prizeShown = true; break;
        case Open::DroneOffer: drone.offerShown = true; break;
        case Open::WheelPanel: spinner.wheelShown = true; break;
        case Open::GlobalStack: global.manager->ShowPopUp(global.a); break;
        case Open::PhoneStack: phone.manager->ShowPopUp(phone.a); break;
        case Open::PrestigeConfirm: prestigeConfirm->SetActive(true); break;
        case Open::FooterStack: footerTab.manager->ShowPopUp(footerTab.a); break;
        }
    }

    // Presses the key like the player does, lets every slide finish, and lists what happened:
    // the fakes' calls and the stacks and panels that closed.
    CallLog PressBack() {
        // Noted before the press, because a panel found hidden afterwards may never have been
        // open.
        const bool prestigeWasShown = prestigeConfirm->activeSelf();
        const std::pair<const char*, TestStack*> stacks[] = {
            {"phone", &phone}, {"footer", &footerTab}, {"global", &global}, {"child", &child}};
        std::vector<size_t> before;
        for (const auto& entry : stacks) before.push_back(entry.second->Count());
        // Forgets calls made while the screens were being opened, so that only the press is
        // reported.
        calls.clear();
        scene.input.PushBack();
        scene.Settle();
        CallLog happened = calls;
        for (size_t i = 0; i < std::size(stacks); ++i) {
            // A stack counts as closed when it holds fewer pop-ups than before: going from 1 to 0
            // adds "footer closed", while a stack that was empty from the start adds nothing.
            if (stacks[i].second->Count() < before[i]) happened.push_back(std::string(stacks[i].first) + " closed");
        }
        if (prestigeWasShown && !prestigeConfirm->activeSelf()) happened.emplace_back("prestige hidden");
        // The tutorial fake keeps a log of its own; its entries get a prefix and are then cleared,
        // so a second press does not list them again.
        for (const std::string& call : tutorial.calls) happened.push_back("tutorial " + call);
        tutorial.calls.clear();
        // Sorted because the tests check what happened and not in which order; an expected list
        // with more than one entry has to go through Sorted as well.
        std::sort(happened.begin(), happened.end());
        return happened;
    }

    // The fakes are declared before the scene, so they are destroyed after it and the manager's
    // pointers to them stay valid for its whole life.
    FakeTutorial tutorial;
    CallLog calls;
    FakeWelcomeBack welcome;
    FakeFooter footer;
    FakeSpinner spinner;
    FakeDrone drone;
    PopUpTestScene scene;
    TestStack phone, footerTab, global, child;
    SceneObject* gotRating = nullptr;
    SceneObject* prestigeConfirm = nullptr;
    BackButtonManager* back = nullptr;
};

CallLog Sorted(CallLog log) {
    std::sort(log.begin(), log.end());
    return log;
}

TEST(BackKeyTest, NothingOpenFiresOnBackButtonPress) {
    BackKeyScene s;
    EXPECT_EQ(s.PressBack(), CallLog{"onBackButtonPress"});
}

TEST(BackKeyTest, TheFirstMatchingRuleWinsOverEveryLaterOne) {
    // Everything from the rule under test down is open; only that rule may act.
    struct Case {
        Open first;
        CallLog effect;
    };
    // Each effect is what one press does with all later entries open too. GotRatingPanel closes
    // the child and footer stacks but leaves the open global and phone stacks alone, and the empty
    // list for TutorialPhone means that the key is swallowed.
    const Case cases[] = {
        {Open::LowRatingWarning, {"tutorial check special 1"}},
        {Open::TutorialPhone, {}},
        {Open::GotRatingPanel, {"child closed", "footer DeactivateAllButton", "footer closed"}},
        {Open::ChildStack, {"child closed"}},
        {Open::WelcomeBackPanel, {"welcome HidePopUp"}},
        {Open::WelcomeBackMultiply, {"welcome ClaimReward"}},
        {Open::WheelPrize, {"spinner ClaimReward"}},
        {Open::DroneOffer, {"drone ShowMoneyReward 250", "global closed"}},
        {Open::WheelPanel, {"global closed", "spinner ResetWheel"}},
        {Open::GlobalStack, {"global closed"}},
        {Open::PhoneStack, {"phone closed"}},
        {Open::PrestigeConfirm, {"prestige hidden"}},
        {Open::FooterStack, {"footer DeactivateAllButton", "footer closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.first));
        BackKeyScene s;
        // Starting at DroneOffer, entry 7, this opens entries 7 to 12: the offer, the wheel panel,
        // the global and phone stacks, the prestige panel and the footer.
        for (int i = static_cast<int>(c.first); i < kOpenCount; ++i) s.SetOpen(static_cast<Open>(i));
        s.scene.Settle();
        EXPECT_EQ(s.PressBack(), Sorted(c.effect));
    }
}

TEST(BackKeyTest, ClosingTheFooterLowersItsButtonsAndOffersWaitingEarnings) {
    for (const bool waiting : {false, true}) {
        SCOPED_TRACE(waiting);
        BackKeyScene s;
        // Set before the press: closing the footer is the moment when waiting earnings are
        // offered, and without any the same press makes no such call.
        s.welcome.earningsWaiting = waiting;
        s.SetOpen(Open::FooterStack);
        s.scene.Settle();
        CallLog expected{"footer DeactivateAllButton", "footer closed"};
        if (waiting) expected.emplace_back("welcome onHasSave");
        EXPECT_EQ(s.PressBack(), Sorted(expected));
        // Closing the last pop-up also hides the layer of its stack, which the count alone would
        // not show.
        EXPECT_FALSE(s.footerTab.layer->activeSelf());
        EXPECT_FALSE(s.footerTab.a->isActive());
    }
}

TEST(BackKeyTest, ThePhoneOfTheTutorialSwallowsTheKey) {
    BackKeyScene s;
    s.SetOpen(Open::TutorialPhone);
    s.SetOpen(Open::FooterStack);
    s.scene.Settle();
    EXPECT_EQ(s.PressBack(), CallLog{});
    // The empty log would miss a footer that was only partly handled, so the stack itself is
    // checked to still hold its pop-up.
    EXPECT_EQ(s.footerTab.Count(), 1u);
}

TEST(BackKeyTest, ThePlainDroneRewardIsTheDronesOwn) {
    BackKeyScene s;
    // Replaces the 250 seen in the other tests, which shows that the amount paid is read from the
    // drone and not fixed in the manager.
    s.drone.plainReward = 1200.0;
    s.SetOpen(Open::DroneOffer);
    // The drone's rule also closes the global stack, so that stack is opened here to make the
    // closing visible.
    s.SetOpen(Open::GlobalStack);
    s.scene.Settle();
    EXPECT_EQ(s.PressBack(), Sorted({"drone ShowMoneyReward 1200", "global closed"}));
    EXPECT_FALSE(s.global.layer->activeSelf());
}

TEST(BackKeyTest, APanelInsideAHiddenParentIsNotShown) {
    BackKeyScene s;
    SceneObject* holder = s.scene.root->AddChild("renovation");
    SceneObject* confirm = holder->AddChild("confirm");
    s.back->prestigeConfirmPanel = confirm;
    // The panel's own flag stays on while its parent is hidden, so the rule has to ask whether the
    // panel is really visible; going by the flag alone would use up the key on something the
    // player cannot see.
    holder->SetActive(false);
    EXPECT_EQ(s.PressBack(), CallLog{"onBackButtonPress"});
    // The key must not have switched off the panel either, or it would be missing when its parent
    // is shown again.
    EXPECT_TRUE(confirm->activeSelf());
}

TEST(BackKeyTest, AbsentScreensSkipTheirRules) {
    BackKeyScene s;
    s.back->welcomeUIManager = nullptr;
    s.back->spinnerManager = nullptr;
    s.back->droneManager = nullptr;
    s.back->footerButtonsManager = nullptr;
    s.back->childPopUp = nullptr;
    s.SetOpen(Open::FooterStack);
    s.scene.Settle();
    // Without the footer's buttons the stack still closes and only their call is left out; the
    // second press then finds nothing open and reaches the last rule.
    EXPECT_EQ(s.PressBack(), CallLog{"footer closed"});
    EXPECT_EQ(s.PressBack(), CallLog{"onBackButtonPress"});
}

TEST(BackKeyTest, OnlyAKeyPressActsAndOnlyOncePerPress) {
    BackKeyScene s;
    s.scene.Settle();
    // Frames without a key must do nothing at all, so the log is still empty here.
    EXPECT_TRUE(s.calls.empty());
    s.scene.input.PushBack();
    s.scene.Frame();
    // The second frame has no new key; a press that was kept instead of used up would be logged
    // twice.
    s.scene.Frame();
    EXPECT_EQ(s.calls, CallLog{"onBackButtonPress"});
}

// A key heard in the same frame as a full-screen view took the input (a tap after it opened an
// advertisement) acts on nothing: the offer beneath the view is neither closed nor paid.
TEST(BackKeyTest, AKeyHeardJustBeforeAViewTookTheInputIsDropped) {
    BackKeyScene s;
    s.SetOpen(Open::DroneOffer);
    s.SetOpen(Open::GlobalStack);
    s.scene.Settle();
    uint32_t taken = 0;
    // Listens to the same back signal as the key itself, so the input is taken in the very frame
    // in which the key is heard. The number returned is needed to release it later.
    const uint32_t opener = s.scene.ui.onBack.Connect([&] { taken = s.scene.ui.TakeInput([] {}); });
    EXPECT_EQ(s.PressBack(), CallLog{});
    EXPECT_EQ(s.global.Count(), 1u);

    s.scene.ui.ReleaseInput(taken);
    // Left connected, this handler would take the input again on the next press, and that key
    // would be dropped as well.
    s.scene.ui.onBack.Disconnect(opener);
    // The offer is still open and is paid now, so the dropped key neither used it up nor was saved
    // for later.
    EXPECT_EQ(s.PressBack(), Sorted({"drone ShowMoneyReward 250", "global closed"})) << "the next key acts";
}

TEST(BackKeyTest, InstanceIsTheStartedManagerUntilItIsDestroyed) {
    BackKeyScene s;
    EXPECT_EQ(BackButtonManager::Instance(), s.back);
    s.back->object().Destroy();
    // The check comes after a frame, once the destroyed manager is gone; Instance must then give
    // null and not a pointer to it.
    s.scene.Frame();
    EXPECT_EQ(BackButtonManager::Instance(), nullptr);
}

} // namespace
} // namespace lumo
