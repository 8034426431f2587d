// lumo_sdl_draw_bench: our engine drawing N moving pictures through SdlPlatform and SdlRenderer
// against a bare SDL loop drawing the same picture N times, in one run, with the same window,
// renderer, vsync (off: throughput), picture size and frame count. The two sides take turns for
// a few rounds; the medians are compared. Two more bare sides - drawing into a frame texture the
// way SdlRenderer does, and that with each quad as two triangles as SdlRenderer submits them -
// tell the cost of the drawing route from the engine's own. Each side
// also reports the main thread's CPU time per frame (without a GPU the renderer's worker threads
// do the pixels). Run it under Xvfb where there is no display.
//
//   lumo_sdl_draw_bench [--count N] [--frames F] [--warmup W] [--rounds R] [--window WxH]
//                       [--data-dir DIR] [--screenshots DIR]
#include "Drifter.h"

#include "platform/scene/Engine.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumo {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr const char* kSprite = "art/gallery/sprites/coin.svg";
constexpr float kQuadUnits = 48.0f;           // a picture's side on the canvas
constexpr Vector2 kTravel{24.0f, 12.0f};      // how far each one drifts (like Drifter's default)

struct BenchOptions {
    int count = 1000;
    int frames = 600;
    int warmup = 120;
    int rounds = 3;
    int width = 450;
    int height = 800;
    std::filesystem::path dataDir = LUMO_BENCH_DATA_DIR;
    std::filesystem::path screenshots;        // empty: none
};

// Where a frame's time went, in seconds per frame.
struct FramePhases {
    double begin = 0.0;   // events and the renderer's BeginFrame (our side only)
    double step = 0.0;    // Start, fixed steps, Update, routines, timers, tweens, layout; the bare loop: none
    double submit = 0.0;  // the draw pass (ours) or the SDL_RenderCopyF calls (bare)
    double present = 0.0; // end of frame and SDL_RenderPresent
};

// One side's timed run.
struct SideResult {
    bool ok = false;
    double secondsPerFrame = 0.0;
    double cpuPerFrame = 0.0;                 // the main thread's CPU seconds
    FramePhases phases;
    PixelSize picture;                        // the bitmap size the quads were drawn from
};

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v <= 0 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParseWindow(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    return x != std::string::npos && ParseInt(text.substr(0, x).c_str(), w) && ParseInt(text.substr(x + 1).c_str(), h);
}

std::optional<BenchOptions> ParseArgs(int argc, char** argv) {
    BenchOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        bool good = v != nullptr;
        if (a == "--count") good = good && ParseInt(v, o.count);
        else if (a == "--frames") good = good && ParseInt(v, o.frames);
        else if (a == "--warmup") good = good && ParseInt(v, o.warmup);
        else if (a == "--rounds") good = good && ParseInt(v, o.rounds);
        else if (a == "--window") good = good && ParseWindow(v, o.width, o.height);
        else if (a == "--data-dir") o.dataDir = good ? v : "";
        else if (a == "--screenshots") o.screenshots = good ? v : "";
        else good = false;
        if (!good) {
            std::fprintf(stderr, "lumo_sdl_draw_bench: bad option %s\n", a.c_str());
            return std::nullopt;
        }
        ++i;
    }
    return o;
}

// Wall and main-thread CPU time from a start.
class Stopwatch {
public:
    Stopwatch() : wall(std::chrono::steady_clock::now()), cpu(ThreadCpu()) {}
    double WallSeconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(); }
    double CpuSeconds() const { return ThreadCpu() - cpu; }

private:
    static double ThreadCpu() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    std::chrono::steady_clock::time_point wall;
    double cpu;
};

