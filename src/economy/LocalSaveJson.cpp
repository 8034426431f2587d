// The save record's JSON text: the writer's exact form, and the reader with its conversions.
#include "economy/LocalSave.h"

#include "economy/ColorJson.h"
#include "economy/Currency.h"
#include "economy/FiniteAmount.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "platform/JsonNumbers.h"
#include "platform/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace lumo {
namespace {

using Json = nlohmann::json;

// ---- writing ---------------------------------------------------------------------------------

void WriteColor(JsonWriter& w, const Color& c) { ColorJson::Write(w, c); }

// Null stands for an absent record. The same money record is written out in full wherever a host
// or floor refers to it, but a load takes only the copy under primaryCurrency and points the
// others at that record.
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
    // This value and canLevelUp are computed by the host at the moment of writing. The reader does
    // not look at them, so a load depends only on the stored fields around them.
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
    // Narrowed to float precision, which is also the precision ReadFloor takes it back at.
    w.Key("timer"); w.Float(static_cast<float>(f.timer));
    w.Key("host"); WriteHost(w, f.host);
    // Unlike the computed values that follow, this one is read back: ReadDuration checks it and
    // ApplyFloor hands it to SetDuration. Generating, hasHost and the three milestone values are
    // written but not read.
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

// Longest text kept from a save: a description of megabytes would make every later save fail.
constexpr size_t kLongestText = 1024;

// Byte length of the first `characters` UTF-8 characters of `text` (all of it if shorter).
size_t Utf8Prefix(const std::string& text, size_t characters) {
    // Ends up as the byte offset just past the last kept character, so a caller can resize to it
    // without splitting a character.
    size_t at = 0;
    for (size_t seen = 0; at < text.size(); ++at) {
        // In UTF-8 the bytes that continue a character have the form 10xxxxxx. For the two bytes
        // C3 A9 of one accented letter, C3 masks to C0 and starts a character, while A9 masks to
        // 80 and does not.
        const bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        // The count is compared before it grows, so the loop stops on the first byte of the
        // character after the last one kept. With a limit of 2 and the bytes 61 C3 A9 62, it stops
        // at offset 3 and keeps both characters whole.
        if (starts && seen++ == characters) break;
    }
    return at;
}

// Walks one JSON object, taking values by key with the save's conversions; the first fault is
// kept and every later read is a no-op, so a reader can run straight through and test once.
// A value that reads but cannot be right is brought into its range and noted, for the log line.
class SaveReader {
public:
    // Fault text and notes belong to the caller and are shared by all readers of one load. That is
    // how a fault inside a child object also silences its parent.
    SaveReader(const Json& object, std::string path, std::string* fault, std::vector<std::string>* notes)
        : obj(object), where(std::move(path)), error(fault), adjusted(notes) {
        if (!obj.is_object()) Fail("is not an object");
    }

