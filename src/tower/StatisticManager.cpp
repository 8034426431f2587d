/*
 * Formats the figures of DataManager's save into the statistics labels, all in one pass per
 * UpdateDisplay call. Any label may be null and is skipped; without a DataManager or a primary
 * currency the old texts stay.
 */
#include "tower/StatisticManager.h"

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "notation/NotationExtension.h"
#include "platform/ui/Label.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace lumo {
namespace {

void Write(Label* label, std::string text) {
    if (label != nullptr) label->SetText(std::move(text));
}

int64_t FloorLevelTotal(const LocalSave& save) {
    // Summed in 64 bits, so the total may pass the 32-bit range.
    int64_t total = 0;
    for (const Floor* floor : save.floors) total += floor->owned;
    return total;
}

// Play time in whole seconds, cut toward zero and kept inside the 32-bit range.
int32_t WholeSeconds(float seconds) {
    // NaN and both infinities give 0 as well.
    if (!std::isfinite(seconds) || seconds <= 0.0f) return 0;
    // As a float the limit rounds up to 2147483648, so whatever is below it fits and the cast
    // stays defined.
    if (seconds >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(seconds);
}

} // namespace

void StatisticManager::UpdateDisplay() {
    const DataManager* data = DataManager::Instance();
    if (data == nullptr || data->localSave.primaryCurrency == nullptr) return;
    const LocalSave& save = data->localSave;
    const Currency& money = *save.primaryCurrency;
    Write(currentMoneyText, NotationExtension::LUMOTowerFormat(money.amount));
    // Whole stars, as the header and the renovation screen count them.
    Write(currentRatingText,
          "<sprite name=rating_star> " + NotationExtension::LUMOTowerRatingFormat(std::floor(save.currentRatings)));
    Write(currentSessionMoneyText, NotationExtension::LUMOTowerFormat(money.totalAmount));
    // totalAmount restarts with each run, so the total kept at the last prestige is added: 500
    // from before and 200 since give 700.
    Write(lifetimeMoneyText, NotationExtension::LUMOTowerFormat(save.moneyTotalsOnLastPrestige + money.totalAmount));
    Write(floorLevelTotalText, std::to_string(FloorLevelTotal(save)));
    Write(totalPrestigeCountText, std::to_string(save.totalPrestige));
    Write(playtimeText, NotationExtension::LUMOTimeFormat(WholeSeconds(save.totalPlayTime)));
}

} // namespace lumo
