// Images: the quad of a simple image, the part a linear fill shows, the fan of a radial fill,
// keeping a picture's proportions and taking its own size.
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "support/UiFixture.h"

#include <cmath>

namespace lumo::testing {
namespace {

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a, with y up. For (0,0), (1,0), (0,1) it is 1 * 1 - 0 * 0 = 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Adds up each triple's area without its sign, so either winding counts. Overlapping triangles
// count twice, so an exact total also speaks against overlaps. An empty list gives 0.
float FanArea(const std::vector<RenderVertex>& v) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < v.size(); i += 3) area += std::abs(Cross(v[i].position, v[i + 1].position, v[i + 2].position)) * 0.5f;
    return area;
}

// A point is in a triangle when it lies on the same side of all three edges; both signs are
// accepted because the winding depends on the fill's direction. Points on an edge count as
// covered, so the "outside" points have to stay clear of the fan's borders.
bool FanCovers(const std::vector<RenderVertex>& v, Vector2 p) {
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const float a = Cross(v[i].position, v[i + 1].position, p);
        const float b = Cross(v[i + 1].position, v[i + 2].position, p);
        const float c = Cross(v[i + 2].position, v[i].position, p);
        if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) return true;
    }
    return false;
}

class ImageTest : public UiFixture {
protected:
    // A 100 x 100 image centred on the canvas: its rect runs -50..50 on both axes.
    Image* MakeImage(std::string sprite = "art/ui/bar.svg") {
        return AddImage(*MakeRectObject(root(), "image", {0.0f, 0.0f}, {100.0f, 100.0f}), std::move(sprite));
    }
};

TEST_F(ImageTest, LinearFillsShowTheirPartOfTheRectAndPicture) {
    struct Case {
        const char* name;
        FillMethod method;
        FillOrigin origin;
        float amount;
        Rect drawn; // world
        Rect uv;
    };
    // World y runs up but the picture's v runs down, so the bottom quarter of the rect shows v
    // from 0.75 to 1, and the top quarter v from 0 to 0.25. A fill cuts the picture and does not
    // squeeze it: half the width always goes with half of u.
    const Case cases[] = {
        {"horizontal from the left, half", FillMethod::Horizontal, FillOrigin::Left, 0.5f, {-50, -50, 50, 100}, {0, 0, 0.5f, 1}},
        {"horizontal from the right, half", FillMethod::Horizontal, FillOrigin::Right, 0.5f, {0, -50, 50, 100}, {0.5f, 0, 0.5f, 1}},
        {"vertical from the bottom, a quarter", FillMethod::Vertical, FillOrigin::Bottom, 0.25f, {-50, -50, 100, 25}, {0, 0.75f, 1, 0.25f}},
        {"vertical from the top, a quarter", FillMethod::Vertical, FillOrigin::Top, 0.25f, {-50, 25, 100, 25}, {0, 0, 1, 0.25f}},
        {"full", FillMethod::Horizontal, FillOrigin::Left, 1.0f, {-50, -50, 100, 100}, {0, 0, 1, 1}},
    };
    Image* image = MakeImage();
    image->type = ImageType::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        Frame();
        // Exactly one quad is expected per frame, so a quad left from the case before, or a second
        // one, stops the test before its corners are read.
        const auto drawn = renderer.Of(DrawCall::Kind::Image);
        ASSERT_EQ(drawn.size(), 1u);
        const auto& q = drawn[0].corners;
        ExpectNear(q[0], {c.drawn.x, c.drawn.y});                                  // lower-left
        ExpectNear(q[2], {c.drawn.x + c.drawn.width, c.drawn.y + c.drawn.height}); // upper-right
        ExpectRectNear(drawn[0].uv, c.uv);
    }
}

