#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace lumo {

// What the programs say when FileSystem::DefaultDataFolder has no folder to give.
inline constexpr const char* kNoDataFolder =
    "no folder for the save: HOME is not set and XDG_DATA_HOME holds no absolute path; give one with --save-dir DIR";

// Every file the game reads or writes goes through here, so a later backend can swap storage.
class FileSystem {
public:
    // The whole file as text; no value when it cannot be read or is no file (a folder, a device).
    static std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
    // The same, refusing as well a file of more than `maxBytes` (an endless pipe included); no
    // value and why (for a message after the path) in *why.
    static std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                                   std::string* why);
    // Writes through a temporary file and a rename, so a reader never sees half a file.
    static bool WriteTextFileAtomic(const std::filesystem::path& path, const std::string& text);

    // The player's data folder: $XDG_DATA_HOME/lumo-tower, else ~/.local/share/lumo-tower. None
    // when neither XDG_DATA_HOME nor HOME holds an absolute path (a relative one would put the
    // player's progress in whatever folder the game was started from).
    static std::optional<std::filesystem::path> DefaultDataFolder();
    // The per-user folder of an XDG base variable (XDG_DATA_HOME, XDG_CACHE_HOME), with
    // `homeFallback` under $HOME when the variable is unset, empty or relative; none without either.
    static std::optional<std::filesystem::path> UserFolder(const char* xdgVariable, const char* homeFallback);
    // The shipped data/ folder: $LUMO_DATA_DIR, else the installed or source-tree location.
    static std::filesystem::path DefaultGameDataFolder();
};

} // namespace lumo
