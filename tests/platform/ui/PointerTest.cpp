// Routing the pointer: what handlers hear and in which order, presses that become scroll drags,
// handlers that vanish or switch scenes mid-press, and the back key.
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerEventTrigger.h"
#include "platform/ui/ScrollView.h"
#include "support/UiFixture.h"

#include <string>
#include <vector>

namespace lumo::testing {
namespace {

// Pointer events are pushed into the fixture's input queue and take effect when Frame() runs, in
// the order they were pushed, even when a whole press fits in one frame. The studio's trigger
// turns what reaches it into short strings in `heard`, so a test compares both the order of events
// and their x positions. DragTest, further down, puts a button inside a scroll view to find where
// a tap ends and a drag begins. Events in these tests may span several frames, and the press is
// remembered in between.
class PointerTest : public UiFixture {
protected:
    // A 200 x 200 studio at the centre that writes down every pointer event it hears.
    PointerEventTrigger* MakeStudio() {
        SceneObject* studio = MakeRectObject(root(), "studio", {0.0f, 0.0f}, {200.0f, 200.0f});
        AddImage(*studio, "art/studio.svg");
        auto* trigger = studio->AddComponent<PointerEventTrigger>();
        // Builds one listener per event name. The name is held as a pointer, which is fine for
        // string literals, and x is cut to a whole number to keep the expected strings short.
        const auto note = [this](const char* what) {
            return [this, what](Vector2 p) { heard.push_back(std::string(what) + " " + std::to_string(int(p.x))); };
        };
        trigger->onPointerEnter.Connect(note("enter"));
        trigger->onPointerExit.Connect(note("exit"));
        trigger->onPointerDown.Connect(note("down"));
        trigger->onPointerUp.Connect(note("up"));
        trigger->onPointerClick.Connect(note("click"));
        return trigger;
    }

    std::vector<std::string> heard;
};

TEST_F(PointerTest, ATouchIsEnterDownUpClickExit) {
    MakeStudio();
    input.PushPointerDown({10.0f, 0.0f}, 1);
    input.PushPointerUp({20.0f, 0.0f}, 1);
    Frame();
    // A finger cannot hover, so the enter comes with the press and the exit follows the release.
    // The later events carry the place where the finger was lifted.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter 10", "down 10", "up 20", "click 20", "exit 20"}));
}

TEST_F(PointerTest, TheMouseHoversInAndOut) {
    MakeStudio();
    // The studio runs from -100 to 100, so this first move is outside it and nothing is heard.
    input.PushPointerMove({300.0f, 0.0f});
    input.PushPointerMove({50.0f, 0.0f});
    // Moving about inside the studio adds no event.
    input.PushPointerMove({60.0f, 0.0f});
    input.PushPointerDown({60.0f, 0.0f});
    input.PushPointerUp({60.0f, 0.0f});
    input.PushPointerMove({300.0f, 0.0f});
    Frame();
    // Unlike a finger, the mouse is still there after the click, so the exit waits until it moves
    // away.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter 50", "down 60", "up 60", "click 60", "exit 300"}));
}

TEST_F(PointerTest, ReleasingElsewhereIsNoClick) {
    MakeStudio();
    input.PushPointerDown({0.0f, 0.0f}, 1);
    input.PushPointerMove({250.0f, 0.0f}, 1);
    input.PushPointerUp({250.0f, 0.0f}, 1);
    Frame();
    // The exit is heard as soon as the finger leaves, but the release still goes to the handler
    // that was pressed. There is no second exit, as the finger was already outside.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter 0", "down 0", "exit 250", "up 250"}));
}

TEST_F(PointerTest, APressOnAChildGoesToTheNearestHandlerAbove) {
    Button* button = MakeButton(root(), "buy", {0.0f, 0.0f}, {200.0f, 80.0f}, "art/ui/button.svg", "Beli");
    SceneObject* label = button->object().FindChild("label");
    // This makes the label itself what gets hit, in front of the button that handles the press.
    label->GetComponent<Label>()->raycastTarget = true;
    int clicks = 0;
    button->onClick.Connect([&] { ++clicks; });
    // The tap returns the object that was hit, while the click goes up to the button.
    EXPECT_EQ(ui.Tap(button->object()), label);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ASecondFingerIsIgnoredWhileOneIsDown) {
    MakeStudio();
    input.PushPointerDown({0.0f, 0.0f}, 1);
    input.PushPointerDown({5.0f, 0.0f}, 2);
    input.PushPointerUp({5.0f, 0.0f}, 2);
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"enter 0", "down 0"}));
    // A tap made by the test is refused as well while the first finger is down.
    EXPECT_EQ(ui.TapAt({0.0f, 0.0f}), nullptr);
    input.PushPointerUp({0.0f, 0.0f}, 1);
    Frame();
    EXPECT_EQ(heard.back(), "exit 0");
    // The five are enter, down, up, click and exit: the ignored finger did not spoil the first
    // one's click.
    EXPECT_EQ(heard.size(), 5u);
}