// Waits for the renderer to finish what it was given, so the last frames are inside the timing.
void Finish(SDL_Renderer* renderer) {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

using Clock = std::chrono::steady_clock;

double Between(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// An engine system that only notes the time at its turns. Registered after the interface system,
// its Layout runs once layouts are done and its Draw once the draw pass has been issued.
class PhaseClock : public EngineSystem {
public:
    void StartFrame() { frameStart = Clock::now(); }
    void EndFrame() {
        const Clock::time_point end = Clock::now();
        sums.begin += Between(frameStart, began);
        sums.step += Between(began, laidOut);
        sums.submit += Between(laidOut, drawn);
        sums.present += Between(drawn, end);
    }
    FramePhases PerFrame(int frames) const {
        const double n = static_cast<double>(frames);
        return {sums.begin / n, sums.step / n, sums.submit / n, sums.present / n};
    }
    void Reset() { sums = {}; }

    void BeginFrame(Scene& /*scene*/, const Time& /*time*/) override { began = Clock::now(); }
    void Layout(Scene& /*scene*/) override { laidOut = Clock::now(); }
    void Draw(Scene& /*scene*/) override { drawn = Clock::now(); }

private:
    Clock::time_point frameStart, began, laidOut, drawn;
    FramePhases sums;
};

// The scene our side draws: a canvas and the drifting pictures, nothing else.
class DriftScene : public SceneRecipe {
public:
    explicit DriftScene(int pictures) : count(pictures) {}
    std::string RootName() const override { return "drawbench"; }
    int StepCount() const override { return 1; }
    void BuildStep(Scene& scene, int /*step*/) override {
        AddCanvas(scene.root());
        DriftOptions drift;
        drift.count = count;
        drift.sprite = kSprite;
        drift.size = {kQuadUnits, kQuadUnits};
        drift.mixScale = false; // a scale tween would rasterise new sizes: this measures drawing
        AddDriftingImages(scene.root(), drift);
    }

private:
    int count;
};

SideResult RunOurs(const BenchOptions& o, int round) {
    Engine engine;
    SdlPlatformOptions po;
    po.windowWidth = o.width;
    po.windowHeight = o.height;
    po.vsync = false;
    po.renderer.dataFolder = o.dataDir;
    po.renderer.cacheFolder.clear(); // the warm-up rasterises; the user's cache is left alone
    std::string error;
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create(engine, po, error);
    if (!platform) {
        std::fprintf(stderr, "ours: %s\n", error.c_str());
        return {};
    }
    UiSystem ui(engine, platform->input(), &platform->renderer());
    ui.managesFrames = false; // the platform opens and presents each frame
    PhaseClock phases;
    engine.AddSystem(&phases);
    DriftScene recipe(o.count);
    engine.LoadScene(recipe);
    for (int i = 0; i < o.warmup; ++i) platform->RunFrameOf(kFrameSeconds);
    Finish(SDL_GetRenderer(platform->window()));
    const Stopwatch watch;
    for (int i = 0; i < o.frames; ++i) {
        phases.StartFrame();
        platform->RunFrameOf(kFrameSeconds);
        phases.EndFrame();
    }
    Finish(SDL_GetRenderer(platform->window()));
    SideResult r;
    r.secondsPerFrame = watch.WallSeconds() / o.frames;
    r.cpuPerFrame = watch.CpuSeconds() / o.frames;
    r.phases = phases.PerFrame(o.frames);
    engine.RemoveSystem(&phases);
    const float side = kQuadUnits * platform->renderer().Fit().Scale();
    r.picture = platform->renderer().Pictures().RasterSizeFor(kSprite, {side, side});
    r.ok = platform->renderer().Pictures().TextureCount() > 0;
    if (!r.ok) std::fprintf(stderr, "ours: the picture never became a texture\n");
    if (!o.screenshots.empty() && round == 0) platform->SaveScreenshot(o.screenshots / "ours.png");
    return r;
}

// The bare loop's pictures: where each one rests and how it drifts, spread like ours.
struct BareQuad {
    SDL_FPoint rest;
    float phase;
    float speed; // radians per second
};

// How the bare loop reaches the window.
enum class BareRoute {
    Direct,        // clear, copy the quads, present: the least SDL does
    FrameTexture,  // like SdlRenderer: into a texture of the output's size (cleared, canvas filled), then copied over
    FrameGeometry, // as FrameTexture, each quad as two triangles with a pulsing alpha, as SdlRenderer submits them
};

std::vector<BareQuad> BareQuads(int count, int outW, int outH, float scale) {
    std::vector<BareQuad> quads;
    const float roomX = 720.0f - kQuadUnits;
    const float roomY = 1280.0f - kQuadUnits;
    for (int i = 0; i < count; ++i) {
        const auto spread = [i](float irrational) {
            const float v = static_cast<float>(i) * irrational;
            return v - std::floor(v);
        };
        const float x = (spread(0.6180340f) - 0.5f) * roomX;
        const float y = (spread(0.7548777f) - 0.5f) * roomY;
        quads.push_back({{static_cast<float>(outW) / 2.0f + x * scale, static_cast<float>(outH) / 2.0f - y * scale},
                         6.2831853f * spread(0.3247180f), 3.14159265f / (0.8f + 0.4f * spread(0.4142136f))});
    }
    return quads;
}

// The bare loop's window, renderer and picture, made and dropped like any SDL program's.
class BareLoop {
public:
    ~BareLoop() {
        if (frame != nullptr) SDL_DestroyTexture(frame);
        if (texture != nullptr) SDL_DestroyTexture(texture);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(const BenchOptions& o, PixelSize picture, BareRoute how) {
        route = how;
        videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!videoStarted) return false;
        // The same window and renderer flags as SdlPlatform's, without vsync.
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (renderer == nullptr || !LoadPicture(o.dataDir / kSprite, picture)) return false;
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        scale = std::min(static_cast<float>(outW) / 720.0f, static_cast<float>(outH) / 1280.0f);
        side = kQuadUnits * scale;
        quads = BareQuads(o.count, outW, outH, scale);
        if (route != BareRoute::Direct) {
            frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW, outH);
            if (frame == nullptr) return false;
        }
        return true;
    }

    // One frame; `phases` gains its submit and present times.
    void DrawFrame(float t, FramePhases& phases) {
        const Clock::time_point start = Clock::now();
        SDL_SetRenderTarget(renderer, frame);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (route != BareRoute::Direct) {
            const SDL_FRect canvas{0.0f, 0.0f, 720.0f * scale, 1280.0f * scale};
            SDL_RenderFillRectF(renderer, &canvas);
        }
        for (const BareQuad& q : quads) {
            // From its place to `kTravel` away and back, as the engine side's yoyo tween goes.
            const float out = 0.5f - 0.5f * std::cos(q.phase + q.speed * t);
            const SDL_FRect dst{q.rest.x + kTravel.x * scale * out - side / 2.0f,
                                q.rest.y - kTravel.y * scale * out - side / 2.0f, side, side};
            if (route == BareRoute::FrameGeometry) {
                DrawTriangles(dst, 0.75f + 0.25f * std::sin(q.phase + 3.0f * t));
            } else {
                SDL_RenderCopyF(renderer, texture, nullptr, &dst);
            }
        }
        if (route != BareRoute::Direct) {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, frame, nullptr, nullptr);
        }
        const Clock::time_point submitted = Clock::now();
        SDL_RenderPresent(renderer);
        phases.submit += Between(start, submitted);
        phases.present += Between(submitted, Clock::now());
    }

    void SaveScreenshot(const std::filesystem::path& file) {
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shot == nullptr) return;
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0) {
            IMG_SavePNG(shot, file.string().c_str());
        }
        SDL_FreeSurface(shot);
    }

    SDL_Renderer* sdlRenderer() const { return renderer; }

