#pragma once
#include "platform/scene/Component.h"

namespace lumo {

class SceneObject;

// A bar filled by sliding it sideways inside a mask: full sits at its resting place, empty one bar
// width to the left. On the bar's own object (inside the masking parent); the scene owns it.
class SlidingImageFilledBar : public Component {
public:
    void Awake() override;

    // Stores `fill` (0..1) and slides the bar to match.
    void UpdateBar(float fill);
    float FillAmount() const { return fillAmount; }

private:
    SceneObject* bar = nullptr; // its own object, taken when it is created
    float fillAmount = 0.0f;    // 0..1
};

} // namespace lumo
