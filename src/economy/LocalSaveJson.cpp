// The save record's JSON text: the writer's exact form, and the reader with its conversions.
#include "economy/LocalSave.h"

#include "economy/Currency.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "platform/JsonNumbers.h"
#include "platform/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <optional>

namespace lumo {
namespace {

using Json = nlohmann::json;

// ---- writing ---------------------------------------------------------------------------------

void WriteColor(JsonWriter& w, const Color& c) {
    w.BeginObject();
    w.Key("a"); w.Float(c.a);
    w.Key("r"); w.Float(c.r);
    w.Key("g"); w.Float(c.g);
    w.Key("b"); w.Float(c.b);
    w.EndObject();
}

void WriteCurrency(JsonWriter& w, const Currency* c) {
    if (c == nullptr) {
        w.Null();
        return;
    }
    w.BeginObject();
    w.Key("description"); w.String(c->description);
    w.Key("id"); w.Int(c->id);
    w.Key("amount"); w.Double(c->amount);
    w.Key("totalAmount"); w.Double(c->totalAmount);
    w.Key("name"); w.String(c->name);
    w.Key("hideFlags"); w.Int(c->hideFlags);
    w.EndObject();
}

void WriteHost(JsonWriter& w, const FloorHost* h) {
    if (h == nullptr) {
        w.Null();
        return;
    }
    w.BeginObject();
    w.Key("description"); w.String(h->description);
    w.Key("color"); WriteColor(w, h->color);
    w.Key("unlockWithCurrency"); WriteCurrency(w, h->unlockWithCurrency);
    w.Key("level"); w.Int(h->level);
    w.Key("working"); w.Bool(h->working);
    w.Key("unlocked"); w.Bool(h->unlocked());
    w.Key("canLevelUp"); w.Bool(h->canLevelUp());
    w.Key("name"); w.String(h->name);
    w.Key("hideFlags"); w.Int(h->hideFlags);
    w.EndObject();
}

void WriteFloor(JsonWriter& w, const Floor& f) {
    w.BeginObject();
    w.Key("name"); w.String(f.name);
    w.Key("description"); w.String(f.description);
    w.Key("color"); WriteColor(w, f.color);
    w.Key("generatedCurrency"); WriteCurrency(w, f.generatedCurrency);
    w.Key("buyWithCurrency"); WriteCurrency(w, f.buyWithCurrency);
    w.Key("id"); w.Int(f.id);
    w.Key("order"); w.Int(f.order);
    w.Key("initialPrice"); w.Double(f.initialPrice);
    w.Key("initialRevenue"); w.Double(f.initialRevenue);
    w.Key("priceMultiplier"); w.Float(f.priceMultiplier);
    w.Key("owned"); w.Int(f.owned);
    w.Key("timer"); w.Float(f.timer);
    w.Key("host"); WriteHost(w, f.host);
    w.Key("Duration"); w.Float(f.Duration());
    w.Key("Generating"); w.Bool(f.Generating());
    w.Key("hasHost"); w.Bool(f.hasHost());
    w.Key("unlockedMilestoneCount"); w.Int(f.unlockedMilestoneCount());
    w.Key("nextMilestone"); w.Int(f.nextMilestone());
    w.Key("previousMilestone"); w.Int(f.previousMilestone());
    w.Key("hideFlags"); w.Int(f.hideFlags);
    w.EndObject();
}

// ---- reading ---------------------------------------------------------------------------------

// Walks one JSON object, taking values by key with the save's conversions; the first fault is
// kept and every later read is a no-op, so a reader can run straight through and test once.
class SaveReader {
public:
    SaveReader(const Json& object, std::string path, std::string* fault)
        : obj(object), where(std::move(path)), error(fault) {
        if (!obj.is_object()) Fail("is not an object");
    }

