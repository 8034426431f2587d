/*
 * Sorts each SDL event by kind and pushes its meaning into an Input, answering whether anything
 * was pushed. Mouse and finger positions first go through CanvasFit::WindowToWorld, so the
 * receiver gets canvas positions. Touches also share the fingers map: a finger going down enters
 * it, and its later moves and its lift look up their pointer id there.
 */
#include "platform/sdl/SdlInputMapper.h"

namespace lumo {

bool SdlInputMapper::Translate(const SDL_Event& event, const CanvasFit& fit, int windowWidth, int windowHeight,
                               Input& input) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
        return TranslateMouse(event, fit, windowWidth, windowHeight, input);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return TranslateFinger(event.tfinger, fit, windowWidth, windowHeight, input);
    case SDL_KEYDOWN:
        // A held key repeats its key-down event. Only the first press counts, so holding Escape
        // goes back once.
        if (event.key.repeat == 0 && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
            input.PushBack();
            return true;
        }
        if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F12) {
            input.PushDeveloperPanel();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool SdlInputMapper::TranslateMouse(const SDL_Event& event, const CanvasFit& fit, int windowWidth, int windowHeight,
                                    Input& input) {
    const auto toWorld = [&](Sint32 x, Sint32 y) {
        return fit.WindowToWorld({static_cast<float>(x), static_cast<float>(y)}, windowWidth, windowHeight);
    };
    // A touch screen also reports its fingers as a mouse; the finger events already carry them.
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Other buttons are dropped before the split into down and up, so releasing the right
        // button cannot lift pointer 0.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            input.PushPointerDown(toWorld(event.button.x, event.button.y), 0);
        } else {
            input.PushPointerUp(toWorld(event.button.x, event.button.y), 0);
        }
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        input.PushPointerMove(toWorld(event.motion.x, event.motion.y), 0);
        return true;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
        // SDL counts away from the user as positive, which moves a list back towards its start.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        // One notch away from the user (preciseY 1) gives -1, or 1 when the direction is flipped.
        // A purely sideways scroll gives 0 and pushes nothing.
        const float amount = -event.wheel.preciseY * flip;
        if (amount == 0.0f) return false;
        input.PushWheel(toWorld(event.wheel.mouseX, event.wheel.mouseY), amount);
        return true;
    }
    default:
        return false;
    }
}

bool SdlInputMapper::TranslateFinger(const SDL_TouchFingerEvent& event, const CanvasFit& fit, int windowWidth,
                                     int windowHeight, Input& input) {
    // Finger positions are fractions of the window.
    const Vector2 point{event.x * static_cast<float>(windowWidth), event.y * static_cast<float>(windowHeight)};
    const Vector2 world = fit.WindowToWorld(point, windowWidth, windowHeight);
    if (event.type == SDL_FINGERDOWN) {
        input.PushPointerDown(world, FingerDown(event.fingerId));
        return true;
    }
    const auto it = fingers.find(event.fingerId);
    if (it == fingers.end()) return false; // a finger that went down before we listened
    if (event.type == SDL_FINGERMOTION) {
        input.PushPointerMove(world, it->second);
    } else {
        input.PushPointerUp(world, it->second);
        // The id is read for the lift before the entry goes; erasing it frees the id for another
        // finger.
        fingers.erase(it);
    }
    return true;
}

// Returns the finger's pointer id, entering it in the map if it is new. With fingers on 1 and 2,
// lifting the first and putting down another gives the new one 1, while the finger on 2 keeps its
// id. A finger already in the map gets its old id back.
int SdlInputMapper::FingerDown(SDL_FingerID finger) {
    if (const auto it = fingers.find(finger); it != fingers.end()) return it->second;
    const auto inUse = [this](int id) {
        for (const auto& [other, used] : fingers) {
            if (used == id) return true;
        }
        return false;
    };
    int id = 1;
    while (inUse(id)) ++id;
    fingers.emplace(finger, id);
    return id;
}

} // namespace lumo
