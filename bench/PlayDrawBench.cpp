// lumo_play_draw_bench: a frame of the play scene with all ten floors at work (every host
// broadcasting, bars and figures moving) drawn through SdlPlatform, against a bare SDL loop that
// draws THE SAME pictures. One frame of ours is recorded as it reaches the renderer - every
// picture quad (the bitmap it was drawn from, its pixel corners, tint and clip), every text run
// and every flat quad - and the bare loop uploads those bitmaps once and draws exactly that list
// each frame:
//   bare        clear, SDL_RenderCopyF (or FillRectF) per quad, present: what a plain SDL program pays
//   bare+frame  the same into a frame texture the way SdlRenderer draws, copied to the window
//   bare+tris   SdlRenderer's own route: into a frame texture (bars cleared, canvas filled), each
//               quad as two triangles through SDL_RenderGeometry, copied to the window, presented
//   clear       clear and present only: the least any program that redraws every frame pays
// The recorded list is checked against our frame's pixels, so a capture that missed something
// says so; it also tells how many draws cover no pixel, and frames after the timed ones count
// the text runs and pictures that had to be made anew (not in the caches). Same window, vsync off (throughput), same frame count; the sides take turns for a few
// rounds and the medians are compared. Each side also reports the main thread's CPU time (without
// a GPU the renderer's worker threads do the pixels). Run it under Xvfb where there is no display.
//
//   lumo_play_draw_bench [--frames F] [--warmup W] [--rounds R] [--window WxH] [--data-dir DIR]
//                        [--screenshot FILE.png]   (the bare loops' frames go beside it: FILE-bare.png ...)
#include "TenFloorTower.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/PlayScene.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace lumo {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kPixelTolerance = 8; // a channel off by more than this (of 255) counts as a different pixel

struct BenchOptions {
    int frames = 300;
    int warmup = 120;
    int rounds = 3;
    int width = 450;
    int height = 800;
    std::filesystem::path dataDir = LUMO_BENCH_DATA_DIR;
    std::filesystem::path screenshot;  // empty: none
};

using Clock = std::chrono::steady_clock;

double Between(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    if (n == 0) return 0.0;
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Wall and main-thread CPU time from a start.
class Stopwatch {
public:
    Stopwatch() : wall(Clock::now()), cpu(ThreadCpu()) {}
    double WallSeconds() const { return Between(wall, Clock::now()); }
    double CpuSeconds() const { return ThreadCpu() - cpu; }

private:
    static double ThreadCpu() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    Clock::time_point wall;
    double cpu;
};

// Waits for the renderer to finish what it was given, so the last frames are inside the timing.
void Finish(SDL_Renderer* renderer) {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// ---- Where a frame's time went ----------------------------------------------------------------

// Seconds per frame in each part of it.
struct FramePhases {
    double step = 0.0;    // events, BeginFrame, Start, fixed steps, Update, routines, timers, tweens, layout
    double submit = 0.0;  // the draw pass (ours) or the draw calls (bare)
    double present = 0.0; // end of frame and SDL_RenderPresent
};

// An engine system that only notes the time at its turns. Registered after the interface system,
// its Layout runs once layouts are done and its Draw once the draw pass has been issued.
class PhaseClock : public EngineSystem {
public:
    void StartFrame() { frameStart = Clock::now(); }
    void EndFrame() {
        const Clock::time_point end = Clock::now();
        sums.step += Between(frameStart, laidOut);
        sums.submit += Between(laidOut, drawn);
        sums.present += Between(drawn, end);
    }
    FramePhases PerFrame(int frames) const {
        const double n = static_cast<double>(frames);
        return {sums.step / n, sums.submit / n, sums.present / n};
    }
    void Reset() { sums = {}; }

    void Layout(Scene& /*scene*/) override { laidOut = Clock::now(); }
    void Draw(Scene& /*scene*/) override { drawn = Clock::now(); }

private:
    Clock::time_point frameStart, laidOut, drawn;
    FramePhases sums;
};

// ---- One frame as it reached the renderer -----------------------------------------------------

// One draw as SdlRenderer hands it to SDL: pixel vertices, the bitmap (or none) and the clip.
struct CapturedDraw {
    enum class Kind { Picture, Text, Flat, Triangles };
    Kind kind = Kind::Picture;
    int bitmap = -1;                   // index into FrameCapture::bitmaps; -1: flat colour
    std::vector<SDL_Vertex> vertices;  // output pixels, triangles
    SDL_Rect clip{};                   // the clip rectangle in force
};

// Every draw of one frame with the bitmaps they were drawn from (made by the engine's own
// rasteriser and font code at the sizes the frame used).
struct FrameCapture {
    std::vector<SurfacePtr> bitmaps;
    std::vector<CapturedDraw> draws;
    int outWidth = 0;
    int outHeight = 0;
    SDL_Color barColor{};
    SDL_Color canvasColor{};
    SDL_Rect canvas{};                 // the canvas in output pixels

    // Draws that cover no pixel of their clip (or of the output): sent to SDL, never seen.
    int Hidden() const {
        return static_cast<int>(std::count_if(draws.begin(), draws.end(), [](const CapturedDraw& d) {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const SDL_Vertex& v : d.vertices) {
                x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
                x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
            }
            return x1 <= static_cast<float>(d.clip.x) || y1 <= static_cast<float>(d.clip.y) ||
                   x0 >= static_cast<float>(d.clip.x + d.clip.w) || y0 >= static_cast<float>(d.clip.y + d.clip.h);
        }));
    }
    int Count(CapturedDraw::Kind kind) const {
        return static_cast<int>(std::count_if(draws.begin(), draws.end(),
                                              [kind](const CapturedDraw& d) { return d.kind == kind; }));
    }
};

Uint8 Channel(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

int Whole(float v) { return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1e8f, 1e8f))) : 0; }

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Vertex Vertex(Vector2 pixel, SDL_Color color, Vector2 uv) { return {{pixel.x, pixel.y}, color, {uv.x, uv.y}}; }

