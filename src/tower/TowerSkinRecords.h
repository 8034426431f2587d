#pragma once
#include "tower/TowerSkin.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumo {

// Where the authored tower looks ship, under data/.
inline constexpr const char* kTowerSkinsFile = "records/skins.json";

// Reads the authored tower looks: {"skins": [ {name, rooftop, fence, floorClose, floorOpen, lobby,
// underground, doorLeft, doorRight, hostPosition: {x, y}}, ... ]}, in skin-number order. The
// scene reads them once and hands them to the tower skin changer. Stateless.
class TowerSkinRecords {
public:
    // The skins of a text; no value and one line naming the fault in *error when it is malformed.
    static std::optional<std::vector<TowerSkin>> FromJson(const std::string& text, std::string* error);
    // The same from a file; the fault line starts with the file's name.
    static std::optional<std::vector<TowerSkin>> LoadFile(const std::filesystem::path& path, std::string* error);
};

} // namespace lumo
