/*
 * Opens the SDL window and renderer and drives the engine one frame at a time. A frame takes in
 * the waiting events, measures the time since the last one, then steps the engine between
 * BeginFrame and EndFrame. Events that concern the window, fullscreen or the app's state are
 * handled here, and the rest go to the input mapper. While minimised, RunFrame sleeps on events
 * instead of stepping. The lastFrame counter is shared by measuring and pacing, and 0 in it means
 * there is no earlier frame to measure from.
 */
#include "platform/sdl/SdlPlatform.h"

#include "platform/Log.h"

#include <SDL2/SDL_image.h>

#include <algorithm>

namespace lumo {
namespace {

constexpr Uint32 kMinimisedWaitMs = 250; // how long a minimised frame sleeps on events at most
constexpr double kPacedFrameSeconds = 1.0 / 60.0;
constexpr double kFirstFrameSeconds = 1.0 / 60.0;
constexpr int kIconPixels = 64;

} // namespace

// On failure the half-opened platform is destroyed here. The destructor copes with that, as unset
// handles reset to nothing and videoStarted tells whether video needs stopping.
std::unique_ptr<SdlPlatform> SdlPlatform::Create(Engine& engine, const SdlPlatformOptions& options, std::string& error) {
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(engine, options));
    if (!platform->Open(options, error)) return nullptr;
    return platform;
}

SdlPlatform::SdlPlatform(Engine& engine, const SdlPlatformOptions& options)
    : driven(engine), clearColor(options.clearColor) {}

SdlPlatform::~SdlPlatform() {
    // Everything made on the renderer goes before it, the renderer before the window, and the
    // window before the video subsystem stops.
    drawing.reset();
    sdlRenderer.reset();
    sdlWindow.reset();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // SDL as a whole stops only when no subsystem is left running, so audio that is still open
    // keeps it alive.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlPlatform::Open(const SdlPlatformOptions& options, std::string& error) {
    // The font is checked first: without it nothing can be shown, and the message says what to install.
    std::unique_ptr<SdlFonts> fonts = SdlFonts::OpenDefault(error, options.fontQuery);
    if (!fonts) return false;
    // Fingers come as finger events only; the mouse must not pretend to be a finger either.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The Android back button then arrives as the SDLK_AC_BACK key, which the mapper turns into
    // Back, instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A fullscreen window stays up when it loses focus; minimising it would also pause the game.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("Cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    videoStarted = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdlWindow.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(options.windowWidth, 1), std::max(options.windowHeight, 1), flags));
    if (!sdlWindow) {
        error = std::string("Cannot open a window: ") + SDL_GetError();
        return false;
    }
    const Uint32 vsync = options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    sdlRenderer.reset(SDL_CreateRenderer(sdlWindow.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
    if (!sdlRenderer) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        // The second try no longer insists on acceleration but still asks for vsync if the options
        // do.
        sdlRenderer.reset(SDL_CreateRenderer(sdlWindow.get(), -1, vsync));
    }
    if (!sdlRenderer) {
        error = std::string("Cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    // Vsync is a request the renderer may not grant, so what it reports decides. If it cannot be
    // asked, frames are paced too, or the loop would risk running unchecked.
    pace = SDL_GetRendererInfo(sdlRenderer.get(), &info) != 0 || (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0;
    drawing = std::make_unique<SdlRenderer>(sdlRenderer.get(), std::move(fonts), options.renderer);
    // Comes after drawing is made, because the icon is rasterised through its pictures. A missing
    // icon only logs a warning and does not fail the opening.
    SetIcon(options.iconPath);
    Log::Info(std::string("Window open: renderer ") + (info.name != nullptr ? info.name : "?") +
              (pace ? ", frames paced without vsync" : ", vsync"));
    return true;
}

void SdlPlatform::SetIcon(const std::string& iconPath) {
    if (iconPath.empty()) return;
    const SurfacePtr icon = drawing->Pictures().Bitmap(iconPath, {kIconPixels, kIconPixels});
    if (!icon) {
        Log::Warning("Window icon " + iconPath + " could not be read");
        return;
    }
    SDL_SetWindowIcon(sdlWindow.get(), icon.get());
}

bool SdlPlatform::RunFrame() {
    if (IsDone()) return false;
    if (minimised) {
        // Nothing is shown: sleep until the window comes back or something else happens.
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(kMinimisedWaitMs)) != 0) HandleEvent(event);
        PumpEvents();
        return !IsDone();
    }
    PumpEvents();
    // The events just taken in may have ended the run or minimised the window, in which case the
    // engine is not stepped.
    if (IsDone() || minimised) return !IsDone();
    const double seconds = MeasureFrame();
    drawing->BeginFrame(clearColor);
    driven.Step(seconds);
    drawing->EndFrame();
    if (pace) PaceFrame();
    return !IsDone();
}

// Steps the engine by the given time instead of the measured one, with no pacing and no stop while
// minimised. It still sets lastFrame, so a RunFrame after it measures from here and not from an
// older frame.
bool SdlPlatform::RunFrameOf(double seconds) {
    if (IsDone()) return false;
    PumpEvents();
    if (IsDone()) return false;
    lastFrame = SDL_GetPerformanceCounter();
    drawing->BeginFrame(clearColor);
    driven.Step(seconds);
    drawing->EndFrame();
    return !IsDone();
}

void SdlPlatform::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: driven.RequestQuit(); return;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); return;
    case SDL_APP_WILLENTERBACKGROUND: SetMinimised(true); return;
    case SDL_APP_DIDENTERFOREGROUND: SetMinimised(false); return;
    case SDL_RENDER_DEVICE_RESET: drawing->DropTextures(); return;
    case SDL_KEYDOWN:
        // A key that HandleKey does not use, such as Escape, falls through to the mapper below.
        if (HandleKey(event.key)) return;
        break;
    default: break;
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(sdlWindow.get(), &w, &h);
    // The fit must match the window's present size before a position is mapped through it, even if
    // the size event is still waiting in the queue.
    drawing->RefreshOutputSize();
    mapper.Translate(event, drawing->Fit(), w, h, events);
}