TEST_F(PointerTest, AHandlerRemovedMidPressIsForgotten) {
    PointerEventTrigger* trigger = MakeStudio();
    input.PushPointerDown({0.0f, 0.0f}, 1);
    Frame();
    trigger->object().Destroy();
    Frame(); // removed at the end of this frame
    // The release belongs to a press whose handler is gone, so it must reach nobody and must not
    // touch the destroyed object.
    input.PushPointerUp({0.0f, 0.0f}, 1);
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"enter 0", "down 0"}));
    EXPECT_EQ(ui.HitTest({0.0f, 0.0f}), nullptr);
}

TEST_F(PointerTest, AClickMaySwitchScenes) {
    Button* start = MakeButton(root(), "play", {0.0f, 0.0f}, {200.0f, 80.0f}, "art/ui/button.svg");
    // The scene is replaced while its own button is still calling its listeners, so the old one
    // has to stay alive until that call is over.
    start->onClick.Connect([this] {
        auto next = std::make_unique<Scene>("play");
        AddCanvas(next->root());
        engine.SetScene(std::move(next));
    });
    int clicksAfter = 0;
    // Connected after the listener that switches scenes, so it runs when the switch has already
    // been asked for.
    start->onClick.Connect([&] { ++clicksAfter; });
    input.PushPointerDown({0.0f, 0.0f}, 1);
    input.PushPointerUp({0.0f, 0.0f}, 1);
    input.PushPointerDown({0.0f, 0.0f}, 1); // lands in the new scene: nothing there
    input.PushPointerUp({0.0f, 0.0f}, 1);
    Frame();
    EXPECT_EQ(engine.scene()->root().name(), "play");
    EXPECT_EQ(clicksAfter, 1); // the rest of that click's reaction still runs
    // One more frame, to run the new scene after the old one is done with.
    Frame();
}

TEST_F(PointerTest, TheBackKeyFiresOnBack) {
    int backs = 0;
    ui.onBack.Connect([&] { ++backs; });
    input.PushBack();
    input.PushBack();
    Frame();
    // Two presses of the key in one frame are two calls, not one.
    EXPECT_EQ(backs, 2);
    Frame();
    // A handled press is used up and does not come again on the next frame.
    EXPECT_EQ(backs, 2);
}

// A full-screen view that takes the input has the back key to itself, the latest taker first, and
// presses still reach what they hit without being announced to the game's listeners.
TEST_F(PointerTest, AViewThatTakesTheInputHasTheBackKeyAndHidesPresses) {
    MakeStudio();
    std::vector<std::string> backs;
    int announced = 0;
    ui.onBack.Connect([&] { backs.emplace_back("game"); });
    ui.onPointerDown.Connect([&] { ++announced; });
    const uint32_t first = ui.TakeInput([&] { backs.emplace_back("first"); });
    // Declared before the call so that the callback can refer to it; the value is filled in when
    // TakeInput returns, before any back key is handled.
    uint32_t second = 0;
    // The second view closes itself from inside its back key.
    second = ui.TakeInput([&] {
        backs.emplace_back("second");
        ui.ReleaseInput(second);
    });
    // The first press closes the second view, so the next one, in the same frame, already goes to
    // the first view.
    input.PushBack();
    input.PushBack();
    input.PushPointerDown({10.0f, 0.0f}, 1);
    input.PushPointerUp({10.0f, 0.0f}, 1);
    Frame();
    EXPECT_EQ(backs, (std::vector<std::string>{"second", "first"}));
    // The first view has not let go of the input, so the press stays unannounced although the
    // studio hears all of it.
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter 10", "down 10", "up 10", "click 10", "exit 10"}));

    ui.ReleaseInput(first);
    EXPECT_FALSE(ui.inputTaken());
    input.PushBack();
    input.PushPointerDown({10.0f, 0.0f}, 1);
    input.PushPointerUp({10.0f, 0.0f}, 1);
    Frame();
    EXPECT_EQ(backs.back(), "game");
    EXPECT_EQ(announced, 1);
}

