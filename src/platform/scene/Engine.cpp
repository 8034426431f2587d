/*
 * Drives the running scene one frame at a time: Step advances the clock, moves any background load
 * forward, then takes scene, systems, routines, timers and tweens through a fixed sequence. Both
 * ways of loading end in SetScene, which shuts the old scene down at once but keeps its memory in
 * `retired` until the frame ends. Callbacks can swap the scene in mid-frame, so `current` is
 * tested again between phases. The clock is shared by every phase and is briefly altered during
 * fixed steps.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <chrono>

namespace lumo {
namespace {

// The loader reports building as 0 .. 0.9 and keeps the last tenth for the switch.
constexpr float kBuiltProgress = 0.9f;

} // namespace

Engine::Engine() = default;

Engine::~Engine() {
    if (current) current->Shutdown();
    tweenManager.KillAll();
    current.reset();
    retired.reset();
    loading.reset();
}

// Systems hear of the new scene before it is activated, so they already know it when its
// activation runs. A null scene is accepted and leaves nothing current.
void Engine::SetScene(std::unique_ptr<Scene> scene) {
    if (current) current->Shutdown();
    retired = std::move(current);
    current = std::move(scene);
    for (EngineSystem* s : systems) s->SceneChanged(current.get());
    if (current) {
        WatchDestruction(*current);
        current->Activate(*this);
    }
    // The old scene's objects may still be referenced this frame; it goes at the end of it.
    if (clock.frameCount == 0) retired.reset();
}

void Engine::LoadScene(SceneRecipe& recipe) {
    auto scene = std::make_unique<Scene>(recipe.RootName());
    for (int i = 0; i < recipe.StepCount(); ++i) recipe.BuildStep(*scene, i);
    SetScene(std::move(scene));
}

// A null recipe yields a status that stays at progress 0 and never becomes done. A new call
// replaces a load still pending, whose status then stops advancing.
std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(std::unique_ptr<SceneRecipe> recipe) {
    auto status = std::make_shared<SceneLoad>();
    if (!recipe) return status;
    loading = std::make_unique<PendingLoad>();
    loading->scene = std::make_unique<Scene>(recipe->RootName());
    loading->recipe = std::move(recipe);
    loading->status = status;
    return status;
}

void Engine::AdvanceLoad() {
    if (!loading) return;
    PendingLoad& l = *loading;
    const int steps = l.recipe->StepCount();
    if (l.nextStep < steps) {
        const auto start = std::chrono::steady_clock::now();
        // The first step runs whatever the budget, so a budget of 0 still builds one step per
        // frame.
        do {
            l.recipe->BuildStep(*l.scene, l.nextStep++);
        } while (l.nextStep < steps &&
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < loadBudgetSeconds);
        // With 4 steps, 2 of them built, this gives 0.9 * 2 / 4 = 0.45.
        l.status->progress = kBuiltProgress * static_cast<float>(l.nextStep) / static_cast<float>(std::max(steps, 1));
        return;
    }
    l.status->progress = kBuiltProgress;
    if (!l.status->allowSceneActivation) return;
    const std::shared_ptr<SceneLoad> status = l.status;
    std::unique_ptr<Scene> scene = std::move(l.scene);
    // Cleared before the switch, so a load started while the new scene activates is not wiped out
    // afterwards.
    loading.reset();
    SetScene(std::move(scene));
    status->progress = 1.0f;
    status->isDone = true;
    status->onActivated();
}

void Engine::AdvanceClock(double realSeconds) {
    // With a maximum of 0.1 and a time scale of 0.5, a 0.5 second stall counts as 0.1 unscaled and
    // 0.05 scaled; negative input counts as 0.
    const float frame = std::clamp(static_cast<float>(realSeconds), 0.0f, clock.maximumDeltaTime);
    clock.unscaledDeltaTime = frame;
    clock.deltaTime = frame * clock.timeScale;
    clock.unscaledTime += static_cast<double>(clock.unscaledDeltaTime);
    clock.time += static_cast<double>(clock.deltaTime);
    clock.frameCount += 1;
}

// Leftover time carries over: a 0.05 delta with 0.02 steps runs two and keeps about 0.01. The step
// must be above zero or the loop would not end.
void Engine::RunFixedSteps() {
    accumulator += static_cast<double>(clock.deltaTime);
    const double step = static_cast<double>(clock.fixedDeltaTime);
    const float frameDelta = clock.deltaTime;
    clock.inFixedStep = true;
    // Code reading deltaTime inside a fixed step sees the step's length; the frame's own value
    // returns afterwards.
    clock.deltaTime = clock.fixedDeltaTime;
    while (accumulator >= step) {
        accumulator -= step;
        clock.fixedTime += step;
        if (current) current->RunFixedUpdate();
        for (EngineSystem* s : systems) {
            if (current) s->FixedStep(*current, clock);
        }
    }
    clock.deltaTime = frameDelta;
    clock.inFixedStep = false;
}

void Engine::Step(double realSeconds) {
    AdvanceClock(realSeconds);
    AdvanceLoad();
    if (current) {
        for (EngineSystem* s : systems) s->BeginFrame(*current, clock);
        current->RunStarts();
    }
    RunFixedSteps();
    if (current) current->RunUpdate();
    routineRunner.Update(clock);
    timerRunner.Update(clock);
    tweenManager.Update(clock.deltaTime, clock.unscaledDeltaTime);
    if (current) {
        for (EngineSystem* s : systems) s->AfterTimers(*current, clock);
        current->RunLateUpdate();
        for (EngineSystem* s : systems) s->Layout(*current);
        for (EngineSystem* s : systems) s->Draw(*current);
    }
    routineRunner.UpdateEndOfFrame(clock);
    if (current) current->FlushDestroyed();
    retired.reset();
    for (EngineSystem* s : systems) s->Present();
}

void Engine::WatchDestruction(Scene& scene) {
    // Tweens aimed at an object or one of its components end with it.
    scene.onObjectDestroyed.Connect([this](SceneObject& object) {
        tweenManager.KillTarget(&object);
        for (const auto& component : object.components()) tweenManager.KillTarget(component.get());
    });
}

void Engine::SendPause(bool paused) {
    if (current) current->SendPause(paused);
}

void Engine::SendFocus(bool focused) {
    if (current) current->SendFocus(focused);
}

void Engine::SendQuit() {
    if (current) current->SendQuit();
}

void Engine::RequestQuit() {
    if (quitGiven) return;
    if (quitRequest) {
        // Copied: the answer may clear or replace the handler while it runs.
        const std::function<void()> answer = quitRequest;
        answer();
        return;
    }
    AcceptQuit();
}

void Engine::AcceptQuit() {
    if (quitGiven) return;
    // Set before the notice goes out, so a quit hook that asks again returns at once.
    quitGiven = true;
    SendQuit();
}

void Engine::AddSystem(EngineSystem* system) {
    if (system != nullptr && std::find(systems.begin(), systems.end(), system) == systems.end()) {
        systems.push_back(system);
        // A system added late learns the current scene here, or null if there is none.
        system->SceneChanged(current.get());
    }
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems, system); }

} // namespace lumo
