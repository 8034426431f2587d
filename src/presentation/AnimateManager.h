#pragma once
#include "presentation/AnimatePreset.h"

namespace lumo {

// A tween preset for a world object (a sprite or a figure): the layout lists what to animate and
// binds the operations to events; the preset builds one tween per entry on its own object, and
// plays back every tween on the object and on its renderer. On the animated object, which owns it.
class AnimateManager : public AnimatePreset<AnimasiUIControl> {
private:
    TweenHandle MakeTween(TweenManager& tweens, const AnimasiUIControl& entry) override;
    TweenHandle MakePunch(TweenManager& tweens, const AnimasiUIControl& entry) override;
    void PlayAllBackwards(TweenManager& tweens) override;
    TweenHandle FadeRenderer(TweenManager& tweens, float alpha, float duration, bool reverse);
    TweenHandle FadeGroup(TweenManager& tweens, float alpha, float duration, bool reverse);
};

} // namespace lumo
