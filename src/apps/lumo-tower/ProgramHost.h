#pragma once
#include "platform/automation/AutomationHost.h"
#include "platform/Clock.h"

#include <functional>
#include <optional>
#include <memory>

namespace lumo {

class AudioDevice;
class Engine;
class HeadlessPlatform;
class SceneObject;
class SdlPlatform;
class UiSystem;

// The program's wall clock: it starts at --clock (or the system time) and then runs on in real
// time, or in scripted time while a script drives the frames; `clock +S` moves it on. It never
// shows a time before 1970 or past the year 9999 (kLatestUtcSeconds).
class ProgramClock final : public Clock {
public:
    explicit ProgramClock(std::optional<int64_t> start);
    int64_t NowUtcSeconds() const override;
    LocalDateTime NowLocal() const override;
    void Advance(double seconds);
    // False, and the clock unchanged, when the jump would leave the clock's range.
    bool Jump(int64_t seconds);
    void FollowRealTime(bool follow) { real = follow; }

private:
    SystemClock system;
    int64_t base;          // UTC seconds at start
    int64_t offset = 0;    // moved on by scripts
    double elapsed = 0.0;  // scripted time
    bool real = true;
    int64_t startedAt;     // system time at start
};

// Runs a program's frames and answers automation scripts over its engine, interface and window
// (or the headless backend). The program's main owns it.
class ProgramHost final : public AutomationHost {
public:
    ProgramHost(Engine& engine, UiSystem& ui, ProgramClock& clock, SdlPlatform* window, HeadlessPlatform* headless);

    void AdvanceFrame(double seconds) override;
    bool Tap(const std::string& path, std::string* error) override;
    bool ScrollTo(const std::string& path, std::string* error) override;
    void PressBack() override;
    void Pause() override;
    void Resume() override;
    void Quit() override;
    void RequestClose() override;
    bool MoveClock(int64_t seconds, std::string* error) override;
    bool Screenshot(const std::string& file, std::string* error) override;
    std::optional<std::string> LabelText(const std::string& path) override;
    std::optional<bool> IsShown(const std::string& path) override;
    bool Dump(const std::string& file, std::string* error) override;

    // Frames of 1/60 s until `ready` holds after one, at most `maxSeconds` of them; false when it
    // never held (or the program was told to end first).
    bool AdvanceUntil(const std::function<bool()>& ready, double maxSeconds);
    // The root name of the current scene when it is live, else empty.
    std::string LiveSceneName() const;
    // Scripted frames move the sound output's clock on too, once it is open.
    void SetAudio(AudioDevice* device) { audio = device; }
    bool quitSent() const;

    // What `dump` writes besides the visible texts (the game adds its save record).
    std::function<std::string()> stateJson;
    // The tutorial's stored step for `dump` (null: not stored, or no store).
    std::function<std::optional<int32_t>()> tutorialStep;
    // Runs after every frame the host drives (the program ticks its notifications here).
    std::function<void()> afterFrame;

private:
    SceneObject* Find(const std::string& path) const;

    Engine& engine;
    UiSystem& ui;
    ProgramClock& clock;
    SdlPlatform* window;         // null when headless
    HeadlessPlatform* headless;  // null with a window
    AudioDevice* audio = nullptr;
    bool paused = false;
};

} // namespace lumo
