/*
 * Encodes surfaces to PNG and decodes picture bytes without touching a file. Encode gives
 * SDL_image a custom stream whose write callback appends to a string, while Decode reads through
 * SDL's own memory stream and converts the result to RGBA32.
 */
#include "platform/sdl/SdlPng.h"

#include <SDL2/SDL_image.h>

#include <climits>

namespace lumo {
namespace {

// An SDL stream that appends whatever is written to a std::string.
std::string& Sink(SDL_RWops* rw) { return *static_cast<std::string*>(rw->hidden.unknown.data1); }

size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Sink(rw).append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not of bytes.
    return count;
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

Sint64 SinkSize(SDL_RWops* rw) { return static_cast<Sint64>(Sink(rw).size()); }

Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only "where am I" is answered; the encoder never rewinds.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return SinkSize(rw);
    return -1;
}

int SinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

SDL_RWops* OpenSink(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // Borrowed: the string must outlive the stream.
    rw->hidden.unknown.data1 = &out;
    rw->write = SinkWrite;
    rw->read = SinkRead;
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->close = SinkClose;
    return rw;
}

} // namespace

std::optional<std::string> SdlPng::Encode(SDL_Surface* surface) {
    if (surface == nullptr) return std::nullopt;
    std::string bytes;
    SDL_RWops* sink = OpenSink(bytes);
    if (sink == nullptr) return std::nullopt;
    // The 1 makes SDL_image close the stream, on failure too, and SinkClose then frees it.
    if (IMG_SavePNG_RW(surface, sink, 1) != 0 || bytes.empty()) return std::nullopt;
    return bytes;
}

SurfacePtr SdlPng::Decode(std::string_view bytes) {
    // SDL takes the length as an int, so larger input is refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) return nullptr;
    // The stream reads the caller's bytes in place; they need to last only for this call. A failed
    // load passes through ToRgba32 as null.
    return ToRgba32(SurfacePtr(IMG_Load_RW(source, 1)));
}

SurfacePtr SdlPng::ToRgba32(SurfacePtr surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

} // namespace lumo
