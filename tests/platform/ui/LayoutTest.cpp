// Layout groups and fitters: where children go and how big they become for padding, spacing,
// alignment, control and force-expand; grids wrapping; fitters; layout elements; and the frame's
// layout pass picking up changes by itself.
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/UiFixture.h"

#include <functional>
#include <vector>

namespace lumo::testing {
namespace {

// A child's rect measured from its parent's top-left corner, y down: how layouts are read.
Rect FromTopLeft(const SceneObject& child) {
    // The child must have a parent; a scene's root cannot be measured this way.
    const SceneObject& parent = *child.parent();
    const Rect p = parent.LocalRect();
    const Rect c = RectUtility::BoundsIn(child, parent);
    // The top edges are subtracted in the parent's space to turn y over. In a parent running from
    // -50 to 50, a child whose bottom is at -5 and height is 50 has its top at 45, so it reads as
    // 50 - 45 = 5 down.
    return {c.x - p.x, (p.y + p.height) - (c.y + c.height), c.width, c.height};
}

// Sets up groups whose children have a known size of their own, so a result that differs from 50 x
// 50 shows the layout took control of that axis.
class LayoutTest : public UiFixture {
protected:
    // A group object of `size` at the centre with `count` 50 x 50 children named c0, c1, ...
    SceneObject* MakeGroupObject(Vector2 size, int count) {
        SceneObject* group = MakeRectObject(root(), "group", {0.0f, 0.0f}, size);
        for (int i = 0; i < count; ++i) MakeRectObject(*group, "c" + std::to_string(i), {}, {50.0f, 50.0f});
        return group;
    }

    // The index is not checked and counts hidden and ignored children too, so a child keeps its
    // number when another one is switched off.
    static SceneObject& Child(SceneObject& group, int i) { return *group.children()[static_cast<size_t>(i)]; }

