#pragma once
// A running engine with the interface system, a recording renderer and a live scene "ui" whose
// root is a 720 x 1280 canvas. Objects added to it are live at once; Frame() runs one frame.
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiSystem.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace lumo::testing {

inline void ExpectNear(Vector2 got, Vector2 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

inline void ExpectRectNear(const Rect& got, const Rect& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.width, want.width, tolerance);
    EXPECT_NEAR(got.height, want.height, tolerance);
}

// The rect of an interface object. One without a rect fails the test here, by its path; the test
// then goes on with a fresh rect (or, read-only, a default one) instead of dereferencing null.
inline RectTransform& RectOf(SceneObject& object) {
    if (object.rect() == nullptr) ADD_FAILURE() << object.Path() << " has no rect";
    return object.MakeRect();
}
inline const RectTransform& RectOf(const SceneObject& object) {
    static const RectTransform none{};
    const RectTransform* rect = object.rect();
    if (rect == nullptr) {
        ADD_FAILURE() << object.Path() << " has no rect";
        return none;
    }
    return *rect;
}

// A component the test put on `object`. A missing one fails the test by name, and the check goes
// on reading a default-made stand-in instead of dereferencing null.
template <typename T>
const T& ComponentOf(const SceneObject& object) {
    if (const T* found = object.GetComponent<T>()) return *found;
    ADD_FAILURE() << object.Path() << " has no " << typeid(T).name();
    static const T standIn{};
    return standIn;
}

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        auto scene = std::make_unique<Scene>("ui");
        AddCanvas(scene->root());
        engine.SetScene(std::move(scene));
    }

    SceneObject& root() { return engine.scene()->root(); }
    void Frame(double seconds = 1.0 / 60.0) { engine.Step(seconds); }
    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    // Declared in this order so the interface system goes before the engine it is registered with.
    Engine engine;
    Input input;
    RecordingRenderer renderer;
    UiSystem ui{engine, input, &renderer};
};

} // namespace lumo::testing
