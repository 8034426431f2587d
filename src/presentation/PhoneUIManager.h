#pragma once
#include "platform/scene/Component.h"

#include <string>

namespace lumo {

class Clock;
class DeviceStatus;
class Image;
class Label;
class SceneObject;
struct LocalDateTime;

// Fills the status bar of the in-game phone: today's date, the battery and the network mark.
// On the phone's status bar; the layout calls UpdateDisplay when the bar is shown.
class PhoneUIManager : public Component {
public:
    void UpdateDisplay();

    // "dd/MM/yyyy", as the Indonesian calendar writes it.
    static std::string FormatDate(const LocalDateTime& date);
    // A level of 0..1 as a whole percentage: 0.57 gives "57%".
    static std::string FormatBatteryPercentage(float level);

    SceneObject* rightRect = nullptr;       // the status bar's right group, re-aligned after each update
    Label* dateText = nullptr;
    Label* batteryPercentageText = nullptr;
    Image* batteryBar = nullptr;            // filled from 0 to 1
    Image* wifiIndicator = nullptr;         // shown while the device is online
    const Clock* clock = nullptr;           // null: the system clock
    const DeviceStatus* device = nullptr;   // null: the system's answers

private:
    // A device that reports no battery is shown with a full one.
    float BatteryLevel() const;
};

} // namespace lumo