    bool ok() const { return error->empty(); }
    // Gives a pointer into the parsed document, or null after an earlier fault or when the key is
    // absent. Absence is a fault only for a required key, so callers treat null as "use the
    // fallback" and need no test of their own.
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
        return SaveReader(v != nullptr ? *v : kEmpty, where + "." + key, error, adjusted);
    }
    // The base of all numeric reads: integers and fractions both arrive as a double. Empty means
    // no value was taken, whether the key was absent, the kind was wrong or a fault came earlier.
    std::optional<double> Number(const char* key, bool required) {
        const Json* v = Find(key, required);
        if (v == nullptr) return std::nullopt;
        // An optional key may be left out, but if present it must hold a number; null counts as
        // the wrong kind.
        if (!v->is_number()) return Wrong(key), std::nullopt;
        const double number = v->get<double>();
        if (!std::isfinite(number)) Note(key, "was beyond a double's range");
        return FiniteAmount(number);
    }
    int32_t Int(const char* key, bool required, int32_t fallback = 0) {
        const std::optional<double> v = Number(key, required);
        if (!v) return fallback;
        const int32_t whole = JsonNumberToInt32(*v);
        // The margin of 1 tells a dropped fraction from a lost range. Reading 7.6 as 7 or 8 stays
        // within it and gives no note, while 3,000,000,000 lies far above any 32-bit result and is
        // noted.
        if (*v > static_cast<double>(whole) + 1.0 || *v < static_cast<double>(whole) - 1.0) {
            Note(key, "was beyond 32 bits");
        }
        return whole;
    }
    // A count, a level or a number of seconds: never below zero.
    int32_t Count(const char* key, bool required) { return AtLeastZero(key, Int(key, required)); }
    int64_t Time(const char* key, bool required) {
        // Passing through a double costs no precision here: whole numbers are exact up to 2^53,
        // about 9 * 10^15 seconds.
        const std::optional<double> v = Number(key, required);
        return v ? JsonNumberToInt64(*v) : 0;
    }
    double Double(const char* key, bool required, double fallback = 0.0) {
        const std::optional<double> v = Number(key, required);
        return v ? *v : fallback;
    }
    // Money, stars and their totals: never below zero.
    double Amount(const char* key, bool required, double fallback = 0.0) {
        return AtLeastZero(key, Double(key, required, fallback));
    }
    // The largest doubles round up past the range at 15 digits; they stay the largest finite
    // amount, as an infinity would be written as a text this reader refuses.
    double Money(const char* key, bool required, double fallback = 0.0) {
        const std::optional<double> v = Number(key, required);
        if (!v) return fallback;
        constexpr double kMax = std::numeric_limits<double>::max();
        // The largest double, 1.7976931348623157e308, becomes 1.79769313486232e308 at 15 digits,
        // which is past the range; the clamp brings it back. The sign is left alone, so a caller
        // that needs zero or more must see to that itself, as ReadMoney does.
        return std::clamp(JsonNumberViaGeneral15(*v), -kMax, kMax);
    }
    // A number beyond the float's range reads as the largest float of its sign, not an infinity.
    float Float(const char* key, bool required) {
        const double v = Double(key, required);
        // Tested while the value is still a double, because once narrowed it no longer shows that
        // it was out of range.
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
            Note(key, "was beyond a float's range");
        }
        return FiniteFloat(v);
    }
    bool Bool(const char* key, bool required) {
        const Json* v = Find(key, required);
        if (v == nullptr) return false;
        // Only true and false are accepted; a 0 or 1 in the text is a fault.
        if (!v->is_boolean()) return Wrong(key), false;
        return v->get<bool>();
    }
    std::string String(const char* key, bool required) {
        const Json* v = Find(key, required);
        // A null text reads as empty, even under a required key. Any other kind that is not a
        // string is a fault.
        if (v == nullptr || v->is_null()) return {};
        if (!v->is_string()) return Wrong(key), std::string();
        std::string text = v->get<std::string>();
        const size_t kept = Utf8Prefix(text, kLongestText);
        if (kept < text.size()) {
            // The note is made before the resize so that it reports the original length in bytes.
            Note(key, "was " + std::to_string(text.size()) + " bytes long; trimmed to " +
                          std::to_string(kLongestText) + " characters");
            text.resize(kept);
        }
        return text;
    }
    Color ReadColor(const char* key) {
        SaveReader c = Child(key);
        // All four channels are required. Braces evaluate their items from left to right, so the
        // first bad channel is the one named in the error.
        return Color{c.Float("r", true), c.Float("g", true), c.Float("b", true), c.Float("a", true)};
    }
    // Looks at the object alone and ignores any recorded fault, unlike Find. It is false for a
    // document that is not an object, so it must come before a call to at() on json().
    bool Has(const char* key) const { return obj.is_object() && obj.contains(key); }
    const Json& json() const { return obj; }
    // Records that the value under `key` was brought into range (a fault has no such note).
    void Note(const char* key, const std::string& what) {
        // Without a list, as in CheckJson, values are still corrected but nothing is recorded.
        if (ok() && adjusted != nullptr) adjusted->push_back(where + "." + key + " " + what);
    }

