/*
 * Checks the options, runs one simulation on the loaded game data and prints the result as JSON or
 * as a readable timeline. The option values are checked before the data is loaded, so a mistyped
 * one is reported without reading it. SimResult is the sole link between simulation and output:
 * ResultJson and PrintTimeline both read it and change nothing.
 */
#include "devtools/SimCommand.h"

#include "devtools/CommandLine.h"
#include "devtools/Simulator.h"
#include "economy/GameData.h"
#include "notation/NotationExtension.h"
#include "platform/FileSystem.h"
#include "platform/JsonWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace lumo {
namespace {

// Leaves out the event timeline, which PrintTimeline alone shows. Floor orders become text because
// JSON object keys must be strings.
std::string ResultJson(const SimResult& r) {
    JsonWriter w;
    w.BeginObject();
    w.Key("simulatedSeconds"); w.Double(r.simulatedSeconds);
    w.Key("firstPurchaseOfFloor");
    w.BeginObject();
    for (const auto& [order, second] : r.firstPurchaseOfFloor) {
        w.Key(std::to_string(order));
        w.Double(second);
    }
    w.EndObject();
    w.Key("renovationStars");
    w.BeginArray();
    // Each sample is a two-number array, second then stars, with the fraction of the stars kept.
    for (const auto& [second, stars] : r.renovationStars) {
        w.BeginArray();
        w.Double(second);
        w.Double(stars);
        w.EndArray();
    }
    w.EndArray();
    w.EndObject();
    return w.Take();
}

// Writes hours, minutes, seconds and a tenth that is cut off, not rounded: 3725.5 has 3725 whole
// seconds and becomes "  1:02:05.5". The hours are padded to three places so the lines align.
std::string Clock(double second) {
    const auto s = static_cast<long long>(second);
    char text[32];
    std::snprintf(text, sizeof text, "%3lld:%02lld:%02lld.%d", s / 3600, s / 60 % 60, s % 60,
                  static_cast<int>((second - static_cast<double>(s)) * 10));
    return text;
}

void PrintTimeline(const SimResult& r, std::ostream& out) {
    for (const SimEvent& e : r.timeline) out << Clock(e.second) << "  " << e.text << '\n';
    out << "hour  stars a renovation would give\n";
    for (const auto& [second, stars] : r.renovationStars) {
        // Rounded down, so 4.9 is shown as 4 stars.
        out << Clock(second) << "  " << NotationExtension::LUMOTowerRatingFormat(std::floor(stars)) << '\n';
    }
    out << "first purchase of each floor:";
    for (const auto& [order, second] : r.firstPurchaseOfFloor) out << "  " << order << " @ " << Clock(second);
    out << '\n';
}

} // namespace

int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    std::string problem;
    if (!line.Parse(args, {"--hours", "--strategy", "--seed", "--data-dir"}, {"--json"}, &problem) ||
        !line.Value("--hours")) {
        err << "lumo-dev sim: " << (problem.empty() ? "--hours H is needed" : problem) << '\n';
        return 2;
    }
    SimOptions options;
    const std::optional<double> hours = ParseDecimal(*line.Value("--hours"));
    // Written as !(x > 0) so that nan, which ParseDecimal lets through, is refused too. The upper
    // limit is 8760 hours, one year of 365 days, and also stops inf.
    if (!hours || !(*hours > 0.0) || *hours > 24.0 * 365) {
        err << "lumo-dev sim: --hours takes a number of hours above 0, not " << *line.Value("--hours") << '\n';
        return 2;
    }
    options.hours = *hours;
    options.strategy = line.Value("--strategy").value_or("default");
    const auto& names = Simulator::Strategies();
    if (std::find(names.begin(), names.end(), options.strategy) == names.end()) {
        err << "lumo-dev sim: unknown strategy \"" << options.strategy << "\" (default, no-taps)\n";
        return 2;
    }
    // Without --seed, the seed already set in SimOptions stays in use.
    if (const auto seed = line.Value("--seed")) {
        const std::optional<long long> n = ParseInteger(*seed);
        // Negative numbers are refused before the cast to an unsigned type, which would turn -1
        // into the largest 64-bit value.
        if (!n || *n < 0) {
            err << "lumo-dev sim: --seed takes a whole number, not " << *seed << '\n';
            return 2;
        }
        options.seed = static_cast<uint64_t>(*n);
    }
    const std::string dataDir = line.Value("--data-dir").value_or(FileSystem::DefaultGameDataFolder().string());
    std::optional<GameData> game = GameData::Load(dataDir, &problem);
    if (!game) {
        err << problem << '\n';
        return 2;
    }
    // The Simulator is a temporary built from game, which stays alive in this function until Run
    // has returned its result.
    const SimResult result = Simulator(*game, options).Run();
    if (line.Flag("--json")) {
        out << ResultJson(result) << '\n';
    } else {
        PrintTimeline(result, out);
    }
    return 0;
}

} // namespace lumo
