/*
 * Runs a program one frame at a time for automation scripts and keeps the clock that the program
 * reads. A tap, a scroll or a back press is handed to the interface or the input, then one frame
 * runs through AdvanceFrame so that the script's next step sees the result. Objects are looked up
 * by path in the engine's current scene on each call, so nothing here holds on to an object of a
 * scene that may be replaced.
 */
#include "ProgramHost.h"
#include "TextBoxes.h"

#include "platform/FileSystem.h"
#include "platform/JsonWriter.h"
#include "platform/audio/AudioDevice.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace lumo {

namespace {

int64_t ClampToClockRange(int64_t seconds) { return std::clamp<int64_t>(seconds, 0, kLatestUtcSeconds); }

} // namespace

// Without a start value, base is the system time, so the clock simply follows it. With a start of
// 1000 and five real seconds gone by, the clock shows 1005.
ProgramClock::ProgramClock(std::optional<int64_t> start)
    : base(ClampToClockRange(start.value_or(SystemClock().NowUtcSeconds()))),
      startedAt(SystemClock().NowUtcSeconds()) {}

// Each part is kept within the clock's range, so their sum cannot overflow.
int64_t ProgramClock::NowUtcSeconds() const {
    // The real run is negative when the system time is set back after the start. Scripted time
    // drops its fraction: 1.75 elapsed seconds count as 1.
    const int64_t run = real ? std::clamp(system.NowUtcSeconds() - startedAt, -kLatestUtcSeconds, kLatestUtcSeconds)
                             : static_cast<int64_t>(elapsed);
    return ClampToClockRange(base + offset + run);
}

void ProgramClock::Advance(double seconds) {
    // A NaN added once would stay in elapsed for good, so steps that are not finite and positive
    // are dropped. The cap keeps the later cast to int64_t within range. Elapsed grows in both
    // modes but counts only while the clock does not follow real time.
    if (std::isfinite(seconds) && seconds > 0.0) elapsed = std::min(elapsed + seconds, double(kLatestUtcSeconds));
}

bool ProgramClock::Jump(int64_t seconds) {
    const int64_t now = NowUtcSeconds();
    // The limits are compared by subtraction because now + seconds could overflow for a huge jump.
    // At 100, a jump of -100 is taken and one of -101 is refused.
    if (seconds < -now || seconds > kLatestUtcSeconds - now) return false;
    offset += seconds;
    return true;
}

// The player's own time zone (TZ), as the system clock gives it, at the program's moment.
LocalDateTime ProgramClock::NowLocal() const { return LocalFromUtcSeconds(NowUtcSeconds()); }

ProgramHost::ProgramHost(Engine& e, UiSystem& u, ProgramClock& c, SdlPlatform* w, HeadlessPlatform* h)
    : engine(e), ui(u), clock(c), window(w), headless(h) {}

// The clock moves first, so code that runs inside the frame already reads the new time. The hook
// comes last and sees the finished frame.
void ProgramHost::AdvanceFrame(double seconds) {
    clock.Advance(seconds);
    if (window != nullptr) {
        window->RunFrameOf(seconds);
    } else if (headless != nullptr) {
        headless->RunFrame(seconds);
    }
    if (audio != nullptr) audio->Update(seconds);
    if (afterFrame) afterFrame();
}

bool ProgramHost::AdvanceUntil(const std::function<bool()>& ready, double maxSeconds) {
    constexpr double kFrame = 1.0 / 60.0;
    for (double waited = 0.0; waited < maxSeconds; waited += kFrame) {
        // Tested before each frame, so no further frame runs once the program has been told to
        // end.
        if (engine.quitAccepted() || (window != nullptr && window->IsDone())) return false;
        AdvanceFrame(kFrame);
        // Asked only after a frame, so a condition that already holds still costs one. With
        // maxSeconds at zero no frame runs and the answer is false.
        if (ready()) return true;
    }
    return false;
}

std::string ProgramHost::LiveSceneName() const {
    const Scene* scene = engine.scene();
    return scene != nullptr && scene->live() ? scene->root().name() : std::string();
}

SceneObject* ProgramHost::Find(const std::string& path) const {
    Scene* scene = engine.scene();
    return scene != nullptr ? scene->Find(path) : nullptr;
}

bool ProgramHost::Tap(const std::string& path, std::string* error) {
    SceneObject* target = Find(path);
    // The comma stores the message and then yields false. The methods here write through error
    // without a null check, so the caller has to pass a string.
    if (target == nullptr) return *error = "no such object", false;
    if (!target->activeInHierarchy()) return *error = "it is not shown", false;
    ui.Tap(*target);
    // A finger needs a frame to be seen going down and up.
    AdvanceFrame(1.0 / 60.0);
    return true;
}

