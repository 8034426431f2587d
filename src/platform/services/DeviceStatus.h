#pragma once
#include <optional>
#include <string>

namespace lumo {

// What the in-game phone's status bar asks of the device: its battery and whether it is online.
// The program owns one SystemDeviceStatus; tests hand their own answers to whoever asks.
class DeviceStatus {
public:
    virtual ~DeviceStatus() = default;
    // The charge from 0 to 1; empty when the device has no battery (a desktop).
    virtual std::optional<float> BatteryLevel() const = 0;
    // Any internet route: mobile data or a local network.
    virtual bool HasInternetRoute() const = 0;
};

// The desktop's answers: the first battery under the power-supply folder (a "capacity" file of
// 0..100) and the network interfaces of the machine.
class SystemDeviceStatus final : public DeviceStatus {
public:
    explicit SystemDeviceStatus(std::string powerSupplyFolder = "/sys/class/power_supply");

    std::optional<float> BatteryLevel() const override;
    bool HasInternetRoute() const override;

    // An interface counts as a route when it is up, is not the loopback and has an address.
    static bool CountsAsRoute(bool up, bool loopback, bool hasAddress) { return up && !loopback && hasAddress; }

private:
    std::string folder; // one sub-folder per power supply, as the kernel lists them
};

} // namespace lumo
