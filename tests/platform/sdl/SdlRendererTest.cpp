// The SDL renderer drawing for real on the dummy video driver (a software renderer, no display):
// flat colour, SVG pictures and their parts, tint and alpha, clips, the letterbox, text, missing
// pictures, the disk cache, prewarming and screenshots, read back pixel by pixel.
#include "platform/sdl/SdlPlatform.h"

#include "platform/Log.h"
#include "platform/sdl/SdlPng.h"
#include "support/SdlTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace lumo {
namespace {

const Rgba kBlue{0, 0, 255, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kMagenta{255, 0, 255, 255};

// Corners in the order bottom left, top left, top right, bottom right, with y up and x, y as the
// bottom left corner.
std::array<Vector2, 4> Quad(float x, float y, float w, float h) {
    return {Vector2{x, y}, Vector2{x, y + h}, Vector2{x + w, y + h}, Vector2{x + w, y}};
}

// Two triangles that share the diagonal from bottom left to top right. The texture coordinates are
// left at their default for every corner, so the rectangle suits flat colour and not a picture
// meant to be seen whole.
std::vector<RenderVertex> FlatRect(float x, float y, float w, float h, Color c) {
    const auto q = Quad(x, y, w, h);
    return {{q[0], {}, c}, {q[1], {}, c}, {q[2], {}, c}, {q[0], {}, c}, {q[2], {}, c}, {q[3], {}, c}};
}

// Most tests draw between BeginFrame and EndFrame in world units, with the origin in the middle
// and y up, and read the pixels back before the frame ends. The window is 360 x 640 for a 720 x
// 1280 canvas, so one pixel covers two units.
class SdlRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseDummyVideo(); }

    void SetUp() override { Open(360, 640); }

    // A window of w x h whose pictures come from the test's folder.
    void Open(int w, int h, bool threads = true) {
        // The old platform goes first. Assigning the new one over it would have both windows alive
        // while the second is being created.
        platform.reset();
        SdlPlatformOptions options;
        options.renderer.useThreads = threads;
        options.windowWidth = w;
        options.windowHeight = h;
        options.renderer.dataFolder = data.Path();
        // Lies inside the test's folder, so a test can look at the cached files or place one there
        // itself.
        options.renderer.cacheFolder = data.Path() / "cache";
        options.renderer.barColor = {0.0f, 0.0f, 0.0f, 1.0f};
        std::string error;
        platform = SdlPlatform::Create(engine, options, error);
        ASSERT_TRUE(platform) << error;
    }

    // Looked up on each call because Open replaces the platform; a reference kept across Open
    // would dangle.
    SdlRenderer& R() { return platform->renderer(); }

    // The frame drawn so far.
    SurfacePtr Pixels() {
        SurfacePtr s = R().ReadPixels();
        // A fatal ASSERT cannot be used in a function that returns a value, so tests that need the
        // surface check it again.
        EXPECT_TRUE(s);
        return s;
    }

    // The pixel under a world point on the 360 x 640 window (half scale).
    static Rgba At(SDL_Surface* s, float worldX, float worldY) {
        // World (200, 200) becomes pixel (280, 220). Valid only for the 360 x 640 window; a test
        // that opens another size reads pixels directly.
        const int x = static_cast<int>((worldX + 360.0f) * 0.5f);
        const int y = static_cast<int>((640.0f - worldY) * 0.5f);
        return PixelAt(s, x, y);
    }

