#pragma once
#include <string>

namespace lumo {

class Button;
class PopUpItem;
class PopUpManager;
class SceneObject;

// The settings' two switches; each is a pair of buttons in one place, of which the sound
// services show exactly one.
struct SoundSwitches {
    SceneObject& soundOn;
    SceneObject& soundOff;
    SceneObject& musicOn;
    SceneObject& musicOff;
};

struct SettingsPanel {
    PopUpItem& panel;        // on the global stack
    Button& close;
    SoundSwitches switches;
};

// The store review prompt's panel on the child stack and its three answers.
struct ReviewPanel {
    PopUpItem& panel;
    Button& yes;
    Button& later;
    Button& no;
};

// Lays out the settings panel and the review prompt's panel, and binds the header's settings
// button to the panel. The review prompt's answers are wired with the services.
class SettingsBuilder {
public:
    static SettingsPanel BuildSettings(PopUpManager& globalPopUp);
    static ReviewPanel BuildReview(PopUpManager& childPopUp);
    // "Versi 0.1.0": the version the game was built as.
    static std::string VersionText();
    static void Wire(const SettingsPanel& settings, Button& settingsButton, PopUpManager& globalPopUp);
};

} // namespace lumo