    bool ok() const { return error->empty(); }
    const Json* Find(const char* key, bool required) {
        if (!ok()) return nullptr;
        const auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Fail(std::string("\"") + key + "\" is missing");
            return nullptr;
        }
        return &*it;
    }
    SaveReader Child(const char* key) {
        static const Json kEmpty = Json::object();
        const Json* v = Find(key, true);
        return SaveReader(v != nullptr ? *v : kEmpty, where + "." + key, error);
    }
    std::optional<double> Number(const char* key, bool required) {
        const Json* v = Find(key, required);
        if (v == nullptr) return std::nullopt;
        if (!v->is_number()) return Wrong(key), std::nullopt;
        return v->get<double>();
    }
    int32_t Int(const char* key, bool required, int32_t fallback = 0) {
        const std::optional<double> v = Number(key, required);
        return v ? JsonNumberToInt32(*v) : fallback;
    }
    int64_t Time(const char* key, bool required) {
        const std::optional<double> v = Number(key, required);
        return v ? JsonNumberToInt64(*v) : 0;
    }
    double Double(const char* key, bool required, double fallback = 0.0) {
        const std::optional<double> v = Number(key, required);
        return v ? *v : fallback;
    }
    // The largest doubles round up past the range at 15 digits; they stay the largest finite
    // amount, as an infinity would be written as a text this reader refuses.
    double Money(const char* key, bool required, double fallback = 0.0) {
        const std::optional<double> v = Number(key, required);
        if (!v) return fallback;
        constexpr double kMax = std::numeric_limits<double>::max();
        return std::clamp(JsonNumberViaGeneral15(*v), -kMax, kMax);
    }
    // A number beyond the float's range reads as the largest float of its sign, not an infinity.
    float Float(const char* key, bool required) {
        constexpr double kMax = std::numeric_limits<float>::max();
        return static_cast<float>(std::clamp(Double(key, required), -kMax, kMax));
    }
    bool Bool(const char* key, bool required) {
        const Json* v = Find(key, required);
        if (v == nullptr) return false;
        if (!v->is_boolean()) return Wrong(key), false;
        return v->get<bool>();
    }
    std::string String(const char* key, bool required) {
        const Json* v = Find(key, required);
        if (v == nullptr || v->is_null()) return {};
        if (!v->is_string()) return Wrong(key), std::string();
        return v->get<std::string>();
    }
    Color ReadColor(const char* key) {
        SaveReader c = Child(key);
        return Color{c.Float("r", true), c.Float("g", true), c.Float("b", true), c.Float("a", true)};
    }
    bool Has(const char* key) const { return obj.is_object() && obj.contains(key); }
    const Json& json() const { return obj; }

private:
    void Fail(const std::string& message) {
        if (ok()) *error = where + " " + message;
    }
    void Wrong(const char* key) { Fail(std::string("\"") + key + "\" has a value of the wrong kind"); }

