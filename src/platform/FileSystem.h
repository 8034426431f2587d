#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace lumo {

// Every file the game reads or writes goes through here, so a later backend can swap storage.
class FileSystem {
public:
    // The whole file as text; no value when it cannot be read.
    static std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
    // Writes through a temporary file and a rename, so a reader never sees half a file.
    static bool WriteTextFileAtomic(const std::filesystem::path& path, const std::string& text);

    // The player's data folder: $XDG_DATA_HOME/lumo-tower, else ~/.local/share/lumo-tower.
    static std::filesystem::path DefaultDataFolder();
    // The shipped data/ folder: $LUMO_DATA_DIR, else the installed or source-tree location.
    static std::filesystem::path DefaultGameDataFolder();
};

} // namespace lumo
