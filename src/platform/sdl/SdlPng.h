#pragma once
#include "platform/sdl/SdlHandles.h"

#include <optional>
#include <string>
#include <string_view>

namespace lumo {

// PNG bytes to and from SDL surfaces in memory, so the files themselves are read and written
// through FileSystem like every other file. Stateless; safe on any thread.
class SdlPng {
public:
    // The surface as PNG file bytes; none when it cannot be encoded.
    static std::optional<std::string> Encode(SDL_Surface* surface);
    // A PNG (or any format SDL_image reads) as an RGBA32 surface; null when it cannot be read.
    static SurfacePtr Decode(std::string_view bytes);
    // Any surface converted to RGBA32 (the one format the caches hold); null on failure.
    static SurfacePtr ToRgba32(SurfacePtr surface);
};

} // namespace lumo
