#include "services/GameSettings.h"

#include "platform/FileSystem.h"

#include <nlohmann/json.hpp>

namespace lumo {

std::string GameSettings::StorePage() const {
    std::string page = storeLink;
    const std::string token = "{packageIdentifier}";
    for (size_t at = page.find(token); at != std::string::npos; at = page.find(token, at + packageIdentifier.size())) {
        page.replace(at, token.size(), packageIdentifier);
    }
    return page;
}

std::optional<GameSettings> GameSettings::Load(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = file.string() + ": " + why;
        return std::optional<GameSettings>{};
    };
    const std::optional<std::string> text = FileSystem::ReadTextFile(file);
    if (!text) return fail("cannot be read");
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    GameSettings settings;
    for (const auto& [key, field] : {std::pair<const char*, std::string*>{"packageIdentifier", &settings.packageIdentifier},
                                     std::pair<const char*, std::string*>{"storeLink", &settings.storeLink}}) {
        if (!doc.contains(key)) continue;
        if (!doc[key].is_string()) return fail(std::string("\"") + key + "\" is not a string");
        *field = doc[key].get<std::string>();
    }
    return settings;
}

} // namespace lumo
