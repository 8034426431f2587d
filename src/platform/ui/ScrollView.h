#pragma once
#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"

namespace lumo {

class SceneObject;

enum class MovementType {
    Unrestricted, // the content may be moved anywhere
    Elastic,      // pulled past an end it follows with resistance and springs back when let go
    Clamped,      // it stops at the ends
};

// Moves a content rect inside a viewport: dragged by the pointer with inertia after release,
// elastic ends, the mouse wheel, and positions set by code. The normalised position runs 0..1
// on each axis (horizontal: 0 = left end shown; vertical: 1 = top shown). The content should
// be a child of the viewport; its size comes from its rect (or a layout group with a size
// fitter). Owned by its object; the UiSystem routes drags and the wheel to it.
class ScrollView : public Component {
public:
    Vector2 normalizedPosition() const { return {NormalizedAlong(0), NormalizedAlong(1)}; }
    float horizontalNormalizedPosition() const { return NormalizedAlong(0); }
    float verticalNormalizedPosition() const { return NormalizedAlong(1); }
    // Moves the content there now (clamped to 0..1), stopping any motion.
    void SetNormalizedPosition(Vector2 position);
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAlong(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAlong(1, value); }
    // Scrolls (at once) the least distance that brings `target`, somewhere in the content, into
    // the viewport; false when it is not in the content.
    bool ScrollToShow(const SceneObject& target);

    Vector2 velocity() const { return speed; }
    void StopMovement() { speed = {}; }
    bool dragging() const { return isDragging; }

    // The event system's side, in canvas units.
    void BeginDrag(Vector2 pointer);
    void Drag(Vector2 pointer);
    void EndDrag();
    void Scroll(float wheel); // positive moves towards the content's end (down, or right)
    // After the frame's layout: clamps a clamped view to content that changed size and reports moves.
    void AfterLayout();

    void LateUpdate() override;
    void OnDisable() override;

    SceneObject* content = nullptr;
    SceneObject* viewport = nullptr; // null: this object
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;        // seconds the spring takes to bring an end back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f; // the part of its speed a flung content keeps after a second
    float scrollSensitivity = 50.0f; // canvas units per wheel step
    Reaction<Vector2> onValueChanged; // the normalised position, when it changed

private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
        Vector2 Size() const { return max - min; }
    };

    bool isDragging = false;
    Vector2 speed;             // content units per second
    Vector2 dragPointerStart;  // in the content's parent space
    Vector2 dragContentStart;  // content position when the drag began
    Vector2 previousPosition;  // content position at the last LateUpdate
    Vector2 reported;          // the normalised position last reported
    bool hasReported = false;

    const SceneObject& View() const;
    bool UsesAxis(int axis) const { return axis == 0 ? horizontal : vertical; }
    Bounds ViewBounds() const;
    // The content's box in the viewport's units, grown to the view's size where it is smaller
    // (about its pivot), so a short list sits where its pivot says.
    Bounds ContentBounds() const;
    // What moving the content by `delta` would need added to stay inside the ends.
    Vector2 OffsetToStayInside(Vector2 delta) const;
    float NormalizedAlong(int axis) const;
    void SetNormalizedAlong(int axis, float value);
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 position);
    Vector2 PointerInContentSpace(Vector2 pointer) const;
    void SpringAndGlide(float dt, Vector2 offset);
    void ReportIfMoved();
    void TakeBaseline();
};

// The conventional name of the same widget.
using ScrollRect = ScrollView;

} // namespace lumo
