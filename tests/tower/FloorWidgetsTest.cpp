// The widgets that read a floor controller: the sliding doors of a closed floor, the running
// arrows of a fast floor and the picture that switches when a floor opens.
#include "tower/FloorTestFixture.h"

#include "tower/ArrowMarquee.h"
#include "tower/SpriteSwitcher.h"

namespace lumo::test {
namespace {

// Drives the door, arrow and picture widgets on a started tower and checks what they show. The
// tests change a floor's record, the money or the cycle, then call the widget or let steps pass
// and read the result. The helpers reach the doors through the floor's view, so StartTower has to
// run first. The arrow and picture tests build their own parts under a floor's view.
class FloorWidgetsTest : public FloorTest {
protected:
    SlidingDoorController& Doors(int order) { return *View(order).lockedOverlay; }
    float LeftX(int order) { return Doors(order).leftDoor()->object().localPosition().x; }
    float RightX(int order) { return Doors(order).rightDoor()->object().localPosition().x; }
};

TEST_F(FloorWidgetsTest, ResetOpensTheDoorsOfAnOwnedFloorAndClosesThoseOfAClosedOne) {
    StartTower();
    SlidingDoorController& doors = Doors(2);
    EXPECT_FALSE(doors.isOpen()) << "a new game starts with every floor closed";
    EXPECT_TRUE(Shown(doors.leftDoor()));
    EXPECT_TRUE(Shown(doors.rightDoor()));
    const float closedLeft = LeftX(2);
    const float closedRight = RightX(2);
    int opened = 0;
    int closed = 0;
    doors.onDoorOpen.Connect([&] { ++opened; });
    doors.onDoorClose.Connect([&] { ++closed; });

    Record(2).owned = 3;
    // No step passes between this call and the checks, so a reset has to put the doors at their
    // end positions at once, unlike OpenDoor, which slides them.
    View(2).ResetState();
    EXPECT_TRUE(doors.isOpen());
    EXPECT_FALSE(Shown(doors.leftDoor()));
    EXPECT_FALSE(Shown(doors.rightDoor()));
    EXPECT_FLOAT_EQ(LeftX(2), closedLeft - 300.0f);
    EXPECT_FLOAT_EQ(RightX(2), closedRight + 300.0f);
    // Owned is still 3, so the left door must stay 300 left of closed, not go to 600, and
    // onDoorOpen must not fire again.
    View(2).ResetState();
    EXPECT_FLOAT_EQ(LeftX(2), closedLeft - 300.0f) << "opening open doors moves nothing";
    EXPECT_EQ(opened, 1);

    Record(2).owned = 0;
    View(2).ResetState();
    EXPECT_FALSE(doors.isOpen());
    EXPECT_TRUE(Shown(doors.leftDoor()));
    EXPECT_TRUE(Shown(doors.rightDoor()));
    EXPECT_FLOAT_EQ(LeftX(2), closedLeft);
    EXPECT_FLOAT_EQ(RightX(2), closedRight);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Sounds("spinner-start"), 0u) << "resets are silent";
}

TEST_F(FloorWidgetsTest, OpenDoorSlidesClosedDoorsApartAndSoundsEvenOnOpenOnes) {
    StartTower();
    SlidingDoorController& doors = Doors(4);
    const float closedLeft = LeftX(4);
    const float closedRight = RightX(4);
    int opened = 0;
    doors.onDoorOpen.Connect([&] { ++opened; });
    doors.OpenDoor();
    EXPECT_EQ(Sounds("spinner-start"), 1u);
    // A moment inside the slide: the door has left its closed place but not yet covered the 300
    // units.
    Seconds(0.15f);
    EXPECT_LT(LeftX(4), closedLeft);
    EXPECT_GT(LeftX(4), closedLeft - 300.0f);
    EXPECT_FALSE(doors.isOpen()) << "still sliding";
    doors.OpenDoor(); // a second tap while sliding does not slide further
    // By 0.45 seconds after the first tap the slide is over. The tap halfway must add neither
    // distance nor a second onDoorOpen.
    Seconds(0.3f);
    EXPECT_TRUE(doors.isOpen());
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(LeftX(4), closedLeft - 300.0f);
    EXPECT_FLOAT_EQ(RightX(4), closedRight + 300.0f);
    EXPECT_FALSE(Shown(doors.leftDoor()));
    EXPECT_FALSE(Shown(doors.rightDoor()));

    // Half a second outlasts the slide timed above, so a second slide would show in the positions.
    // Only the sound count grows: the first tap, the one while sliding and this one make 3.
    doors.OpenDoor();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(LeftX(4), closedLeft - 300.0f);
    EXPECT_FLOAT_EQ(RightX(4), closedRight + 300.0f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Sounds("spinner-start"), 3u) << "every tap sounds";
}

TEST_F(FloorWidgetsTest, TheClosedDoorsOfferTheFirstPurchase) {
    StartTower();
    // With no money at all, a button that can be pressed has to come from a price of zero.
    Money() = 0.0;
    Frames(1);
    SlidingDoorController& first = Doors(1);
    EXPECT_TRUE(first.firstBuyButton->interactable()) << "the first floor's first level is free";
    EXPECT_EQ(first.firstBuyText->mainText->text(), "GRATIS");
    EXPECT_EQ(first.floorNameText->text(), "BERITA");

    SlidingDoorController& second = Doors(2);
    EXPECT_FALSE(second.firstBuyButton->interactable());
    EXPECT_EQ(second.firstBuyMultibuyText->text(), "+1");
    EXPECT_DOUBLE_EQ(second.firstBuyText->currency(), Record(2).GetTotalCostForNextBuy(1));
    // Exactly the price, so the comparison has to accept equality.
    Money() = Record(2).GetTotalCostForNextBuy(1);
    Frames(2);
    EXPECT_TRUE(second.firstBuyButton->interactable()) << "as soon as the floor's own buy button is";
    View(2).SetNextBuy(10);
    Frames(1);
    EXPECT_EQ(second.firstBuyMultibuyText->text(), "+10");
    EXPECT_DOUBLE_EQ(second.firstBuyText->currency(), Record(2).GetTotalCostForNextBuy(10));
}

TEST_F(FloorWidgetsTest, TheArrowsRunOnlyOnAFastFloorThatIsRunning) {
    StartTower();
    FloorManager& view = View(2);
    SceneObject* strip = MakeRectObject(view.object(), "arrows", {0.0f, -20.0f}, {200.0f, 24.0f});
    const float rest = strip->localPosition().x;
    auto* marquee = view.object().AddComponent<ArrowMarquee>();
    marquee->floorManager = &view;
    marquee->Arrows(strip);
    Frames(1);
    struct Case {
        const char* name;
        float cycle;
        bool tapped;
        bool shown;
    };
    // Both conditions are needed: a cycle of 0.2 seconds or less and a run in progress. The 0.2
    // row pins the limit as inclusive, and the idle row follows a running one, so it also needs
    // Ready to leave the floor stopped.
    const Case cases[] = {
        {"slow and running", 3.0f, true, false},
        {"fast and running", 0.1f, true, true},
        {"at the line and running", 0.2f, true, true},
        {"fast but idle", 0.1f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready(2, c.cycle, 2);
        if (c.tapped) view.Generate();
        Frames(2);
        EXPECT_EQ(Shown(strip), c.shown);
    }
    Ready(2, 0.1f, 2);
    view.Generate();
    Seconds(0.2f);
    const float x = strip->localPosition().x;
    EXPECT_GT(x, rest);
    EXPECT_LT(x, rest + marquee->Distance());

    SceneObject* other = MakeRectObject(view.object(), "arrows-2", {0.0f, -20.0f}, {200.0f, 24.0f});
    // Swapping strips hides the old one and returns it to rest inside the call, before a step
    // passes. The new strip is built at the same x, so rest serves as the baseline for both.
    marquee->Arrows(other);
    EXPECT_FALSE(Shown(strip));
    EXPECT_FLOAT_EQ(strip->localPosition().x, rest) << "the old strip goes back to rest";
    Seconds(0.1f);
    EXPECT_TRUE(Shown(other));
    EXPECT_GT(other->localPosition().x, rest);
}

TEST_F(FloorWidgetsTest, TheSwitcherShowsTheOpenPictureOnceTheFloorHasALevel) {
    StartTower();
    SceneObject* holder = MakeRectObject(View(5).object(), "icon", {0.0f, 0.0f}, {72.0f, 72.0f});
    // The authored picture is neither of the switcher's two, so the first check shows that the
    // closed picture is set without a change of level.
    Image* image = AddImage(*holder, "art/ui/authored.svg");
    auto* switcher = holder->AddComponent<SpriteSwitcher>();
    switcher->floorManager = &View(5);
    switcher->owned = "art/icons/floor-5.svg";
    switcher->notOwned = "art/icons/floor-5-grey.svg";
    Frames(1);
    EXPECT_EQ(image->sprite(), "art/icons/floor-5-grey.svg");
    Record(5).owned = 1;
    Frames(1);
    EXPECT_EQ(image->sprite(), "art/icons/floor-5.svg");
    // Cleared before the level drops, so the switch to closed finds no picture name and has to
    // keep the old one.
    switcher->notOwned.clear();
    Record(5).owned = 0;
    Frames(1);
    EXPECT_EQ(image->sprite(), "art/icons/floor-5.svg") << "a missing picture changes nothing";
    // The name is restored first, so only the null floor can hold the picture: owned is still 0,
    // and reading it would turn the icon grey.
    switcher->notOwned = "art/icons/floor-5-grey.svg";
    switcher->floorManager = nullptr;
    Frames(1);
    EXPECT_EQ(image->sprite(), "art/icons/floor-5.svg") << "nor does a missing floor";
}

} // namespace
} // namespace lumo::test
