// Tweens on scene objects: they run in the engine's frame and end with their object.
#include "platform/scene/Engine.h"
#include "platform/scene/SceneTweens.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// Runs tweens on one box in a live scene, stepping the engine by hand so that each expected value
// follows from the elapsed time. A tween is started through the object and advanced by the
// engine's frame, and it ends by finishing, by an explicit kill or with its object.
class SceneTweensTest : public ::testing::Test {
protected:
    SceneTweensTest() {
        auto scene = std::make_unique<Scene>("s");
        box = scene->root().AddChild("box");
        engine.SetScene(std::move(scene));
    }
    Engine engine;
    SceneObject* box = nullptr;
};

TEST_F(SceneTweensTest, MovesAlongWithTheFrameAndStopsAtTheEnd) {
    SceneTweens::MoveLocal(*box, {100.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    // Five steps of 0.1 s are half of the one-second linear move, so x is near 50. The ten after
    // them run to 1.5 s, past the end, and x must stop at 100.
    for (int i = 0; i < 5; ++i) engine.Step(0.1);
    EXPECT_NEAR(box->localPosition().x, 50.0f, 0.01f);
    for (int i = 0; i < 10; ++i) engine.Step(0.1);
    EXPECT_FLOAT_EQ(box->localPosition().x, 100.0f);
    EXPECT_FALSE(engine.tweens().IsTweening(box));
}

TEST_F(SceneTweensTest, UnscaledTweensRunWhileTimeIsStopped) {
    // SetUpdate(true) takes this tween off the scaled clock; the rotation below lacks it and must
    // not move.
    SceneTweens::Scale(*box, 2.0f, 0.5f).SetUpdate(true);
    SceneTweens::Rotate(*box, 90.0f, 0.5f);
    engine.time().timeScale = 0.0f;
    for (int i = 0; i < 10; ++i) engine.Step(0.1);
    EXPECT_FLOAT_EQ(box->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(box->localRotation(), 0.0f);
}

TEST_F(SceneTweensTest, DestroyingTheObjectKillsItsTweens) {
    bool killed = false;
    SceneTweens::Move(*box, {0.0f, 500.0f, 0.0f}, 2.0f).OnKill([&] { killed = true; });
    engine.Step(0.1);
    box->Destroy();
    // The kill is checked only after one more frame has followed Destroy.
    engine.Step(0.1);
    EXPECT_TRUE(killed);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(SceneTweensTest, KillByObjectCanCompleteFirst) {
    SceneTweens::MoveAnchored(*box, {30.0f, 40.0f}, 5.0f);
    engine.Step(0.1);
    // Only 0.1 s of 5 s has run, so reaching the full target comes from the completing kill, which
    // returns the number of tweens it ended.
    EXPECT_EQ(SceneTweens::Kill(*box, true), 1);
    const RectTransform* rect = box->rect();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchoredPosition, (Vector2{30.0f, 40.0f}));
}

TEST_F(SceneTweensTest, AnObjectOutsideALiveSceneGetsAnInertHandle) {
    SceneObject loose("loose");
    TweenHandle h = SceneTweens::Move(loose, {1.0f, 1.0f, 0.0f}, 1.0f);
    EXPECT_FALSE(h.IsActive());
    h.Kill(); // harmless
}

} // namespace
} // namespace lumo
