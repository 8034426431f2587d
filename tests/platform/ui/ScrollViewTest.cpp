// Scroll views: positions set by code, drags, inertia that decays, elastic ends that spring back,
// clamping, the wheel, scrolling an object into view and the change reports.
#include "platform/Log.h"
#include "platform/ui/ScrollView.h"
#include "support/UiFixture.h"

#include <cmath>
#include <vector>

namespace lumo::testing {
namespace {

// A 400 x 400 view at the centre of the canvas (y -200..200) over content `length` long.
class ScrollViewTest : public UiFixture {
protected:
    ScrollView* MakeView(float length, bool vertical = true) {
        SceneObject* list = MakeRectObject(root(), "list", {0.0f, 0.0f}, {400.0f, 400.0f});
        ScrollView* view = AddScrollView(*list, vertical);
        if (vertical) {
            RectOf(*view->content).sizeDelta.y = length;
        } else {
            RectOf(*view->content).sizeDelta.x = length;
        }
        view->onValueChanged.Connect([this](Vector2 p) { reports.push_back(p); });
        Frame();
        return view;
    }

    static float ContentY(const ScrollView* view) { return RectOf(*view->content).anchoredPosition.y; }

    // Drags from (0, 0) upwards by `step` a frame, `frames` times, and lets go.
    void Fling(float step, int frames) {
        input.PushPointerDown({0.0f, 0.0f}, 1);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            input.PushPointerMove({0.0f, step * static_cast<float>(i)}, 1);
            Frame();
        }
        input.PushPointerUp({0.0f, step * static_cast<float>(frames)}, 1);
    }

    std::vector<Vector2> reports;
};

TEST_F(ScrollViewTest, NormalizedPositionsPlaceTheContent) {
    struct Case {
        float normalized;
        float contentY;
    };
    const Case cases[] = {{1.0f, 0.0f}, {0.0f, 800.0f}, {0.25f, 600.0f}, {2.0f, 0.0f}, {-1.0f, 800.0f}};
    ScrollView* view = MakeView(1200.0f);
    EXPECT_EQ(view->verticalNormalizedPosition(), 1.0f); // starts at the top
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalized);
        view->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(ContentY(view), c.contentY, 1e-3f);
        EXPECT_NEAR(view->verticalNormalizedPosition(), std::clamp(c.normalized, 0.0f, 1.0f), 1e-5f);
    }
}

TEST_F(ScrollViewTest, HorizontalViewsStartAtTheLeft) {
    ScrollView* view = MakeView(1000.0f, false);
    EXPECT_EQ(view->horizontalNormalizedPosition(), 0.0f);
    view->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(RectOf(*view->content).anchoredPosition.x, -600.0f, 1e-3f);
    input.PushWheel({0.0f, 0.0f}, -2.0f); // back towards the start
    Frame();
    EXPECT_NEAR(RectOf(*view->content).anchoredPosition.x, -500.0f, 1e-3f);
}

TEST_F(ScrollViewTest, AFlungListGlidesAndSlowsByTheDecelerationRate) {
    ScrollView* view = MakeView(20000.0f);
    Fling(20.0f, 10);
    Frame();
    const float released = view->velocity().y;
    ASSERT_GT(released, 300.0f);
    float last = ContentY(view);
    float lastStep = 1e9f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        const float moved = ContentY(view) - last;
        EXPECT_GT(moved, 0.0f);
        EXPECT_LT(moved, lastStep); // slowing down every frame
        lastStep = moved;
        last = ContentY(view);
    }
    // A second later it keeps 0.135 of its speed.
    EXPECT_NEAR(view->velocity().y / released, 0.135f, 0.01f);
    Frames(600);
    EXPECT_EQ(view->velocity().y, 0.0f);
    const float rest = ContentY(view);
    Frame();
    EXPECT_EQ(ContentY(view), rest);
}

TEST_F(ScrollViewTest, AFingerOnAGlidingListStopsIt) {
    ScrollView* view = MakeView(20000.0f);
    Fling(20.0f, 10);
    Frames(5);
    ASSERT_GT(view->velocity().y, 100.0f);
    input.PushPointerDown({0.0f, 0.0f}, 1);
    Frame();
    const float held = ContentY(view);
    Frames(5);
    EXPECT_EQ(ContentY(view), held);
    input.PushPointerUp({0.0f, 0.0f}, 1);
    Frames(5);
    EXPECT_EQ(ContentY(view), held);
}

TEST_F(ScrollViewTest, WithoutInertiaItStopsWhereItIsLetGo) {
    ScrollView* view = MakeView(20000.0f);
    view->inertia = false;
    Fling(20.0f, 10);
    Frame();
    const float atRelease = ContentY(view);
    Frames(10);
    EXPECT_EQ(ContentY(view), atRelease);
    EXPECT_NEAR(atRelease, 200.0f, 1e-3f);
}