private:
    void DrawTriangles(const SDL_FRect& r, float alpha) {
        const SDL_Color c{255, 255, 255, static_cast<Uint8>(std::lround(alpha * 255.0f))};
        const SDL_Vertex bl{{r.x, r.y + r.h}, c, {0.0f, 1.0f}};
        const SDL_Vertex tl{{r.x, r.y}, c, {0.0f, 0.0f}};
        const SDL_Vertex tr{{r.x + r.w, r.y}, c, {1.0f, 0.0f}};
        const SDL_Vertex br{{r.x + r.w, r.y + r.h}, c, {1.0f, 1.0f}};
        const SDL_Vertex v[6] = {bl, tl, tr, bl, tr, br};
        SDL_RenderGeometry(renderer, texture, v, 6, nullptr, 0);
    }

    bool LoadPicture(const std::filesystem::path& file, PixelSize picture) {
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        if (rw == nullptr) return false;
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, picture.width, picture.height);
        SDL_RWclose(rw);
        if (surface == nullptr) return false;
        texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        if (texture == nullptr) return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return true;
    }

    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr; // the one picture
    SDL_Texture* frame = nullptr;   // FrameTexture only
    BareRoute route = BareRoute::Direct;
    int outW = 0;
    int outH = 0;
    float scale = 1.0f;             // pixels per canvas unit
    float side = 0.0f;              // a quad's side in pixels
    std::vector<BareQuad> quads;
};

