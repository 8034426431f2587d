// lumo_bare_window: the least an SDL program does to show a frame - open a window like
// lumo-tower's (same size, flags and a renderer with vsync), clear it, present once, and close.
// The start-up benchmark times it against lumo-tower's first presented frame. With --seconds S
// it goes on clearing and presenting (paced by vsync) for S seconds: the floor of what any
// program that redraws its window every frame costs on this machine.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Keeps presenting until `seconds` have passed or the window is closed.
void PresentFor(SDL_Renderer* renderer, double seconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint8 shade = 0;
    while (static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency < seconds) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) return;
        }
        // A colour that changes, so every frame is new.
        SDL_SetRenderDrawColor(renderer, 8, 8, static_cast<Uint8>(15 + shade++ % 32), 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 0.0;
    if (argc == 3 && std::strcmp(argv[1], "--seconds") == 0) seconds = std::atof(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "lumo_bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window != nullptr
                                 ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                                 : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "lumo_bare_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 2;
    }
    SDL_SetRenderDrawColor(renderer, 8, 8, 15, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (seconds > 0.0) PresentFor(renderer, seconds);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