// How many pixels the whole picture covers, from one textured triangle (as SdlRenderer sizes it).
std::optional<Vector2> PicturePixels(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const Vector2 e1{b.position.x - a.position.x, b.position.y - a.position.y};
    const Vector2 e2{c.position.x - a.position.x, c.position.y - a.position.y};
    const Vector2 d1{b.tex_coord.x - a.tex_coord.x, b.tex_coord.y - a.tex_coord.y};
    const Vector2 d2{c.tex_coord.x - a.tex_coord.x, c.tex_coord.y - a.tex_coord.y};
    const float det = d1.x * d2.y - d2.x * d1.y;
    if (!std::isfinite(det) || std::abs(det) < 1e-9f) return std::nullopt;
    return Vector2{((e1 * d2.y - e2 * d1.y) / det).Length(), ((e2 * d1.x - e1 * d2.x) / det).Length()};
}

// The renderer the interface draws through: every call goes on to the window's SdlRenderer, and
// while armed each one is also written down in output pixels with the bitmap it was drawn from.
// The platform opens and presents frames on the SdlRenderer itself; the bench owns this.
class FrameRecorder : public Renderer {
public:
    explicit FrameRecorder(SdlRenderer& sdl) : target(sdl) {}

    // Records what is drawn from now until Disarm into a fresh capture.
    void Arm(Color canvasColor, Color barColor);
    FrameCapture Disarm();
    // The clips start again from the canvas: called before each frame that is recorded or watched.
    void NewFrame();
    // While watching, counts the draws whose bitmap was not in the renderer's caches: made anew.
    bool watching = false;
    long textsMade = 0;
    long picturesMade = 0;
    std::map<std::string, int> madeTexts; // which runs of text were made, how often

    void BeginFrame(Color clear) override { target.BeginFrame(clear); }
    void EndFrame() override { target.EndFrame(); }
    void DrawImage(const std::string& image, const std::array<Vector2, 4>& corners, Color tint, Rect uv) override;
    void DrawTriangles(const std::string& image, const std::vector<RenderVertex>& vertices) override;
    void DrawText(const std::string& utf8, float pixelSize, bool bold, Color color, const Affine2D& toWorld) override;
    void PushClip(const Rect& worldRect) override;
    void PopClip() override;
    Vector2 ImageSize(const std::string& image) override { return target.ImageSize(image); }
    TextMeasurer& Text() override { return target.Text(); }

private:
    struct PixelClip {
        SDL_Rect rect{};
        bool empty = false;
    };

    SdlRenderer& target;
    bool armed = false;
    FrameCapture capture;
    std::vector<PixelClip> clips;            // as SdlRenderer keeps them: the canvas, then each push
    std::map<std::string, int> bitmapIndex;  // picture or text key -> index into capture.bitmaps

    bool Recording() const { return armed && !clips.empty() && !clips.back().empty; }
    void WatchPicture(const std::string& image, Vector2 drawnPixels);
    TextKey KeyFor(const std::string& utf8, float pixelSize, bool bold, Color color, const Affine2D& toWorld) const;
    int PictureBitmap(const std::string& image, Vector2 drawnPixels);
    int TextBitmap(const TextKey& key);
    void Add(CapturedDraw::Kind kind, int bitmap, std::vector<SDL_Vertex> vertices);
};

void FrameRecorder::Arm(Color canvasColor, Color barColor) {
    const CanvasFit& fit = target.Fit();
    capture = FrameCapture{};
    capture.outWidth = fit.OutputWidth();
    capture.outHeight = fit.OutputHeight();
    capture.barColor = ToSdl(barColor);
    capture.canvasColor = ToSdl(canvasColor);
    const Rect& c = fit.CanvasPixels();
    capture.canvas = {Whole(c.x), Whole(c.y), Whole(c.width), Whole(c.height)};
    NewFrame();
    bitmapIndex.clear();
    armed = true;
}

void FrameRecorder::NewFrame() {
    const Rect& c = target.Fit().CanvasPixels();
    const SDL_Rect canvas{Whole(c.x), Whole(c.y), Whole(c.width), Whole(c.height)};
    clips.assign(1, PixelClip{canvas, canvas.w <= 0 || canvas.h <= 0});
}

FrameCapture FrameRecorder::Disarm() {
    armed = false;
    return std::move(capture);
}

int FrameRecorder::PictureBitmap(const std::string& image, Vector2 drawnPixels) {
    // The same call SdlRenderer made a moment ago: a hit in its cache, or null for a missing picture.
    if (target.Pictures().TextureFor(image, drawnPixels) == nullptr) return -1;
    const PixelSize size = target.Pictures().RasterSizeFor(image, drawnPixels);
    const std::string key = "picture " + image + " " + std::to_string(size.width) + "x" + std::to_string(size.height);
    if (const auto found = bitmapIndex.find(key); found != bitmapIndex.end()) return found->second;
    SurfacePtr bitmap = target.Pictures().Bitmap(image, size);
    if (!bitmap) return -1;
    capture.bitmaps.push_back(std::move(bitmap));
    return bitmapIndex[key] = static_cast<int>(capture.bitmaps.size()) - 1;
}

int FrameRecorder::TextBitmap(const TextKey& key) {
    const std::string name = "text " + std::to_string(key.pixels) + (key.bold ? "b " : " ") + std::to_string(key.rgb) +
                             " " + key.text;
    if (const auto found = bitmapIndex.find(name); found != bitmapIndex.end()) return found->second;
    // Rendered as TextTextures renders it: the colour in the bitmap, alpha through the vertices.
    const SDL_Color color{static_cast<Uint8>(key.rgb >> 16), static_cast<Uint8>(key.rgb >> 8),
                          static_cast<Uint8>(key.rgb), 255};
    SurfacePtr bitmap = target.Fonts().Render(key.text, key.pixels, key.bold, color);
    if (!bitmap) return -1;
    capture.bitmaps.push_back(std::move(bitmap));
    return bitmapIndex[name] = static_cast<int>(capture.bitmaps.size()) - 1;
}

