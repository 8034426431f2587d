// Routines: waits in scaled and unscaled time, frames, conditions, nesting and stopping.
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo {
namespace {

// Starts coroutines on a component and steps the engine frame by frame, reading from a shared log
// how far each one got. StartRoutine runs the body at once up to its first wait; after that only
// engine.Step moves it on, so the log changes at known points. The closures are kept in named
// locals because a coroutine made from a lambda reaches its captures through the closure object,
// which must live as long as the routine can still run.
class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        auto scene = std::make_unique<Scene>("s");
        host = scene->root().AddComponent<Host>();
        engine.SetScene(std::move(scene));
    }
    // Many short frames instead of one long one, because a wait is only looked at once a frame and
    // a routine with several waits needs several frames.
    void Frames(int n, double seconds) {
        for (int i = 0; i < n; ++i) engine.Step(seconds);
    }

    Engine engine;
    Host* host = nullptr;
    std::vector<std::string> log;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWait) {
    auto r = [&]() -> Routine {
        log.push_back("first");
        co_await WaitNextFrame();
        log.push_back("second");
    };
    const RoutineHandle h = host->StartRoutine(r());
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    EXPECT_TRUE(engine.routines().IsRunning(h));
    engine.Step(0.01);
    EXPECT_EQ(log.size(), 2u);
    // The body ran off its end during that frame, and a finished routine's handle stops counting
    // as running without any call to stop it.
    EXPECT_FALSE(engine.routines().IsRunning(h));
}

TEST_F(RoutineTest, WaitSecondsFollowsScaledTimeAndUnscaledIgnoresTheScale) {
    auto scaled = [&]() -> Routine {
        co_await WaitSeconds(1.0f);
        log.push_back("scaled");
    };
    auto unscaled = [&]() -> Routine {
        co_await WaitSecondsUnscaled(1.0f);
        log.push_back("unscaled");
    };
    host->StartRoutine(scaled());
    host->StartRoutine(unscaled());
    // Both waits ask for 1 s. After 5 frames 0.5 s real and 0.25 s scaled have passed, after 10
    // frames 1 s and 0.5 s, and after 20 frames 2 s and 1 s, which is when the scaled one ends.
    engine.time().timeScale = 0.5f;
    Frames(5, 0.1);
    EXPECT_TRUE(log.empty());
    Frames(5, 0.1);
    EXPECT_EQ(log, std::vector<std::string>{"unscaled"}) << "1 s real, 0.5 s scaled";
    Frames(10, 0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"unscaled", "scaled"}));
}

TEST_F(RoutineTest, WaitUntilChecksOnceAFrame) {
    bool open = false;
    int checks = 0;
    auto r = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++checks;
            return open;
        });
        log.push_back("through");
    };
    host->StartRoutine(r());
    Frames(3, 0.01);
    // Three frames give exactly three checks, so starting the routine does not test the condition;
    // the first look comes with the next frame.
    EXPECT_EQ(checks, 3);
    open = true;
    engine.Step(0.01);
    EXPECT_EQ(log, std::vector<std::string>{"through"});
}

TEST_F(RoutineTest, EndOfFrameWaitsComeAfterLateUpdate) {
    struct Late : Component {
        std::vector<std::string>* out = nullptr;
        void LateUpdate() override { out->push_back("late"); }
    };
    // Added while the scene is already live, yet its LateUpdate must run in the very next frame,
    // since the test steps only once.
    host->object().AddComponent<Late>()->out = &log;
    auto r = [&]() -> Routine {
        co_await WaitEndOfFrame();
        log.push_back("end");
    };
    host->StartRoutine(r());
    engine.Step(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    // The tag is taken by value so that it is copied into the coroutine and is still there after
    // the wait.
    auto inner = [&](std::string tag) -> Routine {
        log.push_back(tag + " starts");
        co_await WaitSeconds(0.05f);
        log.push_back(tag + " ends");
    };
    auto outer = [&]() -> Routine {
        co_await inner("a");
        co_await inner("b");
        log.push_back("outer done");
    };
    host->StartRoutine(outer());
    // Starting the outer routine goes straight into the inner one, up to that one's first wait.
    EXPECT_EQ(log, std::vector<std::string>{"a starts"});
    // 0.2 s in all, enough for the two 0.05 s waits, which run one after the other.
    Frames(20, 0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"a starts", "a ends", "b starts", "b ends", "outer done"}));
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitForAnotherRunningRoutine) {
    auto slow = [&]() -> Routine {
        co_await WaitSeconds(0.1f);
        log.push_back("slow");
    };
    const RoutineHandle h = host->StartRoutine(slow());
    auto waiter = [&]() -> Routine {
        // Waits on a routine that was started by itself and runs on its own, found by its handle,
        // unlike awaiting a Routine, which starts it as part of the caller.
        co_await WaitFor{h};
        log.push_back("waiter");
    };
    host->StartRoutine(waiter());
    Frames(20, 0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"slow", "waiter"}));
}

TEST_F(RoutineTest, StoppingEndsRoutinesEvenFromInsideThemselves) {
    auto forever = [&]() -> Routine {
        for (int i = 0;; ++i) {
            log.push_back("tick");
            // Called while this body is running, which then still goes on to the co_await below. A
            // coroutine may only be destroyed while suspended, so the stop has to take effect
            // after that. Ticks: one at the start, one in each of two frames, then none.
            if (i == 2) host->StopAllRoutines();
            co_await WaitNextFrame();
        }
    };
    host->StartRoutine(forever());
    Frames(10, 0.01);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(engine.routines().Count(), 0u);

    const RoutineHandle h = host->StartRoutine(forever());
    host->StopRoutine(h);
    Frames(3, 0.01);
    // The new run logged its fourth tick inside StartRoutine and was stopped before any frame
    // could resume it.
    EXPECT_EQ(log.size(), 4u);
    host->StopRoutine(h); // stopping twice is harmless
}

TEST_F(RoutineTest, StoppingAnOuterRoutineStopsTheOneItAwaits) {
    auto inner = [&]() -> Routine {
        co_await WaitSeconds(0.05f);
        log.push_back("inner ends");
    };
    auto outer = [&]() -> Routine {
        co_await inner();
        log.push_back("outer ends");
    };
    const RoutineHandle h = host->StartRoutine(outer());
    // Stopped while the inner routine is the one waiting. The 0.2 s that follow are longer than
    // its 0.05 s wait, so an inner routine left behind would show up in the log.
    host->StopRoutine(h);
    Frames(20, 0.01);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    auto forever = [&]() -> Routine {
        while (true) {
            log.push_back("tick");
            co_await WaitNextFrame();
        }
    };
    host->StartRoutine(forever());
    host->object().Destroy(); // the root cannot go; destroy a child's component instead
    SceneObject* child = engine.scene()->root().AddChild("child");
    Host* other = child->AddComponent<Host>();
    other->StartRoutine(forever());
    const size_t before = log.size();
    child->Destroy();
    engine.Step(0.01);
    engine.Step(0.01);
    EXPECT_EQ(engine.routines().Count(), 1u) << "only the root's routine is left";
    // Two routines over two frames can add four ticks at most, so the bound leaves open whether
    // the child's routine still ticks in the frame of its destruction.
    EXPECT_LE(log.size(), before + 4);
}

} // namespace
} // namespace lumo
