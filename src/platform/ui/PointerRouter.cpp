/*
 * Turns pointer positions into hover, press, click, drag and wheel calls on the objects a hit test
 * finds. A down fills the press record, a long enough move may hand it to a scroll view as a drag,
 * and the up empties it. Handlers may switch the scene during a call, so sends compare a
 * generation counter and callers stop once it has changed.
 */
#include "platform/ui/PointerRouter.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/HitTester.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace lumo {
namespace {

std::vector<PointerHandler*> HandlersOn(const SceneObject& object) {
    std::vector<PointerHandler*> handlers;
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<PointerHandler*>(c.get())) handlers.push_back(handler);
    }
    return handlers;
}

bool Contains(const std::vector<SceneObject*>& list, const SceneObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

} // namespace

void PointerRouter::SetScene(Scene* newScene) {
    scene = newScene;
    // The count goes up even when the same scene is set again. Old hover and press pointers are
    // dropped without exit or up calls.
    ++sceneGeneration;
    press = {};
    hovered.clear();
}

void PointerRouter::Forget(const SceneObject& object) {
    std::erase(hovered, &object);
    // The press stays active with no handler, so its pointer still counts as down until it is
    // released.
    if (press.handler == &object) press.handler = nullptr;
    if (press.scroller == &object) press.scroller = nullptr;
}

SceneObject* PointerRouter::HitTest(Vector2 point) const {
    return scene != nullptr ? HitTester::Raycast(scene->root(), point) : nullptr;
}

SceneObject* PointerRouter::HandlerObject(SceneObject* hit) {
    for (SceneObject* o = hit; o != nullptr; o = o->parent()) {
        // An object whose handlers are all disabled is passed over, and an object above it can
        // take the event.
        if (!HandlersOn(*o).empty()) return o;
    }
    return nullptr;
}

ScrollView* PointerRouter::ScrollViewOn(SceneObject* object) {
    ScrollView* view = object != nullptr ? object->GetComponent<ScrollView>() : nullptr;
    // A view disabled in the middle of a press gives null here, which makes the later drag steps
    // do nothing.
    return view != nullptr && view->isActiveAndEnabled() ? view : nullptr;
}

SceneObject* PointerRouter::ScrollViewAbove(SceneObject* hit) {
    for (SceneObject* o = hit; o != nullptr; o = o->parent()) {
        if (ScrollViewOn(o) != nullptr) return o;
    }
    return nullptr;
}

bool PointerRouter::Send(SceneObject& object, const std::function<void(PointerHandler&)>& hook) {
    const uint64_t generation = sceneGeneration;
    for (PointerHandler* handler : HandlersOn(object)) {
        hook(*handler);
        // The remaining pointers in the list belong to the scene that was just replaced, so they
        // must not be called.
        if (generation != sceneGeneration) return false;
    }
    return true;
}

bool PointerRouter::UpdateHover(SceneObject* hit, const PointerEvent& event) {
    std::vector<SceneObject*> next;
    // The whole chain of ancestors counts as hovered. Moving from a button to the panel around it
    // exits the button but neither exits nor re-enters the panel.
    for (SceneObject* o = hit; o != nullptr; o = o->parent()) {
        if (!HandlersOn(*o).empty()) next.push_back(o);
    }
    const std::vector<SceneObject*> previous = hovered;
    // The member is replaced before any hook runs. If a hook switches scenes, SetScene empties it
    // and nothing here puts the old pointers back.
    hovered = next;
    for (SceneObject* o : previous) {
        if (!Contains(next, o) && !Send(*o, [&](PointerHandler& h) { h.OnPointerExit(event); })) return false;
    }
    // Outer objects are entered before the ones inside them.
    for (auto it = next.rbegin(); it != next.rend(); ++it) {
        if (!Contains(previous, *it) && !Send(**it, [&](PointerHandler& h) { h.OnPointerEnter(event); })) return false;
    }
    return true;
}

