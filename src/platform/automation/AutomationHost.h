#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace lumo {

// What an automation script can do to a running program: the program (the game, the gallery)
// implements it over its engine, interface and clock. Paths are scene-object names joined by '/',
// starting at the scene's root object.
class AutomationHost {
public:
    virtual ~AutomationHost() = default;

    virtual void AdvanceFrame(double seconds) = 0;
    // A real press and release at the centre of the object, routed through hit-testing.
    virtual bool Tap(const std::string& path, std::string* error) = 0;
    virtual bool ScrollTo(const std::string& path, std::string* error) = 0;
    virtual void PressBack() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Ends the program at once (the game saves on the quit notice).
    virtual void Quit() = 0;
    // As the window's close button: the game answers, saving first and asking when that fails.
    virtual void RequestClose() = 0;
    // Moves the wall clock on; false (and why) when that would take it past the year 9999.
    virtual bool MoveClock(int64_t seconds, std::string* error) = 0;
    virtual bool Screenshot(const std::string& file, std::string* error) = 0;
    // The plain text of the label at (or directly under) the path; no value when there is none.
    virtual std::optional<std::string> LabelText(const std::string& path) = 0;
    // Whether the object is shown (active in the hierarchy); no value when it does not exist.
    virtual std::optional<bool> IsShown(const std::string& path) = 0;
    virtual bool Dump(const std::string& file, std::string* error) = 0;
};

} // namespace lumo
