/*
 * Reads the battery level from the kernel's power-supply files and the online state from the list
 * of network interfaces. Both are looked up afresh on every call, with nothing remembered between
 * calls.
 */
#include "platform/services/DeviceStatus.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace lumo {
namespace {

// A capacity file holds a whole percentage and a line break; anything else is not a battery.
std::optional<int> ReadPercentage(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string text;
    if (!in || !std::getline(in, text)) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // Text that does not start with a number, or a number too large for an int, gives no reading.
    if (error != std::errc() || rest == text.data()) return std::nullopt;
    return std::clamp(value, 0, 100);
}

} // namespace

SystemDeviceStatus::SystemDeviceStatus(std::string powerSupplyFolder) : folder(std::move(powerSupplyFolder)) {}

std::optional<float> SystemDeviceStatus::BatteryLevel() const {
    std::error_code error;
    std::vector<std::filesystem::path> supplies;
    // A folder that cannot be opened sets `error` and gives an empty range, so the answer becomes
    // "no battery".
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) supplies.push_back(entry.path());
    // The kernel's order is not stable; by name the laptop's own BAT0 comes before BAT1.
    std::sort(supplies.begin(), supplies.end());
    // The first supply with a readable capacity decides and the others are passed over; 87 becomes
    // 0.87.
    for (const auto& supply : supplies) {
        if (const std::optional<int> percent = ReadPercentage(supply / "capacity")) {
            return static_cast<float>(*percent) / 100.0f;
        }
    }
    return std::nullopt;
}

bool SystemDeviceStatus::HasInternetRoute() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (const ifaddrs* i = list; i != nullptr && !found; i = i->ifa_next) {
        const bool hasAddress =
            i->ifa_addr != nullptr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
        // ifa_addr can be null for an interface without an address, hence the null test ahead of
        // the family.
        found = CountsAsRoute((i->ifa_flags & IFF_UP) != 0, (i->ifa_flags & IFF_LOOPBACK) != 0, hasAddress);
    }
    // The loop ends through its condition, not a return, so the list is freed on success too.
    freeifaddrs(list);
    return found;
}

} // namespace lumo