    TempFolder data;
    Engine engine;
    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlRendererTest, FlatTrianglesAndAnSvgLandWhereTheWorldSays) {
    WriteSvg(data, "green.svg", 100, 100, FilledRect(0, 0, 100, 100, "#00ff00"));
    R().BeginFrame({0.0f, 0.0f, 1.0f, 1.0f});
    R().DrawTriangles("", FlatRect(-100, -100, 200, 200, {1, 0, 0, 1}));
    R().DrawImage("green.svg", Quad(150, 150, 100, 100), {1, 1, 1, 1});
    const SurfacePtr s = Pixels();
    R().EndFrame();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 360);
    EXPECT_EQ(s->h, 640);
    EXPECT_TRUE(At(s.get(), 0, 0).Near(kRed)) << At(s.get(), 0, 0);
    // The square's left edge at -100 is pixel column 130. -96 reads column 132 and -104 reads 128,
    // two pixels on either side of the edge.
    EXPECT_TRUE(At(s.get(), -96, 96).Near(kRed));
    EXPECT_TRUE(At(s.get(), -104, 0).Near(kBlue)) << At(s.get(), -104, 0);
    EXPECT_TRUE(At(s.get(), 200, 200).Near(kGreen)) << At(s.get(), 200, 200);
    // The picture covers y from 150 to 250, so 140 is just below it. A picture placed with y down
    // would fail here.
    EXPECT_TRUE(At(s.get(), 200, 140).Near(kBlue));
    EXPECT_TRUE(At(s.get(), -300, -500).Near(kBlue));
}

TEST_F(SdlRendererTest, TintAndAlphaBlendOverWhatIsBelow) {
    WriteSvg(data, "white.svg", 10, 10, FilledRect(0, 0, 10, 10, "#ffffff"));
    R().BeginFrame({0.0f, 0.0f, 1.0f, 1.0f});
    R().DrawTriangles("", FlatRect(-200, 0, 100, 100, {1, 0, 0, 0.5f}));
    R().DrawImage("white.svg", Quad(100, 0, 100, 100), {0, 1, 0, 1});
    const SurfacePtr s = Pixels();
    R().EndFrame();
    // Half of red over blue gives 127.5 in both channels, and Near leaves room for rounding either
    // way.
    EXPECT_TRUE(At(s.get(), -150, 50).Near({128, 0, 127, 255})) << At(s.get(), -150, 50);
    // The tint multiplies the picture, so white times green is pure green.
    EXPECT_TRUE(At(s.get(), 150, 50).Near(kGreen)) << At(s.get(), 150, 50);
}

TEST_F(SdlRendererTest, UvPicksAPartOfThePictureWithYUp) {
    // Top half red, bottom half green. With y up, {0, 0, 1, 0.5} is the picture's lower half (all
    // green) and {0, 0.5, 1, 0.5} its upper half (all red), each stretched over a whole quad.
    WriteSvg(data, "halves.svg", 100, 100, FilledRect(0, 0, 100, 50, "#ff0000") + FilledRect(0, 50, 100, 50, "#00ff00"));
    R().BeginFrame({0.0f, 0.0f, 1.0f, 1.0f});
    R().DrawImage("halves.svg", Quad(-200, -100, 200, 200), {1, 1, 1, 1}, {0.0f, 0.0f, 1.0f, 0.5f});
    R().DrawImage("halves.svg", Quad(50, -100, 200, 200), {1, 1, 1, 1}, {0.0f, 0.5f, 1.0f, 0.5f});
    const SurfacePtr s = Pixels();
    R().EndFrame();
    // Three heights show that one half fills the whole quad. If the part were ignored, both
    // colours would appear in each quad, and with y the wrong way up they would be swapped.
    for (const float y : {-80.0f, 0.0f, 80.0f}) {
        EXPECT_TRUE(At(s.get(), -100, y).Near(kGreen)) << y << " " << At(s.get(), -100, y);
        EXPECT_TRUE(At(s.get(), 150, y).Near(kRed)) << y << " " << At(s.get(), 150, y);
    }
}

