// The pixel size an SVG is rasterised at: exact at rest, in quarter-octave steps otherwise, only
// ever scaled down by less than a step, capped as a whole.
#include "platform/sdl/RasterSizing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace lumo {
namespace {

struct StepCase {
    float scale;
    float step;
};

TEST(RasterSizing, StepUpTable) {
    const float quarter = std::exp2(0.25f);
    const StepCase cases[] = {
        {1.0f, 1.0f},
        {1.0000001f, 1.0f}, // transform noise stays at rest
        {1.01f, quarter},
        {quarter, quarter},
        {1.5f, std::exp2(0.75f)},
        {2.0f, 2.0f},
        {0.5f, 0.5f},
        {0.51f, std::exp2(-0.75f)},
        {0.0f, 1.0f / 256.0f},
        {-3.0f, 1.0f / 256.0f},
        {NAN, 1.0f / 256.0f},
    };
    for (const StepCase& c : cases) EXPECT_NEAR(RasterSizing::StepUp(c.scale), c.step, 1e-5f) << c.scale;
}

TEST(RasterSizing, AtRestTheBitmapIsTheDrawnSize) {
    // A 720 x 200 picture on a 1.5x window, drawn at its own size.
    const PixelSize size = RasterSizing::RasterSize({1080, 300}, {1080, 300});
    EXPECT_EQ(size, (PixelSize{1080, 300}));
    // Float noise in the drawn size does not move it to the next step.
    EXPECT_EQ(RasterSizing::RasterSize({1080, 300}, {1080.0002f, 299.9999f}), (PixelSize{1080, 300}));
}

TEST(RasterSizing, NeverUpscalesAndDownscalesLessThanAStep) {
    const Vector2 rest{200, 100};
    for (float scale = 0.05f; scale < 3.0f; scale *= 1.037f) {
        const Vector2 drawn = rest * scale;
        const PixelSize size = RasterSizing::RasterSize(rest, drawn);
        EXPECT_GE(static_cast<float>(size.width), drawn.x - 1e-3f) << scale;
        EXPECT_GE(static_cast<float>(size.height), drawn.y - 1e-3f) << scale;
        // Within one step (plus the rounding up to a whole pixel).
        EXPECT_LE(static_cast<float>(size.width), drawn.x * std::exp2(0.25f) + 1.0f) << scale;
    }
}

TEST(RasterSizing, ATweenedScaleVisitsFewSizes) {
    // A pop from 0 to 1.1 over 60 frames touches a handful of sizes, not 60.
    std::set<int> widths;
    for (int frame = 1; frame <= 60; ++frame) {
        const float scale = 1.1f * static_cast<float>(frame) / 60.0f;
        widths.insert(RasterSizing::RasterSize({400, 400}, {400 * scale, 400 * scale}).width);
    }
    EXPECT_LE(widths.size(), 20u);
    EXPECT_TRUE(widths.contains(400)); // passes through rest exactly
}

TEST(RasterSizing, StretchedPictureKeepsItsShapeAtTheLargerScale) {
    const PixelSize size = RasterSizing::RasterSize({100, 50}, {100, 150});
    // y needs 3x: the step at or above it is 2^(7/4) = 3.36, for both sides.
    EXPECT_EQ(size.width, 337);
    EXPECT_EQ(size.height, 169);
    EXPECT_NEAR(static_cast<float>(size.width) / static_cast<float>(size.height), 2.0f, 0.02f);
    EXPECT_GE(size.height, 150);
}

TEST(RasterSizing, CappedAsAWholeAtTheLargestSide) {
    const PixelSize size = RasterSizing::RasterSize({1000, 250}, {8000, 2000}, 2048);
    EXPECT_EQ(size.width, 2048);
    EXPECT_EQ(size.height, 512);
}

TEST(RasterSizing, UnknownRestSizeUsesTheDrawnSize) {
    EXPECT_EQ(RasterSizing::RasterSize({0, 0}, {33.2f, 10.0f}), (PixelSize{34, 10}));
    EXPECT_EQ(RasterSizing::RasterSize({0, 0}, {0, -5}), (PixelSize{1, 1}));
}

TEST(RasterSizing, TinyAndBrokenSizesStayAtLeastOnePixel) {
    EXPECT_EQ(RasterSizing::RasterSize({100, 100}, {0, 0}), (PixelSize{1, 1}));
    const PixelSize nan = RasterSizing::RasterSize({100, 100}, {NAN, NAN});
    EXPECT_EQ(nan, (PixelSize{100, 100}));
}

} // namespace
} // namespace lumo
