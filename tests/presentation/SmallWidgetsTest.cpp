// Tabs, the silent trigger, the mirrored interactable state and the parallax background.
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiSystem.h"
#include "presentation/SmallWidgets.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// Puts small interface widgets on a canvas in a live scene and checks how they react to calls,
// taps and passing frames. Each test adds the component under test to the root or to a button and
// wires its public fields by hand, as a scene would. Some effects are there as soon as a call
// returns, such as selecting a tab or SetSize, while the mirrored state and taps are read after a
// stepped frame.
class SmallWidgetsTest : public ::testing::Test {
protected:
    SmallWidgetsTest() {
        auto scene = std::make_unique<Scene>("s");
        AddCanvas(scene->root());
        root = &scene->root();
        engine.SetScene(std::move(scene));
    }
    void Frame() { engine.Step(1.0 / 60.0); }

    Engine engine;
    Input input;
    UiSystem ui{engine, input, nullptr};
    SceneObject* root = nullptr;
};

TEST_F(SmallWidgetsTest, SelectingATabTwiceLeavesItSelectedAndTheOthersNot) {
    auto* header = root->AddComponent<TabViewHeader>();
    for (int i = 0; i < 3; ++i) {
        Button* button = MakeButton(*root, "tab" + std::to_string(i), {static_cast<float>(i) * 150.0f, 0.0f},
                                    {140.0f, 60.0f}, "", "Tab", 28.0f);
        auto* tab = button->object().AddComponent<Tab>();
        tab->button = button;
        // Relies on MakeButton having put its text in a child named "label"; another name would
        // make FindChild's result unusable here.
        tab->text = button->object().FindChild("label")->GetComponent<Label>();
        header->tabs.push_back(tab);
    }
    header->tabs[2]->text = nullptr; // a tab without a label is fine
    header->SelectTab(header->tabs[1]);
    // The repeat must not act as a toggle: tab 1 has to stay selected.
    header->SelectTab(header->tabs[1]);
    for (int i = 0; i < 3; ++i) {
        const bool selected = i == 1;
        // The selected tab's button is the one that can't be pressed. Tab 2, which has no label,
        // is still checked here and skipped only for the font size, 32 when selected and 28
        // otherwise.
        EXPECT_EQ(header->tabs[static_cast<size_t>(i)]->button->interactable(), !selected) << i;
        if (header->tabs[static_cast<size_t>(i)]->text != nullptr) {
            EXPECT_EQ(header->tabs[static_cast<size_t>(i)]->text->fontSize(), selected ? 32.0f : 28.0f) << i;
        }
    }
}

TEST_F(SmallWidgetsTest, ADisabledButtonsTriggerFiresNothing) {
    Button* button = MakeButton(*root, "b", {0.0f, 0.0f}, {200.0f, 80.0f}, "");
    auto* trigger = button->object().AddComponent<TriggerOverride>();
    int fired = 0;
    trigger->onPointerEnter.Connect([&](Vector2) { ++fired; });
    trigger->onPointerDown.Connect([&](Vector2) { ++fired; });
    trigger->onPointerUp.Connect([&](Vector2) { ++fired; });
    Frame();
    button->SetInteractable(false);
    ui.Tap(button->object());
    Frame();
    EXPECT_EQ(fired, 0);
    button->SetInteractable(true);
    ui.Tap(button->object());
    Frame();
    // A tap surely gives a down and an up. Whether it also gives an enter is left open, hence a
    // lower bound and not an exact count.
    EXPECT_GE(fired, 2) << "down and up at least";
}

TEST_F(SmallWidgetsTest, TheMirrorCopiesInteractableEveryFrame) {
    Button* source = MakeButton(*root, "source", {0.0f, 0.0f}, {100.0f, 50.0f}, "");
    Button* copy = MakeButton(*root, "copy", {0.0f, 100.0f}, {100.0f, 50.0f}, "");
    // The component sits on the button that follows and points at the one it reads, so the state
    // flows from source to copy.
    copy->object().AddComponent<InteractableStateDuplicator>()->target = source;
    Frame();
    source->SetInteractable(false);
    // The copying is done in the frame's update, so the copy is compared only after a frame has
    // run.
    Frame();
    EXPECT_FALSE(copy->interactable());
    source->SetInteractable(true);
    Frame();
    EXPECT_TRUE(copy->interactable());
}

TEST_F(SmallWidgetsTest, TheBackgroundFollowsAndHoldsAtTheEndsWhileTheSourceOverScrolls) {
    auto makeView = [&](const char* name) {
        SceneObject* o = MakeRectObject(*root, name, {0.0f, 0.0f}, {300.0f, 400.0f});
        ScrollView* view = AddScrollView(*o, true);
        // Content 1600 high in a view 400 high leaves 1200 to scroll; without that room a
        // normalized position would mean nothing.
        view->content->MakeRect().sizeDelta.y = 1600.0f; // the scroll view made it a rect
        return view;
    };
    ScrollView* source = makeView("source");
    ScrollView* background = makeView("background");
    auto* parallax = root->AddComponent<ParallaxBackroundManager>();
    parallax->source = source;
    parallax->target = background;
    Frame();
    source->SetVerticalNormalizedPosition(0.25f);
    parallax->SetSize();
    EXPECT_NEAR(background->verticalNormalizedPosition(), 0.25f, 1e-4f);
    // Pull the source's content past its top end, as an elastic drag does.
    source->content->MakeRect().anchoredPosition.y = -200.0f;
    // Confirms that the source really reports a position past its end, so the 1.0 expected of the
    // background comes from clamping and not from an ordinary copy.
    ASSERT_GT(source->verticalNormalizedPosition(), 1.0f);
    parallax->SetSize();
    EXPECT_NEAR(background->verticalNormalizedPosition(), 1.0f, 1e-4f);
}

} // namespace
} // namespace lumo
