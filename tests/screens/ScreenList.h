#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumo::screens {

// A prepared save: the save tool's options (none: a new game) and how long the player was away
// before the game starts on it.
struct PreparedSave {
    std::string name;
    int64_t awaySeconds = 0;
    std::vector<std::string> toolOptions;
};

// One screen of the game, reached by a few script lines from a prepared save.
struct Screen {
    std::string name;
    std::string save;
    bool inEverySkin = false;   // the tower's look shows: taken in each of the three skins
    bool checked = false;       // part of the layout test's quick subset
    std::vector<std::string> steps;
};

// The tower's three looks, by the stars that earn them.
struct Skin {
    std::string suffix;  // added to the screen's name ("" for the first look)
    const char* stars;   // the save tool's --stars
};
inline const std::vector<Skin>& Skins() {
    static const std::vector<Skin> skins{{"", "0"}, {"-skin2", "50"}, {"-skin3", "500"}};
    return skins;
}

// The two lists of `make screens`: the screens (tests/screens/screens.list) and the saves they
// start from (tests/screens/saves.list). Read by the screens runner; one line adds a screen.
class ScreenList {
public:
    // Null with `error` naming the file and line when a list cannot be read.
    static std::optional<ScreenList> Read(const std::filesystem::path& screensFile,
                                          const std::filesystem::path& savesFile, std::string* error);
    // The same from the files' texts.
    static std::optional<ScreenList> Parse(const std::string& screensText, const std::string& savesText,
                                           std::string* error);

    const PreparedSave* FindSave(const std::string& name) const;

    std::vector<PreparedSave> saves;
    std::vector<Screen> screens;
};

} // namespace lumo::screens
