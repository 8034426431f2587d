/*
 * Turns each entry of an interface preset into a tween on the element's anchored position, scale,
 * rotation, alpha or colour. Moves, scales and turns are aimed at the object; the rest go to the
 * graphic, canvas group or outline they change, found through Needed. PlayAllBackwards therefore
 * has to visit the object and each of those parts. A punched colour is the special case: it adds
 * its share to the current colour instead of setting it.
 */
#include "presentation/AnimateUIManager.h"

#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Outline.h"

#include <memory>
#include <string>

namespace lumo {
namespace {

// Neither helper clamps, and alpha is treated like the other channels. BlendColorGraphic needs
// this, as a step towards a darker colour is negative: 0.2 - 0.8 gives -0.6.
Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }

// The part of the element a kind of entry animates; a missing one is logged and the entry skipped.
template <typename Part>
Part* Needed(const Component& preset, const char* what) {
    Part* part = preset.GetComponent<Part>();
    if (part == nullptr) {
        Log::Warning(std::string("AnimateUIManager: ") + what + " needed on " + preset.object().Path());
    }
    return part;
}

// A tween of one value of `part`, which is also the tween's target.
template <typename T, typename Part, typename Get, typename Set>
TweenHandle PartTween(TweenManager& tweens, Part* part, Get get, Set set, T end, float duration, bool reverse) {
    // T is named explicitly because ToOrFrom takes std::function parameters, and a lambda argument
    // does not let the compiler deduce their type.
    return ToOrFrom<T>(tweens, [part, get] { return get(*part); }, [part, set](T value) { set(*part, value); }, end,
                       duration, reverse)
        .SetTarget(part);
}

} // namespace

AnimateUIManager::AnimateUIManager() : AnimatePreset("HEREEEEEEEEEEEEEEEEEEEEEEE") {}

TweenHandle AnimateUIManager::MakeTween(TweenManager& tweens, const AnimasiControl& entry) {
    SceneObject* o = &object();
    const Vector3 v = entry.animateValue;
    const bool add = entry.isValueAsAddition;
    const bool reverse = entry.isReverse;
    const float d = entry.duration;
    switch (entry.tipe) {
    case AnimateUITipe::move: {
        RectTransform* box = &o->MakeRect();
        // The value's z is ignored. From an anchored position of (10, 20), a value of (5, -5) ends
        // at (15, 15) with addition and at (5, -5) without.
        const Vector2 end = add ? Vector2{v.x, v.y} + box->anchoredPosition : Vector2{v.x, v.y};
        return ToOrFrom<Vector2>(tweens, [box] { return box->anchoredPosition; },
                                 [box](Vector2 p) { box->anchoredPosition = p; }, end, d, reverse)
            .SetTarget(o);
    }
    case AnimateUITipe::scale: return Scale(tweens, v, add, d, reverse);
    case AnimateUITipe::rotate: return Rotate(tweens, v.z, add, d, reverse);
    case AnimateUITipe::fade: return FadeGraphic(tweens, v.x, d, reverse);
    case AnimateUITipe::fadeCanvasGroup: return FadeGroup(tweens, v.x, d, reverse);
    // The colour kinds take their end from colorValue and do not look at isValueAsAddition.
    case AnimateUITipe::color: return ColorGraphic(tweens, entry.colorValue, d, reverse);
    case AnimateUITipe::colorOutline: return ColorOutline(tweens, entry.colorValue, d, reverse);
    }
    // Reached only when tipe lies outside the named kinds. It moves the world position to the raw
    // value, not the anchored position that the move kind uses.
    return MoveWorld(tweens, v, d, reverse);
}

TweenHandle AnimateUIManager::MakePunch(TweenManager& tweens, const AnimasiControl& entry) {
    SceneObject* o = &object();
    const Vector3 v = entry.animateValue;
    const float d = entry.duration;
    switch (entry.tipe) {
    case AnimateUITipe::move: {
        RectTransform* box = &o->MakeRect();
        // The value is the size of the knock, not a destination, so the current anchored position
        // is not added to it.
        return tweens
            .Punch([box] { return box->anchoredPosition; }, [box](Vector2 p) { box->anchoredPosition = p; },
                   Vector2{v.x, v.y}, d, 10, 1.0f)
            .SetTarget(o);
    }
    case AnimateUITipe::scale: return PunchScale(tweens, v, d);
    case AnimateUITipe::rotate: return PunchRotate(tweens, v.z, d);
    // Fades and the outline colour have no punch form and run as plain forward tweens; isReverse
    // is ignored for them.
    case AnimateUITipe::fade: return FadeGraphic(tweens, v.x, d, false);
    case AnimateUITipe::fadeCanvasGroup: return FadeGroup(tweens, v.x, d, false);
    // Unlike the outline, a graphic's colour gets its own form here, one that can share the
    // graphic with other colour tweens.
    case AnimateUITipe::color: return BlendColorGraphic(tweens, entry.colorValue, d);
    case AnimateUITipe::colorOutline: return ColorOutline(tweens, entry.colorValue, d, false);
    }
    return MoveWorld(tweens, v, d, false);
}

