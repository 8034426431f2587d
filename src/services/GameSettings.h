#pragma once
#include "platform/services/TestAdNetwork.h"
#include "services/AdsId.h"

#include <filesystem>
#include <optional>
#include <string>

namespace lumo {

// The program's settings from data/settings.json (identifiers the outside services need). Read once
// at start by the program, which hands the values to the services.
struct GameSettings {
    std::string packageIdentifier = "id.lumo.tower";
    std::string storeLink = "market://details?id={packageIdentifier}"; // {packageIdentifier} is replaced
    AdsId ads;               // the ad networks' identifiers ("ads"); empty when the file has none
    TestAdBehaviour testAds; // how the built-in test ad network behaves ("ads": fill, delays)

    // The store page of the game: the link with the package identifier filled in.
    std::string StorePage() const;

    // Reads the file; a missing key keeps its default. No value and the fault in *error when the
    // file cannot be read, is not a JSON object, a value has the wrong type, or the "ads" object
    // holds a malformed identifier, an unknown fill or a negative time.
    static std::optional<GameSettings> Load(const std::filesystem::path& file, std::string* error);
};

} // namespace lumo
