/*
 * Runs the interface's part of each engine frame: BeginFrame feeds queued input to the pointer
 * router, Layout rebuilds and settles scroll views, Draw paints the scene and Present ends the
 * renderer's frame. Draw and Present share frameOpen, so a frame is ended only if it was begun
 * here. The list of input takers decides who gets the back key and whether presses are announced.
 * A registry outside the class lets widgets find the system from their engine.
 */
#include "platform/ui/UiSystem.h"

#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/DrawPass.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace lumo {
namespace {

// Engines and their interface systems; a program has one of each, tests several in turn.
std::vector<std::pair<const Engine*, UiSystem*>>& Registry() {
    static std::vector<std::pair<const Engine*, UiSystem*>> registry;
    return registry;
}

// Visits a parent before its children, so an outer view is settled before the views nested in it.
// An inactive or destroyed object hides its whole subtree from the walk.
void SettleScrollViews(SceneObject& object) {
    if (!object.activeSelf() || object.destroyed()) return;
    if (ScrollView* view = object.GetComponent<ScrollView>()) view->AfterLayout();
    for (const auto& child : object.children()) SettleScrollViews(*child);
}

} // namespace

UiSystem::UiSystem(Engine& engine, Input& events, Renderer* target)
    : owner(engine), input(events), renderTarget(target) {
    // Only a warning: both systems stay registered, and the earlier one answers again if the newer
    // is destroyed first.
    if (Of(&engine) != nullptr) Log::Warning("UiSystem: the engine already has an interface system; the new one takes over");
    Registry().emplace_back(&engine, this);
    engine.AddSystem(this);
}

UiSystem::~UiSystem() {
    owner.RemoveSystem(this);
    // The scene's callback captures this object, so it has to be disconnected before the system
    // goes away.
    Watch(nullptr);
    std::erase_if(Registry(), [this](const auto& entry) { return entry.second == this; });
}

UiSystem* UiSystem::Of(const Engine* engine) {
    if (engine == nullptr) return nullptr;
    const auto& registry = Registry();
    // The latest one made for the engine answers.
    for (auto it = registry.rbegin(); it != registry.rend(); ++it) {
        if (it->first == engine) return it->second;
    }
    return nullptr;
}

TextMeasurer& UiSystem::textMeasurer() { return renderTarget != nullptr ? renderTarget->Text() : roughMeasurer; }

SceneObject* UiSystem::HitTest(Vector2 point) const { return router.HitTest(point); }

SceneObject* UiSystem::Tap(const SceneObject& target) { return TapAt(RectUtility::WorldCenter(target)); }

SceneObject* UiSystem::TapAt(Vector2 point) {
    // A tap is a whole press and release, so it is refused while another press is in progress
    // rather than mixed into it.
    if (router.pressing()) {
        Log::Warning("UiSystem: a tap while the pointer is held down was ignored");
        return nullptr;
    }
    if (!inputTaken()) onPointerDown();
    // The hit is taken at the press, before the release runs any click handlers.
    SceneObject* hit = router.PointerDown(point, kTapPointerId);
    router.PointerUp(point, kTapPointerId);
    return hit;
}

void UiSystem::SetDragThreshold(float units) {
    // Negative, infinite and NaN values are ignored and the old threshold stays; zero is accepted.
    if (std::isfinite(units) && units >= 0.0f) router.dragThreshold = units;
}

void UiSystem::BeginFrame(Scene& /*scene*/, const Time& /*time*/) {
    for (const InputEvent& event : input.Take()) Handle(event);
}

void UiSystem::Handle(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Kind::PointerDown:
        if (!inputTaken()) onPointerDown();
        router.PointerDown(event.position, event.pointerId);
        break;
    case InputEvent::Kind::PointerMove: router.PointerMove(event.position, event.pointerId); break;
    case InputEvent::Kind::PointerUp: router.PointerUp(event.position, event.pointerId); break;
    case InputEvent::Kind::Wheel: router.Wheel(event.position, event.wheel); break;
    case InputEvent::Kind::Back: Back(); break;
    case InputEvent::Kind::DeveloperPanel: onDeveloperPanel(); break;
    }
}

void UiSystem::Back() {
    if (!inputTaken()) {
        onBack();
        return;
    }
    // A copy: the taker may release itself (close its view) from inside the call.
    const std::function<void()> taker = inputTakers.back().second;
    // A taker without a callback still swallows the key: onBack does not fire.
    if (taker) taker();
}

uint32_t UiSystem::TakeInput(std::function<void()> backKey) {
    const uint32_t handle = nextTaker++;
    inputTakers.emplace_back(handle, std::move(backKey));
    return handle;
}

void UiSystem::ReleaseInput(uint32_t handle) {
    // Takers may leave in any order. With 1, 2 and 3 present, releasing 2 leaves the back key with
    // 3, and releasing 3 then hands it to 1. An unknown handle changes nothing.
    std::erase_if(inputTakers, [handle](const auto& taker) { return taker.first == handle; });
}

void UiSystem::Layout(Scene& scene) {
    LayoutRebuilder::RebuildChanged(scene.root());
    SettleScrollViews(scene.root());
}

void UiSystem::Draw(Scene& scene) {
    if (renderTarget == nullptr) return;
    // A second Draw before Present adds to the open frame instead of beginning another. With
    // managesFrames off, beginning and ending the frame is left to the caller.
    if (managesFrames && !frameOpen) {
        renderTarget->BeginFrame(clearColor);
        frameOpen = true;
    }
    DrawPass::Run(scene.root(), *renderTarget);
}

void UiSystem::Present() {
    // Tests frameOpen rather than managesFrames, so a frame already begun is still ended if the
    // flag is switched off in between.
    if (!frameOpen || renderTarget == nullptr) return;
    renderTarget->EndFrame();
    frameOpen = false;
}

void UiSystem::SceneChanged(Scene* scene) {
    router.SetScene(scene);
    Watch(scene);
}

void UiSystem::Watch(Scene* scene) {
    // The old scene must still be alive here, as its reaction is used to disconnect.
    if (watched != nullptr) watched->onObjectDestroyed.Disconnect(removalConnection);
    watched = scene;
    removalConnection = 0;
    if (watched != nullptr) {
        // Tells the router about each destroyed object, so that it does not hold on to one that is
        // gone.
        removalConnection = watched->onObjectDestroyed.Connect([this](SceneObject& o) { router.Forget(o); });
    }
}

} // namespace lumo