void FrameRecorder::WatchPicture(const std::string& image, Vector2 drawnPixels) {
    const PixelSize size = target.Pictures().RasterSizeFor(image, drawnPixels);
    if (!target.Pictures().IsCached({image, size.width, size.height})) ++picturesMade;
}

TextKey FrameRecorder::KeyFor(const std::string& utf8, float pixelSize, bool bold, Color color,
                              const Affine2D& toWorld) const {
    const float verticalScale = Vector2{toWorld.c, toWorld.d}.Length();
    const int pixels = SdlFonts::PixelsFor(pixelSize * verticalScale * target.Fit().Scale());
    const SDL_Color rgb = ToSdl(color);
    return {utf8, pixels, bold, (static_cast<uint32_t>(rgb.r) << 16) | (static_cast<uint32_t>(rgb.g) << 8) | rgb.b};
}

void FrameRecorder::Add(CapturedDraw::Kind kind, int bitmap, std::vector<SDL_Vertex> vertices) {
    capture.draws.push_back({kind, bitmap, std::move(vertices), clips.back().rect});
}

void FrameRecorder::DrawImage(const std::string& image, const std::array<Vector2, 4>& corners, Color tint, Rect uv) {
    // The timed frames pay for nothing but the forwarding.
    if (!armed && !watching) {
        target.DrawImage(image, corners, tint, uv);
        return;
    }
    const CanvasFit& fit = target.Fit();
    std::array<Vector2, 4> p{};
    for (std::size_t i = 0; i < 4; ++i) p[i] = fit.WorldToPixel(corners[i]);
    const Vector2 drawn{(p[2] - p[1]).Length() / std::max(std::abs(uv.width), 1e-4f),
                        (p[1] - p[0]).Length() / std::max(std::abs(uv.height), 1e-4f)};
    const bool shown = !clips.empty() && !clips.back().empty && tint.a > 0.0f && !image.empty();
    if (watching && shown) WatchPicture(image, drawn);
    target.DrawImage(image, corners, tint, uv);
    if (!Recording() || !(tint.a > 0.0f)) return;
    int bitmap = -1;
    if (!image.empty()) {
        bitmap = PictureBitmap(image, drawn);
        // A missing picture is drawn in the renderer's placeholder magenta.
        if (bitmap < 0) tint = {1.0f, 0.0f, 1.0f, tint.a};
    }
    const SDL_Color c = ToSdl(tint);
    const float u0 = uv.x;
    const float u1 = uv.x + uv.width;
    const float vBottom = 1.0f - uv.y;
    const float vTop = 1.0f - (uv.y + uv.height);
    Add(bitmap < 0 ? CapturedDraw::Kind::Flat : CapturedDraw::Kind::Picture, bitmap,
        {Vertex(p[0], c, {u0, vBottom}), Vertex(p[1], c, {u0, vTop}), Vertex(p[2], c, {u1, vTop}),
         Vertex(p[0], c, {u0, vBottom}), Vertex(p[2], c, {u1, vTop}), Vertex(p[3], c, {u1, vBottom})});
}

void FrameRecorder::DrawTriangles(const std::string& image, const std::vector<RenderVertex>& vertices) {
    target.DrawTriangles(image, vertices);
    const std::size_t count = vertices.size() - vertices.size() % 3;
    if (!Recording() || count == 0) return;
    std::vector<SDL_Vertex> pixels;
    for (std::size_t i = 0; i < count; ++i) {
        pixels.push_back(Vertex(target.Fit().WorldToPixel(vertices[i].position), ToSdl(vertices[i].color), vertices[i].uv));
    }
    int bitmap = -1;
    if (!image.empty()) {
        Vector2 drawn{};
        for (std::size_t i = 0; i < count; i += 3) {
            if (const std::optional<Vector2> size = PicturePixels(pixels[i], pixels[i + 1], pixels[i + 2])) {
                drawn = {std::max(drawn.x, size->x), std::max(drawn.y, size->y)};
            }
        }
        bitmap = PictureBitmap(image, drawn);
        if (bitmap < 0) {
            for (SDL_Vertex& v : pixels) v.color = {255, 0, 255, v.color.a};
        }
    }
    // Two triangles over a rectangle are the quads the interface draws without a picture.
    const bool quad = count == 6 && bitmap < 0;
    Add(quad ? CapturedDraw::Kind::Flat : CapturedDraw::Kind::Triangles, bitmap, std::move(pixels));
}