TweenHandle AnimateUIManager::FadeGraphic(TweenManager& tweens, float alpha, float duration, bool reverse) {
    auto* graphic = Needed<Graphic>(*this, "a graphic");
    // The empty handle goes back to PlayTweens, which carries on with the remaining entries.
    if (graphic == nullptr) return {};
    return PartTween<float>(
        tweens, graphic, [](const Graphic& g) { return g.color().a; }, [](Graphic& g, float a) { g.SetAlpha(a); },
        alpha, duration, reverse);
}

TweenHandle AnimateUIManager::FadeGroup(TweenManager& tweens, float alpha, float duration, bool reverse) {
    auto* group = Needed<CanvasGroup>(*this, "a canvas group");
    if (group == nullptr) return {};
    return PartTween<float>(
        tweens, group, [](const CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); },
        alpha, duration, reverse);
}

// Writes the whole colour, alpha included. If a fade runs on the same graphic, the setter called
// last in a step decides the alpha.
TweenHandle AnimateUIManager::ColorGraphic(TweenManager& tweens, Color end, float duration, bool reverse) {
    auto* graphic = Needed<Graphic>(*this, "a graphic");
    if (graphic == nullptr) return {};
    return PartTween<Color>(
        tweens, graphic, [](const Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.SetColor(c); }, end,
        duration, reverse);
}

TweenHandle AnimateUIManager::BlendColorGraphic(TweenManager& tweens, Color end, float duration) {
    auto* graphic = Needed<Graphic>(*this, "a graphic");
    if (graphic == nullptr) return {};
    // Lays only its own change on the colour each step, so other colour tweens on the graphic add up
    // with it instead of being overwritten.
    auto laid = std::make_shared<Color>(Color{0.0f, 0.0f, 0.0f, 0.0f});
    // The tween runs over the change, not the colour: it starts at zero and ends at the difference
    // between the end and the colour at build time. laid is both the tween's current value and the
    // record of what has been added so far; it is shared because getter and setter need the same
    // copy after this call returns.
    return tweens
        .To([laid] { return *laid; },
            [graphic, laid](Color c) {
                // Has to run before laid is updated, since it adds only the difference from the
                // last step. With red going from 0.2 to 0.8 the tween ends at 0.6: a step to 0.3
                // gives 0.5, and the step to 0.6 adds another 0.3 to reach 0.8. If another tween
                // added 0.1 meanwhile, the result is 0.9. Played backwards the differences are
                // negative and take this share off again.
                graphic->SetColor(Plus(graphic->color(), Minus(c, *laid)));
                *laid = c;
            },
            Minus(end, graphic->color()), duration)
        .SetTarget(graphic);
}

TweenHandle AnimateUIManager::ColorOutline(TweenManager& tweens, Color end, float duration, bool reverse) {
    auto* outline = Needed<Outline>(*this, "an outline");
    if (outline == nullptr) return {};
    return PartTween<Color>(
        tweens, outline, [](const Outline& l) { return l.effectColor; }, [](Outline& l, Color c) { l.effectColor = c; },
        end, duration, reverse);
}

// Canvas-group fades are turned back too, unlike in AnimateManager. An absent part is passed over
// without a warning, because a preset need not animate all of them.
void AnimateUIManager::PlayAllBackwards(TweenManager& tweens) {
    tweens.PlayBackwardsTarget(&object());
    if (auto* group = GetComponent<CanvasGroup>()) tweens.PlayBackwardsTarget(group);
    if (auto* graphic = GetComponent<Graphic>()) tweens.PlayBackwardsTarget(graphic);
    if (auto* outline = GetComponent<Outline>()) tweens.PlayBackwardsTarget(outline);
}

} // namespace lumo