TEST_F(ImageTest, RadialFillsAreFansCoveringTheirShareOfTheRect) {
    struct Case {
        const char* name;
        FillOrigin origin;
        bool clockwise;
        float amount;
        Vector2 inside, outside; // world points the fan must and must not cover
    };
    // The points are picked by angle about the centre. Seven eighths clockwise from the right
    // sweep from 0 to -315 degrees, leaving the wedge from 0 to 45 open: (40, 10), at about 14
    // degrees, is in the gap and (-40, 40) is covered.
    const Case cases[] = {
        {"a quarter from the top, clockwise", FillOrigin::Top, true, 0.25f, {25, 25}, {-25, 25}},
        {"a quarter from the top, counter-clockwise", FillOrigin::Top, false, 0.25f, {-25, 25}, {25, 25}},
        {"half from the bottom, counter-clockwise", FillOrigin::Bottom, false, 0.5f, {25, -10}, {-25, 10}},
        {"an eighth from the left, clockwise", FillOrigin::Left, true, 0.125f, {-45, 20}, {-45, -20}},
        {"seven eighths from the right, clockwise", FillOrigin::Right, true, 0.875f, {-40, 40}, {40, 10}},
        // Between the corners the fill follows the angle, as a clock hand does.
        {"a tenth from the right, clockwise", FillOrigin::Right, true, 0.1f, {45, -10}, {45, 10}},
        {"most of it from the bottom, clockwise", FillOrigin::Bottom, true, 0.7f, {-10, 40}, {10, -40}},
    };
    Image* image = MakeImage("art/ui/timer.svg");
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        Frame();
        const auto fans = renderer.Of(DrawCall::Kind::Triangles);
        ASSERT_EQ(fans.size(), 1u);
        // The fan carries the sprite's name, so a radial fill is drawn as textured triangles, not
        // as an image quad.
        EXPECT_EQ(fans[0].name, "art/ui/timer.svg");
        const auto& v = fans[0].vertices;
        ASSERT_EQ(v.size() % 3, 0u);
        // Whole octants cover their share of the square exactly.
        if (std::fmod(c.amount * 8.0f, 1.0f) == 0.0f) {
            // Only multiples of 45 degrees cut the square into equal shares, 1250 each. A tenth is
            // 36 degrees, and from the right its wedge is 0.5 * 50 * 50 tan(36) = about 908, not
            // 1000, so such amounts skip this check.
            EXPECT_NEAR(FanArea(v), c.amount * 100.0f * 100.0f, 0.5f);
        }
        // Angles are in degrees, counter-clockwise from the positive x axis, so a clockwise fill
        // subtracts. A quarter clockwise from the top ends at 90 - 90 = 0, on the right.
        const float start = c.origin == FillOrigin::Top ? 90.0f : c.origin == FillOrigin::Left ? 180.0f
                            : c.origin == FillOrigin::Right ? 0.0f : 270.0f;
        const float end = start + (c.clockwise ? -1.0f : 1.0f) * c.amount * 360.0f;
        // Relies on the fan being built in sweep order: the last vertex of the last triangle is
        // the one on the end ray. Emitting the triangles in another order would break the two
        // checks below.
        const Vector2 last = v.back().position;
        const float endRadians = end * 3.14159265f / 180.0f;
        EXPECT_NEAR(last.x * std::sin(endRadians) - last.y * std::cos(endRadians), 0.0f, 1e-2f); // on the end ray
        // The check before this one holds on the whole line through the centre; a positive dot
        // product rules out the opposite ray and the centre itself. For an end at 45 degrees, (50,
        // 50) gives about 70.7 and (-50, -50) the negative of it.
        EXPECT_GT(last.x * std::cos(endRadians) + last.y * std::sin(endRadians), 0.0f);
        EXPECT_TRUE(FanCovers(v, c.inside));
        EXPECT_FALSE(FanCovers(v, c.outside));
        // Each corner samples the picture where it stands on the rect (v runs down).
        for (const RenderVertex& corner : v) {
            // The corner at (50, 50) must sample u = 1, v = 0, the picture's upper right. The fan
            // therefore uncovers a picture that stays still and does not turn or stretch with the
            // fill.
            EXPECT_NEAR(corner.uv.x, (corner.position.x + 50.0f) / 100.0f, 1e-4f);
            EXPECT_NEAR(corner.uv.y, (50.0f - corner.position.y) / 100.0f, 1e-4f);
        }
    }
}

