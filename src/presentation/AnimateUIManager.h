#pragma once
#include "presentation/AnimatePreset.h"

namespace lumo {

// A tween preset for an interface element (its layout box, graphic, canvas group or outline): the
// layout lists what to animate and binds the operations to events; the preset builds one tween per
// entry on its own object, and plays back every tween on the element, its canvas group, graphic
// and outline. On the animated element, which owns it.
class AnimateUIManager : public AnimatePreset<AnimasiControl> {
public:
    AnimateUIManager();

private:
    TweenHandle MakeTween(TweenManager& tweens, const AnimasiControl& entry) override;
    TweenHandle MakePunch(TweenManager& tweens, const AnimasiControl& entry) override;
    void PlayAllBackwards(TweenManager& tweens) override;
    TweenHandle FadeGraphic(TweenManager& tweens, float alpha, float duration, bool reverse);
    TweenHandle FadeGroup(TweenManager& tweens, float alpha, float duration, bool reverse);
    TweenHandle ColorGraphic(TweenManager& tweens, Color end, float duration, bool reverse);
    TweenHandle BlendColorGraphic(TweenManager& tweens, Color end, float duration);
    TweenHandle ColorOutline(TweenManager& tweens, Color end, float duration, bool reverse);
};

} // namespace lumo