SideResult RunBare(const BenchOptions& o, PixelSize picture, BareRoute route, const char* shotName) {
    BareLoop bare;
    if (!bare.Open(o, picture, route)) {
        std::fprintf(stderr, "bare: %s\n", SDL_GetError());
        return {};
    }
    float t = 0.0f;
    FramePhases sums;
    for (int i = 0; i < o.warmup; ++i, t += static_cast<float>(kFrameSeconds)) bare.DrawFrame(t, sums);
    Finish(bare.sdlRenderer());
    sums = {};
    const Stopwatch watch;
    for (int i = 0; i < o.frames; ++i, t += static_cast<float>(kFrameSeconds)) bare.DrawFrame(t, sums);
    Finish(bare.sdlRenderer());
    SideResult r;
    r.ok = true;
    r.secondsPerFrame = watch.WallSeconds() / o.frames;
    r.cpuPerFrame = watch.CpuSeconds() / o.frames;
    const double n = static_cast<double>(o.frames);
    r.phases = {0.0, 0.0, sums.submit / n, sums.present / n};
    r.picture = picture;
    if (!o.screenshots.empty() && shotName != nullptr) bare.SaveScreenshot(o.screenshots / shotName);
    return r;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Every round's results of one side.
struct SideRuns {
    const char* name;
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<FramePhases> phases;
    void Add(const SideResult& r) {
        wall.push_back(r.secondsPerFrame);
        cpu.push_back(r.cpuPerFrame);
        phases.push_back(r.phases);
    }
    // The median of one phase over the rounds, in milliseconds.
    double PhaseMs(double FramePhases::*phase) const {
        std::vector<double> values;
        for (const FramePhases& p : phases) values.push_back(p.*phase);
        return Median(values) * 1000.0;
    }
    void PrintPhases() const {
        std::printf("%-11s begin %6.3f  step %6.3f  submit %6.3f  present %6.3f ms/frame\n", name,
                    PhaseMs(&FramePhases::begin), PhaseMs(&FramePhases::step), PhaseMs(&FramePhases::submit),
                    PhaseMs(&FramePhases::present));
    }
    void Print() const {
        std::printf("%-11s", name);
        for (const double s : wall) std::printf(" %7.3f", s * 1000.0);
        const double m = Median(wall);
        std::printf("  | median %7.3f ms = %7.1f fps | main thread CPU %6.3f ms/frame\n", m * 1000.0, 1.0 / m,
                    Median(cpu) * 1000.0);
    }
};

int Run(const BenchOptions& o) {
    SideRuns ours{"ours", {}, {}, {}};
    SideRuns bare{"bare", {}, {}, {}};
    SideRuns framed{"bare+frame", {}, {}, {}};
    SideRuns triangles{"bare+tris", {}, {}, {}};
    PixelSize picture;
    for (int round = 0; round < o.rounds; ++round) {
        const SideResult a = RunOurs(o, round);
        if (!a.ok) return 1;
        picture = a.picture;
        const SideResult b = RunBare(o, picture, BareRoute::Direct, round == 0 ? "bare.png" : nullptr);
        const SideResult c = RunBare(o, picture, BareRoute::FrameTexture, round == 0 ? "bare-frame.png" : nullptr);
        const SideResult d = RunBare(o, picture, BareRoute::FrameGeometry, round == 0 ? "bare-tris.png" : nullptr);
        if (!b.ok || !c.ok || !d.ok) return 1;
        ours.Add(a);
        bare.Add(b);
        framed.Add(c);
        triangles.Add(d);
    }
    std::printf("%d pictures of %dx%d px, window %dx%d, vsync off, %d frames after %d warm-up, %d rounds\n", o.count,
                picture.width, picture.height, o.width, o.height, o.frames, o.warmup, o.rounds);
    std::printf("ms/frame per round:\n");
    ours.Print();
    bare.Print();
    framed.Print();
    triangles.Print();
    std::printf("where the time went (medians):\n");
    ours.PrintPhases();
    bare.PrintPhases();
    framed.PrintPhases();
    triangles.PrintPhases();
    const double ratio = Median(ours.wall) / Median(bare.wall);
    const double trisRatio = Median(ours.wall) / Median(triangles.wall);
    const double cpuRatio = Median(ours.cpu) / Median(bare.cpu);
    std::printf("ratio ours/bare (time per frame): %.2f (goal <= 1.5)\n", ratio);
    std::printf("ratio ours/bare+tris (the same GL work as ours): %.2f; main-thread CPU ours/bare: %.2f\n", trisRatio,
                cpuRatio);
    std::printf("RESULT ours_fps=%.1f bare_fps=%.1f ratio=%.2f tris_fps=%.1f tris_ratio=%.2f cpu_ratio=%.2f\n",
                1.0 / Median(ours.wall), 1.0 / Median(bare.wall), ratio, 1.0 / Median(triangles.wall), trisRatio,
                cpuRatio);
    return 0;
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
