// The scene runtime's lifecycle: hook order, activation, destruction at the end of the frame,
// the fixed step, timers and the background scene loader.
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo {
namespace {

// Drives an Engine by hand with chosen frame lengths and compares the hooks that Probe components
// write into gLog with the expected order. BuildAndActivate builds the scene first and then hands
// it to the engine, so a test clears the log again when it only wants what follows. The log is
// global because the probes sit inside the scene, out of the test body's hands, and it outlives
// each fixture; SetUp empties it so that no test sees another's entries.
std::vector<std::string> gLog;

// Writes every hook it receives as "name.Hook".
class Probe : public Component {
public:
    explicit Probe(std::string probeName) : label(std::move(probeName)) {}
    void Awake() override { gLog.push_back(label + ".Awake"); }
    void OnEnable() override { gLog.push_back(label + ".OnEnable"); }
    void Start() override { gLog.push_back(label + ".Start"); }
    void Update() override { gLog.push_back(label + ".Update"); }
    // Counted instead of logged, because the number of fixed steps depends on the frame length and
    // would disturb the exact lists. Two frames of 1/60 s come to 0.033 s, for example, so the
    // second one already runs a 0.02 s step.
    void FixedUpdate() override { ++fixedSteps; }
    void LateUpdate() override { gLog.push_back(label + ".LateUpdate"); }
    void OnDisable() override { gLog.push_back(label + ".OnDisable"); }
    void OnDestroy() override { gLog.push_back(label + ".OnDestroy"); }
    void OnApplicationPause(bool paused) override { gLog.push_back(label + (paused ? ".Pause" : ".Resume")); }

    std::string label;
    int fixedSteps = 0;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }

    // A scene "s" with objects a and a/b, each with a probe, made current.
    void BuildAndActivate() {
        auto scene = std::make_unique<Scene>("s");
        a = scene->root().AddChild("a");
        b = a->AddChild("b");
        pa = a->AddComponent<Probe>("a");
        pb = b->AddComponent<Probe>("b");
        // The engine takes ownership here. The components were added while the scene was not yet
        // live, so their Awake and OnEnable run inside this call and the log holds four entries
        // when it returns.
        engine.SetScene(std::move(scene));
    }

    Engine engine;
    // Raw pointers into the scene that the engine owns. They dangle once their object is destroyed
    // at the end of a frame or the scene is switched, so read them only before that.
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    Probe* pa = nullptr;
    Probe* pb = nullptr;
};

TEST_F(LifecycleTest, HooksRunInBuildOrderAndFrameOrder) {
    BuildAndActivate();
    // Hooks go in passes over the whole scene, not object by object: b is awake before a is
    // enabled, so an OnEnable can rely on its neighbours' Awake.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
    gLog.clear();
    engine.Step(1.0 / 60);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                              "b.LateUpdate"}));
    gLog.clear();
    // Start is missing from the second frame because it runs once, ahead of the component's first
    // Update.
    engine.Step(1.0 / 60);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
    auto scene = std::make_unique<Scene>("s");
    SceneObject* hidden = scene->root().AddChild("hidden");
    // Switched off before the probe is added and the scene goes live, so neither SetScene nor a
    // whole frame may run a single hook on it.
    hidden->SetActive(false);
    hidden->AddComponent<Probe>("h");
    engine.SetScene(std::move(scene));
    engine.Step(0.01);
    EXPECT_TRUE(gLog.empty());
    // Awake and OnEnable run inside SetActive itself, without waiting for a frame; Start is left
    // for the next Step.
    hidden->SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    gLog.clear();
    engine.Step(0.01);
    EXPECT_EQ(gLog.front(), "h.Start");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndStopsItsRoutinesAndTimers) {
    BuildAndActivate();
    engine.Step(0.01);
    int ticks = 0;
    // The closure needs a name that lives through the test: a coroutine made from a lambda reaches
    // its captures through the closure object, which a temporary would take away.
    auto loop = [&]() -> Routine {
        while (true) {
            ++ticks;
            co_await WaitNextFrame();
        }
    };
    pb->StartRoutine(loop());
    int timerCalls = 0;
    pb->InvokeRepeating([&] { ++timerCalls; }, 0.0f, 0.01f);
    engine.Step(0.02);
    // One tick comes from StartRoutine, which runs to the first wait at once, and one from the
    // frame.
    EXPECT_EQ(ticks, 2);
    EXPECT_GE(timerCalls, 1);
    gLog.clear();
    a->SetActive(false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.OnDisable", "b.OnDisable"}));
    EXPECT_FALSE(b->activeInHierarchy());
    // Deactivating a leaves b's own flag alone; only the combined state through the parents
    // changes. That is why reactivating a brings b back without touching it.
    EXPECT_TRUE(b->activeSelf());
    const int ticksBefore = ticks;
    const int timerBefore = timerCalls;
    // One long frame while inactive and one after reactivation: the routine and the timer must be
    // gone for good, not just held back.
    engine.Step(0.1);
    a->SetActive(true);
    engine.Step(0.1);
    EXPECT_EQ(ticks, ticksBefore) << "the routine ended with the deactivation";
    EXPECT_EQ(timerCalls, timerBefore);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(LifecycleTest, DestroyedObjectsGoAtTheEndOfTheFrame) {
    BuildAndActivate();
    engine.Step(0.01);
    gLog.clear();
    struct Destroyer : Component {
        SceneObject* victim = nullptr;
        bool sawItAfter = false;
        void Update() override {
            victim->Destroy();
            sawItAfter = victim->name() == "a"; // still a valid object for the rest of the frame
        }
    };
    // Sits on the root, outside the subtree it destroys, so it survives to be inspected after the
    // frame.
    auto* killer = engine.scene()->root().AddComponent<Destroyer>();
    killer->victim = a;
    std::vector<std::string> removed;
    engine.scene()->onObjectDestroyed.Connect([&](SceneObject& o) { removed.push_back(o.name()); });
    engine.Step(0.01);
    EXPECT_TRUE(killer->sawItAfter);
    EXPECT_EQ(engine.scene()->Find("s/a"), nullptr);
    // Children go before their parent, and destroying a takes b along although only a was asked
    // for.
    EXPECT_EQ(removed, (std::vector<std::string>{"b", "a"}));
    // a and b had their frame's Update? a's Update ran before the killer's (built first), b's too.
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "b.OnDestroy"), gLog.end());
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "a.OnDisable"), gLog.end());
    EXPECT_EQ(std::find(gLog.begin(), gLog.end(), "a.LateUpdate"), gLog.end()) << "destroyed objects skip the rest";
    // Only the Destroyer is left; both probes have left the scene's count.
    EXPECT_EQ(engine.scene()->ComponentCount(), 1u);
    // The handler refers to the local vector, which is gone before the fixture's engine and its
    // scene are torn down, so it is disconnected while both still exist.
    engine.scene()->onObjectDestroyed.Clear();
}

