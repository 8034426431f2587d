// The windowless driver: frames of a given time, drawing counted, picture sizes from the files,
// text measured with the real font or, without one, approximately.
#include "platform/headless/HeadlessPlatform.h"

#include "platform/Log.h"

#include "platform/headless/ApproximateTextMeasurer.h"
#include "support/SdlTestSupport.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// A font lookup that fails on every machine, so the approximate measuring can be tested even where
// fonts are installed.
std::optional<std::string> FindsNothing(const std::string&, bool) { return std::nullopt; }

// Draws one picture, one text run and one clipped pair per frame, as an interface would.
class DrawSomething : public EngineSystem {
public:
    // Keeps only a reference, so the renderer must outlive this object.
    explicit DrawSomething(Renderer& target) : renderer(target) {}
    void Draw(Scene&) override {
        renderer.PushClip({0, 0, 10, 10});
        renderer.DrawImage("art/a.svg", {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}, {});
        // Seven vertices are one more than two triangles need, which shows that a leftover vertex
        // is not counted as a triangle.
        renderer.DrawTriangles("", std::vector<RenderVertex>(7));
        renderer.PopClip();
        renderer.DrawText("x", 20, false, {}, Affine2D{});
    }
    Renderer& renderer;
};

class HeadlessPlatformTest : public ::testing::Test {
protected:
    // The picture has to be on disk before a test asks for it; its 720 by 200 is the size
    // PictureSizesComeFromTheFiles expects back.
    void SetUp() override {
        std::filesystem::create_directories(data.Path() / "art");
        WriteSvg(data, "art/a.svg", 720, 200, "");
        engine.SetScene(std::make_unique<Scene>("s"));
    }

    // Members are destroyed in reverse order, so the engine goes before the folder. Each test's
    // platform is a local variable and is gone before both.
    TempFolder data;
    Engine engine;
};

TEST_F(HeadlessPlatformTest, AdvanceRunsWholeFramesThenTheRest) {
    HeadlessPlatform headless(engine, {data.Path(), false});
    EXPECT_EQ(headless.Advance(1.0), 60);
    EXPECT_NEAR(engine.time().unscaledTime, 1.0, 1e-6);
    EXPECT_EQ(headless.Advance(0.5, 0.2), 3); // 0.2, 0.2, 0.1
    EXPECT_NEAR(engine.time().unscaledTime, 1.5, 1e-6);
    EXPECT_NEAR(engine.time().unscaledDeltaTime, 0.1f, 1e-6f);
    EXPECT_EQ(headless.Advance(0.0), 0);
    EXPECT_EQ(headless.Advance(-1.0), 0);
    // 60 frames from the first call and 3 from the second; the calls with zero and negative time
    // add none.
    EXPECT_EQ(headless.renderer().Counts().beginFrames, 63);
    EXPECT_EQ(headless.renderer().Counts().endFrames, 63);
}

TEST_F(HeadlessPlatformTest, DrawingIsCountedNotShown) {
    HeadlessPlatform headless(engine, {data.Path(), false});
    DrawSomething drawer(headless.renderer());
    engine.AddSystem(&drawer);
    headless.RunFrame();
    headless.RunFrame();
    const RenderCounts& counts = headless.renderer().Counts();
    EXPECT_EQ(counts.images, 2);
    EXPECT_EQ(counts.triangleCalls, 2);
    EXPECT_EQ(counts.triangles, 4); // 7 vertices are two whole triangles
    EXPECT_EQ(counts.texts, 2);
    EXPECT_EQ(counts.pushClips, 2);
    EXPECT_EQ(counts.popClips, 2);
    // Back at zero because each push in Draw has its pop.
    EXPECT_EQ(counts.clipDepth, 0);
    EXPECT_EQ(counts.missingImages, 0);
    // The engine belongs to the fixture and outlives the local drawer, so the drawer is taken out
    // before its pointer goes stale.
    engine.RemoveSystem(&drawer);
    headless.renderer().ResetCounts();
    EXPECT_EQ(headless.renderer().Counts().images, 0);
}

TEST_F(HeadlessPlatformTest, PictureSizesComeFromTheFiles) {
    HeadlessPlatform headless(engine, {data.Path(), false});
    EXPECT_EQ(headless.renderer().ImageSize("art/a.svg"), (Vector2{720, 200}));
    LogCapture log;
    EXPECT_EQ(headless.renderer().ImageSize("art/none.svg"), (Vector2{0, 0}));
    headless.renderer().DrawImage("art/none.svg", {}, {});
    // Asking for the size and then drawing the same absent picture adds up to one, not two.
    EXPECT_EQ(headless.renderer().Counts().missingImages, 1);
    EXPECT_TRUE(log.Contains("art/none.svg"));
}

TEST_F(HeadlessPlatformTest, WithoutAFontTextIsMeasuredApproximately) {
    HeadlessPlatform headless(engine, {data.Path(), true, FindsNothing});
    EXPECT_FALSE(headless.HasFontMetrics());
    TextMeasurer& text = headless.renderer().Text();
    // Every character counts as 0.55 of the font size, whatever its shape: 4 x 0.55 x 20 = 44.
    EXPECT_FLOAT_EQ(text.MeasureWidth("Juta", 20.0f, false), 4 * 0.55f * 20.0f);
    // Characters, not bytes: "é" is two bytes of UTF-8.
    EXPECT_FLOAT_EQ(text.MeasureWidth("\xc3\xa9t\xc3\xa9", 10.0f, true), 3 * 0.55f * 10.0f);
    // A line is 1.2 times the font size. Ascent and descent together fill the size itself, which
    // leaves 2 of the 12 as spacing.
    EXPECT_FLOAT_EQ(text.LineHeight(10.0f), 12.0f);
    EXPECT_FLOAT_EQ(text.Ascent(10.0f) + text.Descent(10.0f), 10.0f);
    // A negative size gives a width of zero, not a negative width.
    EXPECT_EQ(text.MeasureWidth("abc", -1.0f, false), 0.0f);
}

TEST_F(HeadlessPlatformTest, WithTheFontTextIsMeasuredWithIt) {
    HeadlessPlatform headless(engine, {data.Path()});
    // Whether a font is found depends on the machine, so its absence skips the test instead of
    // failing it.
    if (!headless.HasFontMetrics()) GTEST_SKIP() << "no font installed";
    TextMeasurer& text = headless.renderer().Text();
    // A real font: "iiii" is much narrower than "WWWW", unlike the approximation.
    EXPECT_LT(text.MeasureWidth("iiii", 20.0f, false) * 2.0f, text.MeasureWidth("WWWW", 20.0f, false));
}

} // namespace
} // namespace lumo