bool ProgramHost::ScrollTo(const std::string& path, std::string* error) {
    SceneObject* target = Find(path);
    if (target == nullptr) return *error = "no such object", false;
    // The search starts at the parent, so a scroll view named by the path is moved inside an outer
    // one, not by itself. Only the nearest scroll view scrolls; with a list inside a scrolling
    // page, the page stays where it is.
    for (SceneObject* o = target->parent(); o != nullptr; o = o->parent()) {
        if (auto* scroll = o->GetComponent<ScrollView>()) {
            scroll->ScrollToShow(*target);
            AdvanceFrame(1.0 / 60.0);
            return true;
        }
    }
    return *error = "no scroll view holds it", false;
}

void ProgramHost::PressBack() {
    if (window != nullptr) {
        window->input().PushBack();
    } else if (headless != nullptr) {
        headless->input().PushBack();
    }
    AdvanceFrame(1.0 / 60.0);
}

// The flag makes a repeated Pause or Resume do nothing, so the engine gets its notices in pairs.
// Resume sends them in the reverse order: the pause ends before the focus returns.
void ProgramHost::Pause() {
    if (paused) return;
    paused = true;
    engine.SendFocus(false);
    engine.SendPause(true);
}

void ProgramHost::Resume() {
    if (!paused) return;
    paused = false;
    engine.SendPause(false);
    engine.SendFocus(true);
}

// The engine sends the quit notice once: the game saves on it, and a second would save the same
// state again.
void ProgramHost::Quit() { engine.AcceptQuit(); }

bool ProgramHost::quitSent() const { return engine.quitAccepted(); }

// Unlike Quit, this only asks, and the engine may leave the request open. Once it is accepted, no
// further frame is run.
void ProgramHost::RequestClose() {
    engine.RequestQuit();
    // A frame, so a pop-up that asks is seen coming up.
    if (!engine.quitAccepted()) AdvanceFrame(1.0 / 60.0);
}

bool ProgramHost::MoveClock(int64_t seconds, std::string* error) {
    if (clock.Jump(seconds)) return true;
    return *error = "the clock would pass 9999-12-31 23:59:59 UTC", false;
}

bool ProgramHost::Screenshot(const std::string& file, std::string* error) {
    if (window == nullptr) return *error = "screenshots need the window (run without --headless)", false;
    if (!window->SaveScreenshot(file)) return *error = "could not be written", false;
    return true;
}

// No value means there is no such object or no label on or below it; a label without text gives an
// empty string instead.
std::optional<std::string> ProgramHost::LabelText(const std::string& path) {
    SceneObject* o = Find(path);
    if (o == nullptr) return std::nullopt;
    if (auto* label = o->GetComponent<Label>()) return label->PlainText();
    // A button or a display names its object; its text is on a child.
    if (auto* label = o->GetComponentInChildren<Label>()) return label->PlainText();
    return std::nullopt;
}

std::optional<bool> ProgramHost::IsShown(const std::string& path) {
    SceneObject* o = Find(path);
    if (o == nullptr) return std::nullopt;
    // An object whose picture or text is switched off (a toggle's checkmark) is not shown either.
    const Graphic* graphic = o->GetComponent<Graphic>();
    return o->activeInHierarchy() && (graphic == nullptr || graphic->enabled());
}

namespace {

void CollectTexts(const SceneObject& o, JsonWriter& w) {
    // An inactive object ends the walk for its whole branch, since its children cannot be shown
    // either.
    if (!o.activeInHierarchy()) return;
    if (auto* label = o.GetComponent<Label>()) {
        w.Key(o.Path());
        w.String(label->PlainText());
    }
    for (const auto& child : o.children()) CollectTexts(*child, w);
}

} // namespace

// Joins separately built pieces of JSON into one object. Without a scene or hooks, texts is an
// empty object and the other three values are null. What stateJson returns is inserted unquoted,
// so it has to be valid JSON.
bool ProgramHost::Dump(const std::string& file, std::string* error) {
    JsonWriter texts;
    texts.BeginObject();
    if (Scene* scene = engine.scene()) CollectTexts(scene->root(), texts);
    texts.EndObject();
    JsonWriter boxes;
    if (Scene* scene = engine.scene()) {
        TextBoxes::Write(scene->root(), boxes);
    } else {
        boxes.Null();
    }
    // The game's own record goes in as the JSON it already is.
    const std::string state = stateJson ? stateJson() : std::string("null");
    // Whether a step is present decides, not its value, so a stored step 0 is written as 0 and not
    // as null.
    const std::optional<int32_t> step = tutorialStep ? tutorialStep() : std::nullopt;
    const std::string tutor = step ? std::to_string(*step) : std::string("null");
    const std::string text =
        "{\"state\":" + state + ",\"tutorState\":" + tutor + ",\"texts\":" + texts.Take() +
                             ",\"textBoxes\":" + boxes.Take() + "}\n";
    if (!FileSystem::WriteTextFileAtomic(file, text)) return *error = "could not be written", false;
    return true;
}

} // namespace lumo
