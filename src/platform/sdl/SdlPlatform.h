#pragma once
#include "platform/Color.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlInputMapper.h"
#include "platform/sdl/SdlRenderer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace lumo {

struct SdlPlatformOptions {
    int windowWidth = 450;                 // window points; the canvas is fitted into it
    int windowHeight = 800;
    bool fullscreen = false;               // fullscreen on the desktop's own resolution
    std::string title = "LUMO. Tower";
    std::string iconPath;                  // a picture under the data folder; empty: none
    bool vsync = true;                     // without it (or where the driver has none) frames are paced at 60/s
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f}; // the canvas behind everything drawn
    SdlRendererOptions renderer;           // data and cache folders, cache bounds, threads
    FontLocator::Query fontQuery = FontLocator::FontconfigQuery; // how fonts are found
};

// The desktop driver: a resizable SDL window with its renderer, fonts and input. The program
// calls RunFrame once per frame (it never loops on its own): it pumps the window's events into
// the Input queue and the engine's pause/focus/quit notices, steps the engine by the measured
// frame time between BeginFrame and EndFrame of the renderer, and presents. While the window is
// minimised or hidden the engine is paused and not stepped, and RunFrame waits on events
// instead. The program owns it (after the Engine it drives, before anything the engine draws).
class SdlPlatform {
public:
    // Opens the window; null with `error` set (a line to print before exiting) when it cannot,
    // e.g. "No font found: install the Debian package fonts-noto-core".
    static std::unique_ptr<SdlPlatform> Create(Engine& engine, const SdlPlatformOptions& options, std::string& error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // One frame; false once the program should end (the window was closed).
    bool RunFrame();
    // One frame of exactly `seconds` of game time, drawn and presented without pacing: scripted
    // runs under a window advance like the headless runner does.
    bool RunFrameOf(double seconds);
    // What the window shows now, as a PNG file.
    bool SaveScreenshot(const std::filesystem::path& path);
    void ToggleFullscreen();
    // Handles one window or input event as RunFrame's pump does (events SDL_PushEvent'ed also
    // arrive that way).
    void HandleEvent(const SDL_Event& event);

    // The program should end: it was told to quit, or the game accepted a close request (the
    // window's close goes to the game first, which may save and ask before it accepts).
    bool IsDone() const;
    bool IsMinimised() const { return minimised; }
    bool IsFullscreen() const;
    void SetClearColor(Color color) { clearColor = color; }

    Input& input() { return events; }
    SdlRenderer& renderer() { return *drawing; }
    Engine& engine() { return driven; }
    SDL_Window* window() const { return sdlWindow.get(); }

private:
    Engine& driven;                       // stepped once per frame
    bool videoStarted = false;            // SDL's video subsystem is ours to stop
    WindowPtr sdlWindow;
    RendererPtr sdlRenderer;
    std::unique_ptr<SdlRenderer> drawing; // what the engine's draw pass draws with
    Input events;                         // filled by the event pump, taken by the interface
    SdlInputMapper mapper;
    Color clearColor;
    bool pace = false;                    // no vsync: RunFrame sleeps to hold 60 frames a second
    bool done = false;
    bool minimised = false;
    uint64_t lastFrame = 0;               // performance counter at the previous frame; 0 before the first

    SdlPlatform(Engine& engine, const SdlPlatformOptions& options);
    bool Open(const SdlPlatformOptions& options, std::string& error);
    void SetIcon(const std::string& iconPath);
    void PumpEvents();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    bool HandleKey(const SDL_KeyboardEvent& key);
    void SetMinimised(bool nowMinimised);
    void Quit();
    double MeasureFrame();
    void PaceFrame();
};

} // namespace lumo
