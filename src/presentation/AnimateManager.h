#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"
#include "platform/tween/TweenHandle.h"
#include "presentation/AnimasiControl.h"

#include <functional>
#include <vector>

namespace lumo {

class TweenManager;

// A tween preset for a world object (a sprite or a figure): the layout lists what to animate and
// binds the operations to events; the preset builds one tween per entry on its own object. On the
// animated object, which owns it.
class AnimateManager : public Component {
public:
    void Start() override;

    // Builds and starts one tween per entry; the longest one reports the end through onComplete.
    void PlayTweens();
    TweenHandle GetTweenLongest() const { return _longestTween; }
    // Replaces the completion callback of the longest tween of the last play.
    void SetOnComplete(std::function<void()> action);
    // Adds to onComplete; it counts from the next PlayTweens.
    void SetOnCompleteBeforePlay(std::function<void()> action);
    // Plays backwards at once every tween on the object and on its renderer.
    void ReBackTweens();
    // The same after delayPlayBack seconds (delay when that is -1).
    void ReBackTweenWithDelay();

    std::vector<AnimasiUIControl> animasiControls; // played all at once
    bool autoPlay = true;                          // PlayTweens when the object first becomes active
    float delay = 0.0f;                            // start delay of every tween
    bool AutoKill = true;                          // off: tweens stay after completing, to play back
    bool loop = false;                             // every tween loops for ever
    LoopType loopType = LoopType::Restart;
    bool enablePlayBack = true;                    // the backward operations are allowed
    float delayPlayBack = -1.0f;                   // seconds before playing back; -1: use delay
    Reaction<> onComplete;                         // the longest tween has completed

private:
    TweenHandle MakeTween(TweenManager& tweens, const AnimasiUIControl& entry);
    TweenHandle MakePunch(TweenManager& tweens, const AnimasiUIControl& entry);
    TweenHandle FadeRenderer(TweenManager& tweens, float alpha, float duration, bool reverse);
    TweenHandle FadeGroup(TweenManager& tweens, float alpha, float duration, bool reverse);
    void PlayAllBackwards();
    Routine DelayedPlayBack();

    TweenHandle _longestTween; // the longest entry's tween of the last play
};

} // namespace lumo
