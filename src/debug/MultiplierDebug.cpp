/*
 * Builds two texts from a floor's present figures and puts them on the labels. Start fills them
 * once, Update refills them each frame while the DataManager's debug flag is on, and ToggleDebug
 * refills them at once whatever that flag says. A missing floor, label or display is skipped.
 */
#include "debug/MultiplierDebug.h"

#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "notation/NotationExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "tower/FloorManager.h"

#include <array>
#include <charconv>
#include <cmath>

namespace lumo {
namespace {

bool DebugOn() {
    const DataManager* data = DataManager::Instance();
    return data != nullptr && data->isDebug;
}

// A plain number in its shortest form that reads back the same ("0.5", "1.25E+20" style aside).
template <typename T>
std::string Plain(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // 64 characters hold the shortest form of any float or double, so the conversion cannot run
    // out of room.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// The star bonus's share of the floor's revenue factor.
double RatingShare() {
    // With no DataManager the share is 0, so RevenueText shows the floor's whole factor as its
    // own.
    const DataManager* data = DataManager::Instance();
    return data == nullptr ? 0.0 : data->localSave.currentRatings * data->ratingMultiplier;
}

} // namespace

std::string MultiplierDebug::RevenueText(const Floor& floor) {
    // The floor's factor already includes the rating share, so it is taken off to show the rest: a
    // total of 3.5 with a share of 0.5 reads 3, 0.5 and 3.5.
    const double rating = RatingShare();
    return "init_revenue: " + NotationExtension::LUMOTowerFormat(floor.initialRevenue) +
           "\nrevenue_multiplier: " + Plain(floor.revenueMultiplier - rating) + "\nrating_multiplier: " + Plain(rating) +
           "\ntotal_multiplier: " + Plain(floor.revenueMultiplier) +
           "\ntotal_revenue: " + NotationExtension::LUMOTowerFormat(floor.GetGeneratedCurrency(true));
}

std::string MultiplierDebug::SpeedText(const Floor& floor) {
    // Duration() already has the speed multiplier in it, so multiplying gives the base time back:
    // 2 s at a multiplier of 4 reads 8s, 4 and 2s.
    const float duration = floor.Duration();
    return "init_speed: " + Plain(duration * floor.speedMultiplier) + "s\nspeed_multiplier: " +
           Plain(floor.speedMultiplier) + "\nfinal_speed: " + Plain(duration) + "s";
}

void MultiplierDebug::Start() {
    Refill();
    if (debugDisplay != nullptr) debugDisplay->SetActive(DebugOn());
}

void MultiplierDebug::Update() {
    if (DebugOn()) Refill();
}

void MultiplierDebug::ToggleDebug(bool on) {
    if (debugDisplay != nullptr) debugDisplay->SetActive(on);
    Refill();
}

void MultiplierDebug::Refill() {
    const Floor* floor = floorManager != nullptr ? floorManager->floor : nullptr;
    if (floor == nullptr) return;
    if (revenue != nullptr) revenue->SetText(RevenueText(*floor));
    if (speed != nullptr) speed->SetText(SpeedText(*floor));
}

} // namespace lumo