void FrameRecorder::DrawText(const std::string& utf8, float pixelSize, bool bold, Color color,
                             const Affine2D& toWorld) {
    const bool drawn = !utf8.empty() && std::isfinite(pixelSize) && pixelSize > 0.0f && color.a > 0.0f;
    if (watching && drawn && !clips.empty() && !clips.back().empty) {
        const TextKey key = KeyFor(utf8, pixelSize, bold, color, toWorld);
        if (!target.Texts().IsCached(key)) {
            ++textsMade;
            ++madeTexts[key.text];
        }
    }
    target.DrawText(utf8, pixelSize, bold, color, toWorld);
    if (!Recording() || !drawn) return;
    const CanvasFit& fit = target.Fit();
    const TextKey key = KeyFor(utf8, pixelSize, bold, color, toWorld);
    const int pixels = key.pixels;
    const SDL_Color rgb = ToSdl(color);
    const TextTexture* run = target.Texts().Get(key);
    const int bitmap = run != nullptr ? TextBitmap(key) : -1;
    if (bitmap < 0) return;
    const float unit = pixelSize / static_cast<float>(pixels);
    const float top = static_cast<float>(run->ascent) * unit;
    const float bottom = static_cast<float>(run->ascent - run->height) * unit;
    const float right = static_cast<float>(run->width) * unit;
    std::array<Vector2, 4> p{fit.WorldToPixel(toWorld.Apply({0.0f, bottom})), fit.WorldToPixel(toWorld.Apply({0.0f, top})),
                             fit.WorldToPixel(toWorld.Apply({right, top})), fit.WorldToPixel(toWorld.Apply({right, bottom}))};
    // Upright text lands on whole pixels, as the renderer places it.
    if (toWorld.b == 0.0f && toWorld.c == 0.0f) {
        const Vector2 snap{std::round(p[1].x) - p[1].x, std::round(p[1].y) - p[1].y};
        for (Vector2& corner : p) corner += snap;
    }
    const SDL_Color tint{255, 255, 255, rgb.a};
    Add(CapturedDraw::Kind::Text, bitmap,
        {Vertex(p[0], tint, {0.0f, 1.0f}), Vertex(p[1], tint, {0.0f, 0.0f}), Vertex(p[2], tint, {1.0f, 0.0f}),
         Vertex(p[0], tint, {0.0f, 1.0f}), Vertex(p[2], tint, {1.0f, 0.0f}), Vertex(p[3], tint, {1.0f, 1.0f})});
}

void FrameRecorder::PushClip(const Rect& worldRect) {
    target.PushClip(worldRect);
    if (!(armed || watching) || clips.empty()) return;
    const Rect px = target.Fit().WorldRectToPixels(worldRect);
    const int x0 = Whole(px.x);
    const int y0 = Whole(px.y);
    const SDL_Rect own{x0, y0, std::max(0, Whole(px.x + px.width) - x0), std::max(0, Whole(px.y + px.height) - y0)};
    const PixelClip& outer = clips.back();
    const SDL_Rect inner = Intersect(outer.rect, own);
    clips.push_back({inner, outer.empty || inner.w <= 0 || inner.h <= 0});
}

void FrameRecorder::PopClip() {
    target.PopClip();
    if ((armed || watching) && clips.size() > 1) clips.pop_back();
}

// ---- The bare loop ----------------------------------------------------------------------------

// How the bare loop reaches the window.
enum class BareRoute {
    Clear,         // clear and present, nothing drawn
    Direct,        // clear, SDL_RenderCopyF / SDL_RenderFillRectF per quad, present
    FrameCopy,     // as Direct, into a frame texture the way SdlRenderer draws, copied over, presented
    FrameGeometry, // SdlRenderer's route: a frame texture, every draw as triangles, copied over, presented
};

// One recorded draw as a plain SDL program would issue it.
struct PlainDraw {
    enum class Call { Copy, CopyEx, Fill, Geometry };
    Call call = Call::Copy;
    SDL_Texture* texture = nullptr;   // null: flat colour
    std::optional<SDL_Rect> source;   // part of the bitmap; none: all of it
    SDL_FRect dst{};
    double angle = 0.0;               // degrees clockwise about the centre (CopyEx)
    SDL_Color color{};                // tint (and alpha) or fill colour
    std::optional<SDL_Rect> clip;     // none: the whole canvas
    const CapturedDraw* recorded = nullptr; // its vertices, for Geometry
};

bool Near(float a, float b) { return std::abs(a - b) < 0.01f; }

// The recorded triangles (lower-left, upper-left, upper-right; lower-left, upper-right,
// lower-right) as a copy of a rectangle, a rotated copy, a fill, or - anything else - geometry.
PlainDraw ToPlain(const CapturedDraw& d, SDL_Texture* texture, const SDL_Surface* bitmap, const SDL_Rect& canvas) {
    PlainDraw p;
    p.texture = texture;
    p.recorded = &d;
    p.color = d.vertices.empty() ? SDL_Color{} : d.vertices[0].color;
    const bool wholeCanvas = d.clip.x == canvas.x && d.clip.y == canvas.y && d.clip.w == canvas.w && d.clip.h == canvas.h;
    if (!wholeCanvas) p.clip = d.clip;
    p.call = PlainDraw::Call::Geometry;
    if (d.vertices.size() != 6 || d.kind == CapturedDraw::Kind::Triangles) return p;
    const SDL_Vertex& bl = d.vertices[0];
    const SDL_Vertex& tl = d.vertices[1];
    const SDL_Vertex& tr = d.vertices[2];
    const SDL_Vertex& br = d.vertices[5];
    const Vector2 across{tr.position.x - tl.position.x, tr.position.y - tl.position.y};
    const Vector2 down{bl.position.x - tl.position.x, bl.position.y - tl.position.y};
    const float w = across.Length();
    const float h = down.Length();
    const bool upright = Near(tl.position.y, tr.position.y) && Near(tl.position.x, bl.position.x) && across.x > 0.0f &&
                         down.y > 0.0f;
    const Vector2 centre{(tl.position.x + br.position.x) / 2.0f, (tl.position.y + br.position.y) / 2.0f};
    p.dst = {centre.x - w / 2.0f, centre.y - h / 2.0f, w, h};
    if (texture == nullptr) {
        if (upright) p.call = PlainDraw::Call::Fill;
        return p;
    }
    const float u0 = tl.tex_coord.x, u1 = tr.tex_coord.x, v0 = tl.tex_coord.y, v1 = bl.tex_coord.y;
    if (!(u1 > u0 && v1 > v0)) return p; // mirrored: stays geometry
    if (!(Near(u0, 0.0f) && Near(v0, 0.0f) && Near(u1, 1.0f) && Near(v1, 1.0f))) {
        const int x0 = Whole(u0 * static_cast<float>(bitmap->w)), y0 = Whole(v0 * static_cast<float>(bitmap->h));
        p.source = SDL_Rect{x0, y0, std::max(1, Whole(u1 * static_cast<float>(bitmap->w)) - x0),
                            std::max(1, Whole(v1 * static_cast<float>(bitmap->h)) - y0)};
    }
    p.call = upright ? PlainDraw::Call::Copy : PlainDraw::Call::CopyEx;
    p.angle = static_cast<double>(std::atan2(across.y, across.x)) * 180.0 / 3.14159265358979;
    return p;
}