TEST_F(SdlRendererTest, ClipsIntersectAndAnEmptyClipDrawsNothing) {
    R().BeginFrame({0.0f, 0.0f, 1.0f, 1.0f});
    R().PushClip({0, 0, 200, 200});
    // Clips are x, y, width, height, so this one spans -100 to 100 on both axes and meets the
    // first, 0 to 200, in 0 to 100.
    R().PushClip({-100, -100, 200, 200}); // leaves 0..100 x 0..100
    R().DrawTriangles("", FlatRect(-360, -640, 720, 1280, {1, 0, 0, 1}));
    // The intersection is empty, and that must mean nothing is drawn rather than no clip at all.
    R().PushClip({300, -600, 10, 10}); // outside the clip above: nothing shows
    R().DrawTriangles("", FlatRect(-360, -640, 720, 1280, {0, 1, 0, 1}));
    R().PopClip();
    R().PopClip();
    R().PopClip();
    R().PopClip(); // one too many: warned, ignored
    // Lies outside each of the clips above, so it only shows if the stack is really empty again
    // and the extra pop did no harm.
    R().DrawTriangles("", FlatRect(-300, -600, 20, 20, {0, 1, 0, 1}));
    const SurfacePtr s = Pixels();
    R().EndFrame();
    EXPECT_TRUE(At(s.get(), 50, 50).Near(kRed)) << At(s.get(), 50, 50);
    EXPECT_TRUE(At(s.get(), 150, 50).Near(kBlue)) << At(s.get(), 150, 50);
    EXPECT_TRUE(At(s.get(), -50, 50).Near(kBlue));
    // Inside the third rectangle taken alone: green here would mean it had replaced the outer
    // clips instead of being cut by them.
    EXPECT_TRUE(At(s.get(), 305, -595).Near(kBlue)) << At(s.get(), 305, -595);
    EXPECT_TRUE(At(s.get(), -290, -590).Near(kGreen)); // after the pops the whole canvas is open
}

TEST_F(SdlRendererTest, MissingPictureIsMagentaAndWarnedOnce) {
    LogCapture log;
    // Two frames ask for the same missing picture, so a warning given per draw would be counted
    // twice.
    for (int frame = 0; frame < 2; ++frame) {
        R().BeginFrame({0.0f, 0.0f, 1.0f, 1.0f});
        R().DrawImage("art/none.svg", Quad(-50, -50, 100, 100), {1, 1, 1, 1});
        R().EndFrame();
    }
    // Read after EndFrame: the last finished frame can still be read back.
    const SurfacePtr s = Pixels();
    EXPECT_TRUE(At(s.get(), 0, 0).Near(kMagenta)) << At(s.get(), 0, 0);
    int warnings = 0;
    for (const std::string& line : log.lines) warnings += line.find("art/none.svg") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(R().ImageSize("art/none.svg"), (Vector2{0, 0}));
}

TEST_F(SdlRendererTest, NotAPictureIsAPlaceholderToo) {
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(data.Path() / "broken.svg", "<svg width='10' height='10'"));
    // Starts with the genuine PNG signature, so a check of the first bytes passes and only
    // decoding finds the damage.
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(data.Path() / "broken.png", "\x89PNG\r\n\x1a\ngarbage"));
    R().BeginFrame({0.0f, 0.0f, 1.0f, 1.0f});
    R().DrawImage("broken.png", Quad(-50, -50, 100, 100), {1, 1, 1, 1});
    // Pictures also reach the screen through DrawTriangles, and that way has to fall back to the
    // placeholder as well.
    R().DrawTriangles("broken.png", FlatRect(100, 100, 50, 50, {1, 1, 1, 1}));
    const SurfacePtr s = Pixels();
    R().EndFrame();
    EXPECT_TRUE(At(s.get(), 0, 0).Near(kMagenta)) << At(s.get(), 0, 0);
    EXPECT_TRUE(At(s.get(), 125, 125).Near(kMagenta)) << At(s.get(), 125, 125);
}

