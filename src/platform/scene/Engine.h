#pragma once
#include "platform/scene/Reaction.h"
#include "platform/scene/RoutineRunner.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/scene/TimerRunner.h"
#include "platform/tween/TweenManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumo {

// A part of the engine that takes its turn in the frame (input, physics, layout, drawing).
// Systems are owned by whoever made them and registered with the Engine, which calls them in the
// frame's fixed order.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame(Scene& /*scene*/, const Time& /*time*/) {} // platform events, input
    virtual void FixedStep(Scene& /*scene*/, const Time& /*time*/) {}  // after FixedUpdate
    virtual void AfterTimers(Scene& /*scene*/, const Time& /*time*/) {} // after the tweens
    virtual void Layout(Scene& /*scene*/) {}
    virtual void Draw(Scene& /*scene*/) {}
    virtual void Present() {}
    virtual void SceneChanged(Scene* /*scene*/) {}
};

// Builds a scene step by step, so the loader can spread the work over frames.
class SceneRecipe {
public:
    virtual ~SceneRecipe() = default;
    virtual std::string RootName() const = 0;
    virtual int StepCount() const = 0;
    virtual void BuildStep(Scene& scene, int step) = 0;
};

// The progress of a scene being loaded in the background while the current one runs.
struct SceneLoad {
    float progress = 0.0f;             // 0 .. 0.9 while building; 1 once it is the current scene
    bool allowSceneActivation = true;  // hold at 0.9 until this is set
    bool isDone = false;
    Reaction<> onActivated;
};

// The scene runtime: the current scene, the clocks, routines, timers and the systems, stepped one
// frame at a time by a platform driver (never a loop of its own). One per program.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Makes `scene` the current one now (the previous one is shut down and dropped).
    void SetScene(std::unique_ptr<Scene> scene);
    // Builds the recipe's scene in full and makes it current.
    void LoadScene(SceneRecipe& recipe);
    // Builds it one step per frame while the current scene runs (more steps a frame while they fit
    // in `loadBudgetSeconds`); switches when allowed.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::unique_ptr<SceneRecipe> recipe);
    Scene* scene() const { return current.get(); }

    // Wall time a frame may spend on background build steps beyond the first; 0 = one step a frame
    // (what tests rely on: the progress moves by one step each frame).
    double loadBudgetSeconds = 0.0;

    // One frame of `realSeconds` (capped at maximumDeltaTime), in the engine's fixed order.
    void Step(double realSeconds);
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();
    // Someone asked to end the program (the window's close button, a script's `close`). The
    // scene's quitRequest answers (it may save first and ask the player); with none the program
    // ends at once.
    void RequestQuit();
    // Ends the run: the quit notice goes out once, and quitAccepted() holds from then on.
    void AcceptQuit();
    bool quitAccepted() const { return quitGiven; }
    std::function<void()> quitRequest; // set by the scene that answers close requests; null: none

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    Time& time() { return clock; }
    const Time& time() const { return clock; }
    RoutineRunner& routines() { return routineRunner; }
    TimerRunner& timers() { return timerRunner; }
    TweenManager& tweens() { return tweenManager; }

private:
    void AdvanceClock(double realSeconds);
    void RunFixedSteps();
    void AdvanceLoad();
    void WatchDestruction(Scene& scene);

    Time clock;
    double accumulator = 0.0;                 // scaled time not yet simulated in fixed steps
    bool quitGiven = false;                   // AcceptQuit ran: the program is ending
    RoutineRunner routineRunner;
    TimerRunner timerRunner;
    TweenManager tweenManager;
    std::vector<EngineSystem*> systems;
    std::unique_ptr<Scene> current;
    std::unique_ptr<Scene> retired;           // the scene just replaced, dropped at the end of the frame
    struct PendingLoad {
        std::unique_ptr<SceneRecipe> recipe;
        std::unique_ptr<Scene> scene;
        std::shared_ptr<SceneLoad> status;
        int nextStep = 0;
    };
    std::unique_ptr<PendingLoad> loading;
};

} // namespace lumo
