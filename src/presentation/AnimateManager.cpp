/*
 * Turns each entry of a world object's preset into a tween or a punch, choosing the property by
 * the entry's kind. Moves, scales and turns are aimed at the object itself, while fades are aimed
 * at the component whose alpha they change. That split decides what PlayAllBackwards reaches,
 * since it looks tweens up by target. The base class calls MakeTween or MakePunch and then applies
 * delay, loops and ease to the handle it gets back.
 */
#include "presentation/AnimateManager.h"

#include "platform/Log.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace lumo {
namespace {

// What draws a world object: a picture or a skeletal figure. Its colour's alpha is what fades.
Component* RendererOf(const SceneObject& object) {
    // A picture wins when the object has both. Fading and playing back both ask here, so they
    // agree on the component as long as the object's parts stay the same.
    if (auto* graphic = object.GetComponent<Graphic>()) return graphic;
    return object.GetComponent<SkeletonFigure>();
}

} // namespace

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
        // For an object at (2, 3, 5) and a value of (1, 0, 9), the end is (3, 3, 5) with addition
        // and (1, 0, 5) without.
        const Vector3 end = add ? Vector3{v.x + now.x, v.y + now.y, now.z} : Vector3{v.x, v.y, now.z};
        return MoveWorld(tweens, end, d, reverse);
    }
    case AnimateTipe::scale: return Scale(tweens, v, add, d, reverse);
    case AnimateTipe::rotate: return Rotate(tweens, v.z, add, d, reverse);
    case AnimateTipe::fade: return FadeRenderer(tweens, v.x, d, reverse);
    case AnimateTipe::fadeCanvasGroupUI: return FadeGroup(tweens, v.x, d, reverse);
    }
    // Reached only when tipe holds a number outside the named kinds. The entry then acts as a
    // plain world move to the raw value, depth included and without addition.
    return MoveWorld(tweens, v, d, reverse);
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
    case AnimateTipe::scale: return PunchScale(tweens, v, d);
    case AnimateTipe::rotate: return PunchRotate(tweens, v.z, d);
    // Fades have no punch form: a punched fade runs as an ordinary one towards x, and the fixed
    // false means isReverse has no effect.
    case AnimateTipe::fade: return FadeRenderer(tweens, v.x, d, false);
    case AnimateTipe::fadeCanvasGroupUI: return FadeGroup(tweens, v.x, d, false);
    }
    return MoveWorld(tweens, v, d, false);
}

TweenHandle AnimateManager::FadeRenderer(TweenManager& tweens, float alpha, float duration, bool reverse) {
    Component* renderer = RendererOf(object());
    // dynamic_cast turns a null renderer into null, so an object with neither part falls through
    // both tests to the warning.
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
    // PlayTweens still applies the timing to this empty handle, and keeps it as the longest tween
    // if the entry has the longest duration.
    return {};
}

TweenHandle AnimateManager::FadeGroup(TweenManager& tweens, float alpha, float duration, bool reverse) {
    auto* group = GetComponent<CanvasGroup>();
    if (group == nullptr) {
        Log::Warning("AnimateManager: a canvas-group fade needs a canvas group on " + object().Path());
        return {};
    }
    // The group is the target, not the object, so play-back aimed at the object does not include
    // this fade.
    return ToOrFrom<float>(tweens, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
                           duration, reverse)
        .SetTarget(group);
}

void AnimateManager::PlayAllBackwards(TweenManager& tweens) {
    tweens.PlayBackwardsTarget(&object());
    // A world preset takes back its object's and its renderer's tweens; its canvas-group fades stay.
    if (Component* renderer = RendererOf(object())) tweens.PlayBackwardsTarget(renderer);
}

} // namespace lumo
