// The tutorial's layer on the real play scene: the hand's ten anchors and its fingertip on each, in
// every tower skin and at two canvas widths; the dims that leave only the pointed control
// tappable; the reports of the pointed controls; the free offers; and the footer's raised tab.
#include "PlayRun.h"

#include "economy/DataManager.h"
#include "economy/LocalSave.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectUtility.h"
#include "presentation/TutorialHooks.h"
#include "rewards/ProfitShopItem.h"
#include "tower/FloorManager.h"
#include "tower/TowerSkinChanger.h"
#include "tutorial/TutorialManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <ostream>
#include <array>
#include <string>
#include <vector>

namespace lumo {
namespace {

// The ten controls the hand points at, by anchor index, and the stand-in of the first one while
// the first floor's doors are shut.
const std::array<std::string, 10> kAnchors{
    "play/tower/floor-1/generate",
    "play/tower/floor-1/buy",
    "play/tower/floor-1/hire/level",
    "play/footer/shop",
    "play/footerTabPopUp/shopPanel/freeProfit",
    "play/header/boost",
    "play/globalPopUp/boostPanel/freeWatch",
    "play/footer/renovation",
    "play/footerTabPopUp/renovationPanel/renovate",
    "play/tower/floor-1/hire/upgrade",
};
const std::string kFirstBuy = "play/tower/floor-1/door/firstBuy";

// What a test reads must be there; a missing part ends the test by name instead of dereferencing
// null.
template <typename T>
T& Present(T* part, const std::string& what) {
    if (part == nullptr) throw std::runtime_error("missing: " + what);
    return *part;
}

// The smallest box around the object's four corners, in world units.
Rect WorldBox(const SceneObject& object) {
    const std::array<Vector2, 4> corners = object.WorldCorners();
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

// A run of the play scene; `withTutorial` leads a first launch through the tutorial, otherwise
// the tutorial has ended and the tests show its parts themselves.
class TutorialRun : public PlayRun {
public:
    TutorialRun(const std::filesystem::path& folder, bool withTutorial) : PlayRun(folder, Setup(withTutorial)) {}

    TutorialManager& Tutorial() const {
        return Present(dynamic_cast<TutorialManager*>(TutorialHooks::Instance()), "the tutorial controller");
    }
    SceneObject& At(const std::string& path) const { return Present(Find(path), path); }
    const TutorialLayout& Layout() const { return Tutorial().layout; }

    // Whether a tap at `point` lands on `target` or on something inside it.
    bool Reaches(Vector2 point, const SceneObject& target) const {
        for (const SceneObject* o = ui->HitTest(point); o != nullptr; o = o->parent()) {
            if (o == &target) return true;
        }
        return false;
    }
    Vector2 Centre(const std::string& path) const { return WorldBox(At(path)).Center(); }

    // The hand's fingertip as drawn: (14, 10) from its picture's upper-left corner.
    Vector2 Fingertip() const {
        const SceneObject& hand = Present(Present(Layout().cursor, "the hand").FindChild("hand"), "its picture");
        const Rect r = hand.LocalRect();
        return hand.LocalToWorld().Apply({r.x + 14.0f, r.y + r.height - 10.0f});
    }

    // The hand shown over the control of anchor `index`, placed by the controller in a frame.
    void PointAt(int index) {
        Present(Layout().tutorialCanvas, "the tutorial's layer").SetActive(true);
        Present(Layout().cursor, "the hand").SetActive(true);
        Tutorial().MoveCursorTo(index);
        Frames(1);
    }

    void PressBack() {
        headless->input().PushBack();
        Frames(2);
        Wait(0.3);
    }

    // Waits out the step's pop and ready delay.
    void Settle() {
        for (int i = 0; i < 300 && Tutorial().isTutorialPlaying(); ++i) Frames(1);
    }

    void ShowPart(SceneObject* part) { part->SetActive(true); }

private:
    static PlayRunSetup Setup(bool withTutorial) {
        PlayRunSetup setup;
        setup.withTutorial = withTutorial;
        return setup;
    }
};

class TutorialLayoutTest : public ::testing::Test {
protected:
    void Launch(bool withTutorial) {
        ASSERT_FALSE(folder.Path().empty());
        run = std::make_unique<TutorialRun>(folder.Path(), withTutorial);
        run->Frames(2);
        ASSERT_NE(dynamic_cast<TutorialManager*>(TutorialHooks::Instance()), nullptr);
    }
    void TearDown() override { run.reset(); }

    // Opens the first floor (its first level is free) by a tap on its first-purchase button, and
    // gives money for a few levels (short of the host's 2,400, whose prompt would take the hand).
    void OpenFirstFloor() {
        ASSERT_TRUE(run->Tap(kFirstBuy));
        AfterOpening();
    }
    // The same while the tutorial's dim may lie over the button: its click as the button makes it.
    void OpenFirstFloorUnderTheTutorial() {
        run->ComponentAt<Button>(kFirstBuy).onClick();
        AfterOpening();
    }
    void AfterOpening() {
        run->Wait(1.0); // the doors part
        ASSERT_EQ(run->FloorOfOrder(1).owned, 1);
        DataManager::Instance()->localSave.primaryCurrency->Add(1'000.0);
    }

    TempFolder folder;
    std::unique_ptr<TutorialRun> run;
};

TEST_F(TutorialLayoutTest, TheAnchorsAreTheNamedControls) {
    Launch(false);
    const TutorialLayout& layout = run->Layout();
    for (size_t i = 0; i < kAnchors.size(); ++i) {
        EXPECT_NE(layout.cursorPos[i], nullptr) << kAnchors[i];
        EXPECT_EQ(layout.cursorPos[i], run->Find(kAnchors[i])) << "anchor " << i;
    }
    EXPECT_EQ(layout.cursorPosWhileHidden[0], run->Find(kFirstBuy));
    // The shop's free offer stands on its first offer's buy button.
    const Rect offer = WorldBox(run->At(kAnchors[4]));
    const Rect firstBuy = WorldBox(run->At("play/footerTabPopUp/shopPanel/profit-1/buy"));
    EXPECT_NEAR(offer.Center().x, firstBuy.Center().x, 0.5f);
    EXPECT_NEAR(offer.Center().y, firstBuy.Center().y, 0.5f);
    // The boost's stands on its watch button's row, inside the panel and clear of the answered
    // phone, which would otherwise hide half of it.
    const Rect free = WorldBox(run->At(kAnchors[6]));
    const Rect watch = WorldBox(run->At("play/globalPopUp/boostPanel/watch"));
    const Rect panel = WorldBox(run->At("play/globalPopUp/boostPanel"));
    const Rect phone = WorldBox(run->At("play/tutorial/phone"));
    EXPECT_NEAR(free.Center().y, watch.Center().y, 0.5f);
    EXPECT_GE(free.x, phone.x + phone.width);
    EXPECT_LE(free.x + free.width, panel.x + panel.width);
}

// In every skin and at the design width and a wider one, the controller puts the hand's drawn
// fingertip on the centre of each control.
TEST_F(TutorialLayoutTest, TheFingertipLandsInsideEachControlInEverySkinAndWidth) {
    Launch(false);
    Canvas* canvas = run->At("play").GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    for (const float width : {720.0f, 900.0f}) {
        canvas->SetDesignSize({width, 1280.0f});
        for (const int skin : {0, 1, 2}) {
            SCOPED_TRACE("width " + std::to_string(static_cast<int>(width)) + ", skin " + std::to_string(skin));
            TowerSkinChanger::Instance()->ChangeSkin(skin, false);
            run->Frames(2);
            for (size_t i = 0; i < kAnchors.size(); ++i) {
                run->PointAt(static_cast<int>(i));
                const Rect box = WorldBox(run->At(kAnchors[i]));
                const Vector2 tip = run->Fingertip();
                EXPECT_TRUE(box.Contains(tip)) << kAnchors[i] << ": tip at (" << tip.x << ", " << tip.y << ")";
                EXPECT_NEAR(tip.x, box.Center().x, 1.0f) << kAnchors[i];
                EXPECT_NEAR(tip.y, box.Center().y, 1.0f) << kAnchors[i];
            }
        }
    }
}

// While the dim shows, the pointed control (and only it) still takes a tap.
TEST_F(TutorialLayoutTest, TheDimLeavesOnlyThePointedControlTappable) {
    Launch(false);
    OpenFirstFloor();
    struct Case {
        int anchor;
        std::string overlay; // which of the layer's dims shows
    };
    const std::vector<Case> cases{{0, "overlay"}, {1, "overlay"}, {3, "overlay"}, {5, "overlay"}, {7, "overlay"},
                                  {3, "phoneOverlay"}, {7, "phoneOverlay"}};
    for (const Case& c : cases) {
        const std::string& path = kAnchors[static_cast<size_t>(c.anchor)];
        SCOPED_TRACE(path + " under " + c.overlay);
        SceneObject& dim = run->At("play/tutorial/" + c.overlay);
        dim.SetActive(true);
        run->PointAt(c.anchor);
        const Rect box = WorldBox(run->At(path));
        EXPECT_TRUE(run->Reaches(box.Center(), run->At(path)));
        // Past the hole's padding above the control, the dim takes the tap.
        EXPECT_TRUE(run->Reaches({box.Center().x, box.y + box.height + 25.0f}, dim));
        // Pointing elsewhere closes the hole.
        run->PointAt(c.anchor == 3 ? 7 : 3);
        EXPECT_TRUE(run->Reaches(box.Center(), dim));
        dim.SetActive(false);
        run->Layout().cursor->SetActive(false);
    }
}

// The renovation's covers leave their lit parts and the pointed renovate button in view and
// tappable, and take the taps elsewhere on the screen.
TEST_F(TutorialLayoutTest, TheRenovationCoversLightTheirPartsAndThePointedButton) {
    Launch(false);
    ASSERT_TRUE(run->Tap("play/footer/renovation"));
    run->Wait(0.3);
    const std::string screen = "play/footerTabPopUp/renovationPanel/";
    const SceneObject& track = run->At(screen + "track");
    const SceneObject& stars = run->At(screen + "upcomingPlate");
    const SceneObject& renovate = run->At(screen + "renovate");
    const SceneObject& offer = run->At(screen + "buyRating");
    struct Case {
        size_t cover;
        bool starsLit, trackLit;
    };
    for (const Case& c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, true}, Case{3, true, false}}) {
        SCOPED_TRACE("cover " + std::to_string(c.cover));
        SceneObject& cover = *run->Layout().prestigeOverlays[c.cover];
        cover.SetActive(true);
        run->PointAt(8);
        const auto covered = [&](const SceneObject& part) { return run->Reaches(WorldBox(part).Center(), cover); };
        EXPECT_EQ(covered(stars), !c.starsLit);
        EXPECT_EQ(covered(track), !c.trackLit);
        EXPECT_FALSE(covered(renovate));
        EXPECT_TRUE(run->Reaches(WorldBox(renovate).Center(), renovate));
        EXPECT_TRUE(covered(offer));
        cover.SetActive(false);
    }
    // The ring around the renovate button takes no taps of its own.
    run->ShowPart(run->Layout().prestigeButton);
    run->Frames(1);
    EXPECT_TRUE(run->Reaches(WorldBox(renovate).Center(), renovate));
}

// The free offer credits what the first profit offer sells, and takes no diamonds.
TEST_F(TutorialLayoutTest, TheFreeOfferCreditsTheFirstProfitOfferWithoutDiamonds) {
    Launch(true);
    run->Settle();
    DataManager& data = *DataManager::Instance();
    OpenFirstFloorUnderTheTutorial(); // something to earn
    run->Tutorial().BypassTutorial(22, true);
    run->Settle();
    ASSERT_TRUE(run->Tap("play/footer/shop"));
    run->Wait(0.3);
    EXPECT_EQ(run->Tutorial().tutorialState(), 23);
    run->Settle();
    SceneObject& card = run->At("play/footerTabPopUp/shopPanel/profit-1");
    ProfitShopItem& item = *card.GetComponent<ProfitShopItem>();
    // A broadcast running: the hour's profit of a floor without a host is the cycle it finishes.
    run->ComponentAt<FloorManager>("play/tower/floor-1").Generate();
    run->Frames(3);
    item.UpdateDisplay();
    const double profit = item.result;
    ASSERT_GT(profit, 0.0);
    const double money = run->Money();
    data.AddDiamonds(100); // enough to buy it: the free offer must still not spend them
    const int32_t diamonds = data.localSave.ownedDiamond;
    ASSERT_TRUE(run->Tap(kAnchors[4]));
    EXPECT_DOUBLE_EQ(run->Money(), money + profit);
    EXPECT_EQ(data.localSave.ownedDiamond, diamonds);
    EXPECT_EQ(run->Tutorial().tutorialState(), 24);
}

// Each control the hand points at reports the step that waits for it, after its own action: the
// screen it opens is open when the next step shows. A press is a real tap through the dims.
struct ReportCase {
    const char* name;
    int32_t step;                    // presented first
    std::vector<std::string> before; // taps (anywhere) that lead from `step` to the pointed one
    std::string control;
    int32_t next;                    // the step shown after its tap
    std::string opened;              // what its own action opened; empty: nothing
};

std::ostream& operator<<(std::ostream& out, const ReportCase& c) { return out << c.name; }

class TutorialReportTest : public TutorialLayoutTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(TutorialReportTest, ThePointedControlLeavesItsStep) {
    const ReportCase& c = GetParam();
    Launch(true);
    run->Settle();
    OpenFirstFloorUnderTheTutorial();
    run->Tutorial().BypassTutorial(c.step, true);
    for (const std::string& tap : c.before) {
        run->Settle();
        ASSERT_TRUE(run->TapOver(tap)) << tap;
    }
    run->Settle();
    ASSERT_TRUE(run->Shown(c.control));
    EXPECT_TRUE(run->Tap(c.control)) << "a tap on the pointed control reaches it";
    EXPECT_EQ(run->Tutorial().tutorialState(), c.next);
    if (!c.opened.empty()) {
        EXPECT_TRUE(run->Shown(c.opened));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialReportTest,
    ::testing::Values(
        ReportCase{"LevelUp", 11, {}, kAnchors[1], 12, ""},
        ReportCase{"Shop", 22, {}, kAnchors[3], 23, "play/footerTabPopUp/shopPanel"},
        ReportCase{"FreeProfit", 22, {kAnchors[3]}, kAnchors[4], 24, ""},
        ReportCase{"Boost", 25, {}, kAnchors[5], 26, "play/globalPopUp/boostPanel"},
        ReportCase{"FreeWatch", 25, {kAnchors[5]}, kAnchors[6], 27, ""},
        ReportCase{"Renovation", 29, {}, kAnchors[7], 30, "play/footerTabPopUp/renovationPanel"},
        ReportCase{"Renovate", 29,
                   {kAnchors[7], "play/tutorial/phoneSmall", "play/tutorial/phoneSmall"}, kAnchors[8], 33,
                   "play/footerTabPopUp/renovationPanel/confirmPanel"},
        ReportCase{"RenovationAgain", 35, {}, kAnchors[7], 36, "play/footerTabPopUp/renovationPanel"}),
    [](const ::testing::TestParamInfo<ReportCase>& param) { return std::string(param.param.name); });

// The level-up's coin burst is what step 12 waits for.
TEST_F(TutorialLayoutTest, TheFirstFloorsPurchaseBurstsCoinsAndItsEndLeavesStep12) {
    Launch(true);
    run->Settle();
    OpenFirstFloorUnderTheTutorial();
    run->Tutorial().BypassTutorial(11, true);
    run->Settle();
    const size_t before = run->At("play/tower/floor-1/particles").children().size();
    ASSERT_TRUE(run->Tap(kAnchors[1]));
    EXPECT_GT(run->At("play/tower/floor-1/particles").children().size(), before) << "a burst was started";
    EXPECT_EQ(run->Tutorial().tutorialState(), 12);
    run->Wait(2.0);
    EXPECT_EQ(run->Tutorial().tutorialState(), 13);
}

// The footer's tabs: a tab stands raised while its screen is open, whichever way the screen closes.
class FooterMenuTest : public TutorialLayoutTest {
protected:
    void SetUp() override { Launch(false); }

