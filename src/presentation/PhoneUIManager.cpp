/*
 * Reads the time, battery level and network state once per UpdateDisplay call and writes them into
 * whichever widgets are set; nothing here polls. The answers come from the clock and device
 * fields, or from function-local system objects when those are null. The layout rebuild comes last
 * because the new texts decide the widths it aligns.
 */
#include "presentation/PhoneUIManager.h"

#include "platform/Clock.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/DeviceStatus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRebuilder.h"

#include <cmath>
#include <cstdio>

namespace lumo {
namespace {

const Clock& SystemTime() {
    static const SystemClock system;
    return system;
}

const DeviceStatus& SystemDevice() {
    static const SystemDeviceStatus system;
    return system;
}

} // namespace

void PhoneUIManager::UpdateDisplay() {
    const Clock& now = clock != nullptr ? *clock : SystemTime();
    if (dateText != nullptr) dateText->SetText(FormatDate(now.NowLocal()));
    const float level = BatteryLevel();
    if (batteryBar != nullptr) batteryBar->SetFillAmount(level);
    if (batteryPercentageText != nullptr) batteryPercentageText->SetText(FormatBatteryPercentage(level));
    const DeviceStatus& status = device != nullptr ? *device : SystemDevice();
    if (wifiIndicator != nullptr) wifiIndicator->object().SetActive(status.HasInternetRoute());
    // The group re-aligns now, to the new text widths, not at the next layout pass.
    if (rightRect != nullptr) LayoutRebuilder::ForceRebuildLayoutImmediate(*rightRect);
}

std::string PhoneUIManager::FormatDate(const LocalDateTime& date) {
    char text[16];
    // A four-digit year gives ten characters plus the terminator, which fits; snprintf would cut
    // off anything longer than the buffer.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
    return text;
}

// The level is not clamped here: 0.125 becomes 12.5 and gives "13%", and 1.2 would give "120%".
std::string PhoneUIManager::FormatBatteryPercentage(float level) {
    // In single precision, like the level itself; halves round away from zero as "{0:0}%" does.
    const long percent = std::lround(level * 100.0f);
    return std::to_string(percent) + "%";
}

// Feeds both battery widgets, so a missing reading fills the bar and prints "100%".
float PhoneUIManager::BatteryLevel() const {
    const DeviceStatus& status = device != nullptr ? *device : SystemDevice();
    return status.BatteryLevel().value_or(1.0f);
}

} // namespace lumo