    // Compares as many children as there are rects in the list, which must not be longer than the
    // group's children. The wide tolerance allows for thirds written with two decimals, such as
    // 133.33.
    static void ExpectChildren(SceneObject& group, const std::vector<Rect>& want) {
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE("child " + std::to_string(i));
            ExpectRectNear(FromTopLeft(*group.children()[i]), want[i], 1e-2f);
        }
    }
};

TEST_F(LayoutTest, HorizontalGroupsPlaceAndSizeTheirChildren) {
    struct Case {
        const char* name;
        // The group object is passed along so that a case can put layout elements on its children
        // before the first frame.
        std::function<void(HorizontalLayoutGroup&, SceneObject&)> setUp;
        std::vector<Rect> children; // from the group's top-left, y down; the group is 400 x 100
    };
    // Where a case leaves the switches alone, force-expand is on and size control is off. The
    // fourth case relies on that: slots are 400 / 3 = 133.33 wide and each child is centred in its
    // own, so the first starts at (133.33 - 50) / 2 = 41.67.
    const Case cases[] = {
        {"padding and spacing, packed at the upper left",
         [](HorizontalLayoutGroup& g, SceneObject&) {
             // The order is left, right, top, bottom, so the first child starts at 10, 5 and the
             // next at 10 + 50 + 5 = 65.
             g.padding = {10, 0, 5, 0};
             g.spacing = 5;
             g.childForceExpandWidth = g.childForceExpandHeight = false;
         },
         {{10, 5, 50, 50}, {65, 5, 50, 50}, {120, 5, 50, 50}}},
        {"centred in the middle",
         [](HorizontalLayoutGroup& g, SceneObject&) {
             // The block is 3 * 50 + 2 * 5 = 160 wide, so it starts at (400 - 160) / 2 = 120, and
             // (100 - 50) / 2 = 25 down.
             g.childAlignment = ChildAlignment::MiddleCenter;
             g.spacing = 5;
             g.childForceExpandWidth = g.childForceExpandHeight = false;
         },
         {{120, 25, 50, 50}, {175, 25, 50, 50}, {230, 25, 50, 50}}},
        {"lower right with padding",
         [](HorizontalLayoutGroup& g, SceneObject&) {
             g.childAlignment = ChildAlignment::LowerRight;
             // Padding is kept at the edge the children are packed against: the last one ends at
             // 400 - 20 = 380, and their bottoms are at 100 - 10 = 90.
             g.padding = {0, 20, 0, 10};
             g.childForceExpandWidth = g.childForceExpandHeight = false;
         },
         {{230, 40, 50, 50}, {280, 40, 50, 50}, {330, 40, 50, 50}}},
        {"force-expand spreads slots; children keep their size",
         [](HorizontalLayoutGroup& g, SceneObject&) { g.childAlignment = ChildAlignment::UpperCenter; },
         {{41.67f, 0, 50, 50}, {175, 0, 50, 50}, {308.33f, 0, 50, 50}}},
        {"controlled and expanded, they share the width and fill the height",
         [](HorizontalLayoutGroup& g, SceneObject&) {
             // With no layout elements the children ask for nothing, so all the room is shared
             // out: (400 - 20 - 20) / 3 = 120 wide and 100 - 20 = 80 high.
             g.controlChildWidth = g.controlChildHeight = true;
             g.padding = {10, 10, 10, 10};
             g.spacing = 10;
         },
         {{10, 10, 120, 80}, {140, 10, 120, 80}, {270, 10, 120, 80}}},
        {"controlled: preferred sizes, the flexible one takes the rest",
         [](HorizontalLayoutGroup& g, SceneObject& group) {
             g.controlChildWidth = g.controlChildHeight = true;
             g.childForceExpandWidth = g.childForceExpandHeight = false;
             // The preferred widths add up to 80 + 100 + 60 = 240. The remaining 160 goes to the
             // one flexible child, making it 260 wide.
             auto* a = Child(group, 0).AddComponent<LayoutElement>();
             a->preferredWidth = 80;
             a->preferredHeight = 30;
             auto* b = Child(group, 1).AddComponent<LayoutElement>();
             b->preferredWidth = 100;
             b->flexibleWidth = 1;
             b->flexibleHeight = 1;
             // No preferred height is given here, so with the height controlled and not expanded
             // this child ends up 0 high.
             Child(group, 2).AddComponent<LayoutElement>()->preferredWidth = 60;
         },
         {{0, 0, 80, 30}, {80, 0, 260, 100}, {340, 0, 60, 0}}},
        {"controlled, too little room: squeezed from preferred towards min",
         [](HorizontalLayoutGroup& g, SceneObject& group) {
             // The height is left uncontrolled, which is why the children stay 50 high.
             g.controlChildWidth = true;
             g.childForceExpandWidth = g.childForceExpandHeight = false;
             for (int i = 0; i < 3; ++i) {
                 auto* e = Child(group, i).AddComponent<LayoutElement>();
                 // The minimums need 300 and the preferred widths 600, so 400 is a third of the
                 // way between: 100 + (200 - 100) / 3 = 133.33.
                 e->minWidth = 100;
                 e->preferredWidth = 200;
             }
         },
         {{0, 0, 133.33f, 50}, {133.33f, 0, 133.33f, 50}, {266.67f, 0, 133.33f, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* group = MakeGroupObject({400.0f, 100.0f}, 3);
        auto* layout = group->AddComponent<HorizontalLayoutGroup>();
        c.setUp(*layout, *group);
        Frame();
        ExpectChildren(*group, c.children);
        group->Destroy();
        // Destroying takes effect by the end of a frame, so one is run before the next case builds
        // its group.
        Frame();
    }
}

TEST_F(LayoutTest, VerticalGroupsStackFromTheTopAndSkipWhatTheyShouldNot) {
    SceneObject* group = MakeGroupObject({200.0f, 400.0f}, 4);
    auto* layout = group->AddComponent<VerticalLayoutGroup>();
    layout->padding = {0, 0, 10, 0};
    layout->spacing = 20;
    layout->childForceExpandHeight = false;
    layout->controlChildWidth = true; // and expanded: as wide as the group
    // The hidden child and the ignored one take up neither room nor spacing, so the fourth child
    // comes right after the first, at 10 + 50 + 20 = 80.
    Child(*group, 1).SetActive(false);
    Child(*group, 2).AddComponent<LayoutElement>()->ignoreLayout = true;
    RectOf(Child(*group, 2)).anchoredPosition = {33.0f, 44.0f};
    Frame();
    ExpectRectNear(FromTopLeft(Child(*group, 0)), {0, 10, 200, 50});
    ExpectRectNear(FromTopLeft(Child(*group, 3)), {0, 80, 200, 50});
    ExpectNear(RectOf(Child(*group, 2)).anchoredPosition, {33.0f, 44.0f}); // left where it was
    // The preferred height counts the same two children that were placed. Their 50s are their own
    // heights, as the group does not control that axis.
    EXPECT_EQ(layout->LayoutSizesAlong(Axis::Vertical).preferred, 10.0f + 50.0f + 20.0f + 50.0f);

    // Shown again, the hidden child takes its place on the next frame.
    Child(*group, 1).SetActive(true);
    Frame();
    ExpectRectNear(FromTopLeft(Child(*group, 1)), {0, 80, 200, 50});
    // The child below moves down by one height and one spacing, from 80 to 150.
    ExpectRectNear(FromTopLeft(Child(*group, 3)), {0, 150, 200, 50});
}

TEST_F(LayoutTest, GridsWrapIntoRowsOfCells) {
    struct Case {
        const char* name;
        GridConstraint constraint;
        int count;
        ChildAlignment alignment;
        std::vector<Rect> children; // the group is 340 x 300 with 10 padding all round
    };
    // The room inside the padding is 320 wide, which three cells fill exactly: 3 * 100 + 2 * 10.
    // Rows are 50 + 5 = 55 apart. In the centred case the block is 210 x 105, so it starts at 10 +
    // (320 - 210) / 2 = 65 and 10 + (280 - 105) / 2 = 97.5, and the odd cell stays at the block's
    // left.
    const Case cases[] = {
        {"as many columns as fit (three)", GridConstraint::Flexible, 2, ChildAlignment::UpperLeft,
         {{10, 10, 100, 50}, {120, 10, 100, 50}}},
        {"wrapping onto the next row", GridConstraint::Flexible, 5, ChildAlignment::UpperLeft,
         {{10, 10, 100, 50}, {120, 10, 100, 50}, {230, 10, 100, 50}, {10, 65, 100, 50}, {120, 65, 100, 50}}},
        {"two fixed columns, the block centred", GridConstraint::FixedColumnCount, 3, ChildAlignment::MiddleCenter,
         {{65, 97.5f, 100, 50}, {175, 97.5f, 100, 50}, {65, 152.5f, 100, 50}}},
        {"two fixed rows", GridConstraint::FixedRowCount, 3, ChildAlignment::UpperLeft,
         {{10, 10, 100, 50}, {120, 10, 100, 50}, {10, 65, 100, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* group = MakeGroupObject({340.0f, 300.0f}, c.count);
        auto* grid = group->AddComponent<GridLayoutGroup>();
        grid->padding = {10, 10, 10, 10};
        // Cells set the size in a grid: the children's own 50 x 50 gives way to 100 x 50.
        grid->cellSize = {100.0f, 50.0f};
        grid->spacing = {10.0f, 5.0f};
        grid->constraint = c.constraint;
        // Set in every case, but a flexible grid ignores it, as the row of three shows. With two
        // fixed rows, three children need two columns and are still filled in across each row.
        grid->constraintCount = 2;
        grid->childAlignment = c.alignment;
        Frame();
        ExpectChildren(*group, c.children);
        group->Destroy();
        Frame();
    }
}

TEST_F(LayoutTest, AFitterGrowsScrollContentWithItsRows) {
    // The anchors span the parent's top edge and the pivot is at the top, so the width follows the
    // parent and extra height grows downwards.
    SceneObject* content = MakeRectObject(root(), "content", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, 0.0f});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->controlChildWidth = column->controlChildHeight = true;
    column->childForceExpandHeight = false;
    column->padding = {20, 20, 10, 10};
    column->spacing = 8;
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    // The width is left to the anchors: 720 less the padding of 20 on either side gives the rows
    // their 680.
    fitter->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i) {
        SceneObject* row = MakeRectObject(*content, "row" + std::to_string(i), {}, {0.0f, 0.0f});
        // The row's own size is zero, so its height comes entirely from this element.
        row->AddComponent<LayoutElement>()->preferredHeight = 100.0f;
    }
    Frame();
    EXPECT_NEAR(content->RectSize().y, 10 + 3 * 100 + 2 * 8 + 10, 1e-3f);
    // Each row takes 100 and a spacing of 8, so the third starts at 10 + 2 * 108 = 226.
    ExpectRectNear(FromTopLeft(*content->children()[2]), {20, 10 + 2 * 108, 680, 100});

    // A row added while running is laid out, and the content grows, on the next frame.
    SceneObject* added = MakeRectObject(*content, "row3", {}, {0.0f, 0.0f});
    added->AddComponent<LayoutElement>()->preferredHeight = 50.0f;
    Frame();
    EXPECT_NEAR(content->RectSize().y, 10 + 3 * 100 + 50 + 3 * 8 + 10, 1e-3f);
    ExpectRectNear(FromTopLeft(*added), {20, 10 + 3 * 108, 680, 50});
}

TEST_F(LayoutTest, LabelsInAGroupAreSizedByTheirTextAndFollowItsChanges) {
    SceneObject* column = MakeRectObject(root(), "column", {0.0f, 0.0f}, {80.0f, 0.0f});
    auto* layout = column->AddComponent<VerticalLayoutGroup>();
    layout->controlChildWidth = layout->controlChildHeight = true;
    layout->childForceExpandHeight = false;
    column->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    // Both labels start with no size, so everything below comes from their text and the column's
    // width of 80.
    Label* title = AddLabel(*MakeRectObject(*column, "title", {}, {}), "aaa", 20.0f);
    Label* body = AddLabel(*MakeRectObject(*column, "body", {}, {}), "aaa bbb ccc", 20.0f);
    Frame();
    // At 80 wide the body wraps to two lines of 20.
    EXPECT_NEAR(column->RectSize().y, 60.0f, 1e-3f);
    // The body starts below the title's single line of 20.
    ExpectRectNear(FromTopLeft(body->object()), {0, 20, 80, 40});

    body->SetText("aaa");
    // The two changes pull in opposite directions: the title now needs three lines (60) and the
    // body one (20), so the total is 80 and the body has to move down although it shrank.
    title->SetText("aaa bbb ccc ddd eee");
    Frame();
    EXPECT_NEAR(column->RectSize().y, 80.0f, 1e-3f);
    ExpectRectNear(FromTopLeft(body->object()), {0, 60, 80, 20});
}

TEST_F(LayoutTest, ChangedSettingsAreLaidOutAgainAndStretchedChildrenFollow) {
    SceneObject* group = MakeGroupObject({400.0f, 100.0f}, 2);
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    layout->controlChildWidth = layout->controlChildHeight = true;
    SceneObject* inner = MakeStretchedObject(Child(*group, 1), "inner", {5, 5, 5, 5});
    Frame();
    // Force-expand is on by default, so the two children get 400 / 2 = 200 each.
    ExpectRectNear(FromTopLeft(Child(*group, 1)), {200, 0, 200, 100});
    // The inner object is inset by 5 on every side of its 200 x 100 parent.
    ExpectNear(inner->RectSize(), {190.0f, 90.0f});

    // A plain assignment with no call to mark the group dirty; the next frame has to notice it.
    // Each child becomes (400 - 20) / 2 = 190 wide and the second starts at 190 + 20 = 210.
    layout->spacing = 20;
    Frame();
    ExpectRectNear(FromTopLeft(Child(*group, 1)), {210, 0, 190, 100});
    ExpectNear(inner->RectSize(), {180.0f, 90.0f});

    // The group's own size changing counts too.
    RectOf(*group).sizeDelta.x = 220.0f;
    Frame();
    // With the spacing still 20, each child is (220 - 20) / 2 = 100 wide.
    ExpectRectNear(FromTopLeft(Child(*group, 1)), {120, 0, 100, 100});
}

TEST_F(LayoutTest, AnImmediateRebuildNeedsNoFrame) {
    SceneObject* group = MakeGroupObject({400.0f, 100.0f}, 2);
    auto* layout = group->AddComponent<HorizontalLayoutGroup>();
    layout->childForceExpandWidth = false;
    layout->spacing = 30;
    // The children are placed when this returns: the second starts at 50 + 30 = 80.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*group);
    ExpectRectNear(FromTopLeft(Child(*group, 1)), {80, 0, 50, 50});
    EXPECT_FALSE(layout->NeedsRebuild());
    // Marking the group dirty raises the flag and does no layout by itself, so it stays set until
    // a rebuild.
    layout->SetDirty();
    EXPECT_TRUE(layout->NeedsRebuild());
}

TEST_F(LayoutTest, NestedGroupsReportTheirContentUpwards) {
    SceneObject* outer = MakeRectObject(root(), "outer", {0.0f, 0.0f}, {600.0f, 200.0f});
    auto* row = outer->AddComponent<HorizontalLayoutGroup>();
    row->controlChildWidth = row->controlChildHeight = true;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    // The inner group has no size and no layout element, so the outer one can learn its size only
    // from the column's own answer.
    SceneObject* inner = MakeRectObject(*outer, "inner", {}, {});
    auto* column = inner->AddComponent<VerticalLayoutGroup>();
    column->padding = {5, 5, 5, 5};
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    for (int i = 0; i < 2; ++i) MakeRectObject(*inner, "cell" + std::to_string(i), {}, {70.0f, 30.0f});
    Frame();
    // The column reports 5 + 70 + 5 = 80 across and 5 + 2 * 30 + 5 = 70 down, and the outer group
    // gives it exactly that, as it does not force-expand.
    ExpectRectNear(FromTopLeft(*inner), {0, 0, 80, 70});
    ExpectRectNear(FromTopLeft(*inner->children()[1]), {5, 35, 70, 30});
    // The search climbs past the nearest group to the outermost one, because a change in a cell
    // can alter the size of each group above it.
    EXPECT_EQ(&LayoutRebuilder::LayoutRoot(*inner->children()[1]), outer);
}

} // namespace
} // namespace lumo::testing