// The bare loop's window, renderer and textures, made and dropped like any SDL program's.
class BareLoop {
public:
    ~BareLoop();

    bool Open(const BenchOptions& o, const FrameCapture& capture, BareRoute how);
    // One frame; `phases` gains its submit and present times.
    void DrawFrame(FramePhases& phases);
    // One frame drawn and read back before it is presented (RGBA32); null on failure.
    SurfacePtr DrawAndRead();
    SDL_Renderer* sdlRenderer() const { return renderer; }
    // How the plain route issues the recorded draws, call by call.
    std::string PlanSummary() const;

private:
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frame = nullptr;          // the frame routes only
    std::vector<SDL_Texture*> textures;    // the capture's bitmaps, uploaded once
    std::vector<PlainDraw> plan;           // the capture's draws as SDL calls
    const FrameCapture* capture = nullptr;
    BareRoute route = BareRoute::Direct;
    int polls = 0;

    bool Upload();
    void DrawContent();
    void DrawPlain(const PlainDraw& d);
    void SetClip(const std::optional<SDL_Rect>& clip);
    void OpenFrameTexture();
    void DrawPlainList();
    void DrawTriangleList();
    void ToWindow();
};

BareLoop::~BareLoop() {
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    if (frame != nullptr) SDL_DestroyTexture(frame);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool BareLoop::Open(const BenchOptions& o, const FrameCapture& recorded, BareRoute how) {
    route = how;
    capture = &recorded;
    videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoStarted) return false;
    // The same window and renderer flags as SdlPlatform's, without vsync.
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) return false;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w != recorded.outWidth || h != recorded.outHeight) {
        SDL_SetError("output %dx%d, the recorded frame's %dx%d", w, h, recorded.outWidth, recorded.outHeight);
        return false;
    }
    if (route == BareRoute::FrameCopy || route == BareRoute::FrameGeometry) {
        frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (frame == nullptr) return false;
    }
    return route == BareRoute::Clear || Upload();
}

bool BareLoop::Upload() {
    for (const SurfacePtr& bitmap : capture->bitmaps) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, bitmap.get());
        if (t == nullptr) return false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textures.push_back(t);
    }
    for (const CapturedDraw& d : capture->draws) {
        const bool textured = d.bitmap >= 0;
        SDL_Texture* t = textured ? textures[static_cast<size_t>(d.bitmap)] : nullptr;
        plan.push_back(ToPlain(d, t, textured ? capture->bitmaps[static_cast<size_t>(d.bitmap)].get() : nullptr,
                               capture->canvas));
    }
    return true;
}

void BareLoop::SetClip(const std::optional<SDL_Rect>& clip) {
    SDL_RenderSetClipRect(renderer, clip ? &*clip : nullptr);
}

void BareLoop::DrawPlain(const PlainDraw& d) {
    switch (d.call) {
    case PlainDraw::Call::Fill:
        SDL_SetRenderDrawColor(renderer, d.color.r, d.color.g, d.color.b, d.color.a);
        SDL_RenderFillRectF(renderer, &d.dst);
        return;
    case PlainDraw::Call::Copy:
    case PlainDraw::Call::CopyEx:
        SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
        SDL_SetTextureAlphaMod(d.texture, d.color.a);
        if (d.call == PlainDraw::Call::Copy) {
            SDL_RenderCopyF(renderer, d.texture, d.source ? &*d.source : nullptr, &d.dst);
        } else {
            SDL_RenderCopyExF(renderer, d.texture, d.source ? &*d.source : nullptr, &d.dst, d.angle, nullptr,
                              SDL_FLIP_NONE);
        }
        return;
    case PlainDraw::Call::Geometry:
        SDL_RenderGeometry(renderer, d.texture, d.recorded->vertices.data(),
                           static_cast<int>(d.recorded->vertices.size()), nullptr, 0);
        return;
    }
}

void BareLoop::DrawContent() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) ++polls;
    if (route == BareRoute::FrameCopy || route == BareRoute::FrameGeometry) {
        OpenFrameTexture();
    } else {
        // A plain program clears to its background and draws.
        const SDL_Color fill = capture->canvasColor;
        SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, 255);
        SDL_RenderClear(renderer);
    }
    if (route == BareRoute::FrameGeometry) {
        DrawTriangleList();
    } else if (route != BareRoute::Clear) {
        DrawPlainList();
    }
}

// As SdlRenderer begins a frame: into the frame texture, bars cleared, the canvas filled and clipped to.
void BareLoop::OpenFrameTexture() {
    const SDL_Color bars = capture->barColor;
    const SDL_Color fill = capture->canvasColor;
    SDL_SetRenderTarget(renderer, frame);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer);
    const SDL_FRect canvas{static_cast<float>(capture->canvas.x), static_cast<float>(capture->canvas.y),
                           static_cast<float>(capture->canvas.w), static_cast<float>(capture->canvas.h)};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, 255);
    SDL_RenderFillRectF(renderer, &canvas);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer, &capture->canvas);
}

