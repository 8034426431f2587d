#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"
#include "platform/tween/TweenHandle.h"
#include "presentation/AnimasiControl.h"

#include <functional>
#include <vector>

namespace lumo {

class TweenManager;

// What every tween preset shares whatever its entries animate: the preset-wide settings, playing
// all entries at once with the longest one reporting the end, and playing back. AnimateManager
// (world objects) and AnimateUIManager (interface elements) derive from it with their own entry
// kinds; the preset sits on the animated object, which owns it.
template <typename Entry>
class AnimatePreset : public Component {
public:
    void Start() override;

    // Builds and starts one tween per entry; the longest one reports the end through onComplete.
    void PlayTweens();
    TweenHandle GetTweenLongest() const { return _longestTween; }
    // Replaces the completion callback of the longest tween of the last play.
    void SetOnComplete(std::function<void()> action);
    // Adds to onComplete; it counts from the next PlayTweens.
    void SetOnCompleteBeforePlay(std::function<void()> action);
    // Plays backwards at once every tween the entries made (see PlayAllBackwards).
    void ReBackTweens();
    // The same after delayPlayBack seconds (delay when that is -1).
    void ReBackTweenWithDelay();

    std::vector<Entry> animasiControls; // played all at once
    bool autoPlay = true;               // PlayTweens when the object first becomes active
    float delay = 0.0f;                 // start delay of every tween
    bool AutoKill = true;               // off: tweens stay after completing, to play back
    bool loop = false;                  // every tween loops for ever
    LoopType loopType = LoopType::Restart;
    bool enablePlayBack = true;         // the backward operations are allowed
    float delayPlayBack = -1.0f;        // seconds before playing back; -1: use delay
    Reaction<> onComplete;              // the longest tween has completed

protected:
    // `delayedPlayBackNote` is logged when a delayed play-back starts; null logs nothing.
    explicit AnimatePreset(const char* delayedPlayBackNote = nullptr) : _delayedPlayBackNote(delayedPlayBackNote) {}

    // One entry's tween towards (or, reversed, from) its value, and its punch.
    virtual TweenHandle MakeTween(TweenManager& tweens, const Entry& entry) = 0;
    virtual TweenHandle MakePunch(TweenManager& tweens, const Entry& entry) = 0;
    // Turns back every tween on the parts this kind of preset animates.
    virtual void PlayAllBackwards(TweenManager& tweens) = 0;

    // The kinds both presets animate alike, on the object itself: its place in the world, its
    // scale and its turn. `add` lays the value on the current state.
    TweenHandle MoveWorld(TweenManager& tweens, Vector3 end, float duration, bool reverse);
    TweenHandle Scale(TweenManager& tweens, Vector3 value, bool add, float duration, bool reverse);
    TweenHandle Rotate(TweenManager& tweens, float angle, bool add, float duration, bool reverse);
    TweenHandle PunchScale(TweenManager& tweens, Vector3 value, float duration);
    TweenHandle PunchRotate(TweenManager& tweens, float angle, float duration);

private:
    void PlayBackNow();
    Routine DelayedPlayBack();

    TweenHandle _longestTween;        // the longest entry's tween of the last play
    const char* _delayedPlayBackNote; // see the constructor
};

extern template class AnimatePreset<AnimasiUIControl>;
extern template class AnimatePreset<AnimasiControl>;

} // namespace lumo
