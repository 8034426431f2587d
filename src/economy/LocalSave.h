#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

class Currency;
class Floor;
class FloorHost;

// What a read of a save text gave: ok, or the reason it was refused (the record is then untouched).
struct SaveReadResult {
    bool ok = false;
    std::string error; // names the key or the JSON fault
    std::vector<std::string> adjusted; // each field brought into its range at a successful load
};

// All the player's progress: tower-wide counters plus references to the authored money, global
// host and floor records, whose saved fields travel with it. Owned by the DataManager; the records
// it points at are owned by the RecordSet.
class LocalSave {
public:
    void Reset();
    void CleanReset();
    void AddRatings(double rating);
    void SubtractRatings(double rating);

    std::string ToJson() const;
    // Reads a save text written by ToJson (or an older one). On failure nothing is changed. Values
    // that read but cannot be right (negative money or timers, levels past 32 bits, texts of more
    // than 1,024 characters...) are brought into range, each named in the result's `adjusted`.
    SaveReadResult LoadFromJson(const std::string& json);
    // The same read without touching anything: whether LoadFromJson would take the text.
    SaveReadResult CheckJson(const std::string& json) const;

    // Fields in declaration order, which is also the order of the JSON text. Points in time are
    // seconds since 1970 UTC, held in 64 bits so they outlive January 2038.
    std::string version;                  // authored version text; never interpreted
    int64_t lastPlay = 0;                 // time of the last save; 0 = never saved
    int32_t multiplierTimeTotals = 0;     // length of the current x3 boost (for its bar)
    int32_t multiplierTimeRemainings = 0; // seconds of x3 boost left
    int32_t spinnerTimeTotals = 0;        // length of the current lucky-wheel countdown
    int32_t spinnerTimeRemainings = 0;    // seconds before the wheel can spin again
    Currency* primaryCurrency = nullptr;  // the money record
    FloorHost* globalHost = nullptr;      // the tower-wide host
    std::vector<Floor*> floors;           // every studio floor, in tower order
    int32_t ownedDiamond = 0;
    int64_t firstTimePlay = 0;            // time of the first run
    float totalPlayTime = 0.0f;           // seconds spent in the game
    int64_t timeSinceLastPrestige = 0;    // time of the last renovation (a point in time)
    double moneyTotalsOnLastPrestige = 0.0;        // money earned in all finished runs
    double moneyTotalsOnLastDiamondPrestige = 0.0; // money at each star purchase with diamonds
    int32_t totalPrestige = 0;                     // renovations done
    double lifetimeRatingsEarned = 0.0;
    double currentRatings = 0.0;                   // stars held now
    double lifetimeRatingBonus = 0.0;              // bonus stars received at renovations
    double lifetimeRatingWithoutPrestige = 0.0;    // stars bought with diamonds
    double ratingsSpent = 0.0;
    double paidMultiplier = 1.0;                   // profit factor bought in the shop; 1 = none

private:
    struct ReadValues;

    SaveReadResult Read(const std::string& json, ReadValues& out, std::vector<std::string>* notes) const;
    void Apply(const ReadValues& values);
};

} // namespace lumo