void BareLoop::DrawPlainList() {
    std::optional<SDL_Rect> clip;
    SetClip(clip);
    for (const PlainDraw& d : plan) {
        if (d.clip.has_value() != clip.has_value() || (d.clip && !SDL_RectEquals(&*d.clip, &*clip))) {
            clip = d.clip;
            SetClip(clip);
        }
        DrawPlain(d);
    }
    SetClip(std::nullopt);
}

// Every draw as the triangles SdlRenderer hands to SDL_RenderGeometry, under the same clips.
void BareLoop::DrawTriangleList() {
    SDL_Rect clip = capture->canvas;
    for (const CapturedDraw& d : capture->draws) {
        if (!SDL_RectEquals(&d.clip, &clip)) {
            clip = d.clip;
            SDL_RenderSetClipRect(renderer, &clip);
        }
        SDL_RenderGeometry(renderer, d.bitmap >= 0 ? textures[static_cast<size_t>(d.bitmap)] : nullptr,
                           d.vertices.data(), static_cast<int>(d.vertices.size()), nullptr, 0);
    }
}

std::string BareLoop::PlanSummary() const {
    int calls[4] = {0, 0, 0, 0};
    for (const PlainDraw& d : plan) ++calls[static_cast<int>(d.call)];
    return std::to_string(calls[0]) + " SDL_RenderCopyF, " + std::to_string(calls[1]) + " SDL_RenderCopyExF, " +
           std::to_string(calls[2]) + " SDL_RenderFillRectF, " + std::to_string(calls[3]) + " SDL_RenderGeometry";
}

void BareLoop::ToWindow() {
    if (frame == nullptr) return;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, frame, nullptr, nullptr);
}

void BareLoop::DrawFrame(FramePhases& phases) {
    const Clock::time_point start = Clock::now();
    DrawContent();
    ToWindow();
    const Clock::time_point submitted = Clock::now();
    SDL_RenderPresent(renderer);
    phases.submit += Between(start, submitted);
    phases.present += Between(submitted, Clock::now());
}

SurfacePtr BareLoop::DrawAndRead() {
    DrawContent();
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, capture->outWidth, capture->outHeight, 32, SDL_PIXELFORMAT_RGBA32));
    if (shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
        shot.reset();
    }
    ToWindow();
    SDL_RenderPresent(renderer);
    return shot;
}

// ---- The sides --------------------------------------------------------------------------------

// One side's timed run.
struct SideResult {
    bool ok = false;
    double secondsPerFrame = 0.0;
    double cpuPerFrame = 0.0;  // the main thread's CPU seconds
    FramePhases phases;
};

// What the recorded frame looked like, for the check of the bare loop's copy of it, and what
// later frames made anew.
struct Recording {
    FrameCapture capture;
    SurfacePtr pixels;         // our frame as drawn, RGBA32
    int watchedFrames = 0;     // frames after the timed ones whose cache misses were counted
    long textsMade = 0;        // text runs rendered because their texture was not cached
    long picturesMade = 0;     // pictures rasterised because their bitmap was not cached
    std::map<std::string, int> madeTexts;
};

constexpr int kWatchedFrames = 120;

// Frames after the timed ones, counting the draws whose bitmaps had to be made (not timed).
void WatchCaches(SdlPlatform& window, FrameRecorder& recorder, Recording& record) {
    recorder.watching = true;
    for (int i = 0; i < kWatchedFrames; ++i) {
        recorder.NewFrame();
        window.RunFrameOf(kFrameSeconds);
    }
    recorder.watching = false;
    record.watchedFrames = kWatchedFrames;
    record.textsMade = recorder.textsMade;
    record.picturesMade = recorder.picturesMade;
    record.madeTexts = recorder.madeTexts;
}

// Our side: the busy play scene through SdlPlatform, the interface drawing through a recorder.
// `record` (first round) is filled with the first frame after the warm-up.
SideResult RunOurs(const BenchOptions& o, TenFloorTower& tower, bool screenshot, Recording* record) {
    Engine engine;
    SdlPlatformOptions platform;
    platform.windowWidth = o.width;
    platform.windowHeight = o.height;
    platform.vsync = false;
    platform.renderer.dataFolder = o.dataDir;
    std::string error;
    std::unique_ptr<SdlPlatform> window = SdlPlatform::Create(engine, platform, error);
    if (!window) {
        std::fprintf(stderr, "play scene: %s\n", error.c_str());
        return {};
    }
    FrameRecorder recorder(window->renderer());
    UiSystem ui(engine, window->input(), &recorder);
    ui.managesFrames = false; // as in the game: the platform opens and presents each frame
    PhaseClock phases;
    engine.AddSystem(&phases);
    const std::unique_ptr<PlayScene> recipe = tower.Recipe();
    engine.LoadScene(*recipe);
    // Pictures are rasterised and cached, the opening moves settle.
    for (int i = 0; i < o.warmup; ++i) window->RunFrameOf(kFrameSeconds);
    if (TenFloorTower::WorkingFloors() != 10) {
        std::fprintf(stderr, "play scene: not every floor works\n");
        return {};
    }
    if (record != nullptr) {
        recorder.Arm(platform.clearColor, platform.renderer.barColor);
        window->RunFrameOf(kFrameSeconds);
        record->capture = recorder.Disarm();
        record->pixels = window->renderer().ReadPixels();
    }
    SDL_Renderer* const sdl = SDL_GetRenderer(window->window());
    Finish(sdl);
    phases.Reset();
    const Stopwatch watch;
    for (int i = 0; i < o.frames; ++i) {
        phases.StartFrame();
        window->RunFrameOf(kFrameSeconds);
        phases.EndFrame();
    }
    Finish(sdl);
    SideResult r{true, watch.WallSeconds() / o.frames, watch.CpuSeconds() / o.frames, phases.PerFrame(o.frames)};
    engine.RemoveSystem(&phases);
    if (record != nullptr) WatchCaches(*window, recorder, *record);
    if (screenshot && !o.screenshot.empty()) window->SaveScreenshot(o.screenshot);
    engine.SetScene(nullptr);
    return r;
}

