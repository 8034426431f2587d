#pragma once
// A running engine with the interface system (no renderer) and a live scene "play" whose root is
// the canvas, and the built-in test ad network registered with the engine. Run(seconds) plays
// frames of a tenth of a second; Log lines are captured for the whole test.
#include "platform/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/services/TestAdView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumo::testing {

// One second to load, three to watch: short enough to step through in a test.
inline TestAdBehaviour Quick(TestAdFill fill = TestAdFill::Fills, bool closableEarly = false) {
    TestAdBehaviour behaviour;
    behaviour.fill = fill;
    behaviour.loadDelaySeconds = 1.0f;
    behaviour.countdownSeconds = 3.0f;
    behaviour.closableEarly = closableEarly;
    behaviour.rewardAmount = 10.0;
    behaviour.rewardType = "coins";
    return behaviour;
}

class AdsFixture : public ::testing::Test {
protected:
    explicit AdsFixture(TestAdBehaviour behaviour = Quick()) : network(std::move(behaviour)) {
        auto scene = std::make_unique<Scene>("play");
        AddCanvas(scene->root());
        engine.SetScene(std::move(scene));
        engine.AddSystem(&network);
        Frame();
    }

    // Removes the scene now; fixtures owning events call it first, so listeners let go of them.
    void EndScene() {
        engine.SetScene(nullptr);
        engine.Step(0.1);
    }
    SceneObject& root() { return engine.scene()->root(); }
    void Frame() { engine.Step(0.1); }
    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-6; t += 0.1) Frame();
    }
    // Taps the view's close button where it lies on screen, like a finger would.
    SceneObject* TapClose() {
        Frame(); // lay the view out first
        return ui.Tap(network.currentView()->close->object());
    }

    // Declared in this order: the network outlives the engine, the interface goes before it.
    LogCapture log;
    TestAdNetwork network;
    Engine engine;
    Input input;
    UiSystem ui{engine, input, nullptr};
};

} // namespace lumo::testing