void SdlPlatform::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: SetMinimised(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED: {
        // Some window managers restore a window with "exposed" or "maximised" only.
        const Uint32 flags = SDL_GetWindowFlags(sdlWindow.get());
        // Exposed and maximised count as a return only when the window's flags agree; restored and
        // shown are taken at their word.
        if ((flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0 || event.event == SDL_WINDOWEVENT_RESTORED ||
            event.event == SDL_WINDOWEVENT_SHOWN) {
            SetMinimised(false);
        }
        break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: drawing->RefreshOutputSize(); break;
    case SDL_WINDOWEVENT_CLOSE: driven.RequestQuit(); break;
    default: break;
    }
}

bool SdlPlatform::HandleKey(const SDL_KeyboardEvent& key) {
    const bool altEnter = (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
                          (key.keysym.mod & KMOD_ALT) != 0;
    if (key.repeat != 0 || !(key.keysym.sym == SDLK_F11 || altEnter)) return false;
    ToggleFullscreen();
    return true;
}

// Several events can report the same change, such as hidden after minimised, so a repeated state
// sends nothing. The engine loses focus before it pauses and resumes before it regains focus, so
// the two directions mirror each other.
void SdlPlatform::SetMinimised(bool nowMinimised) {
    if (nowMinimised == minimised || IsDone()) return;
    minimised = nowMinimised;
    if (minimised) {
        driven.SendFocus(false);
        driven.SendPause(true);
    } else {
        driven.SendPause(false);
        driven.SendFocus(true);
        // The time spent minimised is not a frame: the game hears of it through the pause.
        lastFrame = 0;
    }
}

void SdlPlatform::Quit() {
    done = true;
    driven.AcceptQuit();
}

// The run ends either by Quit or by the engine accepting a quit. Closing the window only requests
// one, so frames go on until it is accepted.
bool SdlPlatform::IsDone() const { return done || driven.quitAccepted(); }

void SdlPlatform::ToggleFullscreen() {
    const Uint32 next = IsFullscreen() ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_SetWindowFullscreen(sdlWindow.get(), next) != 0) {
        Log::Warning(std::string("Fullscreen could not be changed: ") + SDL_GetError());
    }
    drawing->RefreshOutputSize();
}

bool SdlPlatform::IsFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit and contains the plain fullscreen
    // bit, so the whole mask is compared.
    return (SDL_GetWindowFlags(sdlWindow.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

double SdlPlatform::MeasureFrame() {
    const uint64_t now = SDL_GetPerformanceCounter();
    // With no earlier frame, at the start or after coming back from minimised, a nominal sixtieth
    // of a second stands in for the measured time.
    const double seconds = lastFrame == 0 ? kFirstFrameSeconds
                                          : static_cast<double>(now - lastFrame) /
                                                static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame = now;
    return seconds;
}

// Sleeps off what is left of a sixtieth of a second since MeasureFrame set lastFrame. If stepping
// and drawing took 4 ms, about 12.67 ms remain and the cast makes that a 12 ms delay. A frame that
// took longer gets no delay, which also keeps a negative number out of the unsigned cast.
void SdlPlatform::PaceFrame() {
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastFrame) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < kPacedFrameSeconds) SDL_Delay(static_cast<Uint32>((kPacedFrameSeconds - spent) * 1000.0));
}

bool SdlPlatform::SaveScreenshot(const std::filesystem::path& path) { return drawing->SaveScreenshot(path); }

} // namespace lumo
