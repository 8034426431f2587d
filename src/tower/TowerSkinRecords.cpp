/*
 * Reads the list of tower skins from JSON text, checking every field before a record is accepted.
 * LoadFile reads the text and leaves parsing to FromJson, which calls ReadSkin for each entry.
 * Faults are returned as an empty optional plus one line of text that gains context on its way up.
 * The result is all or nothing: a single bad entry rejects the whole list.
 */
#include "tower/TowerSkinRecords.h"

#include "platform/FileSystem.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace lumo {
namespace {

using Json = nlohmann::json;

// The picture fields of a skin, in the order the file lists them.
const std::array<std::pair<const char*, std::string TowerSkin::*>, 9> kTextFields{{
    {"name", &TowerSkin::name},
    {"rooftop", &TowerSkin::rooftop},
    {"fence", &TowerSkin::fence},
    {"floorClose", &TowerSkin::floorClose},
    {"floorOpen", &TowerSkin::floorOpen},
    {"lobby", &TowerSkin::lobby},
    {"underground", &TowerSkin::underground},
    {"doorLeft", &TowerSkin::doorLeft},
    {"doorRight", &TowerSkin::doorRight},
}};

// Callers may pass null when they do not want the reason.
void Fail(std::string* error, const std::string& line) {
    if (error != nullptr) *error = line;
}

std::optional<Vector2> ReadPosition(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto x = value.find("x");
    const auto y = value.find("y");
    // Both coordinates must be present and numeric; the type is tested before get, which would
    // throw on a string.
    if (x == value.end() || y == value.end() || !x->is_number() || !y->is_number()) return std::nullopt;
    return Vector2{x->get<float>(), y->get<float>()};
}

// One skin, or the fault ("skin 2: \"lobby\" ...") in *error.
std::optional<TowerSkin> ReadSkin(const Json& entry, size_t index, std::string* error) {
    const std::string where = "skin " + std::to_string(index) + ": ";
    if (!entry.is_object()) {
        Fail(error, where + "not an object");
        return std::nullopt;
    }
    TowerSkin skin;
    for (const auto& [key, field] : kTextFields) {
        const auto value = entry.find(key);
        // The order of the tests matters: find must have succeeded before the value is read, and
        // get_ref throws unless it is a string. An empty string counts as missing.
        if (value == entry.end() || !value->is_string() || value->get_ref<const std::string&>().empty()) {
            Fail(error, where + "\"" + key + "\" should be a picture path");
            return std::nullopt;
        }
        skin.*field = value->get<std::string>();
    }
    const auto position = entry.find("hostPosition");
    const std::optional<Vector2> at = position != entry.end() ? ReadPosition(*position) : std::nullopt;
    if (!at) {
        Fail(error, where + "\"hostPosition\" should be {\"x\": number, \"y\": number}");
        return std::nullopt;
    }
    skin.hostPosition = *at;
    return skin;
}

} // namespace

std::optional<std::vector<TowerSkin>> TowerSkinRecords::FromJson(const std::string& text, std::string* error) {
    // With the last argument false, the parser reports bad input as a discarded value instead of
    // throwing.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        Fail(error, "not valid JSON");
        return std::nullopt;
    }
    const auto list = document.is_object() ? document.find("skins") : document.end();
    if (!document.is_object() || list == document.end() || !list->is_array() || list->empty()) {
        Fail(error, "no \"skins\" list with at least one skin");
        return std::nullopt;
    }
    std::vector<TowerSkin> skins;
    for (size_t i = 0; i < list->size(); ++i) {
        std::optional<TowerSkin> skin = ReadSkin((*list)[i], i, error);
        // Skipping a bad entry would shift the later ones, and a skin's index is its number.
        // ReadSkin has already written the reason.
        if (!skin) return std::nullopt;
        skins.push_back(std::move(*skin));
    }
    return skins;
}

std::optional<std::vector<TowerSkin>> TowerSkinRecords::LoadFile(const std::filesystem::path& path, std::string* error) {
    const std::string file = path.filename().string();
    const std::optional<std::string> text = FileSystem::ReadTextFile(path);
    if (!text) {
        Fail(error, file + ": cannot be read");
        return std::nullopt;
    }
    // Collected locally so that the file name can be put in front, as in "skins.json: skin 2: not
    // an object"; on success the caller's error text is left untouched.
    std::string fault;
    std::optional<std::vector<TowerSkin>> skins = FromJson(*text, &fault);
    if (!skins) Fail(error, file + ": " + fault);
    return skins;
}

} // namespace lumo
