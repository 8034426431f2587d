#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumo {

// The command line of lumo-tower.
struct ProgramOptions {
    bool help = false;
    bool version = false;
    std::optional<std::string> saveDir;  // preference store folder
    std::optional<std::string> dataDir;  // the shipped data/ folder
    int windowWidth = 450;               // a portrait window that fits most desktops
    int windowHeight = 800;
    bool fullscreen = false;
    bool mute = false;
    bool verbose = false;
    bool headless = false;
    std::optional<std::string> script;   // automation script to run
    std::optional<int64_t> clock;        // start the game clock at these UTC seconds
    bool gallery = false;                // the developers' widget gallery instead of the game
    bool skipTutorial = false;           // a new game starts with the tutorial finished
    bool dev = false;                    // the developer panel open from the start (F12 toggles it)

    // Whether the notifications go to the desktop's user timers: only for the player's own game
    // (the default save folder, a window, the real clock). A scratch folder, a headless run, a
    // script, the gallery or a moved clock (--clock: the timers run on the real one) never leave
    // anything behind on the desktop.
    bool HandsNotificationsToDesktop() const {
        return !saveDir && !headless && !script && !gallery && !clock;
    }

    // Parses argv (without the program name). No value and a one-line message on a bad option.
    static std::optional<ProgramOptions> Parse(const std::vector<std::string>& args, std::string* error);
    static std::string Usage();
};

} // namespace lumo
