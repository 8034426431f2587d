/*
 * Gives the canvas's object a rect of the design size, centred by its anchors and pivot, on Awake
 * and after each accepted size change.
 */
#include "platform/ui/Canvas.h"

#include "platform/Log.h"
#include "platform/scene/SceneObject.h"

namespace lumo {

Canvas::Canvas(Vector2 designSize) : size(designSize) {}

void Canvas::Awake() { ApplySize(); }

void Canvas::SetDesignSize(Vector2 newSize) {
    // Negated comparisons also turn away NaN, which `<= 0` would let through.
    if (!(newSize.x > 0.0f) || !(newSize.y > 0.0f)) {
        Log::Warning("Canvas: ignored a design size that is not positive");
        return;
    }
    size = newSize;
    ApplySize();
}

void Canvas::ApplySize() {
    RectTransform& r = object().MakeRect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {};
    r.sizeDelta = size;
}

} // namespace lumo
