// Hit-testing: the topmost raycast target under the pointer wins; inactive objects, disabled or
// non-target graphics, masks and canvas groups that let the pointer through are respected; taps
// by automation go to whatever is on top.
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "support/UiFixture.h"

#include <functional>

namespace lumo::testing {
namespace {

// back (the whole canvas), panel 300 x 300 at the centre with card 100 x 100 and badge 40 x 40
// over it, and a 100 x 100 masking clip at (200, 0) holding a 300 x 50 strip that overhangs it.
struct Stack {
    explicit Stack(SceneObject& parent) {
        holder = MakeStretchedObject(parent, "stack");
        back = MakeStretchedObject(*holder, "back");
        AddImage(*back, "");
        panel = MakeRectObject(*holder, "panel", {0.0f, 0.0f}, {300.0f, 300.0f});
        AddImage(*panel, "art/ui/panel.svg");
        card = MakeRectObject(*panel, "card", {0.0f, 0.0f}, {100.0f, 100.0f});
        AddImage(*card, "art/ui/card.svg");
        badge = MakeRectObject(*panel, "badge", {0.0f, 0.0f}, {40.0f, 40.0f});
        badgeImage = AddImage(*badge, "art/ui/badge.svg");
        clip = MakeRectObject(*holder, "clip", {200.0f, 0.0f}, {100.0f, 100.0f});
        AddImage(*clip, "");
        clipMask = clip->AddComponent<Mask>();
        AddImage(*MakeRectObject(*clip, "strip", {0.0f, 0.0f}, {300.0f, 50.0f}), "");
    }

    SceneObject* holder = nullptr;
    SceneObject* back = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* card = nullptr;
    SceneObject* badge = nullptr;
    Image* badgeImage = nullptr; // the badge's picture, handed on as it is made
    SceneObject* clip = nullptr;
    Mask* clipMask = nullptr;
};

class HitTestTest : public UiFixture {
protected:
    std::string HitName(Vector2 p) const {
        const SceneObject* hit = ui.HitTest(p);
        return hit != nullptr ? hit->name() : "nothing";
    }
};

TEST_F(HitTestTest, TheTopmostTargetUnderThePointerWins) {
    struct Case {
        const char* name;
        std::function<void(Stack&)> setUp;
        Vector2 point;
        const char* hit;
    };
    const auto none = [](Stack&) {};
    const Case cases[] = {
        {"the last sibling is on top", none, {0, 0}, "badge"},
        {"beside it, the sibling below", none, {30, 30}, "card"},
        {"a child above its parent; the parent around it", none, {120, 120}, "panel"},
        {"the background under everything", none, {300, 500}, "back"},
        {"nothing there", [](Stack& s) { s.back->SetActive(false); }, {300, 500}, "nothing"},
        {"not a raycast target", [](Stack& s) { s.badgeImage->raycastTarget = false; }, {0, 0}, "card"},
        {"a disabled graphic", [](Stack& s) { s.badgeImage->SetEnabled(false); }, {0, 0}, "card"},
        {"an inactive object", [](Stack& s) { s.badge->SetActive(false); }, {0, 0}, "card"},
        {"an inactive parent hides its children", [](Stack& s) { s.panel->SetActive(false); }, {0, 0}, "back"},
        {"a group that lets the pointer through",
         [](Stack& s) { s.panel->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, {0, 0}, "back"},
        {"a group below it that ignores it",
         [](Stack& s) {
             s.panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             s.card->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         {0, 0}, "card"},
        {"a non-interactable group still blocks", [](Stack& s) { s.panel->AddComponent<CanvasGroup>()->interactable = false; },
         {0, 0}, "badge"},
        {"inside a mask", none, {200, 0}, "strip"},
        {"outside the mask the overhang is not there", none, {320, 0}, "back"},
        {"a disabled mask clips nothing", [](Stack& s) { s.clipMask->SetEnabled(false); }, {320, 0}, "strip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stack stack(root());
        c.setUp(stack);
        EXPECT_EQ(HitName(c.point), c.hit);
        stack.holder->Destroy();
        Frame();
    }
}

TEST_F(HitTestTest, RotatedRectsAreHitInsideTheirOwnShape) {
    const Stack stack(root());
    // Turned 45 degrees, the card's corner at (50, 50) is gone and its diamond reaches (70, 0).
    stack.card->SetLocalRotation(45.0f);
    stack.badge->SetActive(false);
    EXPECT_EQ(HitName({45.0f, 45.0f}), "panel");
    EXPECT_EQ(HitName({68.0f, 0.0f}), "card");
}

TEST_F(HitTestTest, TapsGoToWhateverIsOnTop) {
    const Stack stack(root());
    SceneObject* card = stack.card;
    auto* button = card->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Connect([&] { ++clicks; });
    stack.badge->SetActive(false);
    EXPECT_EQ(ui.Tap(*card), card);
    EXPECT_EQ(clicks, 1);

    // A pop-up's dimmed backdrop covers the card: it takes the tap.
    SceneObject* popUp = MakeStretchedObject(root(), "popUp");
    AddImage(*popUp, "", Color{0.0f, 0.0f, 0.0f, 0.6f});
    EXPECT_EQ(ui.Tap(*card), popUp);
    EXPECT_EQ(clicks, 1);
    popUp->SetActive(false);
    EXPECT_EQ(ui.Tap(*card), card);
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace lumo::testing
