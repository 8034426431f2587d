#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lumo {

struct GameData;

struct SimOptions {
    double hours = 24.0;
    std::string strategy = "default"; // see Simulator::Strategies()
    uint64_t seed = 1;                // varies the bot's reaction times
    float fixedStep = 0.02f;          // the game's fixed step
};

// One line of the timeline: what the bot did, and when.
struct SimEvent {
    double second = 0.0;
    std::string text;
};

struct SimResult {
    double simulatedSeconds = 0.0;
    std::map<int32_t, double> firstPurchaseOfFloor;           // floor order -> second of its first level
    std::vector<std::pair<double, double>> renovationStars;   // [second, stars a renovation would give], hourly
    std::vector<SimEvent> timeline;
};

// Plays the real economy headless: the shipped tables and records, the game state service and the
// floors' production rules on the fixed step, with a bot in the player's place. The bot of the
// default strategy taps idle studios after a human reaction time until their hosts take over,
// buys whatever pays back its price soonest, watches no advertisements and spends no diamonds.
class Simulator {
public:
    Simulator(const GameData& game, SimOptions options);

    SimResult Run();

    static const std::vector<std::string>& Strategies();

private:

    const GameData& game;
    SimOptions options;
};

} // namespace lumo
