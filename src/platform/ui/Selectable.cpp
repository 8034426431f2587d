/*
 * Turns pointer events and usability into one of three shown states for a pressable widget. The
 * enter, exit, down and up handlers set pointerInside or pointerDown and then call Refresh, which
 * works out the state afresh and hands it to Show when it differs from the one shown. Show alone
 * changes the picture, the tint and the content's offset. Clicks skip this path and go to Press.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace lumo {
namespace {

// Whether `target` is `root` or below it; compares addresses only, so a pointer to an object that
// is gone is never followed.
bool InSubtree(const SceneObject& root, const SceneObject* target) {
    if (&root == target) return true;
    for (const auto& child : root.children()) {
        if (InSubtree(*child, target)) return true;
    }
    return false;
}

// Matches by address without reading through `image`; one that is found but already destroyed
// counts as absent.
bool ImageInSubtree(const SceneObject& root, const Image* image) {
    for (const auto& c : root.components()) {
        if (c.get() == image) return !c->destroyed();
    }
    for (const auto& child : root.children()) {
        if (ImageInSubtree(*child, image)) return true;
    }
    return false;
}

} // namespace

void Selectable::SetInteractable(bool value) {
    if (interactableFlag == value) return;
    interactableFlag = value;
    // Drops a press in progress, so turning the widget back on under a held finger does not show
    // it pressed.
    if (!value) pointerDown = false;
    Refresh();
}

bool Selectable::IsInteractable() const { return interactableFlag && CanvasGroup::AllowsInteraction(object()); }

void Selectable::Awake() {
    if (targetImage == nullptr) targetImage = GetComponent<Image>();
}

void Selectable::OnEnable() { Refresh(); }

void Selectable::OnDisable() {
    pointerDown = false;
    pointerInside = false;
    // Called directly because Refresh does nothing while the widget is inactive or disabled; this
    // also puts moved content back.
    Show(SelectionState::Normal);
}

// Canvas groups above may change at any time; a poll per frame keeps the shown state true.
void Selectable::LateUpdate() { Refresh(); }

void Selectable::OnPointerEnter(const PointerEvent& /*event*/) {
    pointerInside = true;
    Refresh();
}

void Selectable::OnPointerExit(const PointerEvent& /*event*/) {
    pointerInside = false;
    Refresh();
}

void Selectable::OnPointerDown(const PointerEvent& /*event*/) {
    // A press that starts while the widget is unusable does not show as pressed, even if it
    // becomes usable before the release.
    pointerDown = IsInteractable();
    Refresh();
}

void Selectable::OnPointerUp(const PointerEvent& /*event*/) {
    pointerDown = false;
    Refresh();
}

void Selectable::OnPointerClick(const PointerEvent& /*event*/) {
    if (IsInteractable() && isActiveAndEnabled()) Press();
}

SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Sliding off a held widget shows Normal but keeps pointerDown, so sliding back shows Pressed
    // again.
    return pointerDown && pointerInside ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::Refresh() {
    if (!isActiveAndEnabled()) return;
    const SelectionState next = CurrentState();
    if (next != shown) Show(next);
}

void Selectable::Show(SelectionState next) {
    shown = next;
    // The target and the content are normally this object or below it; anything else is left alone.
    if (targetImage != nullptr && ImageInSubtree(object(), targetImage)) {
        const std::string& picture = next == SelectionState::Pressed    ? pressedSprite
                                     : next == SelectionState::Disabled ? disabledSprite
                                                                        : normalSprite;
        // A state without its own picture borrows the normal one; of these, only Disabled is also
        // tinted.
        targetImage->SetOverrideSprite(picture.empty() && next != SelectionState::Normal ? normalSprite : picture);
        const bool tinted = next == SelectionState::Disabled && disabledSprite.empty();
        targetImage->SetStateTint(tinted ? disabledTint : Color{});
    }
    const bool moved = next == SelectionState::Pressed;
    // The offset is relative, so it is applied once per press and undone once: with the default, y
    // goes down 4 and later up 4.
    if (moved != contentMoved) {
        MoveContent(moved ? pressedOffset : Vector2{} - pressedOffset);
        contentMoved = moved;
    }
}

void Selectable::MoveContent(Vector2 by) {
    const auto move = [by](SceneObject& o) {
        if (RectTransform* r = o.rect()) {
            r->anchoredPosition += by;
        } else {
            o.SetLocalPosition(o.localPosition() + Vector3{by.x, by.y, 0.0f});
        }
    };
    if (content != nullptr) {
        if (InSubtree(object(), content)) move(*content);
        return;
    }
    for (const auto& child : object().children()) move(*child);
}

} // namespace lumo