    const Json& obj;
    std::string where; // path of this object in the text, for the message
    std::string* error;
};

// Everything read from a text, applied only once the whole text has been read without fault.
struct HostValues {
    std::string description, name;
    Color color;
    bool working = false;
    int32_t level = 0;
    int32_t hideFlags = 0;
};

struct FloorValues {
    Floor* floor = nullptr;
    std::string description, name;
    Color color;
    int32_t id = 0, order = 0, owned = 0, hideFlags = 0;
    double initialPrice = 0, initialRevenue = 0;
    float priceMultiplier = 0, timer = 0, duration = 0;
    HostValues host;
};

HostValues ReadHost(SaveReader r) {
    HostValues h;
    h.description = r.String("description", true);
    h.color = r.ReadColor("color");
    h.working = r.Bool("working", true);
    h.level = r.Int("level", false, 0);
    h.name = r.String("name", true);
    h.hideFlags = r.Int("hideFlags", true);
    return h;
}

FloorValues ReadFloor(SaveReader r, Floor* floor) {
    FloorValues f;
    f.floor = floor;
    f.description = r.String("description", true);
    f.color = r.ReadColor("color");
    f.id = r.Int("id", true);
    f.order = r.Int("order", true);
    f.initialPrice = r.Money("initialPrice", true);
    f.initialRevenue = r.Money("initialRevenue", true);
    f.priceMultiplier = r.Float("priceMultiplier", true);
    f.owned = r.Int("owned", true);
    f.timer = r.Float("timer", true);
    f.host = ReadHost(r.Child("host"));
    f.duration = r.Float("Duration", true);
    f.name = r.String("name", true);
    f.hideFlags = r.Int("hideFlags", true);
    return f;
}

void ApplyHost(const HostValues& v, FloorHost& host, Currency* money) {
    host.description = v.description;
    host.color = v.color;
    host.unlockWithCurrency = money;
    host.working = v.working;
    host.level = v.level;
    host.name = v.name;
    host.hideFlags = v.hideFlags;
}

void ApplyFloor(const FloorValues& v, Currency* money) {
    Floor& f = *v.floor;
    f.description = v.description;
    f.color = v.color;
    f.generatedCurrency = money;
    f.buyWithCurrency = money;
    f.id = v.id;
    f.order = v.order;
    f.initialPrice = v.initialPrice;
    f.initialRevenue = v.initialRevenue;
    f.priceMultiplier = v.priceMultiplier;
    f.owned = v.owned;
    f.timer = v.timer;
    if (f.host != nullptr) ApplyHost(v.host, *f.host, money);
    f.SetDuration(v.duration);
    f.name = v.name;
    f.hideFlags = v.hideFlags;
}

Floor* FindFloor(const std::vector<Floor*>& floors, int32_t id) {
    for (Floor* floor : floors) {
        if (floor->id == id) return floor;
    }
    return nullptr;
}

} // namespace

std::string LocalSave::ToJson() const {
    JsonWriter w;
    w.BeginObject();
    w.Key("version"); w.String(version);
    w.Key("lastPlay"); w.Int(lastPlay);
    w.Key("multiplierTimeTotals"); w.Int(multiplierTimeTotals);
    w.Key("multiplierTimeRemainings"); w.Int(multiplierTimeRemainings);
    w.Key("spinnerTimeTotals"); w.Int(spinnerTimeTotals);
    w.Key("spinnerTimeRemainings"); w.Int(spinnerTimeRemainings);
    w.Key("primaryCurrency"); WriteCurrency(w, primaryCurrency);
    w.Key("globalHost"); WriteHost(w, globalHost);
    w.Key("floors");
    w.BeginArray();
    for (const Floor* floor : floors) WriteFloor(w, *floor);
    w.EndArray();
    w.Key("ownedDiamond"); w.Int(ownedDiamond);
    w.Key("firstTimePlay"); w.Int(firstTimePlay);
    w.Key("totalPlayTime"); w.Float(totalPlayTime);
    w.Key("timeSinceLastPrestige"); w.Int(timeSinceLastPrestige);
    w.Key("moneyTotalsOnLastPrestige"); w.Double(moneyTotalsOnLastPrestige);
    w.Key("moneyTotalsOnLastDiamondPrestige"); w.Double(moneyTotalsOnLastDiamondPrestige);
    w.Key("totalPrestige"); w.Int(totalPrestige);
    w.Key("lifetimeRatingsEarned"); w.Double(lifetimeRatingsEarned);
    w.Key("currentRatings"); w.Double(currentRatings);
    w.Key("lifetimeRatingBonus"); w.Double(lifetimeRatingBonus);
    w.Key("lifetimeRatingWithoutPrestige"); w.Double(lifetimeRatingWithoutPrestige);
    w.Key("ratingsSpent"); w.Double(ratingsSpent);
    w.Key("paidMultiplier"); w.Double(paidMultiplier);
    w.EndObject();
    return w.Take();
}

