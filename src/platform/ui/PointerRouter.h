#pragma once
#include "platform/Math.h"
#include "platform/ui/PointerHandler.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace lumo {

class Scene;
class SceneObject;
class ScrollView;

// Turns pointer events into what widgets receive. A press goes to the handlers of the topmost hit
// graphic (or the nearest object above it with handlers); releasing over the same handlers clicks
// them. A pointer that moves more than dragThreshold while pressed, under a scroll view, becomes
// that view's drag and the press is cancelled (no click). One pointer at a time: other pointers
// are ignored while one is down. Owned by the UiSystem; holds plain pointers into the current scene
// that the UiSystem clears as objects are removed.
class PointerRouter {
public:
    void SetScene(Scene* newScene);
    // Lets go of every reference to `object` (it is being removed).
    void Forget(const SceneObject& object);

    SceneObject* HitTest(Vector2 point) const;
    // Returns what the press hit (null: nothing, or another pointer is down).
    SceneObject* PointerDown(Vector2 point, int pointerId);
    void PointerMove(Vector2 point, int pointerId);
    void PointerUp(Vector2 point, int pointerId);
    void Wheel(Vector2 point, float amount);

    bool pressing() const { return press.active; }
    bool dragging() const { return press.dragging; }

    float dragThreshold = 10.0f; // canvas units a press may wander before it becomes a drag

private:
    struct Press {
        bool active = false;
        int pointerId = 0;
        Vector2 start;
        SceneObject* handler = nullptr;  // the object whose handlers got the press
        SceneObject* scroller = nullptr; // the object of the scroll view that may take a drag
        bool dragging = false;
    };

    Scene* scene = nullptr;
    uint64_t sceneGeneration = 0;      // changes with the scene, so a stale loop can tell
    Press press;                       // the pointer that is down, if one is
    std::vector<SceneObject*> hovered; // objects with handlers under the pointer, innermost first

    static SceneObject* HandlerObject(SceneObject* hit);
    static ScrollView* ScrollViewOn(SceneObject* object);
    static SceneObject* ScrollViewAbove(SceneObject* hit);
    // Calls `hook` on each handler of `object`; false once a handler switched scenes (stop then).
    bool Send(SceneObject& object, const std::function<void(PointerHandler&)>& hook);
    bool UpdateHover(SceneObject* hit, const PointerEvent& event);
    void StartDrag(Vector2 point, const PointerEvent& event);
    void FinishRelease(const Press& released, const PointerEvent& event);
};

} // namespace lumo
