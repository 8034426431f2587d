// The draw pass and the frame: tree order, canvas groups' alpha, the clip stack of masks, what is
// skipped, drawables that are not graphics, and running with no renderer.
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "support/UiFixture.h"

#include <string>
#include <vector>

namespace lumo::testing {
namespace {

// A drawable that is not a graphic (as skeleton figures are): draws one flat triangle.
class Figure : public Component, public Drawable {
public:
    // The colour's alpha comes straight from the context, so the vertices of the "figure" call
    // show what the groups above the object multiplied up to. AlphaOf reads it back from there.
    void Draw(const DrawContext& context) override {
        const Color c{1.0f, 1.0f, 1.0f, context.alpha};
        context.renderer.DrawTriangles("figure", {{{0, 0}, {0, 0}, c}, {{1, 0}, {1, 0}, c}, {{0, 1}, {0, 1}, c}});
    }
};

class DrawPassTest : public UiFixture {
protected:
    // The sprite is the object's name with ".svg" added, so one name serves both lookups:
    // root().Find takes "a/a1", while Drawn and AlphaOf see "a1.svg".
    Image* Picture(SceneObject& parent, const std::string& name, Vector2 position = {}, Vector2 size = {100.0f, 100.0f}) {
        return AddImage(*MakeRectObject(parent, name, position, size), name + ".svg");
    }

    // What was drawn, as "name" for pictures and "push"/"pop" for clips.
    std::vector<std::string> Drawn() const {
        std::vector<std::string> names;
        // Walks the recorded calls in order, so the result shows nesting as well as order. Image
        // and triangle calls both fall to the default branch and appear under their own name.
        for (const DrawCall& c : renderer.calls) {
            switch (c.kind) {
            case DrawCall::Kind::PushClip: names.push_back("push"); break;
            case DrawCall::Kind::PopClip: names.push_back("pop"); break;
            default: names.push_back(c.name); break;
            }
        }
        return names;
    }

    // Takes the first call with this name. A triangles call carries its colour per vertex, so the
    // first vertex stands for the whole shape; other calls have one colour.
    float AlphaOf(const std::string& name) const {
        for (const DrawCall& c : renderer.calls) {
            if (c.name == name) return c.kind == DrawCall::Kind::Triangles ? c.vertices[0].color.a : c.color.a;
        }
        // ADD_FAILURE does not stop the test, so a value must still be returned; -1 matches no
        // expected alpha, and the caller's check fails too.
        ADD_FAILURE() << name << " was not drawn";
        return -1.0f;
    }
};

TEST_F(DrawPassTest, ParentsBeforeChildrenAndSiblingsInOrder) {
    Image* a = Picture(root(), "a");
    Picture(a->object(), "a1");
    Picture(a->object(), "a2");
    Picture(root(), "b");
    Frame();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"a.svg", "a1.svg", "a2.svg", "b.svg"}));

    // Moving "a" behind "b" takes its whole subtree along, and "a1" then goes behind "a2" within
    // it. The expected list holds four names, not eight: a frame's calls replace those of the
    // frame before.
    a->object().SetAsLastSibling();
    root().Find("a/a1")->SetAsLastSibling();
    Frame();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"b.svg", "a.svg", "a2.svg", "a1.svg"}));
}

// Disabling a component silences that drawable alone, while deactivating an object cuts off its
// subtree. Only "a1" passes both rules.
TEST_F(DrawPassTest, InactiveObjectsAndDisabledDrawablesAreSkipped) {
    Image* a = Picture(root(), "a");
    Picture(a->object(), "a1");
    Image* b = Picture(root(), "b");
    Picture(b->object(), "b1");
    a->SetEnabled(false);   // its children still draw
    b->object().SetActive(false); // nothing below it does
    Frame();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"a1.svg"}));
}

TEST_F(DrawPassTest, CanvasGroupsMultiplyTheirAlphaDownTheTree) {
    SceneObject* outer = MakeStretchedObject(root(), "outer");
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    SceneObject* inner = MakeStretchedObject(*outer, "inner");
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Picture(*outer, "half")->SetAlpha(0.8f);
    Picture(*inner, "quarter");
    inner->AddComponent<Figure>();
    SceneObject* alone = MakeStretchedObject(*outer, "alone");
    auto* own = alone->AddComponent<CanvasGroup>();
    own->SetAlpha(0.9f);
    // Cuts the chain at this group: "own" draws at 0.9, where multiplying with the outer group
    // would give 0.45.
    own->ignoreParentGroups = true;
    Picture(*alone, "own");
    Frame();
    EXPECT_NEAR(AlphaOf("half.svg"), 0.4f, 1e-6f);
    EXPECT_NEAR(AlphaOf("quarter.svg"), 0.25f, 1e-6f);
    EXPECT_NEAR(AlphaOf("figure"), 0.25f, 1e-6f);
    EXPECT_NEAR(AlphaOf("own.svg"), 0.9f, 1e-6f);

    // Nothing below a group at zero is drawn at all.
    outer->GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    // Needed for the empty frame below: a group that ignores its parents would still draw "own" at
    // 0.9 under an outer alpha of 0.
    own->ignoreParentGroups = false;
    Frame();
    EXPECT_TRUE(renderer.calls.empty());
}

