#pragma once
#include "platform/scene/Reaction.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lumo {

class DataManager;
struct GameData;

// When the bot takes the renovation's plain confirm.
enum class RenovatePolicy {
    Never,
    Forecast, // a whole star at least, and at least half the stars held
    Double,   // a whole star at least, and at least as many as are held
};

struct SimOptions {
    double hours = 24.0;               // calendar time simulated, from 08:00 of day 1
    int32_t sessionsPerDay = 0;        // 0: the game stays open and the bot plays without a break
    double sessionMinutes = 0.0;       // active play in each session
    RenovatePolicy renovate = RenovatePolicy::Never;
    bool tutorial = false;             // first the tutorial's path and its renovation
    float plainBonusMultiplier = 0.0f; // the renovation's plain bonus factor (data/records/renovation.json)
    std::string strategy = "default";  // see Simulator::Strategies()
    uint64_t seed = 1;                 // varies the bot's reaction times
    float fixedStep = 0.02f;           // the game's fixed step
    bool keepTimeline = true;          // the purchase by purchase timeline (long runs leave it out)
};

// One line of the timeline: what the bot did, and when.
struct SimEvent {
    double second = 0.0;
    std::string text;
};

struct SimRenovation {
    double seconds = 0.0;
    double starsBefore = 0.0;
    double starsAfter = 0.0;
};

struct SimRatingRow {
    double milestone = 0.0;
    double seconds = 0.0; // when the stars held first reached it
};

// The state of play at one moment, for the chart of a long run.
struct SimSample {
    double seconds = 0.0;
    double stars = 0.0;         // stars held
    double lifetimeMoney = 0.0; // money earned in every run so far, this one included
};

// One play session of the calendar: when it opened and closed, in calendar seconds.
struct SimSession {
    int32_t index = 0; // 0 = the first of day 1
    int32_t day = 1;
    double start = 0.0;
    double end = 0.0;
};

// Every `seconds` counts calendar time from the start, time away included.
struct SimResult {
    double simulatedSeconds = 0.0;
    std::map<int32_t, double> firstPurchaseOfFloor;         // floor order -> second of its first level
    std::vector<std::pair<double, double>> renovationStars; // [second, stars a renovation would give], per hour of play
    std::vector<SimRenovation> renovations;
    std::vector<SimRatingRow> ratingRows;                   // in the order they were unlocked
    std::vector<SimSample> samples;                         // at every session's close, and every hour of play without sessions
    double longestActiveWaitSeconds = 0.0; // longest stretch of play with nothing affordable
    int32_t longestActiveWaitDay = 0;      // the day that stretch began (1-based); 0: none
    double maxMoney = 0.0;
    double finalMoney = 0.0;
    double finalStars = 0.0;
    bool finite = true;                    // every figure stayed finite and in range
    std::string fault;                     // the first figure that did not, and when
    std::vector<SimEvent> timeline;
};

// Plays the real economy headless: the shipped tables and records, the game state service and the
// floors' production rules on the fixed step, with a bot in the player's place. The game is closed
// between play sessions: it saves as a pause does, the clock moves on, and it loads as a start does
// through a real preference store, so the time away is credited exactly as the game credits it.
// Renovations go through the game's renovation rule with the plain confirm.
class Simulator {
public:
    Simulator(const GameData& game, SimOptions options);

    SimResult Run();

    // The clock at the start: 08:00 UTC of 2027-01-01, day 1 (any fixed start will do).
    static constexpr int64_t kStartUtcSeconds = 1798761600 + 8 * 3600;

    static const std::vector<std::string>& Strategies();
    // Whether the bot renovates for `upcoming` stars while holding `held`.
    static bool RenovationWorthIt(RenovatePolicy policy, double upcoming, double held);

    // Watchers (the soak): the game was saved and closed at a session's end (with the store's
    // file), loaded at a session's start, and a calendar day ended.
    Reaction<const SimSession&, const DataManager&, const std::filesystem::path&> onSessionSaved;
    Reaction<const SimSession&, const DataManager&> onSessionLoaded;
    Reaction<int32_t> onDayEnded;

private:
    const GameData& game;
    SimOptions options;
};

} // namespace lumo
