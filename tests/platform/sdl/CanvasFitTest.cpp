// The canvas fitted into windows of several shapes and pixel densities, and the mapping between
// world units and pixels that pictures, text, clips and input all go through.
#include "platform/sdl/CanvasFit.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

struct FitCase {
    const char* name;
    int outputWidth;
    int outputHeight;
    float scale;
    Rect canvas; // in pixels, top-left origin
};

class CanvasFitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasFitTable, FitsWholeCanvasCentredWithBars) {
    const FitCase& c = GetParam();
    const CanvasFit fit(c.outputWidth, c.outputHeight);
    EXPECT_FLOAT_EQ(fit.Scale(), c.scale);
    EXPECT_FLOAT_EQ(fit.CanvasPixels().x, c.canvas.x);
    EXPECT_FLOAT_EQ(fit.CanvasPixels().y, c.canvas.y);
    EXPECT_FLOAT_EQ(fit.CanvasPixels().width, c.canvas.width);
    EXPECT_FLOAT_EQ(fit.CanvasPixels().height, c.canvas.height);
    // Never larger than the output, whatever its shape.
    EXPECT_LE(fit.CanvasPixels().x + fit.CanvasPixels().width, static_cast<float>(c.outputWidth) + 1e-3f);
    EXPECT_LE(fit.CanvasPixels().y + fit.CanvasPixels().height, static_cast<float>(c.outputHeight) + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, CanvasFitTable,
    ::testing::Values(
        FitCase{"exact", 720, 1280, 1.0f, {0, 0, 720, 1280}},
        FitCase{"halfSize", 360, 640, 0.5f, {0, 0, 360, 640}},
        // A phone at 2x: the same window points, twice the pixels.
        FitCase{"highDpi2x", 1440, 2560, 2.0f, {0, 0, 1440, 2560}},
        FitCase{"landscapeBarsLeftRight", 1920, 1080, 0.84375f, {656, 0, 607.5f, 1080}},
        FitCase{"squareBarsLeftRight", 1000, 1000, 0.78125f, {218, 0, 562.5f, 1000}},
        FitCase{"tallBarsTopBottom", 720, 1600, 1.0f, {0, 160, 720, 1280}},
        FitCase{"oddSizeBarOnWholePixel", 451, 800, 0.625f, {0, 0, 450, 800}},
        FitCase{"highDpi1p5Landscape", 2880, 1620, 1.265625f, {984, 0, 911.25f, 1620}}),
    [](const ::testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

TEST(CanvasFit, CanvasCornersAndCentreLandOnTheCanvasRect) {
    const CanvasFit fit(1920, 1080);
    const Rect& canvas = fit.CanvasPixels();
    const Vector2 centre = fit.WorldToPixel({0, 0});
    EXPECT_FLOAT_EQ(centre.x, canvas.x + canvas.width / 2);
    EXPECT_FLOAT_EQ(centre.y, canvas.y + canvas.height / 2);
    // World y up, pixels y down: the top-left of the canvas is (-360, 640).
    const Vector2 topLeft = fit.WorldToPixel({-360, 640});
    EXPECT_FLOAT_EQ(topLeft.x, canvas.x);
    EXPECT_FLOAT_EQ(topLeft.y, canvas.y);
    const Vector2 bottomRight = fit.WorldToPixel({360, -640});
    EXPECT_FLOAT_EQ(bottomRight.x, canvas.x + canvas.width);
    EXPECT_FLOAT_EQ(bottomRight.y, canvas.y + canvas.height);
}

TEST(CanvasFit, WorldToPixelAndBackIsIdentity) {
    const Vector2 points[] = {{0, 0}, {-360, 640}, {359.5f, -639.25f}, {123.4f, -56.7f}, {900, 2000}};
    for (const auto& [w, h] : {std::pair{720, 1280}, {1440, 2560}, {1920, 1080}, {451, 800}, {333, 999}}) {
        const CanvasFit fit(w, h);
        for (const Vector2 p : points) {
            const Vector2 back = fit.PixelToWorld(fit.WorldToPixel(p));
            EXPECT_NEAR(back.x, p.x, 1e-3f) << w << "x" << h;
            EXPECT_NEAR(back.y, p.y, 1e-3f) << w << "x" << h;
        }
    }
}

TEST(CanvasFit, WindowPointsAreScaledToPixelsOnHighDpi) {
    // A 360 x 640 point window with 2x pixels: the window's centre is the canvas centre, its
    // top-left corner the canvas's.
    const CanvasFit fit(720, 1280);
    const Vector2 centre = fit.WindowToWorld({180, 320}, 360, 640);
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
    const Vector2 corner = fit.WindowToWorld({0, 0}, 360, 640);
    EXPECT_NEAR(corner.x, -360.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 640.0f, 1e-4f);
}

TEST(CanvasFit, PointsInTheBarsFallOutsideTheCanvas) {
    const CanvasFit fit(1000, 1000);
    const Vector2 leftBar = fit.WindowToWorld({10, 500}, 1000, 1000);
    EXPECT_LT(leftBar.x, -360.0f);
    EXPECT_NEAR(leftBar.y, 0.0f, 1e-3f);
}

TEST(CanvasFit, WorldRectMapsToItsPixelRectangle) {
    const CanvasFit fit(360, 640); // half scale
    const Rect px = fit.WorldRectToPixels({-100, 200, 50, 40});
    EXPECT_FLOAT_EQ(px.x, (-100 + 360) * 0.5f);
    EXPECT_FLOAT_EQ(px.y, (640 - 240) * 0.5f); // the rect's top edge, y down
    EXPECT_FLOAT_EQ(px.width, 25.0f);
    EXPECT_FLOAT_EQ(px.height, 20.0f);
}

TEST(CanvasFit, EmptyOutputHasNoScaleAndMapsSafely) {
    const CanvasFit fit(0, 0);
    EXPECT_EQ(fit.Scale(), 0.0f);
    const Vector2 p = fit.PixelToWorld({10, 10});
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
}

} // namespace
} // namespace lumo
