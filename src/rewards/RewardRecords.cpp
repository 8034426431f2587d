#include "rewards/RewardRecords.h"

#include "platform/FileSystem.h"
#include "platform/JsonNumbers.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace lumo {
namespace {

using Json = nlohmann::json;

void Fail(std::string* error, const std::string& line) {
    if (error != nullptr) *error = line;
}

// A whole number above zero under `key` of `object`; the fault names `where` and the key.
std::optional<int32_t> PositiveInt(const Json& object, const char* key, const std::string& where, std::string* error) {
    const auto value = object.find(key);
    const double number = value != object.end() && value->is_number() ? value->get<double>() : 0.0;
    const bool inRange = number >= 1.0 && number <= static_cast<double>(std::numeric_limits<int32_t>::max());
    if (!inRange || std::floor(number) != number) {
        Fail(error, where + "\"" + key + "\" should be a whole number above 0");
        return std::nullopt;
    }
    return JsonNumberToInt32(number);
}

// The object under `key`, or null with the fault.
const Json* Section(const Json& document, const char* key, std::string* error) {
    const auto section = document.find(key);
    if (section == document.end() || !section->is_object()) {
        Fail(error, std::string("no \"") + key + "\" object");
        return nullptr;
    }
    return &*section;
}

// The list under `key` of the shop, with at least one entry, or null with the fault.
const Json* OfferList(const Json& shop, const char* key, std::string* error) {
    const auto list = shop.find(key);
    if (list == shop.end() || !list->is_array() || list->empty()) {
        Fail(error, std::string("shop: no \"") + key + "\" list with at least one offer");
        return nullptr;
    }
    return &*list;
}

bool ReadProfitOffers(const Json& shop, RewardRecords& records, std::string* error) {
    const Json* list = OfferList(shop, "profitOffers", error);
    if (list == nullptr) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string where = "shop: profit offer " + std::to_string(i) + ": ";
        if (!entry.is_object()) {
            Fail(error, where + "not an object");
            return false;
        }
        const std::optional<int32_t> seconds = PositiveInt(entry, "profitInSeconds", where, error);
        const std::optional<int32_t> price = seconds ? PositiveInt(entry, "itemPrice", where, error) : std::nullopt;
        if (!price) return false;
        records.profitOffers.push_back({*seconds, *price});
    }
    return true;
}

bool ReadMultiplierOffers(const Json& shop, RewardRecords& records, std::string* error) {
    const Json* list = OfferList(shop, "multiplierOffers", error);
    if (list == nullptr) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string where = "shop: multiplier offer " + std::to_string(i) + ": ";
        if (!entry.is_object()) {
            Fail(error, where + "not an object");
            return false;
        }
        const std::optional<int32_t> multiplier = PositiveInt(entry, "multiplier", where, error);
        const std::optional<int32_t> price = multiplier ? PositiveInt(entry, "itemPrice", where, error) : std::nullopt;
        if (!price) return false;
        const auto icon = entry.find("icon");
        if (icon == entry.end() || !icon->is_string() || icon->get_ref<const std::string&>().empty()) {
            Fail(error, where + "\"icon\" should be a picture path");
            return false;
        }
        records.multiplierOffers.push_back({*multiplier, *price, icon->get<std::string>()});
    }
    return true;
}

} // namespace

std::optional<RewardRecords> RewardRecords::FromJson(const std::string& text, std::string* error) {
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Fail(error, "not a JSON object");
        return std::nullopt;
    }
    const Json* welcome = Section(document, "welcomeBack", error);
    const Json* shop = welcome != nullptr ? Section(document, "shop", error) : nullptr;
    const Json* boost = shop != nullptr ? Section(document, "boost", error) : nullptr;
    if (boost == nullptr) return std::nullopt;

    RewardRecords records;
    const std::optional<int32_t> cost = PositiveInt(*welcome, "diamondCost", "welcomeBack: ", error);
    if (!cost || !ReadProfitOffers(*shop, records, error) || !ReadMultiplierOffers(*shop, records, error)) {
        return std::nullopt;
    }
    const std::optional<int32_t> adSeconds = PositiveInt(*boost, "adSeconds", "boost: ", error);
    if (!adSeconds) return std::nullopt;
    records.welcomeDiamondCost = *cost;
    records.boostAdSeconds = *adSeconds;
    return records;
}

std::optional<RewardRecords> RewardRecords::LoadFile(const std::filesystem::path& path, std::string* error) {
    const std::optional<std::string> text = FileSystem::ReadTextFile(path);
    if (!text) {
        Fail(error, path.string() + ": cannot be read");
        return std::nullopt;
    }
    std::string fault;
    std::optional<RewardRecords> records = FromJson(*text, &fault);
    if (!records) Fail(error, path.string() + ": " + fault);
    return records;
}

} // namespace lumo
