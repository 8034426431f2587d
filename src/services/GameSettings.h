#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace lumo {

// The program's settings from data/settings.json (identifiers the outside services need). Read once
// at start by the program, which hands the values to the services.
struct GameSettings {
    std::string packageIdentifier = "id.lumo.tower";
    std::string storeLink = "market://details?id={packageIdentifier}"; // {packageIdentifier} is replaced

    // The store page of the game: the link with the package identifier filled in.
    std::string StorePage() const;

    // Reads the file; a missing key keeps its default. No value and the fault in *error when the
    // file cannot be read or is not a JSON object of strings.
    static std::optional<GameSettings> Load(const std::filesystem::path& file, std::string* error);
};

} // namespace lumo
