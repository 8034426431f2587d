#pragma once
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace lumo {

class Image;
class Label;
class SceneObject;

// The free x3 profit boost: while its time runs every floor earns three times as much. Counts the
// time down once a second through the game state, shows the clock, the bar and the panel's texts,
// and adds time after a watched advertisement or a wheel prize. On the boost panel of the play
// scene, which also owns the header's boost icon.
class FreeMultiplierManager : public Component {
public:
    // Sets the icon from the stored time and starts the one-second step (its first call comes at once).
    void Start() override;
    // The engine drops a component's timers while its object is hidden: the step resumes on return.
    void OnEnable() override;
    void OnDisable() override { ticking = false; }

    void AddMultiplier(int32_t seconds);
    // One second of the boost: takes it off, then shows either the running boost or the idle panel.
    void Tick();
    // Developer command: ends the boost now.
    void StopTimer();

    // Whether the one-second step is running.
    bool IsTicking() const { return ticking; }
    // The state last given to the icon's "isActive".
    bool IconActive() const { return iconActive; }

    Label* bodyText = nullptr;
    Label* buttonText = nullptr;
    Image* timerProgressBar = nullptr; // filled to the share of the granted time that remains
    SceneObject* timerBar = nullptr;   // holds the bar; shown while the boost runs
    // The boost icon's animation, told its "isActive" state; null: the icon does not animate.
    std::function<void(bool isActive)> iconAnimator;
    Label* durationOverlay = nullptr;  // the clock over the icon
    Label* timerText = nullptr;        // the clock in the panel
    std::string noMultiplier = "DAPATKAN PROFIT X3";
    std::string activeMultiplier = "PROFIT X3 AKTIF";
    std::string getMultiplier = "GRATIS";
    std::string addMultiplier = "TAMBAH DURASI";

    static constexpr float kTickSeconds = 1.0f;

private:
    void StartTicking();
    void StopTicking();
    void SetIconActive(bool active);
    void ShowIdle();
    void ShowRunning(int32_t remaining, int32_t totals);

    bool begun = false;      // Start has run
    bool ticking = false;    // the repeating step is scheduled
    bool iconActive = false; // what the icon was last told
};

} // namespace lumo
