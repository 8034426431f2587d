#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

#include <string>

namespace lumo {

class Image;
class SceneObject;

enum class SelectionState { Normal, Pressed, Disabled };

// The base of the widgets a finger presses (Button, Toggle): whether it can be used, the state
// it shows, the pictures its target image takes per state and the small drop of its content while
// pressed. A click (press and release over it) while usable calls Press(). Owned by its object.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable() const { return interactableFlag; }
    void SetInteractable(bool value);
    // The flag, and every CanvasGroup above allowing interaction.
    bool IsInteractable() const;
    SelectionState state() const { return shown; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    Image* targetImage = nullptr;      // takes the state pictures; the Image on this object by default (must be on it or below)
    std::string normalSprite;          // state pictures; empty: the image keeps its own sprite
    std::string pressedSprite;
    std::string disabledSprite;
    Color disabledTint{0.6f, 0.6f, 0.6f, 1.0f}; // over the image while disabled with no disabled picture
    SceneObject* content = nullptr;    // moved while pressed (this object or below); null: every child
    Vector2 pressedOffset{0.0f, -4.0f};

protected:
    // A click while interactable.
    virtual void Press() = 0;
    // Re-reads the state and shows it if it changed.
    void Refresh();

private:
    bool interactableFlag = true;
    bool pointerDown = false;
    bool pointerInside = false;
    SelectionState shown = SelectionState::Normal;
    bool contentMoved = false; // pressedOffset is applied to the content

    SelectionState CurrentState() const;
    void Show(SelectionState next);
    void MoveContent(Vector2 by);
};

} // namespace lumo
