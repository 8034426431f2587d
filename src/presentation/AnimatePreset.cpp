/*
 * Builds one tween per entry of the list in a single pass and keeps the longest one, whose end
 * stands for the end of the whole set. Derived presets supply MakeTween, MakePunch and
 * PlayAllBackwards; the move, scale, rotate and punch helpers here give them tweens that read and
 * write the owning object. Playing back runs at once or from a routine after a wait, and both ways
 * end in PlayBackNow.
 */
#include "presentation/AnimatePreset.h"

#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"

#include <cmath>
#include <optional>

namespace lumo {

template <typename Entry>
void AnimatePreset<Entry>::Start() {
    if (autoPlay) PlayTweens();
}

template <typename Entry>
void AnimatePreset<Entry>::PlayTweens() {
    Engine* e = engine();
    if (e == nullptr) return;
    const std::optional<size_t> longest = LongestEntry(animasiControls);
    for (size_t i = 0; i < animasiControls.size(); ++i) {
        const Entry& entry = animasiControls[i];
        TweenHandle tween = entry.isPunch ? MakePunch(e->tweens(), entry) : MakeTween(e->tweens(), entry);
        ApplyPresetTiming(tween, loop, loopType, delay, AutoKill, entry.ease);
        // Start delay and loop settings are the same for every entry, so duration alone decides
        // which tween reports the end. Durations 1, 2 and 2 pick index 2.
        if (longest != i) continue;
        _longestTween = tween;
        // Whether onComplete has listeners is checked here, at play time; the callback then
        // invokes whatever is connected when the tween ends.
        if (!onComplete.empty()) _longestTween.OnComplete([this] { onComplete.Invoke(); });
    }
}

template <typename Entry>
void AnimatePreset<Entry>::SetOnComplete(std::function<void()> action) {
    // Takes the place of the callback that fires onComplete, so it belongs after PlayTweens; the
    // next play builds a new tween without it.
    _longestTween.OnComplete(std::move(action));
}

template <typename Entry>
void AnimatePreset<Entry>::SetOnCompleteBeforePlay(std::function<void()> action) {
    onComplete.Connect(std::move(action));
}

template <typename Entry>
TweenHandle AnimatePreset<Entry>::MoveWorld(TweenManager& tweens, Vector3 end, float duration, bool reverse) {
    SceneObject* o = &object();
    return ToOrFrom<Vector3>(tweens, [o] { return o->position(); }, [o](Vector3 p) { o->SetPosition(p); }, end,
                             duration, reverse)
        .SetTarget(o);
}

template <typename Entry>
TweenHandle AnimatePreset<Entry>::Scale(TweenManager& tweens, Vector3 value, bool add, float duration, bool reverse) {
    SceneObject* o = &object();
    const Vector3 now = o->localScale();
    const Vector3 end = add ? Vector3{value.x + now.x, value.y + now.y, value.z + 1.0f} : value;
    return ToOrFrom<Vector3>(tweens, [o] { return o->localScale(); }, [o](Vector3 s) { o->SetLocalScale(s); }, end,
                             duration, reverse)
        .SetTarget(o);
}

template <typename Entry>
TweenHandle AnimatePreset<Entry>::Rotate(TweenManager& tweens, float angle, bool add, float duration, bool reverse) {
    SceneObject* o = &object();
    // Objects turn about the screen's axis only: the z angle is the one that shows. They turn the
    // short way round, as the angle is shown: 350 degrees from 0 is a turn of 10 back.
    const float start = o->localRotation();
    const float end = add ? angle + start : angle;
    // The remainder lies between -180 and 180. From 350 to 10 the difference is -340, which
    // becomes 20, so the tween runs to 370 and not back through 180. A full turn of 360 becomes 0,
    // no turn at all.
    const float shortWay = start + std::remainder(end - start, 360.0f);
    return ToOrFrom<float>(tweens, [o] { return o->localRotation(); }, [o](float r) { o->SetLocalRotation(r); },
                           shortWay, duration, reverse)
        .SetTarget(o);
}

template <typename Entry>
TweenHandle AnimatePreset<Entry>::PunchScale(TweenManager& tweens, Vector3 value, float duration) {
    SceneObject* o = &object();
    return tweens
        .Punch([o] { return o->localScale(); }, [o](Vector3 s) { o->SetLocalScale(s); }, value, duration, 10, 1.0f)
        .SetTarget(o);
}

template <typename Entry>
TweenHandle AnimatePreset<Entry>::PunchRotate(TweenManager& tweens, float angle, float duration) {
    SceneObject* o = &object();
    return tweens
        .Punch([o] { return o->localRotation(); }, [o](float r) { o->SetLocalRotation(r); }, angle, duration, 10, 1.0f)
        .SetTarget(o);
}

template <typename Entry>
void AnimatePreset<Entry>::ReBackTweens() {
    Log::Info("here");
    if (enablePlayBack) PlayBackNow();
}

template <typename Entry>
void AnimatePreset<Entry>::ReBackTweenWithDelay() {
    // enablePlayBack is read when the play-back is asked for, not again after the wait.
    if (enablePlayBack) StartRoutine(DelayedPlayBack());
}

template <typename Entry>
Routine AnimatePreset<Entry>::DelayedPlayBack() {
    if (_delayedPlayBackNote != nullptr) Log::Info(_delayedPlayBackNote);
    // The first call writes delay over the -1: with a delay of 0.5 the field holds 0.5 from then
    // on.
    if (delayPlayBack == -1.0f) delayPlayBack = delay;
    co_await WaitSeconds(delayPlayBack);
    PlayBackNow();
}

template <typename Entry>
void AnimatePreset<Entry>::PlayBackNow() {
    if (Engine* e = engine()) PlayAllBackwards(e->tweens());
}

// The member bodies are in this source file, so each entry type needs its instantiation here; a
// preset with a new entry type would not link without one.
template class AnimatePreset<AnimasiUIControl>;
template class AnimatePreset<AnimasiControl>;

} // namespace lumo