private:
    // A count of -5 under ownedDiamond comes back as 0 with the note "save.ownedDiamond was
    // negative; set to 0".
    template <typename T>
    T AtLeastZero(const char* key, T v) {
        if (!(v < T(0))) return v;
        Note(key, "was negative; set to 0");
        return T(0);
    }
    void Fail(const std::string& message) {
        // Keeps the first fault only. Later ones are often mere consequences of it and would hide
        // the key that caused the refusal.
        if (ok()) *error = where + " " + message;
    }
    void Wrong(const char* key) { Fail(std::string("\"") + key + "\" has a value of the wrong kind"); }

    // Not owned: it refers into the parsed document, which must outlive the reader.
    const Json& obj;
    std::string where; // path of this object in the text, for the message
    std::string* error;
    std::vector<std::string>* adjusted; // fields brought into range; null when nobody asks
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
    // The existing record these values will be written to, found by id; not owned.
    Floor* floor = nullptr;
    std::string description, name;
    Color color;
    int32_t id = 0, order = 0, owned = 0, hideFlags = 0;
    double initialPrice = 0, initialRevenue = 0;
    // A duration of 0 means that the floor's present length is kept.
    float priceMultiplier = 0, timer = 0, duration = 0;
    HostValues host;
};

// Serves both the global host and the floors' hosts. The level is optional and becomes 0 when
// absent. The host's currency is not read, since ApplyHost sets it to the shared money record.
HostValues ReadHost(SaveReader r) {
    HostValues h;
    h.description = r.String("description", true);
    h.color = r.ReadColor("color");
    h.working = r.Bool("working", true);
    h.level = r.Count("level", false);
    h.name = r.String("name", true);
    h.hideFlags = r.Int("hideFlags", true);
    return h;
}

// A cycle's length must be a positive finite number of seconds; 0 keeps the floor's own length.
float ReadDuration(SaveReader& r) {
    const float seconds = r.Float("Duration", true);
    // The largest float is turned down as well, because Float returns it for numbers beyond its
    // range. After a fault the value is 0 and Note stays silent, so no misleading note is added.
    if (seconds > 0.0f && seconds < std::numeric_limits<float>::max()) return seconds;
    r.Note("Duration", "was not a positive length; the floor's own length is kept");
    return 0.0f;
}

// Fills a separate value set and leaves the floor itself untouched, so a fault in a later floor
// cannot leave this one half loaded.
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
    f.owned = r.Count("owned", true);
    f.timer = r.Float("timer", true);
    // Float checks the range but not the sign, so a negative timer is raised here. The negated
    // comparison would also catch a NaN, which fails every ordered comparison.
    if (!(f.timer >= 0.0f)) {
        r.Note("timer", "was negative; set to 0");
        f.timer = 0.0f;
    }
    f.host = ReadHost(r.Child("host"));
    f.duration = ReadDuration(r);
    f.name = r.String("name", true);
    f.hideFlags = r.Int("hideFlags", true);
    return f;
}

void ApplyHost(const HostValues& v, FloorHost& host, Currency* money) {
    host.description = v.description;
    host.color = v.color;
    // The host is tied to the record's own money object, whatever currency the text showed for it.
    host.unlockWithCurrency = money;
    host.working = v.working;
    host.level = v.level;
    host.name = v.name;
    host.hideFlags = v.hideFlags;
}

// Needs a non-null floor pointer, which ReadFloors ensures by dropping elements whose id it cannot
// match.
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
    // The host's values are read in any case but have nowhere to go when the floor has no host
    // record.
    if (f.host != nullptr) ApplyHost(v.host, *f.host, money);
    if (v.duration > 0.0f) f.SetDuration(v.duration);
    f.name = v.name;
    f.hideFlags = v.hideFlags;
}

// The first floor with the id wins; null means the tower has no such floor. The list itself must
// not hold null pointers.
Floor* FindFloor(const std::vector<Floor*>& floors, int32_t id) {
    for (Floor* floor : floors) {
        if (floor->id == id) return floor;
    }
    return nullptr;
}

struct MoneyValues {
    std::string name, description;
    double amount = 0.0, totalAmount = 0.0;
    int32_t id = 0, hideFlags = 0;
};

