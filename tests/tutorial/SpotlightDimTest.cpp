// The tutorial's dim with holes: which points it covers (through the interface's own hit-testing)
// for the lit parts and the spotlight, clipped to its rect, and when it lays its pieces out again.
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/UiFixture.h"
#include "tutorial/SpotlightDim.h"

#include <ostream>
#include <string>
#include <vector>

namespace lumo {
namespace {

// A control under the dim, by its centre and size on the 720 x 1280 canvas (origin at the centre).
struct Part {
    Vector2 at;
    Vector2 size;
    bool active = true;
};

// A point and what a tap there must reach: the dim, or what lies below it.
struct Probe {
    Vector2 point;
    bool dimmed;
};

struct DimCase {
    std::string name;
    std::vector<Part> lit;
    std::vector<Probe> probes;
    size_t pieces; // rows of the grid merge their open cells into one piece each
};

std::ostream& operator<<(std::ostream& out, const DimCase& c) { return out << c.name; }

class SpotlightDimTest : public testing::UiFixture, public ::testing::WithParamInterface<DimCase> {
protected:
    SpotlightDimTest() {
        // What the dim covers: a target under the whole canvas that every tap reaches unless the
        // dim takes it.
        below = MakeStretchedObject(root(), "below");
        AddImage(*below, "", {1.0f, 1.0f, 1.0f, 1.0f});
        dimObject = MakeStretchedObject(root(), "dim");
        dim = dimObject->AddComponent<SpotlightDim>();
    }

    SceneObject* AddPart(const Part& part) {
        SceneObject* o = MakeRectObject(*below, "part-" + std::to_string(parts++), part.at, part.size);
        o->SetActive(part.active);
        return o;
    }

    // True when a tap at the point lands on the dim.
    bool Dimmed(Vector2 point) const {
        const SceneObject* hit = ui.HitTest(point);
        return hit != nullptr && hit->parent() == dimObject;
    }

