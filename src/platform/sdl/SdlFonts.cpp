/*
 * Loads a regular and a bold font into memory and opens a face from those bytes for each pixel
 * size asked for. Open reads the files, starts SDL2_ttf and tries one face before handing the
 * object out. Measuring and rendering both go through FontAt, which fills a shared cache of faces.
 * Layout sizes are rounded to whole pixels, measured there and scaled back.
 */
#include "platform/sdl/SdlFonts.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace lumo {
namespace {

// Faces kept open at once; text mostly comes in a handful of sizes.
constexpr std::size_t kOpenFaces = 32;

bool Measurable(float pixelSize) { return std::isfinite(pixelSize) && pixelSize > 0.0f; }

} // namespace

std::unique_ptr<SdlFonts> SdlFonts::Open(const FontFiles& files, std::string& error) {
    std::optional<std::string> regularBytes = FileSystem::ReadTextFile(files.regular);
    std::optional<std::string> boldBytes = FileSystem::ReadTextFile(files.bold);
    if (!regularBytes || regularBytes->empty()) {
        error = "Cannot read the font " + files.regular;
        return nullptr;
    }
    // A copy, not a move, because regularBytes is still needed below; bold text then shows the
    // regular face.
    if (!boldBytes || boldBytes->empty()) boldBytes = regularBytes;
    if (TTF_Init() != 0) {
        error = std::string("SDL2_ttf cannot start: ") + TTF_GetError();
        return nullptr;
    }
    // From here the object answers for TTF_Init: if the test below fails, its destructor calls
    // TTF_Quit.
    std::unique_ptr<SdlFonts> fonts(new SdlFonts(std::move(*regularBytes), std::move(*boldBytes)));
    if (fonts->FontAt(16, false) == nullptr) {
        error = "The font " + files.regular + " cannot be opened: " + TTF_GetError();
        return nullptr;
    }
    return fonts;
}

std::unique_ptr<SdlFonts> SdlFonts::OpenDefault(std::string& error, const FontLocator::Query& query) {
    const FontLookup lookup = FontLocator::Find(query);
    if (!lookup.files) {
        error = lookup.error;
        return nullptr;
    }
    return Open(*lookup.files, error);
}

SdlFonts::SdlFonts(std::string regularBytes, std::string boldBytes)
    : regular(std::move(regularBytes)), bold(std::move(boldBytes)), faces(kOpenFaces) {}

SdlFonts::~SdlFonts() {
    // Member destructors run after this body, so without Clear the faces would be closed after
    // TTF_Quit.
    faces.Clear();
    TTF_Quit();
}

int SdlFonts::PixelsFor(float pixelSize) {
    if (!std::isfinite(pixelSize)) return 1;
    // The inner clamp keeps the value within the range of lround's result. 0.3 gives 1, 20.5 gives
    // 21 and 900 gives 512.
    return std::clamp(static_cast<int>(std::lround(std::clamp(pixelSize, 1.0f, 1e6f))), 1, kMaxPixels);
}

TTF_Font* SdlFonts::FontAt(int pixels, bool isBold) {
    const int key = pixels * 2 + (isBold ? 1 : 0);
    if (FontPtr* open = faces.Find(key)) return open->get();
    const std::string& bytes = isBold ? bold : regular;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    // The stream reads the string in place, so the string must outlive the face. The 1 below makes
    // SDL2_ttf close the stream, even when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    FontPtr font(rw != nullptr ? TTF_OpenFontRW(rw, 1, pixels) : nullptr);
    if (!font) return nullptr;
    // Light hinting with sub-pixel positions keeps advances proportional to the size, so a run
    // measured at one size lines up when it is drawn at another.
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT_SUBPIXEL);
    // Each face costs 1, so the cache's budget counts faces. The cache keeps ownership and a later
    // FontAt may close this face, so the pointer is for use at once.
    return faces.Insert(key, std::move(font), 1).get();
}

SurfacePtr SdlFonts::Render(const std::string& utf8, int pixels, bool isBold, SDL_Color color) {
    if (utf8.empty()) return nullptr;
    TTF_Font* font = FontAt(pixels, isBold);
    if (font == nullptr) return nullptr;
    return SurfacePtr(TTF_RenderUTF8_Blended(font, utf8.c_str(), color));
}

int SdlFonts::AscentPixels(int pixels, bool isBold) {
    TTF_Font* font = FontAt(pixels, isBold);
    return font != nullptr ? TTF_FontAscent(font) : pixels;
}

float SdlFonts::MeasureWidth(const std::string& utf8, float pixelSize, bool isBold) {
    if (utf8.empty() || !Measurable(pixelSize)) return 0.0f;
    TTF_Font* font = FontAt(PixelsFor(pixelSize), isBold);
    int width = 0;
    int height = 0;
    if (font == nullptr || TTF_SizeUTF8(font, utf8.c_str(), &width, &height) != 0) return 0.0f;
    // At size 20.4 the face has 20 pixels, so a measured width of 100 becomes 100 * 20.4 / 20 =
    // 102.
    return static_cast<float>(width) * UnitsPerPixel(pixelSize);
}

float SdlFonts::Ascent(float pixelSize) {
    if (!Measurable(pixelSize)) return 0.0f;
    TTF_Font* font = FontAt(PixelsFor(pixelSize), false);
    // With no face the metrics are estimated from the size: at 10, ascent 8, descent 2 and line
    // height 12.
    return font != nullptr ? static_cast<float>(TTF_FontAscent(font)) * UnitsPerPixel(pixelSize) : pixelSize * 0.8f;
}

float SdlFonts::Descent(float pixelSize) {
    if (!Measurable(pixelSize)) return 0.0f;
    TTF_Font* font = FontAt(PixelsFor(pixelSize), false);
    // SDL2_ttf reports the descent as negative below the baseline; callers get a positive
    // distance.
    return font != nullptr ? static_cast<float>(-TTF_FontDescent(font)) * UnitsPerPixel(pixelSize) : pixelSize * 0.2f;
}

float SdlFonts::LineHeight(float pixelSize) {
    if (!Measurable(pixelSize)) return 0.0f;
    TTF_Font* font = FontAt(PixelsFor(pixelSize), false);
    return font != nullptr ? static_cast<float>(TTF_FontLineSkip(font)) * UnitsPerPixel(pixelSize) : pixelSize * 1.2f;
}

} // namespace lumo