MoneyValues ReadMoney(SaveReader r) {
    MoneyValues m;
    m.name = r.String("name", true);
    m.amount = r.Money("amount", true);
    // A text without totalAmount takes the amount as its total: 250 held gives 250 earned.
    m.totalAmount = r.Money("totalAmount", false, m.amount);
    // The notes must come before the two max calls below, which remove the sign they test for.
    if (m.amount < 0.0) r.Note("amount", "was negative; set to 0");
    if (m.totalAmount < 0.0) r.Note("totalAmount", "was negative; set to 0");
    m.amount = std::max(m.amount, 0.0);
    m.totalAmount = std::max(m.totalAmount, 0.0);
    m.description = r.String("description", true);
    m.id = r.Int("id", true);
    m.hideFlags = r.Int("hideFlags", true);
    return m;
}

// Floors are matched by id, so their order in the text does not matter. An element with an unknown
// id is skipped without a fault, and a floor that the text does not mention keeps its present
// values.
std::vector<FloorValues> ReadFloors(SaveReader& r, const std::vector<Floor*>& floors, std::string& fault,
                                    std::vector<std::string>* notes) {
    std::vector<FloorValues> values;
    const Json* list = r.Find("floors", true);
    // Written straight into the fault text, which cannot overwrite an earlier message: Find
    // returns a pointer only while no fault is recorded.
    if (list != nullptr && !list->is_array()) fault = "save \"floors\" is not an array";
    if (list == nullptr || !list->is_array()) return values;
    for (size_t i = 0; i < list->size() && fault.empty(); ++i) {
        SaveReader element((*list)[i], "save.floors[" + std::to_string(i) + "]", &fault, notes);
        // If the id cannot be read, Int gives 0, which might match a real floor. That does no
        // harm, since the fault makes the remaining reads no-ops and Read then refuses the whole
        // text.
        Floor* floor = FindFloor(floors, element.Int("id", true));
        if (floor != nullptr) values.push_back(ReadFloor(element, floor));
    }
    return values;
}

// Only version and lastPlay must be present. Any other absent counter becomes 0, or 1 for
// paidMultiplier, and Apply copies that over the current value instead of keeping it.
void ReadCounters(SaveReader& r, LocalSave& c) {
    c.multiplierTimeRemainings = r.Count("multiplierTimeRemainings", false);
    c.multiplierTimeTotals = r.Count("multiplierTimeTotals", false);
    c.spinnerTimeRemainings = r.Count("spinnerTimeRemainings", false);
    c.spinnerTimeTotals = r.Count("spinnerTimeTotals", false);
    c.version = r.String("version", true);
    c.lastPlay = r.Time("lastPlay", true);
    c.ownedDiamond = r.Count("ownedDiamond", false);
    c.firstTimePlay = r.Time("firstTimePlay", false);
    c.timeSinceLastPrestige = r.Time("timeSinceLastPrestige", false);
    // Play time is kept in whole seconds across a save.
    c.totalPlayTime = static_cast<float>(r.Count("totalPlayTime", false));
    // Amount skips the 15-digit rounding that Money applies to balances and prices.
    c.moneyTotalsOnLastPrestige = r.Amount("moneyTotalsOnLastPrestige", false);
    c.moneyTotalsOnLastDiamondPrestige = r.Amount("moneyTotalsOnLastDiamondPrestige", false);
    c.totalPrestige = r.Count("totalPrestige", false);
    c.lifetimeRatingsEarned = r.Amount("lifetimeRatingsEarned", false);
    c.currentRatings = r.Amount("currentRatings", false);
    c.lifetimeRatingBonus = r.Amount("lifetimeRatingBonus", false);
    c.lifetimeRatingWithoutPrestige = r.Amount("lifetimeRatingWithoutPrestige", false);
    c.ratingsSpent = r.Amount("ratingsSpent", false);
    c.paidMultiplier = r.Double("paidMultiplier", false, 1.0);
    // A profit factor of zero or below would stop every floor; 1 is "none bought".
    if (!(c.paidMultiplier > 0.0)) {
        r.Note("paidMultiplier", "was not positive; set to 1");
        c.paidMultiplier = 1.0;
    }
}

} // namespace

