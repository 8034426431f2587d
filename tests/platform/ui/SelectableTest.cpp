// Buttons and toggles: the state they show (pictures, tint, the content's drop), clicks, being
// disabled by their flag or a canvas group, toggles on their own and in groups.
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "support/UiFixture.h"

#include <vector>

namespace lumo::testing {
namespace {

// Puts one 200 x 80 button in the middle of a 400 x 400 panel: a pointer within 100 across and 40
// up or down of the centre is on the button, and one at (150, 150) is off it but still on the
// panel. Tests queue pointer events, run a frame to have them handled, then check state, picture
// and label together.
class ButtonTest : public UiFixture {
protected:
    ButtonTest() {
        SceneObject* panel = MakeRectObject(root(), "panel", {0.0f, 0.0f}, {400.0f, 400.0f});
        button = MakeButton(*panel, "buy", {0.0f, 0.0f}, {200.0f, 80.0f}, "art/ui/button.svg", "Beli", 24.0f);
        button->pressedSprite = "art/ui/button-pressed.svg";
        button->onClick.Connect([this] { ++clicks; });
        image = button->GetComponent<Image>();
        // The label moves with the button's content, so its anchored position is how the tests see
        // the drop.
        label = button->object().FindChild("label");
        Frame();
    }

    Vector2 LabelPosition() const { return RectOf(*label).anchoredPosition; }

    Button* button = nullptr;
    Image* image = nullptr;
    SceneObject* label = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, PressShowsThePressedPictureAndDropsTheContentUntilRelease) {
    input.PushPointerDown({10.0f, 5.0f});
    Frame();
    EXPECT_EQ(button->state(), SelectionState::Pressed);
    EXPECT_EQ(image->activeSprite(), "art/ui/button-pressed.svg");
    EXPECT_EQ(image->sprite(), "art/ui/button.svg"); // its own picture is kept for later
    // The content drops 4 units while pressed; only the label's own position changes, so the way
    // back must undo exactly this.
    ExpectNear(LabelPosition(), {0.0f, -4.0f});
    EXPECT_EQ(clicks, 0);

    // The release is 2 across and 1 up from the press but still on the button, so a small slip of
    // the finger counts as a click.
    input.PushPointerUp({12.0f, 6.0f});
    Frame();
    EXPECT_EQ(button->state(), SelectionState::Normal);
    EXPECT_EQ(image->activeSprite(), "art/ui/button.svg");
    ExpectNear(LabelPosition(), {0.0f, 0.0f});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ReleasingOffTheButtonDoesNotClick) {
    input.PushPointerDown({0.0f, 0.0f});
    input.PushPointerMove({150.0f, 150.0f}); // off it, onto the panel
    Frame();
    EXPECT_EQ(button->state(), SelectionState::Normal);
    ExpectNear(LabelPosition(), {0.0f, 0.0f});
    input.PushPointerMove({0.0f, 10.0f}); // back on: pressed again
    Frame();
    EXPECT_EQ(button->state(), SelectionState::Pressed);
    // The button is pressed again at this point, yet leaving and releasing within one frame gives
    // no click: events are taken in order, and where the pointer is let go decides.
    input.PushPointerMove({150.0f, 150.0f});
    input.PushPointerUp({150.0f, 150.0f});
    Frame();
    EXPECT_EQ(clicks, 0);
    ExpectNear(LabelPosition(), {0.0f, 0.0f});
}

TEST_F(ButtonTest, DisabledButtonsShowItAndIgnoreClicks) {
    struct Case {
        const char* name;
        const char* disabledSprite;
        bool byGroup; // disabled by a canvas group above instead of its own flag
        const char* shownSprite;
        Color tint;
    };
    // The first case shows its own disabled picture and keeps the default tint; the other two keep
    // the normal picture and are greyed to 0.6 instead. The last two expect the same look,
    // whichever switch disabled the button.
    const Case cases[] = {
        {"own flag, with a disabled picture", "art/ui/button-grey.svg", false, "art/ui/button-grey.svg", Color{}},
        {"own flag, tinted", "", false, "art/ui/button.svg", Color{0.6f, 0.6f, 0.6f, 1.0f}},
        {"a group above, tinted", "", true, "art/ui/button.svg", Color{0.6f, 0.6f, 0.6f, 1.0f}},
    };
    // The group sits on the panel, the button's parent, and stays interactable in the cases that
    // use the button's own flag.
    CanvasGroup* group = button->object().parent()->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->disabledSprite = c.disabledSprite;
        if (c.byGroup) {
            group->interactable = false;
        } else {
            button->SetInteractable(false);
        }
        // The group's switch is a plain field write, so a frame passes before the button's look is
        // checked.
        Frame();
        EXPECT_FALSE(button->IsInteractable());
        EXPECT_EQ(button->state(), SelectionState::Disabled);
        EXPECT_EQ(image->activeSprite(), c.shownSprite);
        EXPECT_EQ(image->stateTint(), c.tint);
        // The tap returns the button itself: a disabled button still takes the hit, so the panel
        // behind it does not get the tap.
        EXPECT_EQ(ui.Tap(button->object()), &button->object()); // hit, but nothing happens
        Frame();
        EXPECT_EQ(clicks, 0);
        ExpectNear(LabelPosition(), {0.0f, 0.0f});

        // Both switches are turned back on, whichever the case used, so the next case starts from
        // an enabled button.
        group->interactable = true;
        button->SetInteractable(true);
        Frame();
        EXPECT_EQ(button->state(), SelectionState::Normal);
        EXPECT_EQ(image->stateTint(), Color{});
        EXPECT_EQ(image->activeSprite(), "art/ui/button.svg");
    }
    ui.Tap(button->object());
    // The count was 0 throughout the loop, so exactly 1 shows that the button works again after
    // being disabled three times.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HidingAPressedButtonPutsItsContentBack) {
    input.PushPointerDown({0.0f, 0.0f});
    Frame();
    ExpectNear(LabelPosition(), {0.0f, -4.0f});
    button->object().SetActive(false);
    // Checked with no frame in between: hiding the button must put the label back at once, or it
    // could be left 4 units low when the button is shown again.
    ExpectNear(LabelPosition(), {0.0f, 0.0f});
    // The release arrives while the button is hidden, so the press that began before must neither
    // click nor still hold the button when it returns.
    input.PushPointerUp({0.0f, 0.0f});
    Frame();
    button->object().SetActive(true);
    Frame();
    EXPECT_EQ(button->state(), SelectionState::Normal);
    ExpectNear(LabelPosition(), {0.0f, 0.0f});
    EXPECT_EQ(clicks, 0);
}

// Toggles are made on demand and write each reported change, such as "sound on", into one shared
// list, which lets a test check who reported, the new value and the order across several toggles.
class ToggleTest : public UiFixture {
protected:
    Toggle* MakeToggle(const std::string& name, Vector2 position) {
        SceneObject* o = MakeRectObject(root(), name, position, {60.0f, 60.0f});
        AddImage(*o, "art/ui/toggle-off.svg");
        auto* toggle = o->AddComponent<Toggle>();
        toggle->graphic = AddImage(*MakeStretchedObject(*o, "check"), "art/ui/toggle-on.svg");
        // The checkmark is stretched over the whole toggle, so it must let taps through to the
        // picture beneath it.
        toggle->graphic->raycastTarget = false;
        // The name is captured by copy because the handler outlives this call and its reference
        // parameter.
        toggle->onValueChanged.Connect([this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        // Starts the toggle off without adding an entry to the list that was connected just above.
        toggle->SetIsOnWithoutNotify(false);
        return toggle;
    }

    std::vector<std::string> changes;
};

TEST_F(ToggleTest, ClicksFlipItAndTheCheckmarkFollows) {
    Toggle* sound = MakeToggle("sound", {0.0f, 0.0f});
    Frame();
    EXPECT_FALSE(sound->graphic->enabled());
    ui.Tap(sound->object());
    EXPECT_TRUE(sound->isOn());
    EXPECT_TRUE(sound->graphic->enabled());
    ui.Tap(sound->object());
    EXPECT_FALSE(sound->isOn());
    EXPECT_FALSE(sound->graphic->enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"sound on", "sound off"}));