TEST_F(SdlRendererTest, SvgWithoutASizeIsAPlaceholder) {
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(data.Path() / "free.svg",
                                                "<svg xmlns=\"http://www.w3.org/2000/svg\">" +
                                                    FilledRect(0, 0, 10, 10, "#00ff00") + "</svg>"));
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(data.Path() / "blank.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>"));
    // The file holds a visible shape but states no size, so its size is reported as zero, as for a
    // missing picture.
    EXPECT_EQ(R().ImageSize("free.svg"), (Vector2{0, 0}));
    // Starts after the ImageSize call, so the message looked for below comes from drawing or
    // prewarming.
    LogCapture log;
    R().BeginFrame({0, 0, 1, 1});
    R().DrawImage("free.svg", Quad(-50, -50, 100, 100), {1, 1, 1, 1});
    R().DrawImage("blank.svg", Quad(100, 100, 100, 100), {1, 1, 1, 1});
    // A size is given in the request, yet the picture still has none of its own; this must be
    // survived and not only drawn.
    R().Prewarm({{"free.svg", 10, 10}});
    const SurfacePtr s = Pixels();
    R().EndFrame();
    EXPECT_TRUE(At(s.get(), 0, 0).Near(kMagenta)) << At(s.get(), 0, 0);
    EXPECT_TRUE(At(s.get(), 150, 150).Near(kMagenta));
    EXPECT_TRUE(log.Contains("free.svg has no width and height"));
}

TEST_F(SdlRendererTest, LetterboxBarsBesideTheCanvas) {
    // The scale is 720 / 1280 = 0.5625, so the canvas is 720 x 0.5625 = 405 pixels wide. Half of
    // the remaining 315 is 157.5, taken down to 157.
    Open(720, 720); // canvas 405 wide from x = 157
    R().BeginFrame({0.0f, 0.0f, 1.0f, 1.0f});
    R().DrawTriangles("", FlatRect(-1000, -1000, 2000, 2000, {1, 0, 0, 1})); // spills past the canvas
    const SurfacePtr s = Pixels();
    R().EndFrame();
    ASSERT_TRUE(s);
    EXPECT_TRUE(PixelAt(s.get(), 10, 360).Near({0, 0, 0, 255})) << PixelAt(s.get(), 10, 360);
    // Columns 156 and 158 lie on either side of the canvas's left edge. On the right it ends at
    // 157 + 405 = 562, so 560 is still canvas and 710 is bar.
    EXPECT_TRUE(PixelAt(s.get(), 156, 360).Near({0, 0, 0, 255}));
    EXPECT_TRUE(PixelAt(s.get(), 158, 360).Near(kRed)) << PixelAt(s.get(), 158, 360);
    EXPECT_TRUE(PixelAt(s.get(), 560, 360).Near(kRed));
    EXPECT_TRUE(PixelAt(s.get(), 710, 360).Near({0, 0, 0, 255}));
    EXPECT_NEAR(R().Fit().Scale(), 0.5625f, 1e-6f);
}

TEST_F(SdlRendererTest, TextRunChangesPixelsWhereItIsDrawn) {
    R().BeginFrame({0.0f, 0.0f, 0.0f, 1.0f});
    R().DrawText("Rp1,235 Juta", 48.0f, true, {1, 1, 1, 1}, Affine2D::Compose({-300, 0}, 0.0f, {1, 1}));
    const SurfacePtr s = Pixels();
    R().EndFrame();
    // The layout's own measurement sets the box, so this also checks that what is drawn agrees
    // with what is measured.
    const float width = R().Text().MeasureWidth("Rp1,235 Juta", 48.0f, true);
    int lit = 0;
    int litOutside = 0;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            // Skips the background and the faint edge pixels of the smoothed glyphs.
            if (PixelAt(s.get(), x, y).r < 128) continue;
            // Inside the run's box: from the baseline origin, the measured width, the ascent and descent.
            const float wx = static_cast<float>(x) * 2.0f - 360.0f;
            const float wy = 640.0f - static_cast<float>(y) * 2.0f;
            // The margin of 2 units is one pixel at half scale, for glyph edges that fall between
            // pixels. The baseline is at y = 0, so the ascent reaches up from it and the descent
            // down.
            const bool inside = wx >= -302 && wx <= -300 + width + 2 && wy <= R().Text().Ascent(48) + 2 &&
                                wy >= -R().Text().Descent(48) - 2;
            (inside ? lit : litOutside) += 1;
        }
    }
    // Without a lower bound, a run that drew nothing at all would pass the check on stray pixels.
    EXPECT_GT(lit, 200);
    EXPECT_EQ(litOutside, 0);
    EXPECT_EQ(R().Texts().size(), 1u);
}