TEST_F(ScrollViewTest, PulledPastAnEndItResistsThenSpringsBack) {
    ScrollView* view = MakeView(1200.0f);
    input.PushPointerDown({0.0f, 0.0f}, 1);
    input.PushPointerMove({0.0f, -200.0f}, 1); // pull the top down by 200
    Frame();
    // Shown past the end: (1 - 1 / (200 * 0.55 / 400 + 1)) * 400.
    EXPECT_NEAR(ContentY(view), -86.2745f, 1e-2f);
    EXPECT_GT(view->verticalNormalizedPosition(), 1.0f);
    Frames(30); // held there
    EXPECT_NEAR(ContentY(view), -86.2745f, 1e-2f);
    input.PushPointerUp({0.0f, -200.0f}, 1);
    Frame();
    float last = ContentY(view);
    for (int i = 0; i < 90; ++i) {
        Frame();
        EXPECT_GE(ContentY(view), last - 0.5f); // on its way back
        EXPECT_LE(ContentY(view), 0.0f);        // and never past the end
        last = ContentY(view);
    }
    EXPECT_NEAR(ContentY(view), 0.0f, 0.01f);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_EQ(view->velocity(), Vector2{});
}

TEST_F(ScrollViewTest, ShortContentSpringsBackToTheTop) {
    ScrollView* view = MakeView(300.0f);
    Fling(30.0f, 5);
    Frames(90);
    EXPECT_NEAR(ContentY(view), 0.0f, 0.01f);
    EXPECT_EQ(view->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollViewTest, ClampedViewsStopAtTheirEnds) {
    ScrollView* view = MakeView(1200.0f);
    view->movementType = MovementType::Clamped;
    input.PushPointerDown({0.0f, 0.0f}, 1);
    input.PushPointerMove({0.0f, -200.0f}, 1);
    Frame();
    EXPECT_EQ(ContentY(view), 0.0f);
    input.PushPointerMove({0.0f, 1000.0f}, 1);
    Frame();
    EXPECT_NEAR(ContentY(view), 800.0f, 1e-3f);
    input.PushPointerUp({0.0f, 1000.0f}, 1);
    Frame();
    // Content that shrinks under a clamped view is pulled back to its new end by the layout pass.
    RectOf(*view->content).sizeDelta.y = 1000.0f;
    Frame();
    EXPECT_NEAR(ContentY(view), 600.0f, 1e-3f);
}

TEST_F(ScrollViewTest, TheWheelScrollsTheViewUnderThePointer) {
    ScrollView* view = MakeView(1200.0f);
    input.PushWheel({0.0f, 0.0f}, 3.0f);
    Frame();
    EXPECT_NEAR(ContentY(view), 150.0f, 1e-3f);
    input.PushWheel({300.0f, 0.0f}, 3.0f); // beside the view
    Frame();
    EXPECT_NEAR(ContentY(view), 150.0f, 1e-3f);
    input.PushWheel({0.0f, 0.0f}, -10.0f); // not past the top
    Frame();
    EXPECT_EQ(ContentY(view), 0.0f);
    view->scrollSensitivity = 100.0f;
    input.PushWheel({0.0f, 0.0f}, 100.0f);
    Frame();
    EXPECT_NEAR(ContentY(view), 800.0f, 1e-3f);
}

TEST_F(ScrollViewTest, ScrollToShowMovesTheLeastThatBringsAnObjectIntoView) {
    ScrollView* view = MakeView(1200.0f);
    // Rows 100 tall, row N from N*100 to N*100+100 below the content's top.
    std::vector<SceneObject*> rows;
    for (int i = 0; i < 12; ++i) {
        rows.push_back(MakeRectObject(*view->content, "row-" + std::to_string(i), {0.0f, 1.0f}, {1.0f, 1.0f},
                                      {0.5f, 1.0f}, {0.0f, -100.0f * static_cast<float>(i)}, {0.0f, 100.0f}));
    }
    struct Case {
        int row;
        float contentY;
    };
    const Case cases[] = {
        {7, 400.0f},  // below the view: its bottom comes up to the view's bottom
        {5, 400.0f},  // already shown: nothing moves
        {1, 100.0f},  // above the view: its top comes down to the view's top
        {11, 800.0f}, // the last row
        {0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_TRUE(view->ScrollToShow(*rows[static_cast<size_t>(c.row)]));
        EXPECT_NEAR(ContentY(view), c.contentY, 1e-3f);
    }
    // A tall child shows its top; a child of a child works too.
    SceneObject* tall = MakeRectObject(*rows[6], "tall", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {50.0f, 500.0f});
    EXPECT_TRUE(view->ScrollToShow(*tall));
    EXPECT_NEAR(ContentY(view), 600.0f, 1e-3f);

    LogCapture log;
    EXPECT_FALSE(view->ScrollToShow(root()));
    EXPECT_TRUE(log.Contains("not in the content"));
    EXPECT_NEAR(ContentY(view), 600.0f, 1e-3f);
}

TEST_F(ScrollViewTest, ChangesAreReportedOncePerMove) {
    ScrollView* view = MakeView(1200.0f);
    Frames(3);
    EXPECT_TRUE(reports.empty());
    view->SetVerticalNormalizedPosition(0.5f);
    ASSERT_EQ(reports.size(), 1u);
    ExpectNear(reports[0], {0.0f, 0.5f});
    Frame();
    EXPECT_EQ(reports.size(), 1u);
    input.PushWheel({0.0f, 0.0f}, 1.0f);
    Frame();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NEAR(reports[1].y, 0.5f - 50.0f / 800.0f, 1e-5f);
}

} // namespace
} // namespace lumo::testing
