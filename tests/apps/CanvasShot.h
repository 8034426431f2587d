#pragma once
// A screenshot of a 540 x 960 window, read in canvas coordinates (origin at the centre, y up), for
// the screenshot tests: colours at known places, counts over areas, differences between shots.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>

namespace lumo::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A canvas rectangle by its centre and size.
struct Area {
    float x = 0, y = 0, w = 0, h = 0;
};

class CanvasShot {
public:
    // The window is 540 x 960: the 720 x 1280 canvas at 0.75, no letterbox.
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    static constexpr float kScale = 0.75f;

    explicit CanvasShot(const std::filesystem::path& file) : surface(IMG_Load(file.string().c_str())) {
        if (surface != nullptr) {
            SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface);
            surface = rgb;
        }
    }
    ~CanvasShot() { SDL_FreeSurface(surface); }
    CanvasShot(const CanvasShot&) = delete;
    CanvasShot& operator=(const CanvasShot&) = delete;

    bool ok() const { return surface != nullptr && surface->w == kWidth && surface->h == kHeight; }

    Rgb At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(std::lround(kWidth / 2.0f + x * kScale)), 0, kWidth - 1);
        const int py = std::clamp(static_cast<int>(std::lround(kHeight / 2.0f - y * kScale)), 0, kHeight - 1);
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + py * surface->pitch + px * 4;
        return {p[0], p[1], p[2]};
    }
    // Points of the area that pass the test, sampled every 2 canvas units.
    int Count(Area a, const std::function<bool(Rgb)>& test) const {
        int n = 0;
        ForEach(a, [&](float x, float y) { n += test(At(x, y)) ? 1 : 0; });
        return n;
    }
    // How many coarse colours (4 levels a channel) the area holds: a flat fill has one or two.
    int Colours(Area a) const {
        std::set<int> seen;
        ForEach(a, [&](float x, float y) {
            const Rgb c = At(x, y);
            seen.insert((c.r / 64) * 16 + (c.g / 64) * 4 + c.b / 64);
        });
        return static_cast<int>(seen.size());
    }
    // Points of the area that changed clearly between this shot and another.
    int Differences(const CanvasShot& other, Area a) const {
        int n = 0;
        ForEach(a, [&](float x, float y) {
            const Rgb p = At(x, y), q = other.At(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60 ? 1 : 0;
        });
        return n;
    }

    // One pixel of the shot by its pixel coordinates (origin top left), clamped to the shot.
    Rgb Pixel(int px, int py) const {
        px = std::clamp(px, 0, kWidth - 1);
        py = std::clamp(py, 0, kHeight - 1);
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + py * surface->pitch + px * 4;
        return {p[0], p[1], p[2]};
    }
    // The pixel columns [x0, x1) and rows [y0, y1) an area covers.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    static PixelBox PixelsOf(Area a) {
        const auto px = [](float x) { return std::clamp(static_cast<int>(std::lround(kWidth / 2.0f + x * kScale)), 0, kWidth); };
        const auto py = [](float y) { return std::clamp(static_cast<int>(std::lround(kHeight / 2.0f - y * kScale)), 0, kHeight); };
        return {px(a.x - a.w / 2), py(a.y + a.h / 2), px(a.x + a.w / 2), py(a.y - a.h / 2)};
    }

private:
    template <typename Fn> static void ForEach(Area a, Fn fn) {
        for (float y = a.y - a.h / 2; y <= a.y + a.h / 2; y += 2.0f) {
            for (float x = a.x - a.w / 2; x <= a.x + a.w / 2; x += 2.0f) fn(x, y);
        }
    }

    SDL_Surface* surface = nullptr;
};

inline bool Gold(Rgb c) { return c.r > 200 && c.g > 160 && c.b < 130; }
inline bool Green(Rgb c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 60; }
inline bool Light(Rgb c) { return c.r > 215 && c.g > 205 && c.b > 190; }
inline bool Dark(Rgb c) { return c.r < 80 && c.g < 80 && c.b < 120; }

} // namespace lumo::test