TEST_F(SdlRendererTest, TextIsCachedByItsLookNotItsAlpha) {
    for (const float alpha : {1.0f, 0.5f, 0.25f}) {
        R().BeginFrame({0, 0, 0, 1});
        R().DrawText("MAKS", 30.0f, true, {1, 0.8f, 0.2f, alpha}, Affine2D{});
        R().EndFrame();
    }
    // Alpha is applied when the cached text is drawn, so a fade reuses one bitmap instead of
    // making a new one each frame.
    EXPECT_EQ(R().Texts().size(), 1u);
    R().BeginFrame({0, 0, 0, 1});
    // This draw and the two after it each change one part of the key: the colour, the weight, then
    // the size on screen. That makes three new entries beside the first.
    R().DrawText("MAKS", 30.0f, true, {1, 1, 1, 1}, Affine2D{});             // another colour
    R().DrawText("MAKS", 30.0f, false, {1, 1, 1, 1}, Affine2D{});            // regular
    R().DrawText("MAKS", 30.0f, false, {1, 1, 1, 1}, Affine2D::Compose({}, 0.0f, {2, 2})); // twice the size on screen
    R().EndFrame();
    EXPECT_EQ(R().Texts().size(), 4u);
    EXPECT_TRUE(R().Texts().IsCached({"MAKS", 30, false, 0xffffff})); // 30 units x 2 scale x 0.5 window
}

TEST_F(SdlRendererTest, SvgIsRasterisedAtItsDrawnSizeAndKeptOnDisk) {
    WriteSvg(data, "sign.svg", 200, 100, FilledRect(0, 0, 200, 100, "#ff0000"));
    EXPECT_EQ(R().ImageSize("sign.svg"), (Vector2{200, 100}));
    R().BeginFrame({0, 0, 0, 1});
    // 200 x 100 units at half scale are 100 x 50 pixels. The next draw is exactly twice that,
    // which is itself a size step, so it is cached at 200 x 100 without rounding up.
    R().DrawImage("sign.svg", Quad(-100, -50, 200, 100), {1, 1, 1, 1});   // at rest: 100 x 50 pixels
    R().DrawImage("sign.svg", Quad(-100, 100, 400, 200), {1, 1, 1, 1});   // twice as large
    R().EndFrame();
    EXPECT_TRUE(R().Pictures().IsCached({"sign.svg", 100, 50}));
    EXPECT_TRUE(R().Pictures().IsCached({"sign.svg", 200, 100}));
    const std::optional<std::string> bytes = FileSystem::ReadTextFile(data.Path() / "sign.svg");
    ASSERT_TRUE(bytes);
    // The file name comes from the picture's bytes and the pixel size, not from its path, so an
    // edited picture no longer matches its old bitmap.
    const uint64_t hash = DiskPictureCache::ContentHash(*bytes);
    const std::filesystem::path cached = data.Path() / "cache" / DiskPictureCache::FileName(hash, 100, 50);
    ASSERT_TRUE(std::filesystem::exists(cached));
    const std::optional<std::string> png = FileSystem::ReadTextFile(cached);
    const SurfacePtr decoded = SdlPng::Decode(*png);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(PixelAt(decoded.get(), 50, 25).Near(kRed));
}

