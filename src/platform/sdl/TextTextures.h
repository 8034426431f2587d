#pragma once
#include "platform/sdl/LruCache.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumo {

// Names one rendered run of text. Alpha is not part of it: the renderer fades a run through its
// vertex colours, so a fading label does not render its text again every frame.
struct TextKey {
    std::string text;
    int pixels = 0;     // the size it appears at on screen
    bool bold = false;
    uint32_t rgb = 0;   // 0xRRGGBB

    bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const {
        std::size_t h = std::hash<std::string>{}(k.text);
        const uint64_t style = (static_cast<uint64_t>(k.rgb) << 32) ^ (static_cast<uint64_t>(k.pixels) << 1) ^
                               (k.bold ? 1u : 0u);
        return h ^ (std::hash<uint64_t>{}(style) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
};

// A run of text as a texture, with where its baseline sits.
struct TextTexture {
    TexturePtr texture;
    int width = 0;
    int height = 0;
    int ascent = 0; // pixels from the top of the bitmap down to the baseline
};

// Rendered text runs as textures, kept in a cache bounded by bytes. Owned by SdlRenderer;
// main thread.
class TextTextures {
public:
    TextTextures(SDL_Renderer* renderer, SdlFonts& fonts, std::size_t memoryBytes = 64u << 20);

    // The texture for the run; null for empty text or when it cannot be rendered.
    const TextTexture* Get(const TextKey& key);

    void Clear() { cache.Clear(); }
    std::size_t MemoryBytes() const { return cache.TotalCost(); }
    std::size_t size() const { return cache.size(); }
    bool IsCached(const TextKey& key) const { return cache.Contains(key); }

private:
    SDL_Renderer* renderer; // borrowed
    SdlFonts& fonts;        // borrowed from the renderer
    LruCache<TextKey, TextTexture, TextKeyHash> cache;
};

} // namespace lumo
