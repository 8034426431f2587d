/*
 * Pairs five kinds of SDL and SDL2_ttf object with the call that releases each, as stateless
 * deleters for std::unique_ptr. A null handle never reaches its deleter.
 */
#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>

namespace lumo {

// Owning handles for the SDL objects the backend keeps, so every one is freed exactly once.
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct SdlTextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SdlRendererDeleter {
    // SDL_DestroyRenderer frees the renderer's textures as well, so each TexturePtr made from it
    // must be gone first.
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SdlWindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct TtfFontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;

} // namespace lumo
