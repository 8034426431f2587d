#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumo {

// Where the authored reward values ship, under data/.
inline constexpr const char* kRewardRecordsFile = "records/rewards.json";

// The authored values of the welcome-back screen, the diamond shop and the x3 boost, read from
// records/rewards.json ({"welcomeBack": {...}, "shop": {...}, "boost": {...}}; other top-level
// keys belong to other rewards and are left alone). The play scene reads them once and copies
// them into the components' fields.
class RewardRecords {
public:
    // One profit offer of the shop: the tower's profit for a stretch of time, for diamonds.
    struct ProfitOffer {
        int32_t profitInSeconds = 0; // the stretch of time whose profit is sold
        int32_t itemPrice = 0;       // diamonds
    };
    // One permanent profit multiplier of the shop.
    struct MultiplierOffer {
        int32_t multiplier = 0; // added to the paid multiplier (the first one replaces the neutral 1)
        int32_t itemPrice = 0;  // diamonds
        std::string icon;       // picture under data/ shown on the offer
    };

    // The values of a text; no value and one line naming the fault in *error when it is malformed.
    static std::optional<RewardRecords> FromJson(const std::string& text, std::string* error);
    // The same from a file; the fault line starts with the file's path.
    static std::optional<RewardRecords> LoadFile(const std::filesystem::path& path, std::string* error);

    int32_t welcomeDiamondCost = 0;               // diamonds the welcome-back x2 offer charges
    std::vector<ProfitOffer> profitOffers;        // in shop order
    std::vector<MultiplierOffer> multiplierOffers; // in shop order
    int32_t boostAdSeconds = 0;                   // x3 time one watched advertisement adds
};

} // namespace lumo