SceneObject* PointerRouter::PointerDown(Vector2 point, int pointerId) {
    if (press.active || scene == nullptr) return nullptr;
    SceneObject* hit = HitTest(point);
    const PointerEvent event{point, pointerId};
    // After a scene switch the hit belongs to the old scene, so no press is recorded from it.
    if (!UpdateHover(hit, event)) return hit;
    // Handler and scroller are looked up separately: a button inside a list fills both, and later
    // movement decides which one gets the gesture.
    press = {true, pointerId, point, HandlerObject(hit), ScrollViewAbove(hit), false};
    // A finger on a moving list stops it.
    if (ScrollView* view = ScrollViewOn(press.scroller)) view->StopMovement();
    if (press.handler != nullptr) Send(*press.handler, [&](PointerHandler& h) { h.OnPointerDown(event); });
    return hit;
}

void PointerRouter::PointerMove(Vector2 point, int pointerId) {
    const PointerEvent event{point, pointerId};
    const bool ours = press.active && pointerId == press.pointerId;
    // Hover follows the pressing pointer, or the mouse when nothing is pressed. It is frozen
    // during a drag, so content sliding past gets no enter or exit calls.
    if (!press.dragging && (ours || (!press.active && pointerId == 0))) {
        if (!UpdateHover(HitTest(point), event)) return;
    }
    if (!ours) return;
    if (press.dragging) {
        if (ScrollView* view = ScrollViewOn(press.scroller)) view->Drag(point);
    } else if (press.scroller != nullptr && (point - press.start).Length() > dragThreshold) {
        // Distance is measured from where the press began, so slow drift adds up; exactly
        // dragThreshold is still a press.
        StartDrag(point, event);
    }
}

void PointerRouter::StartDrag(Vector2 point, const PointerEvent& event) {
    ScrollView* view = ScrollViewOn(press.scroller);
    if (view == nullptr) return;
    SceneObject* cancelled = press.handler;
    // With the handler cleared, the later release sends neither a second up nor a click.
    press.handler = nullptr;
    press.dragging = true;
    // From where the finger went down, so the content stays under it.
    view->BeginDrag(press.start);
    view->Drag(point);
    // The hook comes last because it may switch scenes, after which the view must not be touched.
    if (cancelled != nullptr) Send(*cancelled, [&](PointerHandler& h) { h.OnPointerUp(event); });
}

void PointerRouter::PointerUp(Vector2 point, int pointerId) {
    if (!press.active || pointerId != press.pointerId) return;
    const Press released = press;
    // The press is emptied before any handler runs, so one that asks sees no press, and one that
    // switches scenes leaves nothing stale behind.
    press = {};
    FinishRelease(released, {point, pointerId});
}

void PointerRouter::FinishRelease(const Press& released, const PointerEvent& event) {
    const uint64_t generation = sceneGeneration;
    if (released.dragging) {
        if (ScrollView* view = ScrollViewOn(released.scroller)) view->EndDrag();
    } else if (released.handler != nullptr) {
        if (!Send(*released.handler, [&](PointerHandler& h) { h.OnPointerUp(event); })) return;
        // The hit test is repeated after the up call, which may have changed what lies there.
        // Handler objects are compared, not graphics, so pressing a button's icon and releasing on
        // its label still clicks.
        if (HandlerObject(HitTest(event.position)) == released.handler &&
            !Send(*released.handler, [&](PointerHandler& h) { h.OnPointerClick(event); })) {
            return;
        }
    }
    // A finger that lifts leaves whatever it was over; the mouse stays where it is.
    if (generation == sceneGeneration && event.pointerId != 0) UpdateHover(nullptr, event);
}

void PointerRouter::Wheel(Vector2 point, float amount) {
    if (ScrollView* view = ScrollViewOn(ScrollViewAbove(HitTest(point)))) view->Scroll(amount);
}

} // namespace lumo