SideResult RunBare(const BenchOptions& o, const FrameCapture& capture, BareRoute route) {
    BareLoop bare;
    if (!bare.Open(o, capture, route)) {
        std::fprintf(stderr, "bare loop: %s\n", SDL_GetError());
        return {};
    }
    FramePhases sums;
    for (int i = 0; i < o.warmup; ++i) bare.DrawFrame(sums);
    Finish(bare.sdlRenderer());
    sums = {};
    const Stopwatch watch;
    for (int i = 0; i < o.frames; ++i) bare.DrawFrame(sums);
    Finish(bare.sdlRenderer());
    const double n = static_cast<double>(o.frames);
    return {true, watch.WallSeconds() / n, watch.CpuSeconds() / n, {0.0, sums.submit / n, sums.present / n}};
}

// How far the bare loop's copy of the recorded frame is from ours: the pixels that differ.
struct PixelCheck {
    long differing = 0;
    long total = 0;
    int largest = 0;   // the largest channel difference, of 255
};

PixelCheck Compare(const SDL_Surface& a, const SDL_Surface& b) {
    PixelCheck check;
    if (a.w != b.w || a.h != b.h) return {1, 1, 255};
    for (int y = 0; y < a.h; ++y) {
        const Uint8* pa = static_cast<const Uint8*>(a.pixels) + static_cast<ptrdiff_t>(y) * a.pitch;
        const Uint8* pb = static_cast<const Uint8*>(b.pixels) + static_cast<ptrdiff_t>(y) * b.pitch;
        for (int x = 0; x < a.w; ++x, pa += 4, pb += 4) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(pa[c] - pb[c]));
            check.largest = std::max(check.largest, worst);
            if (worst > kPixelTolerance) ++check.differing;
            ++check.total;
        }
    }
    return check;
}

const char* RouteName(BareRoute route) {
    switch (route) {
    case BareRoute::Clear: return "clear";
    case BareRoute::Direct: return "bare";
    case BareRoute::FrameCopy: return "bare+frame";
    case BareRoute::FrameGeometry: return "bare+tris";
    }
    return "?";
}

std::filesystem::path BesideShot(const std::filesystem::path& shot, const std::string& suffix) {
    return shot.parent_path() / (shot.stem().string() + suffix + shot.extension().string());
}

// Draws the recorded frame once on each drawing route and compares it with ours.
bool CheckCopy(const BenchOptions& o, const Recording& record) {
    if (!record.pixels) {
        std::fprintf(stderr, "check: our frame could not be read back\n");
        return false;
    }
    for (const BareRoute route : {BareRoute::Direct, BareRoute::FrameCopy, BareRoute::FrameGeometry}) {
        BareLoop bare;
        const SurfacePtr shot = bare.Open(o, record.capture, route) ? bare.DrawAndRead() : nullptr;
        if (!shot) {
            std::fprintf(stderr, "check: the bare loop's frame: %s\n", SDL_GetError());
            return false;
        }
        const PixelCheck c = Compare(*shot, *record.pixels);
        const char* name = RouteName(route);
        std::printf("check: %-9s frame against ours: %ld of %ld pixels differ by more than %d/255 (%.3f%%), "
                    "largest difference %d\n",
                    name, c.differing, c.total, kPixelTolerance,
                    100.0 * static_cast<double>(c.differing) / static_cast<double>(std::max(1L, c.total)), c.largest);
        if (!o.screenshot.empty()) {
            const std::string suffix = std::string("-") + RouteName(route);
            IMG_SavePNG(shot.get(), BesideShot(o.screenshot, suffix).string().c_str());
        }
        if (route == BareRoute::Direct) std::printf("       (the bare loop's calls: %s)\n", bare.PlanSummary().c_str());
    }
    return true;
}

// ---- The report -------------------------------------------------------------------------------

// Every round's results of one side.
struct SideRuns {
    const char* name;
    std::vector<SideResult> runs;

    double Wall() const { return MedianOf([](const SideResult& r) { return r.secondsPerFrame; }); }
    double Cpu() const { return MedianOf([](const SideResult& r) { return r.cpuPerFrame; }); }
    template <class Pick> double MedianOf(Pick pick) const {
        std::vector<double> values;
        for (const SideResult& r : runs) values.push_back(pick(r));
        return Median(values);
    }
    void Print() const {
        std::printf("%-10s", name);
        for (const SideResult& r : runs) std::printf(" %7.3f", r.secondsPerFrame * 1000.0);
        std::printf("  | median %7.3f ms = %6.1f fps | main thread CPU %6.3f ms/frame\n", Wall() * 1000.0, 1.0 / Wall(),
                    Cpu() * 1000.0);
    }
    void PrintPhases() const {
        std::printf("%-10s step %6.3f  submit %6.3f  present %6.3f ms/frame\n", name,
                    1000.0 * MedianOf([](const SideResult& r) { return r.phases.step; }),
                    1000.0 * MedianOf([](const SideResult& r) { return r.phases.submit; }),
                    1000.0 * MedianOf([](const SideResult& r) { return r.phases.present; }));
    }
};

void PrintCapture(const BenchOptions& o, const FrameCapture& c) {
    std::printf("one play frame: %zu draws - %d pictures, %d text runs, %d flat quads, %d other triangle lists - "
                "from %zu bitmaps; %d of the draws cover no pixel of their clip\n",
                c.draws.size(), c.Count(CapturedDraw::Kind::Picture), c.Count(CapturedDraw::Kind::Text),
                c.Count(CapturedDraw::Kind::Flat), c.Count(CapturedDraw::Kind::Triangles), c.bitmaps.size(),
                c.Hidden());
    std::printf("output %dx%d px, window %dx%d, vsync off, %d frames after %d warm-up, %d rounds\n", c.outWidth,
                c.outHeight, o.width, o.height, o.frames, o.warmup, o.rounds);
}