TEST_F(SdlRendererTest, ALaterRunDrawsFromTheDiskCache) {
    WriteSvg(data, "sign.svg", 100, 100, FilledRect(0, 0, 100, 100, "#ff0000"));
    const std::optional<std::string> bytes = FileSystem::ReadTextFile(data.Path() / "sign.svg");
    const uint64_t hash = DiskPictureCache::ContentHash(*bytes);
    // A cached bitmap for this content and size that differs from what the SVG would give: if it is
    // drawn, it came from the disk.
    SurfacePtr green(SDL_CreateRGBSurfaceWithFormat(0, 50, 50, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(green.get(), nullptr, SDL_MapRGBA(green->format, 0, 255, 0, 255));
    DiskPictureCache disk(data.Path() / "cache");
    // Stored before the first draw, since a picture already held in memory would not be looked up
    // on disk.
    ASSERT_TRUE(disk.Store(hash, 50, 50, green.get()));
    R().BeginFrame({0, 0, 1, 1});
    R().DrawImage("sign.svg", Quad(-50, -50, 100, 100), {1, 1, 1, 1});
    const SurfacePtr s = Pixels();
    R().EndFrame();
    EXPECT_TRUE(At(s.get(), 0, 0).Near(kGreen)) << At(s.get(), 0, 0);
}

// Prewarming on worker threads, and the single-threaded way a platform without threads uses.
class SdlRendererPrewarm : public SdlRendererTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SdlRendererPrewarm, FillsTheCachesBeforeTheFirstDraw) {
    // SetUp has already opened a window with threads on; this replaces it with one in the mode
    // under test.
    Open(360, 640, GetParam());
    WriteSvg(data, "a.svg", 300, 200, FilledRect(0, 0, 300, 200, "#ff0000"));
    WriteSvg(data, "b.svg", 64, 64, FilledRect(0, 0, 64, 64, "#00ff00"));
    // A size of 0 x 0 asks for the picture's own size, while 64 x 64 is already in pixels and is
    // not halved for the window.
    R().Prewarm({{"a.svg", 0, 0}, {"b.svg", 64, 64}, {"b.svg", 64, 64}, {"missing.svg", 0, 0}});
    EXPECT_EQ(R().PrewarmOutstanding(), 2); // the duplicate and the missing file are not queued
    // Frames have to run for the count to come down, in both modes. The limit of 2000 rounds makes
    // stuck work fail the check below instead of looping forever.
    for (int frame = 0; frame < 2000 && R().PrewarmOutstanding() > 0; ++frame) {
        R().BeginFrame({0, 0, 0, 1});
        R().EndFrame();
        SDL_Delay(1);
    }
    ASSERT_EQ(R().PrewarmOutstanding(), 0);
    EXPECT_TRUE(R().Pictures().IsCached({"a.svg", 150, 100})); // its own size at the window's half scale
    EXPECT_TRUE(R().Pictures().IsCached({"b.svg", 64, 64}));
    const std::optional<std::string> bytes = FileSystem::ReadTextFile(data.Path() / "a.svg");
    // Prewarming also writes the bitmap to disk, under the same name a draw would use.
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "cache" /
                                        DiskPictureCache::FileName(DiskPictureCache::ContentHash(*bytes), 150, 100)));
}

INSTANTIATE_TEST_SUITE_P(Threads, SdlRendererPrewarm, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             // The name becomes part of the test's name, where only letters,
                             // digits and underscores are accepted.
                             return std::string(param.param ? "workers" : "mainThread");
                         });

