#pragma once
#include "platform/render/Renderer.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/LruCache.h"
#include "platform/sdl/SdlHandles.h"

#include <memory>
#include <string>

namespace lumo {

// The text faces through SDL2_ttf: Noto Sans regular and bold, opened at each pixel size that
// is asked for (a bounded number kept open), measuring text for layout in canvas units and
// rendering runs of text to bitmaps. The renderer (or the headless renderer) owns it; main thread.
class SdlFonts : public TextMeasurer {
public:
    static constexpr int kMaxPixels = 512; // larger text is drawn from a bitmap of this size, scaled up

    // The fonts in `files` (read through FileSystem); null with `error` set when they cannot be
    // read or SDL2_ttf cannot start.
    static std::unique_ptr<SdlFonts> Open(const FontFiles& files, std::string& error);
    // Noto Sans as found by `query`; null with the message naming the font package when absent.
    static std::unique_ptr<SdlFonts> OpenDefault(std::string& error,
                                                 const FontLocator::Query& query = FontLocator::FontconfigQuery);
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Whole pixels for a text size (at least 1, at most kMaxPixels).
    static int PixelsFor(float pixelSize);
    // The face at `pixels`; null when it cannot be opened.
    TTF_Font* FontAt(int pixels, bool bold);
    // A run of text in `color` at `pixels`, baseline Ascent(pixels) below the top; null for
    // empty text or when it cannot be rendered.
    SurfacePtr Render(const std::string& utf8, int pixels, bool bold, SDL_Color color);
    int AscentPixels(int pixels, bool bold);

    // TextMeasurer: sizes are canvas units; measured at the whole pixel size nearest to them.
    float MeasureWidth(const std::string& utf8, float pixelSize, bool bold) override;
    float Ascent(float pixelSize) override;
    float Descent(float pixelSize) override;
    float LineHeight(float pixelSize) override;

private:
    std::string regular;  // the font files' bytes; every open face reads from them
    std::string bold;
    LruCache<int, FontPtr> faces; // by pixels * 2 + bold

    SdlFonts(std::string regularBytes, std::string boldBytes);
    // Canvas units per measured pixel: text of a size between whole pixels scales the nearest.
    static float UnitsPerPixel(float pixelSize) { return pixelSize / static_cast<float>(PixelsFor(pixelSize)); }
};

} // namespace lumo
