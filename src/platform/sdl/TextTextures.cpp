/*
 * Turns a run of text into an SDL texture on first request and answers repeats from a cache
 * bounded by bytes. A miss goes through the fonts to a surface and from there to a texture. A
 * failure at either step returns null and caches nothing, so the next request tries again.
 */
#include "platform/sdl/TextTextures.h"

namespace lumo {

TextTextures::TextTextures(SDL_Renderer* sdlRenderer, SdlFonts& textFonts, std::size_t memoryBytes)
    : renderer(sdlRenderer), fonts(textFonts), cache(memoryBytes) {}

const TextTexture* TextTextures::Get(const TextKey& key) {
    if (key.text.empty() || renderer == nullptr) return nullptr;
    if (const TextTexture* cached = cache.Find(key)) return cached;
    // Each cast keeps the low eight bits of the shifted value: 0xFF8000 gives 255, 128, 0.
    const SDL_Color color{static_cast<Uint8>(key.rgb >> 16), static_cast<Uint8>(key.rgb >> 8),
                          static_cast<Uint8>(key.rgb), 255};
    const SurfacePtr surface = fonts.Render(key.text, key.pixels, key.bold, color);
    if (!surface) return nullptr;
    TextTexture entry;
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!entry.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.width = surface->w;
    entry.height = surface->h;
    entry.ascent = fonts.AscentPixels(key.pixels, key.bold);
    // The cost is four bytes a pixel: a 100 by 20 run counts as 8000.
    const std::size_t bytes = static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height) * 4u;
    return &cache.Insert(key, std::move(entry), bytes);
}

} // namespace lumo
