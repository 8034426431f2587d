#include "presentation/AnimateManager.h"

#include "platform/Log.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace lumo {
namespace {

// What draws a world object: a picture or a skeletal figure. Its colour's alpha is what fades.
Component* RendererOf(const SceneObject& object) {
    if (auto* graphic = object.GetComponent<Graphic>()) return graphic;
    return object.GetComponent<SkeletonFigure>();
}

} // namespace

void AnimateManager::Start() {
    if (autoPlay) PlayTweens();
}

void AnimateManager::PlayTweens() {
    Engine* e = engine();
    if (e == nullptr) return;
    const std::optional<size_t> longest = LongestEntry(animasiControls);
    for (size_t i = 0; i < animasiControls.size(); ++i) {
        const AnimasiUIControl& entry = animasiControls[i];
        TweenHandle tween = entry.isPunch ? MakePunch(e->tweens(), entry) : MakeTween(e->tweens(), entry);
        ApplyPresetTiming(tween, loop, loopType, delay, AutoKill, entry.ease);
        if (longest != i) continue;
        _longestTween = tween;
        if (!onComplete.empty()) _longestTween.OnComplete([this] { onComplete.Invoke(); });
    }
}

void AnimateManager::SetOnComplete(std::function<void()> action) { _longestTween.OnComplete(std::move(action)); }

void AnimateManager::SetOnCompleteBeforePlay(std::function<void()> action) { onComplete.Connect(std::move(action)); }

TweenHandle AnimateManager::MakeTween(TweenManager& tweens, const AnimasiUIControl& entry) {
    SceneObject* o = &object();
    const Vector3 v = entry.animateValue;
    const bool add = entry.isValueAsAddition;
    const bool reverse = entry.isReverse;
    const float d = entry.duration;
    switch (entry.tipe) {
    case AnimateTipe::move: {
        // World objects move in the plane: the depth they sit at stays whatever the entry holds.
        const Vector3 now = o->position();
        const Vector3 end = add ? Vector3{v.x + now.x, v.y + now.y, now.z} : Vector3{v.x, v.y, now.z};
        return ToOrFrom<Vector3>(tweens, [o] { return o->position(); }, [o](Vector3 p) { o->SetPosition(p); }, end, d,
                                 reverse)
            .SetTarget(o);
    }
    case AnimateTipe::scale: {
        const Vector3 now = o->localScale();
        const Vector3 end = add ? Vector3{v.x + now.x, v.y + now.y, v.z + 1.0f} : v;
        return ToOrFrom<Vector3>(tweens, [o] { return o->localScale(); }, [o](Vector3 s) { o->SetLocalScale(s); }, end,
                                 d, reverse)
            .SetTarget(o);
    }
    case AnimateTipe::rotate: {
        // Objects turn about the screen's axis only: the z angle is the one that shows.
        const float end = add ? v.z + o->localRotation() : v.z;
        return ToOrFrom<float>(tweens, [o] { return o->localRotation(); }, [o](float r) { o->SetLocalRotation(r); },
                               end, d, reverse)
            .SetTarget(o);
    }
    case AnimateTipe::fade: return FadeRenderer(tweens, v.x, d, reverse);
    case AnimateTipe::fadeCanvasGroupUI: return FadeGroup(tweens, v.x, d, reverse);
    }
    return ToOrFrom<Vector3>(tweens, [o] { return o->position(); }, [o](Vector3 p) { o->SetPosition(p); }, v, d,
                             reverse)
        .SetTarget(o);
}

TweenHandle AnimateManager::MakePunch(TweenManager& tweens, const AnimasiUIControl& entry) {
    SceneObject* o = &object();
    const Vector3 v = entry.animateValue;
    const float d = entry.duration;
    switch (entry.tipe) {
    case AnimateTipe::move:
        return tweens
            .Punch([o] { return o->position(); }, [o](Vector3 p) { o->SetPosition(p); },
                   Vector3{v.x, v.y, o->position().z}, d, 10, 1.0f)
            .SetTarget(o);
    case AnimateTipe::scale:
        return tweens.Punch([o] { return o->localScale(); }, [o](Vector3 s) { o->SetLocalScale(s); }, v, d, 10, 1.0f)
            .SetTarget(o);
    case AnimateTipe::rotate:
        return tweens
            .Punch([o] { return o->localRotation(); }, [o](float r) { o->SetLocalRotation(r); }, v.z, d, 10, 1.0f)
            .SetTarget(o);
    case AnimateTipe::fade: return FadeRenderer(tweens, v.x, d, false);
    case AnimateTipe::fadeCanvasGroupUI: return FadeGroup(tweens, v.x, d, false);
    }
    return tweens.To([o] { return o->position(); }, [o](Vector3 p) { o->SetPosition(p); }, v, d).SetTarget(o);
}

TweenHandle AnimateManager::FadeRenderer(TweenManager& tweens, float alpha, float duration, bool reverse) {
    Component* renderer = RendererOf(object());
    if (auto* graphic = dynamic_cast<Graphic*>(renderer)) {
        return ToOrFrom<float>(tweens, [graphic] { return graphic->color().a; },
                               [graphic](float a) { graphic->SetAlpha(a); }, alpha, duration, reverse)
            .SetTarget(graphic);
    }
    if (auto* figure = dynamic_cast<SkeletonFigure*>(renderer)) {
        return ToOrFrom<float>(tweens, [figure] { return figure->color.a; }, [figure](float a) { figure->color.a = a; },
                               alpha, duration, reverse)
            .SetTarget(figure);
    }
    Log::Warning("AnimateManager: a fade needs a picture or a figure on " + object().Path());
    return {};
}

TweenHandle AnimateManager::FadeGroup(TweenManager& tweens, float alpha, float duration, bool reverse) {
    auto* group = GetComponent<CanvasGroup>();
    if (group == nullptr) {
        Log::Warning("AnimateManager: a canvas-group fade needs a canvas group on " + object().Path());
        return {};
    }
    return ToOrFrom<float>(tweens, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
                           duration, reverse)
        .SetTarget(group);
}

void AnimateManager::ReBackTweens() {
    Log::Info("here");
    if (enablePlayBack) PlayAllBackwards();
}

void AnimateManager::ReBackTweenWithDelay() {
    if (enablePlayBack) StartRoutine(DelayedPlayBack());
}

Routine AnimateManager::DelayedPlayBack() {
    if (delayPlayBack == -1.0f) delayPlayBack = delay;
    co_await WaitSeconds(delayPlayBack);
    PlayAllBackwards();
}

void AnimateManager::PlayAllBackwards() {
    Engine* e = engine();
    if (e == nullptr) return;
    e->tweens().PlayBackwardsTarget(&object());
    // A world preset takes back its object's and its renderer's tweens; its canvas-group fades stay.
    if (Component* renderer = RendererOf(object())) e->tweens().PlayBackwardsTarget(renderer);
}

} // namespace lumo