// A vertical list 400 tall of 1200 of content, with a button on it at the centre of the view.
class DragTest : public UiFixture {
protected:
    DragTest() {
        SceneObject* list = MakeRectObject(root(), "list", {0.0f, 0.0f}, {400.0f, 400.0f});
        view = AddScrollView(*list);
        // The view shows 400 of these 1200, which leaves 800 to scroll.
        view->content->rect()->sizeDelta.y = 1200.0f;
        button = MakeButton(*view->content, "row", {0.0f, -200.0f}, {300.0f, 100.0f}, "art/ui/row.svg");
        // Anchored to the middle of the content's top edge, the button's centre is 200 below it.
        // That is the centre of the view while the list is scrolled to the top, so a press at 0, 0
        // lands on it.
        button->object().rect()->anchorMin = button->object().rect()->anchorMax = {0.5f, 1.0f};
        button->onClick.Connect([this] { ++clicks; });
        // One frame runs before any test pushes its first press, so the new anchors and sizes are
        // in use by then.
        Frame();
    }

    ScrollView* view = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(DragTest, MovingPastTheThresholdTurnsAPressIntoADrag) {
    struct Case {
        const char* name;
        float moveUp;
        int clicks;
        float contentY; // the content follows the finger from where it went down
    };
    const Case cases[] = {
        {"a little wobble is still a tap", 8.0f, 1, 0.0f},
        {"just past the threshold drags", 12.0f, 0, 12.0f},
        {"a long drag", 150.0f, 0, 150.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        // The same list serves all the cases, so it goes back to the top, where the content's y is
        // 0.
        view->SetVerticalNormalizedPosition(1.0f);
        input.PushPointerDown({0.0f, 0.0f}, 1);
        Frame();
        EXPECT_EQ(button->state(), SelectionState::Pressed);
        // Two steps make up the movement. For 12 they are 6 each, less than the 8 that still
        // counts as a tap, so the distance must be measured from where the finger went down and
        // not from the last move.
        input.PushPointerMove({0.0f, c.moveUp * 0.5f}, 1);
        input.PushPointerMove({0.0f, c.moveUp}, 1);
        Frame();
        // The content has moved the whole distance, including the part before the drag was
        // recognised.
        EXPECT_NEAR(view->content->rect()->anchoredPosition.y, c.contentY, 1e-3f);
        // A drag cancels the press at once: the button no longer looks pressed.
        EXPECT_EQ(button->state(), c.clicks == 1 ? SelectionState::Pressed : SelectionState::Normal);
        // The button has moved along with the finger, so the release is still over it: what
        // prevents the click is the drag, not the place of the release.
        input.PushPointerUp({0.0f, c.moveUp}, 1);
        Frame();
        EXPECT_EQ(clicks, c.clicks);
        // Speed left over from this drag would carry the list on into the next case.
        view->StopMovement();
    }
}

TEST_F(DragTest, WithoutAScrollViewAPressNeverBecomesADrag) {
    Button* loose = MakeButton(root(), "loose", {0.0f, 400.0f}, {300.0f, 100.0f}, "art/ui/button.svg");
    int looseClicks = 0;
    loose->onClick.Connect([&] { ++looseClicks; });
    input.PushPointerDown({-100.0f, 400.0f}, 1);
    // The finger moves 200 across, far past the drag threshold, but ends inside the button, which
    // reaches from -150 to 150. With no scroll view above it to take the drag, the press stays a
    // click.
    input.PushPointerMove({100.0f, 420.0f}, 1);
    input.PushPointerUp({100.0f, 420.0f}, 1);
    Frame();
    EXPECT_EQ(looseClicks, 1);
}

} // namespace
} // namespace lumo::testing