    // A silent change still moves the checkmark but reports nothing; the list keeps its 2 entries
    // to the end, which also covers the tap on the disabled toggle.
    sound->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(sound->graphic->enabled());
    sound->SetInteractable(false);
    ui.Tap(sound->object());
    EXPECT_TRUE(sound->isOn());
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
    ToggleGroup* group = root().AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("a", {-100.0f, 0.0f});
    Toggle* b = MakeToggle("b", {0.0f, 0.0f});
    Toggle* c = MakeToggle("c", {100.0f, 0.0f});
    // Turned on before it joins, so the group already has one toggle on when the test starts
    // tapping.
    a->SetIsOn(true);
    for (Toggle* t : {a, b, c}) t->SetGroup(group);
    Frame();
    // Drops the reports made during setup, such as "a on".
    changes.clear();

    ui.Tap(b->object());
    EXPECT_EQ(group->ActiveToggle(), b);
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(a->graphic->enabled());
    // The order matters: the old toggle reports off before the new one reports on, so a listener
    // that hears "b on" has already heard "a off".
    EXPECT_EQ(changes, (std::vector<std::string>{"a off", "b on"}));

    // The one that is on stays on when it must.
    ui.Tap(b->object());
    EXPECT_TRUE(b->isOn());
    // The rule is read at the time of the tap: the same tap on b that was refused a moment ago now
    // leaves no toggle on.
    group->allowSwitchOff = true;
    ui.Tap(b->object());
    EXPECT_FALSE(group->AnyTogglesOn());

    // Joining while on takes over.
    c->SetGroup(nullptr);
    c->SetIsOn(true);
    // With c outside the group, turning a on leaves c alone, so two toggles are on when c joins
    // again.
    a->SetIsOn(true);
    EXPECT_TRUE(c->isOn());
    c->SetGroup(group);
    EXPECT_FALSE(a->isOn());
    // Leaving and rejoining must not list c twice.
    EXPECT_EQ(group->toggles().size(), 3u);
}

TEST_F(ToggleTest, ADestroyedGroupLetsGoOfItsToggles) {
    // The group gets an object of its own, so destroying it leaves the toggle alive.
    SceneObject* holder = MakeRectObject(root(), "holder", {0.0f, 0.0f}, {10.0f, 10.0f});
    ToggleGroup* group = holder->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("a", {0.0f, 0.0f});
    a->SetGroup(group);
    holder->Destroy();
    Frame();
    // The toggle's pointer must be cleared, or the SetIsOn that follows would reach into a
    // destroyed group.
    EXPECT_EQ(a->group(), nullptr);
    a->SetIsOn(true);
    EXPECT_TRUE(a->isOn());
}

} // namespace
} // namespace lumo::testing