// What the frames after the timed ones had to make: a text run or picture not in the caches.
void PrintWatch(const Recording& r) {
    const double n = std::max(1, r.watchedFrames);
    std::printf("made anew over %d frames: %.2f text runs and %.2f pictures a frame", r.watchedFrames,
                static_cast<double>(r.textsMade) / n, static_cast<double>(r.picturesMade) / n);
    std::vector<std::pair<int, std::string>> most;
    for (const auto& [text, times] : r.madeTexts) most.emplace_back(times, text);
    std::sort(most.rbegin(), most.rend());
    for (size_t i = 0; i < std::min<size_t>(most.size(), 6); ++i) {
        std::printf("%s\"%s\" x%d", i == 0 ? "; most often: " : ", ", most[i].second.c_str(), most[i].first);
    }
    std::printf("\n");
}

void PrintReport(const std::vector<SideRuns>& sides) {
    const SideRuns& ours = sides[0];
    const SideRuns& bare = sides[1];
    const SideRuns& framed = sides[2];
    const SideRuns& tris = sides[3];
    const SideRuns& clear = sides[4];
    std::printf("ms/frame per round:\n");
    for (const SideRuns& s : sides) s.Print();
    std::printf("where the time went (medians; SDL runs the batched draws at a target change or the present):\n");
    for (const SideRuns& s : sides) s.PrintPhases();
    const double ratio = ours.Wall() / bare.Wall();
    const double trisRatio = ours.Wall() / tris.Wall();
    const double clearRatio = ours.Wall() / clear.Wall();
    std::printf("ratio ours/bare (the same pictures, plain SDL_RenderCopyF): %.2f (goal <= 1.5: %s)\n", ratio,
                ratio <= 1.5 ? "met" : "not met");
    std::printf("ratio ours/bare+frame (the same pictures through a frame texture): %.2f\n", ours.Wall() / framed.Wall());
    std::printf("ratio ours/bare+tris (the same pictures, SdlRenderer's route): %.2f\n", trisRatio);
    std::printf("ratio ours/clear (clear and present only, for context): %.2f\n", clearRatio);
    std::printf("RESULT play_ms=%.3f bare_ms=%.3f ratio=%.2f tris_ms=%.3f tris_ratio=%.2f clear_ms=%.3f "
                "clear_ratio=%.2f frame_ms=%.3f cpu_ratio=%.2f\n",
                ours.Wall() * 1000.0, bare.Wall() * 1000.0, ratio, tris.Wall() * 1000.0, trisRatio,
                clear.Wall() * 1000.0, clearRatio, framed.Wall() * 1000.0, ours.Cpu() / bare.Cpu());
}

std::optional<BenchOptions> ParseArgs(int argc, char** argv) {
    BenchOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (value == nullptr) {
            std::fprintf(stderr, "lumo_play_draw_bench: %s needs a value\n", a.c_str());
            return std::nullopt;
        }
        ++i;
        if (a == "--frames") o.frames = std::max(1, std::atoi(value));
        else if (a == "--warmup") o.warmup = std::max(0, std::atoi(value));
        else if (a == "--rounds") o.rounds = std::max(1, std::atoi(value));
        else if (a == "--data-dir") o.dataDir = value;
        else if (a == "--screenshot") o.screenshot = value;
        else if (a == "--window" && std::sscanf(value, "%dx%d", &o.width, &o.height) == 2) {}
        else {
            std::fprintf(stderr, "lumo_play_draw_bench: unknown option %s\n", a.c_str());
            return std::nullopt;
        }
    }
    return o;
}

int RunRounds(const BenchOptions& o, TenFloorTower& tower) {
    // Ours first, then the bare routes, in this order every round.
    const BareRoute routes[] = {BareRoute::Direct, BareRoute::FrameCopy, BareRoute::FrameGeometry, BareRoute::Clear};
    std::vector<SideRuns> sides{{"ours", {}}};
    for (const BareRoute route : routes) sides.push_back({RouteName(route), {}});
    Recording record;
    for (int round = 0; round < o.rounds; ++round) {
        const SideResult ours = RunOurs(o, tower, round == o.rounds - 1, round == 0 ? &record : nullptr);
        if (!ours.ok) return 2;
        if (round == 0) {
            PrintCapture(o, record.capture);
            PrintWatch(record);
            if (record.capture.draws.empty() || !CheckCopy(o, record)) return 2;
        }
        sides[0].runs.push_back(ours);
        std::printf("round %d: ours %.2f", round + 1, ours.secondsPerFrame * 1000.0);
        for (size_t i = 0; i < std::size(routes); ++i) {
            const SideResult bare = RunBare(o, record.capture, routes[i]);
            if (!bare.ok) return 2;
            sides[i + 1].runs.push_back(bare);
            std::printf(", %s %.2f", RouteName(routes[i]), bare.secondsPerFrame * 1000.0);
        }
        std::printf(" ms/frame\n");
        std::fflush(stdout);
    }
    PrintReport(sides);
    return 0;
}

int Run(const BenchOptions& o) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "lumo_play_draw_bench: %s\n", SDL_GetError());
        return 2;
    }
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("lumo-play-draw-" + std::to_string(::getpid()));
    std::unique_ptr<TenFloorTower> tower = TenFloorTower::Create(scratch, o.dataDir);
    const int status = tower ? RunRounds(o, *tower) : 2;
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return status;
}

} // namespace
} // namespace lumo

int main(int argc, char** argv) {
    const std::optional<lumo::BenchOptions> options = lumo::ParseArgs(argc, argv);
    if (!options) return 2;
    const int status = lumo::Run(*options);
    SDL_Quit();
    return status;
}
