#pragma once
#include "platform/input/Input.h"
#include "platform/sdl/CanvasFit.h"

#include <SDL2/SDL.h>

#include <map>

namespace lumo {

// Turns SDL's mouse, wheel, touch and key events into the engine's input events in canvas units,
// mapped through the letterbox: the mouse is pointer 0, each finger down gets the lowest free id
// from 1, Escape and the device back key are Back, F12 the developer panel's key. Owned by the platform driver; main thread.
class SdlInputMapper {
public:
    // Adds what `event` means to `input`; false when it is not an input event. `windowWidth` and
    // `windowHeight` are the window's size in the units mouse events use.
    bool Translate(const SDL_Event& event, const CanvasFit& fit, int windowWidth, int windowHeight, Input& input);

    // Fingers down now.
    int FingersDown() const { return static_cast<int>(fingers.size()); }

private:
    std::map<SDL_FingerID, int> fingers; // finger -> its pointer id while it is down

    bool TranslateMouse(const SDL_Event& event, const CanvasFit& fit, int windowWidth, int windowHeight, Input& input);
    bool TranslateFinger(const SDL_TouchFingerEvent& event, const CanvasFit& fit, int windowWidth, int windowHeight,
                         Input& input);
    int FingerDown(SDL_FingerID finger);
};

} // namespace lumo
