#pragma once
#include "platform/scene/Routine.h"
#include "platform/scene/TimerRunner.h"

#include <cstdint>
#include <functional>

namespace lumo {

class Drawable;
class Engine;
class SceneObject;
struct Time;

// A behaviour attached to a scene object, which owns it. The engine calls the lifecycle hooks:
// Awake when the scene is built (or the component is added to a live, active object), OnEnable and
// OnDisable as it becomes active and enabled or stops being so, Start once before its first Update,
// then Update, FixedUpdate and LateUpdate every frame, OnDestroy at the end of the frame it is
// destroyed in. Routines and timers started here stop when its object goes inactive.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    SceneObject& object() const { return *owner; }
    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyPending; }

    // The engine this component's scene runs in; null before its scene is live.
    Engine* engine() const;
    const Time& time() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    TimerHandle InvokeRepeating(std::function<void()> fn, float delay, float interval);
    TimerHandle Invoke(std::function<void()> fn, float delay);
    void CancelInvoke();

    template <typename T>
    T* GetComponent() const;

    // The interface's draw pass walks every component each frame; it classifies each one once and
    // keeps the answer here, so no cast is repeated per frame.
    uint8_t drawPassTag() const { return passTag; }
    void SetDrawPassTag(uint8_t tag) { passTag = tag; }
    Drawable* drawPassDrawable() const { return passDrawable; }
    void SetDrawPassDrawable(Drawable* drawable) { passDrawable = drawable; }

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner = nullptr;
    bool enabledFlag = true;
    bool awoken = false;        // Awake has run
    bool live = false;          // OnEnable has run without a matching OnDisable
    bool started = false;       // Start has run
    bool destroyPending = false;
    uint8_t passTag = 0;              // the draw pass's classification; 0 = not yet
    Drawable* passDrawable = nullptr; // this component as a Drawable, once classified
};

} // namespace lumo