// Everything read from a save text, kept apart from the record until the whole text has read.
struct LocalSave::ReadValues {
    // A whole LocalSave can be a member here because this struct is defined after the class is
    // complete.
    LocalSave counters;          // the tower-wide fields; its record pointers stay null
    MoneyValues money;
    // Empty when the text has no global host or null for one; Apply then leaves the present host
    // as it is.
    std::optional<HostValues> global;
    std::vector<FloorValues> floors;
};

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
    // Each entry is dereferenced, so the list must not contain null.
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
    ReadValues values;
    std::vector<std::string> notes;
    SaveReadResult result = Read(json, values, &notes);
    // A refused text returns before Apply, and its notes are dropped because none of those
    // corrections took effect.
    if (!result.ok) return result;
    Apply(values);
    result.adjusted = std::move(notes);
    return result;
}

// Runs the same Read as a load and discards the values. The answer depends on this record's floors
// too: an element whose id matches none of them is checked no further than its id.
SaveReadResult LocalSave::CheckJson(const std::string& json) const {
    ReadValues values;
    return Read(json, values, nullptr);
}

SaveReadResult LocalSave::Read(const std::string& json, ReadValues& out, std::vector<std::string>* notes) const {
    // The last argument turns exceptions off, so malformed text gives a discarded value to test
    // for instead of a throw.
    const Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded()) return {false, "the text is not valid JSON", {}};
    std::string fault;
    SaveReader r(doc, "save", &fault, notes);
    ReadCounters(r, out.counters);
    // The money object is required; an absent key or a null is a fault.
    out.money = ReadMoney(r.Child("primaryCurrency"));
    // The writer puts null for a missing host record; that reads as no host at all.
    if (r.Has("globalHost") && !r.json().at("globalHost").is_null()) out.global = ReadHost(r.Child("globalHost"));
    out.floors = ReadFloors(r, floors, fault, notes);
    // One test covers all the reads above, as each of them does nothing once a fault is set.
    if (!fault.empty()) return {false, fault, {}};
    return {true, {}, {}};
}

// Only assigns and has no way to report failure, so it must run after a Read that succeeded.
void LocalSave::Apply(const ReadValues& v) {
    const LocalSave& c = v.counters;
    multiplierTimeRemainings = c.multiplierTimeRemainings;
    multiplierTimeTotals = c.multiplierTimeTotals;
    spinnerTimeRemainings = c.spinnerTimeRemainings;
    spinnerTimeTotals = c.spinnerTimeTotals;
    version = c.version;
    lastPlay = c.lastPlay;
    ownedDiamond = c.ownedDiamond;
    firstTimePlay = c.firstTimePlay;
    timeSinceLastPrestige = c.timeSinceLastPrestige;
    totalPlayTime = c.totalPlayTime;
    moneyTotalsOnLastPrestige = c.moneyTotalsOnLastPrestige;
    moneyTotalsOnLastDiamondPrestige = c.moneyTotalsOnLastDiamondPrestige;
    totalPrestige = c.totalPrestige;
    lifetimeRatingsEarned = c.lifetimeRatingsEarned;
    currentRatings = c.currentRatings;
    lifetimeRatingBonus = c.lifetimeRatingBonus;
    lifetimeRatingWithoutPrestige = c.lifetimeRatingWithoutPrestige;
    ratingsSpent = c.ratingsSpent;
    paidMultiplier = c.paidMultiplier;
    // The money record is filled in place and the pointer stays the same, so others holding it see
    // the loaded amounts. Without a record the values read are dropped.
    if (primaryCurrency != nullptr) {
        primaryCurrency->name = v.money.name;
        primaryCurrency->amount = v.money.amount;
        primaryCurrency->totalAmount = v.money.totalAmount;
        primaryCurrency->description = v.money.description;
        primaryCurrency->id = v.money.id;
        primaryCurrency->hideFlags = v.money.hideFlags;
    }
    if (v.global && globalHost != nullptr) ApplyHost(*v.global, *globalHost, primaryCurrency);
    // If an id occurs twice in the text, the later element is applied last and its values stand.
    for (const FloorValues& f : v.floors) ApplyFloor(f, primaryCurrency);
}

} // namespace lumo