TEST_F(LifecycleTest, TheFixedStepCatchesUpAtMostAThirdOfASecond) {
    BuildAndActivate();
    // Frame lengths and the fixed steps run so far (0.02 s each).
    struct Case { double frame; int stepsSoFar; };
    // One engine runs all the rows, so the counts are running totals and the order matters: what a
    // frame leaves of a step carries over. The last row holds 0.405 / 0.02 = 20 whole steps with
    // 0.005 s left.
    const Case cases[] = {
        {0.01, 0},  // 0.01 s simulated: not a whole step yet
        {0.01, 1},  // 0.02
        {0.05, 3},  // 0.07
        {0.005, 3}, // 0.075
        {2.0, 20},  // a 2 s stall counts as 0.33 s: 0.405 in all
    };
    for (const Case& c : cases) {
        engine.Step(c.frame);
        EXPECT_EQ(pa->fixedSteps, c.stepsSoFar) << "after a frame of " << c.frame;
    }
}

TEST_F(LifecycleTest, TimersRunOnScaledTime) {
    BuildAndActivate();
    int calls = 0;
    // First call at 0.5 s, then every 1.0 s. Frames of 0.3 s give none at 0.3 s and one at 0.6 s.
    pa->InvokeRepeating([&] { ++calls; }, 0.5f, 1.0f);
    engine.Step(0.3);
    EXPECT_EQ(calls, 0);
    engine.Step(0.3);
    EXPECT_EQ(calls, 1);
    engine.time().timeScale = 0.0f;
    for (int i = 0; i < 10; ++i) engine.Step(0.3);
    EXPECT_EQ(calls, 1) << "paused time";
    engine.time().timeScale = 1.0f;
    // The stopped frames added nothing, so the clock goes on from 0.6 s to 1.8 s and passes the
    // second due time, 1.5 s, once.
    for (int i = 0; i < 4; ++i) engine.Step(0.3);
    EXPECT_EQ(calls, 2);
    pa->CancelInvoke();
    // Another 3 s would have passed 2.5, 3.5 and 4.5 s if the timer were still there.
    for (int i = 0; i < 10; ++i) engine.Step(0.3);
    EXPECT_EQ(calls, 2);
}

TEST_F(LifecycleTest, ApplicationNotificationsReachLiveComponents) {
    BuildAndActivate();
    // b's probe has been awake but is now disabled, so neither notification may reach it.
    b->SetActive(false);
    gLog.clear();
    engine.SendPause(true);
    engine.SendPause(false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Pause", "a.Resume"}));
}

// Builds "next" in three steps; the first step adds a probe.
class ThreeSteps : public SceneRecipe {
public:
    std::string RootName() const override { return "next"; }
    int StepCount() const override { return 3; }
    void BuildStep(Scene& scene, int step) override {
        // Every step adds one child with its own probe: step 0 gives part0 with n0, step 1 gives
        // part1 with n1.
        scene.root().AddChild("part" + std::to_string(step))->AddComponent<Probe>("n" + std::to_string(step));
    }
};

TEST_F(LifecycleTest, TheLoaderBuildsOverFramesAndSwitchesWhenAllowed) {
    BuildAndActivate();
    engine.Step(0.01);
    auto load = engine.LoadSceneAsync(std::make_unique<ThreeSteps>());
    // Cleared before the first frame, since the switch would otherwise follow as soon as the
    // building is done.
    load->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        gLog.clear();
        engine.Step(0.01);
        progress.push_back(load->progress);
        EXPECT_NE(std::find(gLog.begin(), gLog.end(), "a.Update"), gLog.end()) << "the current scene keeps running";
        EXPECT_EQ(std::find(gLog.begin(), gLog.end(), "n0.Awake"), gLog.end()) << "nothing wakes before the switch";
    }
    // One build step runs per frame, and building makes up 0.9 of the progress: three steps of 0.3
    // each. The last tenth comes only with the switch, so frames four and five stay at 0.9.
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[4], 0.9f);
    EXPECT_FALSE(load->isDone);
    bool activated = false;
    load->onActivated.Connect([&] { activated = true; });
    load->allowSceneActivation = true;
    gLog.clear();
    // This single frame does the whole switch: the old scene is destroyed, the new one wakes, and
    // the load reports itself done.
    engine.Step(0.01);
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(activated);
    EXPECT_EQ(load->progress, 1.0f);
    ASSERT_NE(engine.scene(), nullptr);
    EXPECT_EQ(engine.scene()->root().name(), "next");
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "a.OnDestroy"), gLog.end());
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "n0.Awake"), gLog.end());
}

} // namespace
} // namespace lumo
