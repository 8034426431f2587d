/*
 * Turns the texts of the two lists into a ScreenList, or into one message naming the file and line
 * of the first mistake. Parse reads the saves before the screens, since each screen's save is
 * looked up among those already in the list. Both texts pass through Lines, and each kept line
 * then fills one object, which joins the list only after its checks pass. Read adds only the
 * loading of the files.
 */
#include "ScreenList.h"
#include "Trim.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace lumo::screens {

namespace {

// The lines that say something: comments (#) and blank lines dropped, with their numbers.
std::vector<std::pair<int, std::string>> Lines(const std::string& text) {
    std::vector<std::pair<int, std::string>> lines;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Trimmed before the test, so an indented # still starts a comment and the \r of a Windows
        // line end goes. A # further along the line is kept as data. Dropped lines still count, so
        // the numbers match the file.
        line = Trim(line);
        if (!line.empty() && line[0] != '#') lines.emplace_back(number, line);
    }
    return lines;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Returns false so that a line parser can fail in one statement; Parse drops that value with a
// comma and returns nullopt. `error` is written unchecked, so it must not be null.
bool Fail(std::string* error, const char* file, int line, const std::string& why) {
    *error = std::string(file) + " line " + std::to_string(line) + ": " + why;
    return false;
}

bool ParseSave(int number, const std::string& line, PreparedSave& out, std::string* error) {
    std::vector<std::string> words = Words(line);
    if (words.size() < 2) return Fail(error, "saves.list", number, "a save needs a name and the seconds away");
    const std::string& away = words[1];
    // from_chars stops at the first character that doesn't fit, so the end pointer is compared
    // too: "12x" reads 12 but is refused. "soon" and a number too big for int64_t set ec, while
    // "-5" parses and falls to the range test.
    const auto parsed = std::from_chars(away.data(), away.data() + away.size(), out.awaySeconds);
    if (parsed.ec != std::errc() || parsed.ptr != away.data() + away.size() || out.awaySeconds < 0)
        return Fail(error, "saves.list", number, "the seconds away must be a whole number of 0 or more");
    out.name = words[0];
    // With just two words the range is empty, which leaves a save without options. Options are
    // split at blanks, so none can contain one.
    out.toolOptions.assign(words.begin() + 2, words.end());
    return true;
}

// NAME SAVE FLAGS STEP ; STEP ; ... where FLAGS is "-" or a comma list of "skins" and "check".
bool ParseScreen(int number, const std::string& line, Screen& out, std::string* error) {
    std::istringstream in(line);
    std::string flags;
    if (!(in >> out.name >> out.save >> flags)) return Fail(error, "screens.list", number, "a screen needs a name, a save and flags");
    std::istringstream flagList(flags);
    // "skins,check" gives two flags. "-" changes nothing, and an empty piece between two commas is
    // refused as an unknown flag.
    for (std::string flag; std::getline(flagList, flag, ',');) {
        if (flag == "skins") {
            out.inEverySkin = true;
        } else if (flag == "check") {
            out.checked = true;
        } else if (flag != "-") {
            return Fail(error, "screens.list", number, "unknown flag \"" + flag + "\"");
        }
    }
    std::string rest;
    // Whatever follows the flags holds the steps. If nothing does, `rest` stays empty and the
    // screen has no steps, which is allowed.
    std::getline(in, rest);
    std::istringstream steps(rest);
    for (std::string step; std::getline(steps, step, ';');) {
        if (!Trim(step).empty()) out.steps.push_back(Trim(step));
    }
    return true;
}

// An empty file gives an empty text, not null; null means the file could not be opened.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::optional<ScreenList> ScreenList::Parse(const std::string& screensText, const std::string& savesText,
                                            std::string* error) {
    ScreenList list;
    for (const auto& [number, line] : Lines(savesText)) {
        PreparedSave save;
        if (!ParseSave(number, line, save, error)) return std::nullopt;
        // Looked up before the push, or the save would find itself.
        if (list.FindSave(save.name) != nullptr) return Fail(error, "saves.list", number, "a second save named " + save.name), std::nullopt;
        list.saves.push_back(std::move(save));
    }
    std::set<std::string> names;
    for (const auto& [number, line] : Lines(screensText)) {
        Screen screen;
        if (!ParseScreen(number, line, screen, error)) return std::nullopt;
        if (list.FindSave(screen.save) == nullptr) return Fail(error, "screens.list", number, "no save named " + screen.save), std::nullopt;
        if (!names.insert(screen.name).second) return Fail(error, "screens.list", number, "a second screen named " + screen.name), std::nullopt;
        list.screens.push_back(std::move(screen));
    }
    return list;
}

std::optional<ScreenList> ScreenList::Read(const std::filesystem::path& screensFile,
                                           const std::filesystem::path& savesFile, std::string* error) {
    const std::optional<std::string> screens = ReadFile(screensFile);
    const std::optional<std::string> saves = ReadFile(savesFile);
    // When both files are unreadable, the message names the screens file.
    if (!screens || !saves) return *error = "cannot read " + (screens ? savesFile : screensFile).string(), std::nullopt;
    return Parse(*screens, *saves, error);
}

// Null when no save has the name. The pointer leads into `saves`, so adding or removing saves can
// invalidate it.
const PreparedSave* ScreenList::FindSave(const std::string& name) const {
    for (const PreparedSave& save : saves) {
        if (save.name == name) return &save;
    }
    return nullptr;
}

} // namespace lumo::screens
