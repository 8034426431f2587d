/*
 * Turns the authored JSON text into heap-allocated currency, floor and host objects and links them
 * by raw pointer. LoadFile reads the text and hands it to FromJson, which builds the whole set or
 * returns no value. BindTo then gives a save record pointers into the set, so the set must outlive
 * that record.
 */
#include "economy/RecordSet.h"

#include "economy/LocalSave.h"
#include "platform/FileSystem.h"

#include <nlohmann/json.hpp>

namespace lumo {
namespace {

using Json = nlohmann::json;

// An object that lacks a channel gets 1.0 for it, so a missing colour, passed in as an empty
// object, comes out opaque white. A value that is not an object leaves Color's own defaults.
Color ReadColor(const Json& j) {
    Color c;
    if (!j.is_object()) return c;
    c.r = j.value("r", 1.0f);
    c.g = j.value("g", 1.0f);
    c.b = j.value("b", 1.0f);
    c.a = j.value("a", 1.0f);
    return c;
}

void ReadHost(const Json& j, FloorHost& host, Currency* money) {
    host.name = j.value("name", std::string());
    host.description = j.value("description", std::string());
    host.availableIcon = j.value("availableIcon", std::string());
    host.unavailableIcon = j.value("unavailableIcon", std::string());
    host.color = ReadColor(j.value("color", Json::object()));
    host.unlockWithCurrency = money;
}

void ReadFloor(const Json& j, Floor& floor, Currency* money) {
    // id and order are required: at() throws when they are absent. The fields read with value()
    // fall back to a default when absent, but still throw when present with an incompatible type.
    floor.id = j.at("id").get<int32_t>();
    floor.order = j.at("order").get<int32_t>();
    floor.name = j.value("name", std::string());
    floor.description = j.value("description", std::string());
    floor.background = j.value("background", std::string());
    floor.icon = j.value("icon", std::string());
    floor.greyIcon = j.value("greyIcon", std::string());
    floor.color = ReadColor(j.value("color", Json::object()));
    floor.initialPrice = j.value("initialPrice", 0.0);
    floor.initialRevenue = j.value("initialRevenue", 0.0);
    floor.priceMultiplier = j.value("priceMultiplier", 1.07f);
    floor.SetDuration(j.value("duration", 1.0f));
    floor.generatedCurrency = money;
    floor.buyWithCurrency = money;
}

} // namespace

std::optional<RecordSet> RecordSet::FromJson(const std::string& text, std::string* error) {
    // The false turns off parse exceptions, so broken syntax comes back as a discarded value and
    // is caught by the next test.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error != nullptr) *error = "not a JSON object";
        return std::nullopt;
    }
    // The records are authored data read once at start: a malformed one is reported, not guessed at.
    try {
        RecordSet set;
        set.version = doc.value("version", std::string("1"));
        // The currency is made before the hosts and floors because they store its address. It
        // lives on the heap, so that address stays valid when the set is moved out to the caller.
        set.currency = std::make_unique<Currency>();
        const Json& money = doc.at("currency");
        set.currency->id = money.at("id").get<int32_t>();
        set.currency->name = money.value("name", std::string());
        set.currency->description = money.value("description", std::string());
        set.global = std::make_unique<FloorHost>();
        ReadHost(doc.value("globalHost", Json::object()), *set.global, set.currency.get());
        for (const Json& f : doc.at("floors")) {
            auto floor = std::make_unique<Floor>();
            auto host = std::make_unique<FloorHost>();
            ReadFloor(f, *floor, set.currency.get());
            ReadHost(f.value("host", Json::object()), *host, set.currency.get());
            // The floor only borrows its host; the hosts vector owns it. The pointer is taken
            // before the move, which empties the local unique_ptr but leaves the object where it
            // is.
            floor->host = host.get();
            set.hosts.push_back(std::move(host));
            set.floorList.push_back(std::move(floor));
        }
        return set;
    } catch (const Json::exception& e) {
        // Covers missing required keys and wrong types alike. The half-built set is destroyed on
        // the way out, so no partial records reach the caller.
        if (error != nullptr) *error = e.what();
        return std::nullopt;
    }
}

std::optional<RecordSet> RecordSet::LoadFile(const std::string& path, std::string* error) {
    const std::optional<std::string> text = FileSystem::ReadTextFile(path);
    if (!text) {
        if (error != nullptr) *error = "cannot be read";
        return std::nullopt;
    }
    return FromJson(*text, error);
}

void RecordSet::BindTo(LocalSave& save) const {
    save.version = version;
    save.primaryCurrency = currency.get();
    save.globalHost = global.get();
    // Clearing first lets a second call replace the list instead of appending the floors twice.
    save.floors.clear();
    for (const auto& floor : floorList) save.floors.push_back(floor.get());
}

} // namespace lumo
