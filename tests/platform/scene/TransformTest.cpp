// Transforms and interface rects: world positions through parents, anchors, pivots and stretching.
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// Checks positions, sizes and corners computed through parents against values worked out by hand,
// with a small tolerance because rotations leave rounding errors. Plain objects go through
// position, rotation and scale; rects get their place from anchors, pivot and the parent's size.
// These tests use a Scene without an Engine, so everything must be right as soon as it is read,
// with no frame in between.
void ExpectNear(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST(Transform, WorldPositionThroughRotatedAndScaledParents) {
    Scene scene("s");
    SceneObject* parent = scene.root().AddChild("p");
    parent->SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent->SetLocalRotation(90.0f);
    parent->SetLocalScale({2.0f, 2.0f, 1.0f});
    SceneObject* child = parent->AddChild("c");
    child->SetLocalPosition({1.0f, 0.0f, 0.0f});
    // From the child outwards: (1, 0) scaled by 2 is (2, 0), turned by 90 degrees is (0, 2), and
    // moved by the parent's (10, 0) is (10, 2).
    ExpectNear(child->position().xy(), {10.0f, 2.0f});
    EXPECT_NEAR(child->worldRotation(), 90.0f, 1e-3f);
    // The same way back: (0, 0) less the parent's position is (-10, 0), turned by -90 degrees is
    // (0, 10), and divided by the scale of 2 is (0, 5).
    child->SetPosition({0.0f, 0.0f, 0.0f});
    ExpectNear(child->localPosition().xy(), {0.0f, 5.0f});
    ExpectNear(child->position().xy(), {0.0f, 0.0f});
    ExpectNear(child->WorldToLocal({0.0f, 0.0f}), {0.0f, 0.0f});
    ExpectNear(child->WorldToLocal({10.0f, 0.0f}), {0.0f, -5.0f}); // the parent's origin, seen from the child
}

TEST(Transform, RectsAreLaidOutFromAnchorsAndPivots) {
    Scene scene("s");
    RectTransform& canvas = scene.root().MakeRect();
    canvas.sizeDelta = {720.0f, 1280.0f};
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vector2 size, local; // expected size and local position of the pivot
    };
    // Size is the anchor span times the parent's size plus sizeDelta; local positions count from
    // the canvas centre, y up. The top-left anchor lies at (-360, 640), and adding (20, -30) gives
    // (-340, 610). Stretched with margins is 720 - 40 by 1280 - 40.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {0, 0}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {100, 50}, {-340, 610}},
        {"header band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {720, 150}, {0, 640}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {680, 1240}, {0, 0}},
        {"bottom right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {60, 60}, {60, 60}, {350, -630}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = scene.root().AddChild(c.name);
        // The fields are set directly, with no call to lay out again, so the size and position
        // read below have to follow them.
        RectTransform& r = o->MakeRect();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.anchored;
        r.sizeDelta = c.sizeDelta;
        ExpectNear(o->RectSize(), c.size);
        ExpectNear(o->localPosition().xy(), c.local);
    }
}

TEST(Transform, MovingARectMovesItsAnchoredPosition) {
    Scene scene("s");
    scene.root().MakeRect().sizeDelta = {720.0f, 1280.0f};
    SceneObject* o = scene.root().AddChild("o");
    RectTransform& r = o->MakeRect();
    r.anchorMin = r.anchorMax = {0.0f, 0.0f};
    o->SetPosition({0.0f, 0.0f, 0.0f});
    // The anchor is the canvas's bottom-left corner at (-360, -640), so standing at the centre
    // means an offset of (360, 640) from it.
    ExpectNear(r.anchoredPosition, {360.0f, 640.0f});
    const auto corners = o->WorldCorners();
    // No size was set, so the corners show the default: 100 by 100 around a centred pivot. Index 0
    // is the bottom-left corner and 2 the top-right.
    ExpectNear(corners[0], {-50.0f, -50.0f});
    ExpectNear(corners[2], {50.0f, 50.0f});
}

TEST(Transform, FindByPathAndSiblingOrder) {
    Scene scene("play");
    SceneObject* header = scene.root().AddChild("header");
    header->AddChild("money");
    SceneObject* diamonds = header->AddChild("diamonds");
    EXPECT_EQ(scene.Find("play/header/money")->Path(), "play/header/money");
    EXPECT_EQ(scene.Find("play/header/nothing"), nullptr);
    // A path begins with the root's own name, so this fails on its first part even though a header
    // exists.
    EXPECT_EQ(scene.Find("other/header"), nullptr);
    EXPECT_EQ(scene.Find("play"), &scene.root());
    // diamonds was added second. Moving it to the front changes the order of the children
    // themselves, and moving it back gives index 1 of two.
    diamonds->SetAsFirstSibling();
    EXPECT_EQ(header->children().front().get(), diamonds);
    EXPECT_EQ(diamonds->SiblingIndex(), 0);
    diamonds->SetAsLastSibling();
    EXPECT_EQ(diamonds->SiblingIndex(), 1);
}

} // namespace
} // namespace lumo
