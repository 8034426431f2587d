/*
 * Keeps a component's enabled state and forwards routines and timers to the engine with this
 * component as their owner. The engine is reached through owner and scene, so each forwarding call
 * first checks that it exists and otherwise does nothing or returns an empty handle.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace lumo {
namespace {

// Read by components outside a live scene (built but not yet activated).
const Time kNoTime{};

} // namespace

void Component::SetEnabled(bool enabled) {
    if (enabledFlag == enabled) return;
    enabledFlag = enabled;
    Scene* s = owner != nullptr ? owner->scene() : nullptr;
    // The flag is already stored, so on an inactive object or before the scene is live only the
    // flag changes and no hook runs.
    if (s == nullptr || !s->live() || !awoken || destroyPending || !owner->activeInHierarchy()) return;
    if (enabled && !live) {
        // Set before the hook: if OnEnable calls SetEnabled(false), the nested call sees `live`
        // and runs OnDisable.
        live = true;
        OnEnable();
    } else if (!enabled && live) {
        // Routines keep running on a disabled component; only its object going inactive stops them.
        live = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabledFlag && !destroyPending && owner != nullptr && owner->activeInHierarchy();
}

Engine* Component::engine() const {
    Scene* s = owner != nullptr ? owner->scene() : nullptr;
    return s != nullptr ? s->engine() : nullptr;
}

const Time& Component::time() const {
    const Engine* e = engine();
    return e != nullptr ? e->time() : kNoTime;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Engine* e = engine();
    // Like the engines this mirrors, an inactive object cannot start routines.
    if (e == nullptr || owner == nullptr || !owner->activeInHierarchy() || destroyPending) return {};
    return e->routines().Start(std::move(routine), this, e->time());
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Engine* e = engine()) e->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine* e = engine()) e->routines().StopAll(this);
}

TimerHandle Component::InvokeRepeating(std::function<void()> fn, float delay, float interval) {
    Engine* e = engine();
    // Unlike StartRoutine, this does not require the object to be active.
    if (e == nullptr || destroyPending) return {};
    return e->timers().InvokeRepeating(this, std::move(fn), delay, interval, e->time());
}

TimerHandle Component::Invoke(std::function<void()> fn, float delay) {
    return InvokeRepeating(std::move(fn), delay, 0.0f);
}

void Component::CancelInvoke() {
    if (Engine* e = engine()) e->timers().CancelAll(this);
}

} // namespace lumo