    float Y(const std::string& tab) const {
        const std::string path = "play/footer/" + tab;
        return Present(run->At(path).rect(), path).anchoredPosition.y;
    }
    // The raised tab's name, or "" when all stand in the row.
    std::string Raised() const {
        std::string raised;
        for (const char* tab : {"info", "shop", "renovation"}) {
            const float y = Y(tab);
            EXPECT_TRUE(y == kRowY || y == kRaisedY) << tab << " stands at " << y;
            if (y == kRaisedY) raised += tab;
        }
        return raised;
    }

    static constexpr float kRowY = -100.0f;
    static constexpr float kRaisedY = -50.0f;
    const std::string shop = "play/footerTabPopUp/shopPanel";
    const std::string renovation = "play/footerTabPopUp/renovationPanel";
};

TEST_F(FooterMenuTest, TheRowStandsWhereTheTabsAlwaysStood) {
    const std::vector<std::pair<std::string, float>> xs{{"info", -210.0f}, {"shop", 10.0f}, {"renovation", 230.0f}};
    for (const auto& [tab, x] : xs) {
        EXPECT_NEAR(run->At("play/footer/" + tab).position().x, x, 0.01f) << tab;
        EXPECT_NEAR(run->At("play/footer/" + tab).position().y, -640.0f + 50.0f, 0.01f) << tab;
    }
    EXPECT_EQ(Raised(), "");
}

TEST_F(FooterMenuTest, ATabRaisesWithItsScreenAndLowersWithItsCloseTheOtherTabOrTheBackKey) {
    ASSERT_TRUE(run->Tap("play/footer/shop"));
    run->Wait(0.3);
    EXPECT_EQ(Raised(), "shop");
    EXPECT_TRUE(run->Shown(shop));
    // The same tab again: the screen closes and the tab goes back into the row.
    ASSERT_TRUE(run->Tap("play/footer/shop"));
    run->Wait(0.3);
    EXPECT_EQ(Raised(), "");
    EXPECT_FALSE(run->Shown(shop));
    // Another tab while one is raised: only the new one stands raised.
    ASSERT_TRUE(run->Tap("play/footer/shop"));
    run->Wait(0.3);
    ASSERT_TRUE(run->Tap("play/footer/renovation"));
    run->Wait(0.3);
    EXPECT_EQ(Raised(), "renovation");
    EXPECT_TRUE(run->Shown(renovation));
    // The back key closes the screen and lowers the tab.
    run->PressBack();
    EXPECT_EQ(Raised(), "");
    EXPECT_FALSE(run->Shown(renovation));
    // So does the screen's own close button.
    ASSERT_TRUE(run->Tap("play/footer/shop"));
    run->Wait(0.3);
    ASSERT_TRUE(run->Tap(shop + "/close"));
    run->Wait(0.3);
    EXPECT_EQ(Raised(), "");
    EXPECT_FALSE(run->Shown(shop));
}

TEST_F(FooterMenuTest, TheDiamondCounterOpensTheShopUnlessItsTabIsLocked) {
    ASSERT_TRUE(run->Tap("play/header/diamonds/button"));
    run->Wait(0.3);
    EXPECT_TRUE(run->Shown(shop));
    EXPECT_EQ(Raised(), "shop");
    run->PressBack();
    ASSERT_FALSE(run->Shown(shop));
    run->At("play/footer/shop").GetComponent<Button>()->SetInteractable(false);
    ASSERT_TRUE(run->Tap("play/header/diamonds/button"));
    run->Wait(0.3);
    EXPECT_FALSE(run->Shown(shop));
}

} // namespace
} // namespace lumo
