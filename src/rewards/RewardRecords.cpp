/*
 * Builds the reward values from JSON text, all or nothing. FromJson finds the three sections, then
 * reads the welcome cost, the two offer lists and the boost time, and gives up at the first fault,
 * so *error keeps that one. ReadOffers walks either list and leaves the shape of an entry to the
 * reader function it is given. LoadFile puts the reading of the file in front of the same path.
 */
#include "rewards/RewardRecords.h"

#include "rewards/RecordReading.h"

namespace lumo {
namespace {

using Json = RecordReading::Json;

// The list under `key` of the shop, with at least one entry, or null with the fault.
const Json* OfferList(const Json& shop, const char* key, std::string* error) {
    // Member gives null for a missing key, so absent, wrongly typed and empty lists all end in the
    // same fault.
    const Json& list = RecordReading::Member(shop, key);
    if (!list.is_array() || list.empty()) {
        RecordReading::Fail(error, std::string("shop: no \"") + key + "\" list with at least one offer");
        return nullptr;
    }
    return &list;
}

std::optional<RewardRecords::ProfitOffer> ReadProfitOffer(const Json& entry, const std::string& where,
                                                          std::string* error) {
    if (!RecordReading::IsObject(entry, where, error)) return std::nullopt;
    const std::optional<int32_t> seconds = RecordReading::PositiveInt(entry, "profitInSeconds", where, error);
    // The price is looked up only once the seconds are good, so a second fault can't replace the
    // first in *error. A price therefore implies seconds, and the single test below covers both.
    const std::optional<int32_t> price =
        seconds ? RecordReading::PositiveInt(entry, "itemPrice", where, error) : std::nullopt;
    if (!price) return std::nullopt;
    return RewardRecords::ProfitOffer{*seconds, *price};
}

std::optional<RewardRecords::MultiplierOffer> ReadMultiplierOffer(const Json& entry, const std::string& where,
                                                                  std::string* error) {
    if (!RecordReading::IsObject(entry, where, error)) return std::nullopt;
    const std::optional<int32_t> multiplier = RecordReading::PositiveInt(entry, "multiplier", where, error);
    const std::optional<int32_t> price =
        multiplier ? RecordReading::PositiveInt(entry, "itemPrice", where, error) : std::nullopt;
    std::optional<std::string> icon =
        price ? RecordReading::Text(entry, "icon", "a picture path", where, error) : std::nullopt;
    // An icon exists only when multiplier and price do, so all three can be dereferenced after
    // this test.
    if (!icon) return std::nullopt;
    return RewardRecords::MultiplierOffer{*multiplier, *price, std::move(*icon)};
}

// Each entry of the shop's list under `key`, read by `read` with its place in the fault ("<label> 2: ").
template <typename Offer>
bool ReadOffers(const Json& shop, const char* key, const char* label, std::vector<Offer>& offers,
                std::optional<Offer> (*read)(const Json&, const std::string&, std::string*), std::string* error) {
    const Json* list = OfferList(shop, key, error);
    if (list == nullptr) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        // The index counts from 0: a fault in the second profit offer starts with "shop: profit
        // offer 1: ".
        std::optional<Offer> offer = read((*list)[i], "shop: " + std::string(label) + " " + std::to_string(i) + ": ", error);
        // Offers read so far stay in `offers` on failure; FromJson then drops the whole record.
        if (!offer) return false;
        offers.push_back(std::move(*offer));
    }
    return true;
}

} // namespace

std::optional<RewardRecords> RewardRecords::FromJson(const std::string& text, std::string* error) {
    const std::optional<Json> document = RecordReading::ParseObject(text, error);
    if (!document) return std::nullopt;
    const Json* welcome = RecordReading::Section(*document, "welcomeBack", error);
    // Each section is asked for only if the one before was found, so a non-null boost proves all
    // three. The pointers lead into `document`, which must stay alive while they are used.
    const Json* shop = welcome != nullptr ? RecordReading::Section(*document, "shop", error) : nullptr;
    const Json* boost = shop != nullptr ? RecordReading::Section(*document, "boost", error) : nullptr;
    if (boost == nullptr) return std::nullopt;

    RewardRecords records;
    const std::optional<int32_t> cost = RecordReading::PositiveInt(*welcome, "diamondCost", "welcomeBack: ", error);
    if (!cost || !ReadOffers(*shop, "profitOffers", "profit offer", records.profitOffers, &ReadProfitOffer, error) ||
        !ReadOffers(*shop, "multiplierOffers", "multiplier offer", records.multiplierOffers, &ReadMultiplierOffer,
                    error)) {
        return std::nullopt;
    }
    const std::optional<int32_t> adSeconds = RecordReading::PositiveInt(*boost, "adSeconds", "boost: ", error);
    if (!adSeconds) return std::nullopt;
    records.welcomeDiamondCost = *cost;
    records.boostAdSeconds = *adSeconds;
    return records;
}

std::optional<RewardRecords> RewardRecords::LoadFile(const std::filesystem::path& path, std::string* error) {
    return RecordReading::LoadFile(path, error, &RewardRecords::FromJson);
}

} // namespace lumo