    SceneObject* below = nullptr;
    SceneObject* dimObject = nullptr;
    SpotlightDim* dim = nullptr;
    int parts = 0;
};

TEST_P(SpotlightDimTest, CoversEverythingButTheLitHoles) {
    const DimCase& c = GetParam();
    for (const Part& part : c.lit) dim->litParts.push_back(AddPart(part));
    Frame();
    for (const Probe& probe : c.probes) {
        EXPECT_EQ(Dimmed(probe.point), probe.dimmed) << "at (" << probe.point.x << ", " << probe.point.y << ")";
    }
    EXPECT_EQ(dim->PieceCount(), c.pieces);
}

// The padding is 10: a hole reaches 10 units past its part's edges.
INSTANTIATE_TEST_SUITE_P(
    Holes, SpotlightDimTest,
    ::testing::Values(
        DimCase{"NoHole", {}, {{{0.0f, 0.0f}, true}, {{-355.0f, 635.0f}, true}, {{355.0f, -635.0f}, true}}, 1},
        DimCase{"OneHole",
                {{{100.0f, 200.0f}, {80.0f, 40.0f}}},
                {{{100.0f, 200.0f}, false},  // the part's centre
                 {{145.0f, 200.0f}, false},  // inside the padding, right of the part
                 {{155.0f, 200.0f}, true},   // past the padding
                 {{100.0f, 235.0f}, true},   // above
                 {{100.0f, 165.0f}, true},   // below
                 {{-300.0f, -600.0f}, true}},
                4},
        DimCase{"TwoHoles",
                {{{-200.0f, 0.0f}, {100.0f, 100.0f}}, {{200.0f, 300.0f}, {60.0f, 60.0f}}},
                {{{-200.0f, 0.0f}, false},
                 {{200.0f, 300.0f}, false},
                 {{0.0f, 0.0f}, true},
                 {{200.0f, 0.0f}, true},     // in the second's column, the first's row
                 {{-200.0f, 300.0f}, true}}, // in the first's column, the second's row
                7},
        DimCase{"HolePartlyOffTheRect",
                {{{360.0f, 0.0f}, {200.0f, 100.0f}}},
                {{{350.0f, 0.0f}, false}, {{255.0f, 0.0f}, false}, {{245.0f, 0.0f}, true}, {{350.0f, 70.0f}, true}},
                3},
        DimCase{"InactivePartMakesNoHole",
                {{{0.0f, 0.0f}, {100.0f, 100.0f}, false}},
                {{{0.0f, 0.0f}, true}},
                1}),
    [](const ::testing::TestParamInfo<DimCase>& param) { return param.param.name; });

class SpotlightDimBehaviourTest : public SpotlightDimTest {};

TEST_F(SpotlightDimBehaviourTest, TheSpotlightFollowsWhatTheCallbackReturns) {
    SceneObject* first = AddPart({{-100.0f, 0.0f}, {60.0f, 60.0f}});
    SceneObject* second = AddPart({{100.0f, 0.0f}, {60.0f, 60.0f}});
    const SceneObject* pointed = nullptr;
    dim->spotlight = [&pointed] { return pointed; };
    Frame();
    EXPECT_TRUE(Dimmed({-100.0f, 0.0f}));
    pointed = first;
    Frame();
    EXPECT_FALSE(Dimmed({-100.0f, 0.0f}));
    EXPECT_TRUE(Dimmed({100.0f, 0.0f}));
    pointed = second;
    Frame();
    EXPECT_TRUE(Dimmed({-100.0f, 0.0f}));
    EXPECT_FALSE(Dimmed({100.0f, 0.0f}));
}

TEST_F(SpotlightDimBehaviourTest, AMovedPartMovesItsHoleAndAStillOneKeepsThePieces) {
    SceneObject* part = AddPart({{0.0f, 0.0f}, {60.0f, 60.0f}});
    dim->litParts.push_back(part);
    Frame();
    ASSERT_FALSE(dimObject->children().empty());
    const SceneObject* firstPiece = dimObject->children().front().get();
    const Vector3 before = firstPiece->position();
    Frame();
    EXPECT_EQ(firstPiece->position(), before) << "nothing changed: the pieces stay where they were";
    testing::RectOf(*part).anchoredPosition = {0.0f, 400.0f};
    Frame();
    EXPECT_TRUE(Dimmed({0.0f, 0.0f}));
    EXPECT_FALSE(Dimmed({0.0f, 400.0f}));
    // Hiding the part closes its hole on the next frame.
    part->SetActive(false);
    Frame();
    EXPECT_TRUE(Dimmed({0.0f, 400.0f}));
    EXPECT_EQ(dim->PieceCount(), 1u);
}

TEST_F(SpotlightDimBehaviourTest, ItsOwnRectBoundsThePiecesAndTheColourReachesEach) {
    // A dim over the upper half only, transparent: a blocker there, nothing below it.
    RectTransform& r = testing::RectOf(*dimObject);
    r.anchorMin = {0.0f, 0.5f};
    dim->color = {0.0f, 0.0f, 0.0f, 0.0f};
    dim->litParts.push_back(AddPart({{0.0f, 300.0f}, {100.0f, 100.0f}}));
    Frame();
    EXPECT_TRUE(Dimmed({0.0f, 100.0f}));
    EXPECT_FALSE(Dimmed({0.0f, 300.0f}));
    EXPECT_FALSE(Dimmed({0.0f, -100.0f}));
    for (const auto& piece : dimObject->children()) {
        if (!piece->activeSelf()) continue;
        EXPECT_EQ(testing::ComponentOf<Image>(*piece).color().a, 0.0f) << piece->name();
    }
}

// A dim inside a control (the renovation screen's covers lie inside its panel) takes the press
// itself: the control it lies in hears nothing, unless the press falls in a hole.
TEST_F(SpotlightDimBehaviourTest, APressOnTheDimStopsThereEvenInsideAButton) {
    Button* button = MakeButton(root(), "button", {0.0f, 0.0f}, {600.0f, 600.0f}, "");
    int clicks = 0;
    button->onClick.Connect([&clicks] { ++clicks; });
    SceneObject* inside = MakeStretchedObject(button->object(), "dim");
    auto* covering = inside->AddComponent<SpotlightDim>();
    SceneObject* lit = MakeRectObject(button->object(), "lit", {200.0f, 200.0f}, {60.0f, 60.0f});
    covering->litParts.push_back(lit);
    Frame();
    ui.TapAt({-200.0f, -200.0f});
    Frame();
    EXPECT_EQ(clicks, 0) << "the dim took the press";
    ui.TapAt({200.0f, 200.0f});
    Frame();
    EXPECT_EQ(clicks, 1) << "a press in the hole reaches the button";
}

} // namespace
} // namespace lumo
