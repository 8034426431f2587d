// The hire buttons and the global host: the level face's text and look, the upgrade face's price,
// the hold-to-show timer, the tutorial's pointing hand, and hiring the global host.
#include "support/TowerTestFixture.h"

#include "economy/Multiplier.h"
#include "tower/Helpers.h"

#include <nlohmann/json.hpp>

namespace lumo::test {
namespace {

// Tests drive the hire buttons of the floors and of the roof through a launched tower. A test
// changes the money or a host's level in the game state, or calls a button or the global host
// directly, then steps frames so that the refresh carries the new state to the faces. The faces
// are read back through HireFaces, the tutorial, the sounds and the tables through the fixture's
// own members. Tables are changed before the launch, the game state after it. Money is set from
// the host's next price, so the tests do not depend on the figures in the tables.
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

class HireButtonTest : public TowerTest {
protected:
    // A launch with the first floor open, so its hire button is shown and refreshed every step.
    void LaunchWithFirstFloorOpen() {
        Launch();
        // The floor is opened in the running game, so frames must pass before the faces can be
        // read.
        Record(1).owned = 1;
        Frames(2);
    }
    HireHostButton& FloorButton(int order) { return *Controller(order)->hireHostButton; }
    const HireFaces& Faces(int order) { return parts.floorFaces.at(order); }
    // Returns whether the upgrade face is up. It also fails the running test, without stopping it,
    // when both faces are shown or both are hidden, so a caller can rely on false meaning the
    // level face.
    bool UpgradeFaceUp(int order) {
        const bool up = Shown(Faces(order).upgrade);
        EXPECT_NE(up, Shown(Faces(order).level)) << "exactly one face is shown";
        return up;
    }
    // The price is asked of the host on each call, because it is the price of the level after the
    // current one.
    double HostPrice(int order) const { return Record(order).host->GetNextLevelUpPrice(); }
    // Every floor controller's multiplier pop-up that is up.
    int PopUpsShown() {
        int n = 0;
        for (const FloorManager* fm : tower().floorManagers) n += Shown(fm->multiplierPopUp) ? 1 : 0;
        return n;
    }
};

TEST_F(HireButtonTest, TheLevelFaceReadsDashAtLevelZeroAndLvOnceHired) {
    LaunchWithFirstFloorOpen();
    const HireFaces& faces = Faces(1);
    EXPECT_TRUE(Shown(faces.level));
    EXPECT_FALSE(Shown(faces.upgrade)) << "the level face is up at first";
    EXPECT_EQ(faces.levelText->text(), "-");
    // The level is written straight into the record, with no payment and no call on the button, so
    // the text can only change through the refresh in the next frames.
    Record(1).host->level = 1;
    Frames(2);
    EXPECT_EQ(faces.levelText->text(), "LV 1");
    Record(1).host->level = 12;
    Frames(2);
    EXPECT_EQ(faces.levelText->text(), "LV 12");
    Record(1).host->level = 0; // a renovation
    Frames(2);
    EXPECT_EQ(faces.levelText->text(), "-");
}

TEST_F(HireButtonTest, BothFacesLookAvailableExactlyWhenTheNextLevelCanBeBought) {
    LaunchWithFirstFloorOpen();
    const HireFaces& faces = Faces(1);
    const FloorHost& host = *Record(1).host;
    // The parsed colour is dereferenced unchecked, which needs a valid string. The digits give red
    // 38, green 40 and blue 37 out of 255.
    const Color grey = *Helpers::ParseHtmlColor("#262825");
    struct Case {
        const char* name;
        double money; // in units of the next level's price
        bool canBuy;
    };
    // The rows share one launch and run in order, so each starts from the look the row before it
    // left: the look turns available, stays so, and turns back. The factor 1.0 pins the edge,
    // where money equal to the price is enough.
    const Case cases[] = {{"short", 0.5, false}, {"exactly the price", 1.0, true}, {"plenty", 3.0, true}, {"short again", 0.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A finger pressed and lifted on the level face leaves its state picture over it.
        const PointerEvent finger{};
        faces.level->OnPointerEnter(finger);
        faces.level->OnPointerDown(finger);
        faces.level->OnPointerUp(finger);
        faces.level->OnPointerExit(finger);
        Money() = HostPrice(1) * c.money;
        Frames(2);
        EXPECT_EQ(faces.levelText->color(), c.canBuy ? kWhite : grey);
        EXPECT_EQ(faces.levelIcon->sprite(), c.canBuy ? host.availableIcon : host.unavailableIcon);
        EXPECT_EQ(faces.upgradeIcon->sprite(), c.canBuy ? host.availableIcon : host.unavailableIcon);
        EXPECT_EQ(faces.level->targetImage->sprite(), c.canBuy ? "art/ui/hire-level.svg" : "art/ui/hire-level-off.svg");
        EXPECT_EQ(faces.level->targetImage->activeSprite(), faces.level->targetImage->sprite())
            << "no picture of the other look is left over the background";
        EXPECT_EQ(faces.upgrade->targetImage->sprite(), c.canBuy ? "art/ui/hire-upgrade.svg" : "art/ui/hire-upgrade-off.svg");
        EXPECT_EQ(faces.upgrade->interactable(), c.canBuy);
        EXPECT_EQ(faces.price->currency(), host.GetNextLevelUpPrice());
        // The price stays white in both looks, unlike the level text, which turns grey when money
        // is short.
        EXPECT_EQ(faces.price->mainText->color(), kWhite);
    }
}

TEST_F(HireButtonTest, TheUpgradeFaceFallsBackFiveSecondsAfterTheLastTouchOrChangeOfState) {
    // At each mark (seconds after the level face was tapped) something may happen, then the face
    // that must be up is checked.
    enum class Act { None, CanBuy, CannotBuy, Hold, Release };
    struct Mark {
        double at;
        Act act;
        bool upgradeUp;
    };
    struct Case {
        const char* name;
        std::vector<Mark> marks;
    };
    // The five seconds run from the last event, not from the tap. Money crossing the price at 3.0
    // moves the fall back to 8.0, hence the marks 7.9 and 8.1. Falling short at 4.0 moves it to
    // 9.0. A hold stops it altogether, so the face is still up at 30.0, and the release at 31.0
    // gives 36.0.
    const Case cases[] = {
        {"untouched", {{0.1, Act::None, true}, {4.9, Act::None, true}, {5.1, Act::None, false}}},
        {"money crosses the price",
         {{3.0, Act::CanBuy, true}, {7.9, Act::None, true}, {8.1, Act::None, false}}},
        {"money falls short again",
         {{2.0, Act::CanBuy, true}, {4.0, Act::CannotBuy, true}, {8.9, Act::None, true}, {9.1, Act::None, false}}},
        {"held", {{1.0, Act::Hold, true}, {30.0, Act::None, true}, {31.0, Act::Release, true},
                  {35.9, Act::None, true}, {36.1, Act::None, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchWithFirstFloorOpen();
        // The button must settle in the cannot-buy state before the tap. Otherwise the change of
        // state would come after it and restart the timer.
        Money() = 0.0;
        Frames(2);
        HireHostButton& button = FloorButton(1);
        button.SetIsShowingUpgrade(true); // the tap on the level face
        double now = 0.0;
        for (const Mark& m : c.marks) {
            SCOPED_TRACE(m.at);
            // Marks count from the tap while Seconds waits from the present, so only the
            // difference is waited. The frame stepped below is added to now as well; without that
            // every mark would come one frame later than the last.
            Seconds(m.at - now);
            now = m.at;
            switch (m.act) {
            case Act::None: break;
            case Act::CanBuy: Money() = HostPrice(1) * 2.0; break;
            case Act::CannotBuy: Money() = 0.0; break;
            case Act::Hold: button.StartHold(); break;
            case Act::Release: button.ReleaseHold(); break;
            }
            Frames(1);
            now += kFrame;
            EXPECT_EQ(UpgradeFaceUp(1), m.upgradeUp);
            // The button's own flag and the face on screen must agree at every mark.
            EXPECT_EQ(button.showingUpgrade(), m.upgradeUp);
        }
    }
}

TEST_F(HireButtonTest, DuringTheHiringStepTheHandFollowsTheFirstFloorsFaces) {
    struct Case {
        const char* name;
        int order;
        bool running;
        int32_t step;
        std::vector<int32_t> cursor; // where the hand went: upgrade face shown, then level face
    };
    // Only the first row meets all three conditions: floor 1, a running tutorial and step 19. Each
    // other row breaks exactly one of them, and the hand must then not move at all.
    const Case cases[] = {
        {"first floor at step 19", 1, true, 19, {9, 2}},
        {"another step", 1, true, 18, {}},
        {"tutorial not running", 1, false, 19, {}},
        {"second floor", 2, true, 19, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch();
        tutorial.running = c.running;
        tutorial.state = c.step;
        // The recorder is shared by all rows, so the 9 and 2 of the first would otherwise still be
        // there in the second.
        tutorial.cursor.clear();
        UseTutorial();
        HireHostButton& button = FloorButton(c.order);
        button.ShowUpgradeButton(true);
        button.ShowUpgradeButton(false);
        EXPECT_EQ(tutorial.cursor, c.cursor);
        // Takes the tutorial away again, so that the next row's launch runs without one.
        TutorialHooks::SetInstance(nullptr);
    }
}

TEST_F(HireButtonTest, HiringTheGlobalHostWithTooLittleMoneyChangesNothing) {
    Launch();
    Money() = GlobalHost().GetNextLevelUpPrice() * 0.99;
    const double before = Money();
    // Forgets the sounds of the launch, so that the count below belongs to the hiring alone.
    audio.ClearCalls();
    parts.globalHost->HireHost();
    Frames(2);
    EXPECT_EQ(GlobalHost().level, 0);
    EXPECT_FALSE(GlobalHost().working);
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(Sounds("coin"), 0u);
    EXPECT_EQ(PopUpsShown(), 0);
    EXPECT_FALSE(Shown(parts.globalHost->host));
}

TEST_F(HireButtonTest, HiringTheGlobalHostPaysShowsItsFactorOnItsFloorsAndStartsTheFigure) {
    Launch();
    EXPECT_EQ(parts.roofFaces.levelText->text(), "-");
    // Read before hiring, since the level rises and the host then quotes the price of the level
    // after it.
    const double cost = GlobalHost().GetNextLevelUpPrice();
    Money() = cost + 5.0;
    audio.ClearCalls();
    parts.globalHost->HireHost();
    // No frame is stepped between the hiring and these checks, so HireHost itself must have
    // updated the level, the money, the pop-ups, the figure and the roof label. Only the sound is
    // counted after two more frames.
    EXPECT_EQ(GlobalHost().level, 1);
    EXPECT_TRUE(GlobalHost().working);
    EXPECT_EQ(Money(), 5.0);
    EXPECT_EQ(PopUpsShown(), 10) << "the first level's factor acts on every floor";
    EXPECT_EQ(Controller(7)->multiplierPopUp->text(), "Profit x2");
    EXPECT_TRUE(Shown(parts.globalHost->host));
    EXPECT_TRUE(parts.globalHost->host->isAnimating);
    EXPECT_EQ(parts.roofFaces.levelText->text(), "LV 1");
    Frames(2);
    EXPECT_EQ(Sounds("coin"), 1u);
}

TEST_F(HireButtonTest, AGlobalHostLevelWithoutTargetFloorsLevelsUpWithoutAPopUp) {
    nlohmann::json hosts = nlohmann::json::parse(*tables.hostUpgrades);
    // Rows with floor order 0 belong to the global host. The edited table is put back before
    // Launch, so the tower starts with it.
    for (nlohmann::json& row : hosts["rows"]) {
        if (row["floororder"] == 0) row["targetorder"] = -1; // acts on the rating multiplier instead
    }
    tables.hostUpgrades = hosts.dump();
    Launch();
    Money() = GlobalHost().GetNextLevelUpPrice();
    parts.globalHost->HireHost();
    EXPECT_EQ(GlobalHost().level, 1);
    EXPECT_EQ(Money(), 0.0);
    EXPECT_EQ(PopUpsShown(), 0);
}

TEST_F(HireButtonTest, AGlobalHostHiredInAnEarlierRunIsShownAndAnimatedAtStart) {
    Launch();
    Money() = GlobalHost().GetNextLevelUpPrice();
    parts.globalHost->HireHost();
    // The second launch knows of the hiring only through this save. HireHost is not called again,
    // so the figure must be started from the loaded level.
    tower().SaveGame();
    Launch();
    EXPECT_EQ(GlobalHost().level, 1);
    EXPECT_TRUE(Shown(parts.globalHost->host));
    EXPECT_TRUE(parts.globalHost->host->isAnimating);
}

TEST_F(HireButtonTest, TheRoofButtonsFacesFollowTheGlobalHost) {
    // With no floor controllers there is no unowned floor to hold the hiring back, so the roof
    // button is up without opening ten floors first.
    Launch({.controllers = {}}); // hireable at once
    const HireFaces& faces = parts.roofFaces;
    const Color grey = *Helpers::ParseHtmlColor("#262825");
    Frames(1);
    EXPECT_EQ(faces.levelIcon->sprite(), "art/icons/host-0-grey.svg");
    EXPECT_EQ(faces.levelText->color(), grey);
    EXPECT_FALSE(faces.upgrade->interactable());
    Money() = GlobalHost().GetNextLevelUpPrice();
    Frames(1);
    EXPECT_EQ(faces.levelIcon->sprite(), "art/icons/host-0.svg");
    EXPECT_EQ(faces.levelText->color(), kWhite);
    EXPECT_TRUE(faces.upgrade->interactable());
    EXPECT_EQ(faces.price->currency(), GlobalHost().GetNextLevelUpPrice());

    parts.roofButton->SetIsShowingUpgrade(true);
    Frames(1);
    EXPECT_TRUE(Shown(faces.upgrade));
    Seconds(5.1);
    EXPECT_TRUE(Shown(faces.level)) << "the roof button falls back like a floor's";
    EXPECT_FALSE(Shown(faces.upgrade));
}

} // namespace
} // namespace lumo::test