SaveReadResult LocalSave::LoadFromJson(const std::string& json) {
    const Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded()) return {false, "the text is not valid JSON"};
    std::string fault;
    SaveReader r(doc, "save", &fault);

    const int32_t boostLeft = r.Int("multiplierTimeRemainings", false);
    const int32_t boostTotal = r.Int("multiplierTimeTotals", false);
    const int32_t wheelLeft = r.Int("spinnerTimeRemainings", false);
    const int32_t wheelTotal = r.Int("spinnerTimeTotals", false);
    const std::string readVersion = r.String("version", true);
    const int64_t readLastPlay = r.Time("lastPlay", true);
    const int32_t diamonds = r.Int("ownedDiamond", false);
    const int64_t firstPlay = r.Time("firstTimePlay", false);
    const int64_t lastPrestige = r.Time("timeSinceLastPrestige", false);
    // Play time is kept in whole seconds across a save.
    const int32_t playTime = r.Int("totalPlayTime", false);
    const double moneyOnPrestige = r.Double("moneyTotalsOnLastPrestige", false);
    const double moneyOnDiamondPrestige = r.Double("moneyTotalsOnLastDiamondPrestige", false);
    const int32_t prestiges = r.Int("totalPrestige", false);
    const double earned = r.Double("lifetimeRatingsEarned", false);
    const double ratings = r.Double("currentRatings", false);
    const double bonus = r.Double("lifetimeRatingBonus", false);
    const double bought = r.Double("lifetimeRatingWithoutPrestige", false);
    const double spent = r.Double("ratingsSpent", false);
    const double paid = r.Double("paidMultiplier", false, 1.0);

    SaveReader money = r.Child("primaryCurrency");
    const std::string moneyName = money.String("name", true);
    const double moneyAmount = money.Money("amount", true);
    const double moneyTotal = money.Money("totalAmount", false, moneyAmount);
    const std::string moneyNote = money.String("description", true);
    const int32_t moneyId = money.Int("id", true);
    const int32_t moneyFlags = money.Int("hideFlags", true);

    std::optional<HostValues> global;
    // The writer puts null for a missing host record; that reads as no host at all.
    if (r.Has("globalHost") && !r.json().at("globalHost").is_null()) global = ReadHost(r.Child("globalHost"));

    std::vector<FloorValues> floorValues;
    const Json* list = r.Find("floors", true);
    if (list != nullptr && !list->is_array()) fault = "save \"floors\" is not an array";
    if (list != nullptr && list->is_array()) {
        for (size_t i = 0; i < list->size() && fault.empty(); ++i) {
            SaveReader element((*list)[i], "save.floors[" + std::to_string(i) + "]", &fault);
            Floor* floor = FindFloor(floors, element.Int("id", true));
            if (floor != nullptr) floorValues.push_back(ReadFloor(element, floor));
        }
    }
    if (!fault.empty()) return {false, fault};

    multiplierTimeRemainings = boostLeft;
    multiplierTimeTotals = boostTotal;
    spinnerTimeRemainings = wheelLeft;
    spinnerTimeTotals = wheelTotal;
    version = readVersion;
    lastPlay = readLastPlay;
    ownedDiamond = diamonds;
    firstTimePlay = firstPlay;
    timeSinceLastPrestige = lastPrestige;
    totalPlayTime = static_cast<float>(playTime);
    moneyTotalsOnLastPrestige = moneyOnPrestige;
    moneyTotalsOnLastDiamondPrestige = moneyOnDiamondPrestige;
    totalPrestige = prestiges;
    lifetimeRatingsEarned = earned;
    currentRatings = ratings;
    lifetimeRatingBonus = bonus;
    lifetimeRatingWithoutPrestige = bought;
    ratingsSpent = spent;
    paidMultiplier = paid;
    if (primaryCurrency != nullptr) {
        primaryCurrency->name = moneyName;
        primaryCurrency->amount = moneyAmount;
        primaryCurrency->totalAmount = moneyTotal;
        primaryCurrency->description = moneyNote;
        primaryCurrency->id = moneyId;
        primaryCurrency->hideFlags = moneyFlags;
    }
    if (global && globalHost != nullptr) ApplyHost(*global, *globalHost, primaryCurrency);
    for (const FloorValues& v : floorValues) ApplyFloor(v, primaryCurrency);
    return {true, {}};
}

} // namespace lumo