TEST_F(ImageTest, FillAmountIsClampedAndNothingShowsAtZero) {
    Image* image = MakeImage();
    image->type = ImageType::Filled;
    image->SetFillAmount(3.0f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-1.0f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    // NaN compares false with both limits, so a plain clamp would let it through; it has to read
    // as 0.
    image->SetFillAmount(std::nanf(""));
    EXPECT_EQ(image->fillAmount(), 0.0f);
    // The only frame of this test is drawn with the amount at 0, and it must record no call at
    // all, not even an empty one.
    Frame();
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(ImageTest, StretchedImagesCoverTheirParentInsideTheInset) {
    // The panel hangs from the canvas's top-left corner, (-360, 640), and covers x -340..-40 and y
    // 400..600.
    SceneObject* panel = MakeRectObject(root(), "panel", {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, -40.0f},
                                        {300.0f, 200.0f});
    // The panel's top-left corner is at (-340, 600).
    AddImage(*MakeStretchedObject(*panel, "fill", {10.0f, 20.0f, 30.0f, 40.0f}), "art/ui/panel.svg");
    // The inset reads left, right, top, bottom: the image runs from -340 + 10 to -40 - 20 across
    // and from 400 + 40 to 600 - 30 up. Four different numbers make a swapped pair show.
    Frame();
    const auto drawn = renderer.Of(DrawCall::Kind::Image);
    ASSERT_EQ(drawn.size(), 1u);
    ExpectNear(drawn[0].corners[0], {-330.0f, 440.0f});
    ExpectNear(drawn[0].corners[2], {-360.0f + 300.0f, 570.0f});
}

TEST_F(ImageTest, WithoutAPictureTheColourIsDrawnFlat) {
    Image* image = MakeImage("");
    image->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    Frame();
    const auto flat = renderer.Of(DrawCall::Kind::Triangles);
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0].name, "");
    // Two triangles that overlap or leave a gap would miss the full 10,000.
    EXPECT_NEAR(FanArea(flat[0].vertices), 100.0f * 100.0f, 1e-2f);
    for (const RenderVertex& v : flat[0].vertices) EXPECT_EQ(v.color, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_TRUE(renderer.Of(DrawCall::Kind::Image).empty());
}

TEST_F(ImageTest, PreservedAspectFitsThePictureAsThePivotSays) {
    renderer.imageSizes["art/wide.svg"] = {200.0f, 100.0f};
    struct Case {
        const char* name;
        Vector2 pivot;
        Rect drawn; // world, for a 100 x 100 rect whose pivot is at the origin
    };
    // The 200 x 100 picture shrinks by the smaller ratio, min(100 / 200, 100 / 100) = 0.5, to 100
    // x 50. The 50 units of height left over are shared out by the pivot: half below when centred,
    // none below at the bottom, all below at the top.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {-50, -25, 100, 50}},
        {"pivot at the bottom", {0.5f, 0.0f}, {-50, 0, 100, 50}},
        {"pivot at the top", {0.5f, 1.0f}, {-50, -50, 100, 50}},
    };
    Image* image = MakeImage("art/wide.svg");
    image->preserveAspect = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position stays at the origin, so a new pivot also moves the rect: with the pivot at
        // the top it runs from -100 to 0, and the picture fills -50..0.
        image->object().rect()->pivot = c.pivot;
        Frame();
        const auto drawn = renderer.Of(DrawCall::Kind::Image);
        ASSERT_EQ(drawn.size(), 1u);
        ExpectNear(drawn[0].corners[0], {c.drawn.x, c.drawn.y});
        ExpectNear(drawn[0].corners[2], {c.drawn.x + c.drawn.width, c.drawn.y + c.drawn.height});
    }
}

TEST_F(ImageTest, NativeSizeComesFromTheRendererAndUnknownPicturesAreLeftAlone) {
    renderer.imageSizes["art/ui/coin.svg"] = {64.0f, 48.0f};
    Image* image = MakeImage("art/ui/coin.svg");
    image->SetNativeSize();
    ExpectNear(image->object().RectSize(), {64.0f, 48.0f});

    // Stretched across a 300-wide parent, the size still comes out as the picture's.
    SceneObject* band = MakeRectObject(root(), "band", {0.0f, 0.0f}, {300.0f, 100.0f});
    Image* stretched = AddImage(*MakeStretchedObject(*band, "icon"), "art/ui/coin.svg");
    // Adding the picture's size to the parent's 300 x 100 would give 364 x 148; the result must be
    // 64 x 48 whatever the parent measures.
    stretched->SetNativeSize();
    ExpectNear(stretched->object().RectSize(), {64.0f, 48.0f});

    // Capturing starts before the unknown sprite is set, so the message is caught whichever of the
    // two calls logs it. The size must stay at the 64 x 48 taken from the coin and not fall to
    // zero.
    LogCapture log;
    image->SetSprite("art/ui/missing.svg");
    image->SetNativeSize();
    ExpectNear(image->object().RectSize(), {64.0f, 48.0f});
    EXPECT_TRUE(log.Contains("missing.svg"));
}

} // namespace
} // namespace lumo::testing
