#pragma once
#include <string>
#include <vector>

namespace lumo {

// The identifiers the ad networks need, as supplied with the build in data/settings.json ("ads").
// Read-only once loaded; GameSettings holds one and the program hands it to the ad adapters.
struct AdsId {
    std::vector<std::string> TestDeviceIds;   // devices that receive test advertisements
    std::string AndroidAppId;                 // "<prefix><16-digit publisher>~<10-digit app>"
    std::string AndroidRewardedAdUnitId;      // "<prefix><16-digit publisher>/<10-digit unit>"
    std::string AndroidNonRewardedAdUnitId;
    std::string IosAppId;                     // kept with the build; the game does not read them
    std::string IosRewardedAdUnitId;
    std::string IosNonRewardedAdUnitId;
    std::string AndroidGameId;                // the second network's game identifier (7 digits)
    std::string IosGameId;

    // The first fault in the identifiers' forms (a test device that is not 32 upper-case hex
    // digits, not three of them, an app or unit identifier of the wrong form or of another
    // publisher, a game identifier that is not 7 digits); empty when all are well formed.
    std::string Fault() const;

    static bool IsTestDeviceId(const std::string& id);
    static bool IsAppId(const std::string& id);
    static bool IsUnitId(const std::string& id);
    static bool IsGameId(const std::string& id);
    // The prefix and publisher number of an app or unit identifier: everything before '~' or '/'.
    static std::string PublisherOf(const std::string& id);
};

} // namespace lumo