TEST_F(SdlRendererTest, PictureMemoryStaysWithinItsBound) {
    // Builds its own options because Open has no way to set the memory limit, and closes the first
    // window beforehand for the same reason Open does.
    platform.reset();
    SdlPlatformOptions options;
    options.windowWidth = 360;
    options.windowHeight = 640;
    options.renderer.dataFolder = data.Path();
    options.renderer.cacheFolder.clear();
    // 100 x 100 pixels at 4 bytes each are 40,000 bytes, so the limit is 80,000 and the four
    // pictures below would need 160,000.
    options.renderer.pictureMemoryBytes = 100u * 100u * 4u * 2u; // two 100 x 100 bitmaps
    std::string error;
    platform = SdlPlatform::Create(engine, options, error);
    ASSERT_TRUE(platform) << error;
    for (int i = 0; i < 4; ++i) {
        WriteSvg(data, "p" + std::to_string(i) + ".svg", 200, 200, FilledRect(0, 0, 200, 200, "#ff0000"));
    }
    R().BeginFrame({0, 0, 0, 1});
    // All four are drawn within one frame, so the limit has to hold during a frame and not only
    // between frames.
    for (int i = 0; i < 4; ++i) R().DrawImage("p" + std::to_string(i) + ".svg", Quad(-100, -100, 200, 200), {1, 1, 1, 1});
    R().EndFrame();
    EXPECT_LE(R().Pictures().MemoryBytes(), options.renderer.pictureMemoryBytes);
    // The picture drawn first has been dropped, and the one drawn last is kept.
    EXPECT_FALSE(R().Pictures().IsCached({"p0.svg", 100, 100}));
    EXPECT_TRUE(R().Pictures().IsCached({"p3.svg", 100, 100}));
}

TEST_F(SdlRendererTest, ScreenshotIsAPngOfTheWindow) {
    R().BeginFrame({0, 0, 1, 1});
    R().DrawTriangles("", FlatRect(-360, 0, 720, 640, {1, 0, 0, 1}));
    R().EndFrame();
    // The test does not create the "shots" folder, so saving has to do it.
    const std::filesystem::path shot = data.Path() / "shots" / "frame.png";
    ASSERT_TRUE(platform->SaveScreenshot(shot));
    const std::optional<std::string> png = FileSystem::ReadTextFile(shot);
    ASSERT_TRUE(png);
    const SurfacePtr s = SdlPng::Decode(*png);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 360);
    EXPECT_EQ(s->h, 640);
    // The red rectangle covers world y from 0 to 640, the upper half, which is pixel rows 0 to
    // 319. Row 100 is therefore red and row 500 blue; an image saved upside down would swap them.
    EXPECT_TRUE(PixelAt(s.get(), 180, 100).Near(kRed));
    EXPECT_TRUE(PixelAt(s.get(), 180, 500).Near(kBlue));
}

TEST_F(SdlRendererTest, DrawingOutsideAFrameIsIgnored) {
    LogCapture log;
    R().DrawTriangles("", FlatRect(-100, -100, 200, 200, {1, 0, 0, 1}));
    R().PushClip({0, 0, 10, 10});
    EXPECT_TRUE(log.Contains("outside BeginFrame"));
    R().BeginFrame({0, 0, 1, 1});
    // Nothing is drawn in this frame, so blue in the middle shows that the earlier triangles were
    // dropped and not held over.
    const SurfacePtr s = Pixels();
    R().EndFrame();
    EXPECT_TRUE(At(s.get(), 0, 0).Near(kBlue));
}

TEST_F(SdlRendererTest, TriangleCountsThatAreNotWholeAreCut) {
    LogCapture log;
    std::vector<RenderVertex> v = FlatRect(-100, -100, 200, 200, {1, 0, 0, 1});
    // A seventh vertex, one more than two whole triangles. Only the leftover is cut; the first six
    // are still drawn.
    v.push_back(v.front());
    R().BeginFrame({0, 0, 1, 1});
    R().DrawTriangles("", v);
    const SurfacePtr s = Pixels();
    R().EndFrame();
    EXPECT_TRUE(At(s.get(), 0, 0).Near(kRed));
    EXPECT_TRUE(log.Contains("multiple of 3"));
}

} // namespace
} // namespace lumo
