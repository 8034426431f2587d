#include "presentation/AnimateUIManager.h"

#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Outline.h"

#include <memory>
#include <string>

namespace lumo {
namespace {

Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

void Missing(const SceneObject& object, const char* what) {
    Log::Warning(std::string("AnimateUIManager: ") + what + " needed on " + object.Path());
}

} // namespace

void AnimateUIManager::Start() {
    if (autoPlay) PlayTweens();
}

void AnimateUIManager::PlayTweens() {
    Engine* e = engine();
    if (e == nullptr) return;
    const std::optional<size_t> longest = LongestEntry(animasiControls);
    for (size_t i = 0; i < animasiControls.size(); ++i) {
        const AnimasiControl& entry = animasiControls[i];
        TweenHandle tween = entry.isPunch ? MakePunch(e->tweens(), entry) : MakeTween(e->tweens(), entry);
        ApplyPresetTiming(tween, loop, loopType, delay, AutoKill, entry.ease);
        if (longest != i) continue;
        _longestTween = tween;
        if (!onComplete.empty()) _longestTween.OnComplete([this] { onComplete.Invoke(); });
    }
}

void AnimateUIManager::SetOnComplete(std::function<void()> action) { _longestTween.OnComplete(std::move(action)); }

void AnimateUIManager::SetOnCompleteBeforePlay(std::function<void()> action) {
    onComplete.Connect(std::move(action));
}

TweenHandle AnimateUIManager::MakeTween(TweenManager& tweens, const AnimasiControl& entry) {
    SceneObject* o = &object();
    const Vector3 v = entry.animateValue;
    const bool add = entry.isValueAsAddition;
    const bool reverse = entry.isReverse;
    const float d = entry.duration;
    switch (entry.tipe) {
    case AnimateUITipe::move: {
        RectTransform* box = &o->MakeRect();
        const Vector2 end = add ? Vector2{v.x, v.y} + box->anchoredPosition : Vector2{v.x, v.y};
        return ToOrFrom<Vector2>(tweens, [box] { return box->anchoredPosition; },
                                 [box](Vector2 p) { box->anchoredPosition = p; }, end, d, reverse)
            .SetTarget(o);
    }
    case AnimateUITipe::scale: {
        const Vector3 now = o->localScale();
        const Vector3 end = add ? Vector3{v.x + now.x, v.y + now.y, v.z + 1.0f} : v;
        return ToOrFrom<Vector3>(tweens, [o] { return o->localScale(); }, [o](Vector3 s) { o->SetLocalScale(s); }, end,
                                 d, reverse)
            .SetTarget(o);
    }
    case AnimateUITipe::rotate: {
        // Elements turn about the screen's axis only: the z angle is the one that shows.
        const float end = add ? v.z + o->localRotation() : v.z;
        return ToOrFrom<float>(tweens, [o] { return o->localRotation(); }, [o](float r) { o->SetLocalRotation(r); },
                               end, d, reverse)
            .SetTarget(o);
    }
    case AnimateUITipe::fade: return FadeGraphic(tweens, v.x, d, reverse);
    case AnimateUITipe::fadeCanvasGroup: return FadeGroup(tweens, v.x, d, reverse);
    case AnimateUITipe::color: return ColorGraphic(tweens, entry.colorValue, d, reverse);
    case AnimateUITipe::colorOutline: return ColorOutline(tweens, entry.colorValue, d, reverse);
    }
    return MoveWorld(tweens, v, d, reverse);
}

TweenHandle AnimateUIManager::MakePunch(TweenManager& tweens, const AnimasiControl& entry) {
    SceneObject* o = &object();
    const Vector3 v = entry.animateValue;
    const float d = entry.duration;
    switch (entry.tipe) {
    case AnimateUITipe::move: {
        RectTransform* box = &o->MakeRect();
        return tweens
            .Punch([box] { return box->anchoredPosition; }, [box](Vector2 p) { box->anchoredPosition = p; },
                   Vector2{v.x, v.y}, d, 10, 1.0f)
            .SetTarget(o);
    }
    case AnimateUITipe::scale:
        return tweens.Punch([o] { return o->localScale(); }, [o](Vector3 s) { o->SetLocalScale(s); }, v, d, 10, 1.0f)
            .SetTarget(o);
    case AnimateUITipe::rotate:
        return tweens
            .Punch([o] { return o->localRotation(); }, [o](float r) { o->SetLocalRotation(r); }, v.z, d, 10, 1.0f)
            .SetTarget(o);
    case AnimateUITipe::fade: return FadeGraphic(tweens, v.x, d, false);
    case AnimateUITipe::fadeCanvasGroup: return FadeGroup(tweens, v.x, d, false);
    case AnimateUITipe::color: return BlendColorGraphic(tweens, entry.colorValue, d);
    case AnimateUITipe::colorOutline: return ColorOutline(tweens, entry.colorValue, d, false);
    }
    return MoveWorld(tweens, v, d, false);
}

TweenHandle AnimateUIManager::MoveWorld(TweenManager& tweens, Vector3 end, float duration, bool reverse) {
    SceneObject* o = &object();
    return ToOrFrom<Vector3>(tweens, [o] { return o->position(); }, [o](Vector3 p) { o->SetPosition(p); }, end,
                             duration, reverse)
        .SetTarget(o);
}

TweenHandle AnimateUIManager::FadeGraphic(TweenManager& tweens, float alpha, float duration, bool reverse) {
    auto* graphic = GetComponent<Graphic>();
    if (graphic == nullptr) {
        Missing(object(), "a graphic");
        return {};
    }
    return ToOrFrom<float>(tweens, [graphic] { return graphic->color().a; },
                           [graphic](float a) { graphic->SetAlpha(a); }, alpha, duration, reverse)
        .SetTarget(graphic);
}

TweenHandle AnimateUIManager::FadeGroup(TweenManager& tweens, float alpha, float duration, bool reverse) {
    auto* group = GetComponent<CanvasGroup>();
    if (group == nullptr) {
        Missing(object(), "a canvas group");
        return {};
    }
    return ToOrFrom<float>(tweens, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
                           duration, reverse)
        .SetTarget(group);
}

TweenHandle AnimateUIManager::ColorGraphic(TweenManager& tweens, Color end, float duration, bool reverse) {
    auto* graphic = GetComponent<Graphic>();
    if (graphic == nullptr) {
        Missing(object(), "a graphic");
        return {};
    }
    return ToOrFrom<Color>(tweens, [graphic] { return graphic->color(); },
                           [graphic](Color c) { graphic->SetColor(c); }, end, duration, reverse)
        .SetTarget(graphic);
}

TweenHandle AnimateUIManager::BlendColorGraphic(TweenManager& tweens, Color end, float duration) {
    auto* graphic = GetComponent<Graphic>();
    if (graphic == nullptr) {
        Missing(object(), "a graphic");
        return {};
    }
    // Lays only its own change on the colour each step, so other colour tweens on the graphic add up
    // with it instead of being overwritten.
    auto laid = std::make_shared<Color>(Color{0.0f, 0.0f, 0.0f, 0.0f});
    return tweens
        .To([laid] { return *laid; },
            [graphic, laid](Color c) {
                graphic->SetColor(Plus(graphic->color(), Minus(c, *laid)));
                *laid = c;
            },
            Minus(end, graphic->color()), duration)
        .SetTarget(graphic);
}

TweenHandle AnimateUIManager::ColorOutline(TweenManager& tweens, Color end, float duration, bool reverse) {
    auto* outline = GetComponent<Outline>();
    if (outline == nullptr) {
        Missing(object(), "an outline");
        return {};
    }
    return ToOrFrom<Color>(tweens, [outline] { return outline->effectColor; },
                           [outline](Color c) { outline->effectColor = c; }, end, duration, reverse)
        .SetTarget(outline);
}

void AnimateUIManager::ReBackTweens() {
    Log::Info("here");
    if (enablePlayBack) PlayAllBackwards();
}

void AnimateUIManager::ReBackTweenWithDelay() {
    if (enablePlayBack) StartRoutine(DelayedPlayBack());
}

Routine AnimateUIManager::DelayedPlayBack() {
    Log::Info("HEREEEEEEEEEEEEEEEEEEEEEEE");
    if (delayPlayBack == -1.0f) delayPlayBack = delay;
    co_await WaitSeconds(delayPlayBack);
    PlayAllBackwards();
}

void AnimateUIManager::PlayAllBackwards() {
    Engine* e = engine();
    if (e == nullptr) return;
    TweenManager& tweens = e->tweens();
    tweens.PlayBackwardsTarget(&object());
    if (auto* group = GetComponent<CanvasGroup>()) tweens.PlayBackwardsTarget(group);
    if (auto* graphic = GetComponent<Graphic>()) tweens.PlayBackwardsTarget(graphic);
    if (auto* outline = GetComponent<Outline>()) tweens.PlayBackwardsTarget(outline);
}

} // namespace lumo
