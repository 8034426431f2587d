/*
 * Checks the form of a set of advertising identifiers: test devices, apps, units and games. Fault
 * runs the form checks over the stored fields in a fixed order and returns a text for the first
 * one that fails, or an empty string when all pass. Only the shape and the publisher part are
 * compared; nothing is looked up.
 */
#include "services/AdsId.h"

#include <algorithm>

namespace lumo {
namespace {

bool AllDigits(const std::string& text) {
    // all_of is true for an empty range, so empty text has to be ruled out first.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "<prefix><16 digits><separator><10 digits>", the prefix being letters and dashes ending in '-'.
bool HasNetworkForm(const std::string& id, char separator) {
    const size_t split = id.find(separator);
    // 17 is the 16 digits plus at least one prefix character: a split at 16 would leave the prefix
    // empty, with nothing for back() to read, and a smaller one would wrap the subtraction below.
    if (split == std::string::npos || split < 17) return false;
    const std::string publisher = id.substr(split - 16, 16);
    const std::string prefix = id.substr(0, split - 16);
    const std::string number = id.substr(split + 1);
    const bool prefixWell = prefix.back() == '-' && std::all_of(prefix.begin(), prefix.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || c == '-';
    });
    return prefixWell && AllDigits(publisher) && number.size() == 10 && AllDigits(number);
}

} // namespace

bool AdsId::IsTestDeviceId(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    });
}

bool AdsId::IsAppId(const std::string& id) { return HasNetworkForm(id, '~'); }

bool AdsId::IsUnitId(const std::string& id) { return HasNetworkForm(id, '/'); }

bool AdsId::IsGameId(const std::string& id) { return id.size() == 7 && AllDigits(id); }

// The prefix stays in the result along with the digits; with neither separator present the whole
// string comes back.
std::string AdsId::PublisherOf(const std::string& id) { return id.substr(0, id.find_first_of("~/")); }

std::string AdsId::Fault() const {
    if (TestDeviceIds.size() != 3) return "there must be 3 test devices, not " + std::to_string(TestDeviceIds.size());
    for (const std::string& device : TestDeviceIds) {
        if (!IsTestDeviceId(device)) return "test device \"" + device + "\" is not 32 upper-case hexadecimal digits";
    }
    const std::pair<const char*, const std::string*> apps[] = {{"androidAppId", &AndroidAppId}, {"iosAppId", &IosAppId}};
    for (const auto& [key, value] : apps) {
        if (!IsAppId(*value)) return std::string(key) + " \"" + *value + "\" is not an app identifier";
    }
    const std::pair<const char*, const std::string*> units[] = {
        {"androidRewardedAdUnitId", &AndroidRewardedAdUnitId}, {"androidNonRewardedAdUnitId", &AndroidNonRewardedAdUnitId},
        {"iosRewardedAdUnitId", &IosRewardedAdUnitId}, {"iosNonRewardedAdUnitId", &IosNonRewardedAdUnitId}};
    for (const auto& [key, value] : units) {
        if (!IsUnitId(*value)) return std::string(key) + " \"" + *value + "\" is not a unit identifier";
        // Both app identifiers have passed by now, so AndroidAppId is known to have a '~' to cut
        // at.
        if (PublisherOf(*value) != PublisherOf(AndroidAppId)) return std::string(key) + " names another publisher than the app";
    }
    const std::pair<const char*, const std::string*> games[] = {{"androidGameId", &AndroidGameId}, {"iosGameId", &IosGameId}};
    for (const auto& [key, value] : games) {
        if (!IsGameId(*value)) return std::string(key) + " \"" + *value + "\" is not a 7-digit game identifier";
    }
    return {};
}

} // namespace lumo
