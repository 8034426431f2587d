/*
 * Builds tweens that read and write one property of a widget through a getter and setter pair. The
 * public functions only choose the property; Aimed does the shared work of finding the engine,
 * wrapping both accessors in a StillOn check and targeting the widget's object. A widget outside
 * an engine yields an empty handle.
 */
#include "platform/ui/UiTweens.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

namespace lumo::UiTweens {
namespace {

// Whether `component` still belongs to `object`; compares addresses, so a removed one is never touched.
bool StillOn(const SceneObject* object, const Component* component) {
    for (const auto& c : object->components()) {
        // A component can still be listed while already marked destroyed, so finding its address
        // is not enough.
        if (c.get() == component) return !c->destroyed();
    }
    return false;
}

// Builds one tween on `component` in its engine, aimed at its object. `get` and `set` take the
// component; the setter is skipped once the component is gone.
template <typename T, typename C, typename Get, typename Set>
TweenHandle Aimed(C& component, T end, float duration, Get get, Set set) {
    Engine* engine = component.engine();
    if (engine == nullptr) return {};
    SceneObject* object = &component.object();
    C* target = &component;
    TweenHandle handle = engine->tweens().To(
        [object, target, get]() { return StillOn(object, target) ? get(*target) : T{}; },
        [object, target, set](T value) {
            if (StillOn(object, target)) set(*target, value);
        },
        end, duration);
    // Both lambdas hold the object by plain pointer and StillOn reads its component list, so they
    // rely on the tween ending together with this target.
    handle.SetTarget(object);
    return handle;
}

} // namespace

TweenHandle Color(Graphic& graphic, lumo::Color end, float duration) {
    return Aimed<lumo::Color>(
        graphic, end, duration, [](const Graphic& g) { return g.color(); },
        [](Graphic& g, lumo::Color c) { g.SetColor(c); });
}

// Touches the alpha alone, whereas Color writes all four channels; run together on one graphic,
// the two compete for the alpha.
TweenHandle Fade(Graphic& graphic, float alphaEnd, float duration) {
    return Aimed<float>(
        graphic, alphaEnd, duration, [](const Graphic& g) { return g.color().a; },
        [](Graphic& g, float a) { g.SetAlpha(a); });
}

TweenHandle Fade(CanvasGroup& group, float alphaEnd, float duration) {
    return Aimed<float>(
        group, alphaEnd, duration, [](const CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

TweenHandle FillAmount(Image& image, float end, float duration) {
    return Aimed<float>(
        image, end, duration, [](const Image& i) { return i.fillAmount(); },
        [](Image& i, float amount) { i.SetFillAmount(amount); });
}

TweenHandle NormalizedPosition(ScrollView& view, Vector2 end, float duration) {
    return Aimed<Vector2>(
        view, end, duration, [](const ScrollView& v) { return v.normalizedPosition(); },
        [](ScrollView& v, Vector2 p) { v.SetNormalizedPosition(p); });
}

} // namespace lumo::UiTweens