// A mask's own picture is drawn before its clip is pushed, and the clip is popped after its last
// child, so "after" is drawn unclipped.
TEST_F(DrawPassTest, MasksClipTheirChildrenAndNest) {
    Image* list = Picture(root(), "list", {0.0f, 0.0f}, {200.0f, 300.0f});
    list->object().AddComponent<Mask>();
    Image* row = Picture(list->object(), "row", {0.0f, 0.0f}, {300.0f, 50.0f});
    // Hides the row's picture only. Its clip is still pushed, which is why two pushes follow each
    // other with no "row.svg" between them.
    row->object().AddComponent<Mask>()->showMaskGraphic = false;
    Picture(row->object(), "icon");
    Picture(root(), "after");
    Frame();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"list.svg", "push", "push", "icon.svg", "pop", "pop", "after.svg"}));
    // Clips are given as x, y, width, height in canvas units. The row is wider than the list, and
    // its clip is recorded at the full 300, not cut to the list's 200.
    const auto clips = renderer.Of(DrawCall::Kind::PushClip);
    ExpectRectNear(clips[0].clip, {-100.0f, -150.0f, 200.0f, 300.0f});
    ExpectRectNear(clips[1].clip, {-150.0f, -25.0f, 300.0f, 50.0f}); // the renderer intersects the two
}

TEST_F(DrawPassTest, WhatLiesWhollyOutsideTheCanvasIsNotDrawn) {
    // The canvas runs -360..360 by -640..640; a tall list scrolled so most rows are off it.
    SceneObject* list = MakeRectObject(root(), "list", {0.0f, 0.0f}, {720.0f, 3000.0f});
    Picture(*list, "above", {0.0f, 1000.0f});      // 950..1050: off the top
    Picture(*list, "edge", {0.0f, 660.0f});        // 610..710: half in view
    Picture(*list, "inside", {0.0f, 0.0f});
    Picture(*list, "right", {420.0f, 0.0f});       // 370..470: off the right side
    Picture(*list, "below", {0.0f, -700.0f});      // -750..-650: off the bottom
    Frame();
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"edge.svg", "inside.svg"}));
    EXPECT_TRUE(renderer.Of(DrawCall::Kind::PushClip).empty()) << "culling sets no clip";
}

// The fourth frame runs with managesFrames off, so both counters must stay at 3 while the draw
// calls still arrive.
TEST_F(DrawPassTest, TheSystemBeginsAndPresentsEachFrameUnlessToldNot) {
    Picture(root(), "a");
    Frames(3);
    EXPECT_EQ(renderer.framesBegun, 3);
    EXPECT_EQ(renderer.framesPresented, 3);
    ui.managesFrames = false;
    Frame();
    EXPECT_EQ(renderer.framesBegun, 3);
    EXPECT_EQ(renderer.framesPresented, 3);
    EXPECT_FALSE(renderer.calls.empty()); // it still draws, into the driver's frame
}

TEST(UiSystemWithoutRenderer, RoutesAndLaysOutButDrawsNothing) {
    Engine engine;
    Input input;
    UiSystem ui(engine, input, nullptr);
    EXPECT_EQ(UiSystem::Of(&engine), &ui);
    auto scene = std::make_unique<Scene>("ui");
    AddCanvas(scene->root());
    SceneObject* holder = MakeRectObject(scene->root(), "holder", {0.0f, 0.0f}, {300.0f, 100.0f});
    // The label fills the holder and is made a raycast target, so a tap aimed at the holder, which
    // has no graphic, lands on the label's object.
    Label* label = AddLabel(*MakeStretchedObject(*holder, "label"), "Rp1.000", 20.0f);
    label->raycastTarget = true;
    // The engine takes over the scene here; label and holder are plain pointers into it and stay
    // usable because the engine outlives the checks.
    engine.SetScene(std::move(scene));
    engine.Step(1.0 / 60);
    EXPECT_GT(label->LayoutSizesAlong(Axis::Horizontal).preferred, 0.0f); // measured roughly
    EXPECT_EQ(ui.Tap(*holder), &label->object());
    Image* picture = AddImage(*holder, "art/ui/x.svg");
    EXPECT_EQ(picture->NativeSize(), Vector2{});
}

// Both systems share one Input, so only the engine can tell them apart. The inner scope destroys
// them while the engines live on, which shows that a system takes its entry away when it goes.
TEST(UiSystemRegistry, EachEngineFindsItsOwnSystem) {
    Engine first;
    Engine second;
    Input input;
    EXPECT_EQ(UiSystem::Of(&first), nullptr);
    {
        UiSystem a(first, input, nullptr);
        UiSystem b(second, input, nullptr);
        EXPECT_EQ(UiSystem::Of(&first), &a);
        EXPECT_EQ(UiSystem::Of(&second), &b);
    }
    EXPECT_EQ(UiSystem::Of(&first), nullptr);
    EXPECT_EQ(UiSystem::Of(nullptr), nullptr);
}

} // namespace
} // namespace lumo::testing
