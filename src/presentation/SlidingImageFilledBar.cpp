/*
 * Slides the bar by its own width: 200 wide at fill 0.25 it sits at x -150, at fill 1 at 0.
 */
#include "presentation/SlidingImageFilledBar.h"

#include "platform/scene/SceneObject.h"

namespace lumo {

void SlidingImageFilledBar::Awake() { bar = &object(); }

void SlidingImageFilledBar::UpdateBar(float fill) {
    fillAmount = fill;
    if (bar == nullptr) bar = &object();
    const float width = bar->RectSize().x;
    Vector3 p = bar->localPosition();
    p.x = width * fill - width;
    bar->SetLocalPosition(p);
}

} // namespace lumo
