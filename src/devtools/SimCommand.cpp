/*
 * Turns the command line of a simulation into SimOptions, runs the Simulator once and reports the
 * result. The Read helpers each check one group of options and leave a message in problem, which
 * ends the command with status 2 before anything is simulated. The result is printed as a timeline
 * or as JSON, with an optional SVG plot. With --soak a SoakCheck also judges the run, its summary
 * replaces the timeline, and its failures turn the status into 1.
 */
#include "devtools/SimCommand.h"

#include "devtools/CommandLine.h"
#include "devtools/SimPlot.h"
#include "devtools/Simulator.h"
#include "devtools/SoakCheck.h"
#include "economy/GameData.h"
#include "notation/NotationExtension.h"
#include "platform/FileSystem.h"
#include "platform/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>

namespace lumo {
namespace {

constexpr double kLongestRunDays = 3650.0; // ten years of play

// A figure that stopped being finite is written as null: the reader sees it, and the text stays JSON.
void Number(JsonWriter& w, double value) {
    if (std::isfinite(value)) {
        w.Double(value);
    } else {
        w.Null();
    }
}

// Adds two keys, renovations and ratingRows, to an object the caller has already opened and will
// close.
void WriteRenovations(JsonWriter& w, const SimResult& r) {
    w.Key("renovations");
    w.BeginArray();
    for (const SimRenovation& renovation : r.renovations) {
        w.BeginObject();
        w.Key("seconds"); Number(w, renovation.seconds);
        w.Key("starsBefore"); Number(w, renovation.starsBefore);
        w.Key("starsAfter"); Number(w, renovation.starsAfter);
        w.EndObject();
    }
    w.EndArray();
    w.Key("ratingRows");
    w.BeginArray();
    for (const SimRatingRow& row : r.ratingRows) {
        w.BeginObject();
        w.Key("milestone"); Number(w, row.milestone);
        w.Key("seconds"); Number(w, row.seconds);
        w.EndObject();
    }
    w.EndArray();
}

std::string ResultJson(const SimResult& r) {
    JsonWriter w;
    w.BeginObject();
    w.Key("simulatedSeconds"); Number(w, r.simulatedSeconds);
    w.Key("firstPurchaseOfFloor");
    w.BeginObject();
    for (const auto& [order, second] : r.firstPurchaseOfFloor) {
        // JSON keys are text, so the floor's order is written as a string.
        w.Key(std::to_string(order));
        Number(w, second);
    }
    w.EndObject();
    w.Key("renovationStars");
    w.BeginArray();
    // Each entry becomes a two-element array, the second first and the stars after it, so readers
    // depend on this order.
    for (const auto& [second, stars] : r.renovationStars) {
        w.BeginArray();
        Number(w, second);
        Number(w, stars);
        w.EndArray();
    }
    w.EndArray();
    WriteRenovations(w, r);
    w.Key("longestActiveWaitSeconds"); Number(w, r.longestActiveWaitSeconds);
    w.Key("longestActiveWaitDay"); w.Int(r.longestActiveWaitDay);
    w.Key("maxMoney"); Number(w, r.maxMoney);
    w.Key("finalMoney"); Number(w, r.finalMoney);
    w.Key("finalStars"); Number(w, r.finalStars);
    w.Key("finite"); w.Bool(r.finite);
    w.EndObject();
    return w.Take();
}

std::string Clock(double second) {
    // The whole seconds are split into hours, minutes and seconds, and the rest is cut to tenths:
    // 3725.5 gives 1:02:05.5, padded to three places for the hours. Hours do not wrap at a day, so
    // 100000 seconds shows as 27:46:40.0.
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
        // Stars are rounded down for display, while the JSON output keeps the full value.
        out << Clock(second) << "  " << NotationExtension::LUMOTowerRatingFormat(std::floor(stars)) << '\n';
    }
    for (const SimRenovation& renovation : r.renovations) {
        out << Clock(renovation.seconds) << "  renovated: " << NotationExtension::LUMOTowerRatingFormat(std::floor(renovation.starsBefore))
            << " -> " << NotationExtension::LUMOTowerRatingFormat(std::floor(renovation.starsAfter)) << " stars\n";
    }
    out << "first purchase of each floor:";
    for (const auto& [order, second] : r.firstPurchaseOfFloor) out << "  " << order << " @ " << Clock(second);
    out << '\n';
}

// A positive finite number of the option, or a message naming it.
std::optional<double> PositiveNumber(const CommandLine& line, const std::string& name, std::string* problem) {
    // The option must be present, as its value is taken without a check. Callers look for it
    // first.
    const std::string text = *line.Value(name);
    const std::optional<double> value = ParseDecimal(text);
    if (!value || !std::isfinite(*value) || !(*value > 0.0)) {
        *problem = name + " takes a number above 0, not " + text;
        return std::nullopt;
    }
    return value;
}

// --days or --hours, one of them.
bool ReadLength(const CommandLine& line, SimOptions& options, std::string* problem) {
    const bool days = line.Value("--days").has_value();
    const bool hours = line.Value("--hours").has_value();
    // Equal flags mean that both options were given or neither was, and the message tells the two
    // cases apart.
    if (days == hours) {
        *problem = days ? "--days and --hours cannot go together" : "--days D or --hours H is needed";
        return false;
    }
    const std::optional<double> value = PositiveNumber(line, days ? "--days" : "--hours", problem);
    if (!value) return false;
    // The length is kept in hours, so 1.5 days becomes 36. The limit below is converted the same
    // way, to 87600 hours.
    options.hours = days ? *value * 24.0 : *value;
    if (options.hours > kLongestRunDays * 24.0) {
        *problem = "a run is at most " + std::to_string(static_cast<int>(kLongestRunDays)) + " days";
        return false;
    }
    return true;
}

// --sessions-per-day with --session-minutes, both or neither.
bool ReadSessions(const CommandLine& line, SimOptions& options, std::string* problem) {
    const bool perDay = line.Value("--sessions-per-day").has_value();
    const bool minutes = line.Value("--session-minutes").has_value();
    // Without either option the session fields keep the defaults of SimOptions.
    if (!perDay && !minutes) return true;
    if (perDay != minutes) {
        *problem = "--sessions-per-day and --session-minutes go together";
        return false;
    }
    const std::string text = *line.Value("--sessions-per-day");
    const std::optional<long long> n = ParseInteger(text);
    // A day has 1440 minutes, so the upper limit is one session a minute. It also keeps the later
    // cast to int32_t in range.
    if (!n || *n < 1 || *n > 1440) {
        *problem = "--sessions-per-day takes a whole number from 1 to 1440, not " + text;
        return false;
    }
    const std::optional<double> m = PositiveNumber(line, "--session-minutes", problem);
    if (!m) return false;
    // Sessions are spread over the day and must fit their share of it: 4 a day leave 360 minutes
    // each. The check divides as floating point, so 7 a day allow about 205.7 minutes, while the
    // message shows the whole number 205.
    if (*m > 1440.0 / static_cast<double>(*n)) {
        *problem = "--session-minutes " + *line.Value("--session-minutes") + " is longer than the " +
                   std::to_string(1440 / *n) + " minutes between sessions";
        return false;
    }
    options.sessionsPerDay = static_cast<int32_t>(*n);
    options.sessionMinutes = *m;
    return true;
}

bool ReadBot(const CommandLine& line, SimOptions& options, std::string* problem) {
    const std::string renovate = line.Value("--renovate").value_or("never");
    if (renovate == "never") {
        options.renovate = RenovatePolicy::Never;
    } else if (renovate == "forecast") {
        options.renovate = RenovatePolicy::Forecast;
    } else if (renovate == "double") {
        options.renovate = RenovatePolicy::Double;
    } else {
        *problem = "--renovate takes never, forecast or double, not " + renovate;
        return false;
    }
    options.tutorial = line.Flag("--tutorial");
    options.strategy = line.Value("--strategy").value_or("default");
    const auto& names = Simulator::Strategies();
    // The name is checked against the simulator's own list, so a misspelt strategy is refused here
    // instead of reaching the run.
    if (std::find(names.begin(), names.end(), options.strategy) == names.end()) {
        *problem = "unknown strategy \"" + options.strategy + "\" (default, no-taps)";
        return false;
    }
    if (const auto seed = line.Value("--seed")) {
        // The seed is parsed as a signed number, so negative values can be refused before the cast
        // would turn them into huge ones. Without the option the default seed of SimOptions stays.
        const std::optional<long long> n = ParseInteger(*seed);
        if (!n || *n < 0) {
            *problem = "--seed takes a whole number, not " + *seed;
            return false;
        }
        options.seed = static_cast<uint64_t>(*n);
    }
    return true;
}

// The renovation's plain bonus factor, as the renovation screen reads it; 0 without the record.
bool ReadPlainFactor(const std::string& dataDir, SimOptions& options, std::string* problem) {
    const std::filesystem::path path = std::filesystem::path(dataDir) / "records" / "renovation.json";
    std::ifstream in(path);
    // A record that cannot be opened is not an error, and neither is one without the key further
    // down. Both leave the option at its default.
    if (!in) return true;
    // With exceptions turned off, a syntax error yields a discarded value. That is not an object
    // either, so broken text and a wrong top-level type end in the same message.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_object()) {
        *problem = path.string() + ": not a JSON object";
        return false;
    }
    const auto plain = document.find("plainBonusMultiplier");
    if (plain == document.end()) return true;
    // The type test has to come first, because get<double> throws on a value that is not a number.
    if (!plain->is_number() || !(plain->get<double>() >= 0.0) || !std::isfinite(plain->get<double>())) {
        *problem = path.string() + ": \"plainBonusMultiplier\" should be a number of at least 0";
        return false;
    }
    options.plainBonusMultiplier = plain->get<float>();
    return true;
}

// The chart of the run as an SVG file; false, with the reason on `err`, when it cannot be written.
bool WritePlot(const SimResult& result, const std::string& file, std::ostream& err) {
    std::ofstream svg(file, std::ios::binary | std::ios::trunc);
    svg << SimPlot(result).Svg();
    // Buffered data may reach the disk only on closing, so the stream is tested afterwards.
    // Testing earlier could miss a full disk.
    svg.close();
    if (!svg) {
        err << "lumo-dev sim: cannot write the plot to " << file << '\n';
        return false;
    }
    return true;
}

int Refuse(std::ostream& err, const std::string& problem) {
    err << "lumo-dev sim: " << problem << '\n';
    return 2;
}

} // namespace

int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    std::string problem;
    if (!line.Parse(args,
                    {"--days", "--hours", "--sessions-per-day", "--session-minutes", "--renovate", "--strategy",
                     "--seed", "--data-dir", "--plot"},
                    {"--json", "--tutorial", "--soak"}, &problem)) {
        return Refuse(err, problem);
    }
    SimOptions options;
    // The readers run in this order and stop at the first failure, so problem holds the message of
    // that one alone.
    if (!ReadLength(line, options, &problem) || !ReadSessions(line, options, &problem) ||
        !ReadBot(line, options, &problem)) {
        return Refuse(err, problem);
    }
    const std::string dataDir = line.Value("--data-dir").value_or(FileSystem::DefaultGameDataFolder().string());
    if (!ReadPlainFactor(dataDir, options, &problem)) return Refuse(err, problem);
    std::optional<GameData> game = GameData::Load(dataDir, &problem);
    if (!game) {
        err << problem << '\n';
        return 2;
    }
    const bool soak = line.Flag("--soak");
    // A long run would keep millions of lines no one reads.
    options.keepTimeline = !line.Flag("--json") && !soak;
    Simulator simulator(*game, options);
    std::optional<SoakCheck> check;
    // The check is built on the simulator before Run starts and is asked for its verdict once the
    // result is there.
    if (soak) check.emplace(simulator);
    // Only the run itself is timed, without loading or printing. The steady clock is not disturbed
    // when the system time is changed.
    const auto started = std::chrono::steady_clock::now();
    const SimResult result = simulator.Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The plot is written before any result is printed, so a failed write ends with status 2 and
    // leaves stdout empty.
    if (const auto plot = line.Value("--plot"); plot && !WritePlot(result, *plot, err)) return 2;
    if (line.Flag("--json")) {
        out << ResultJson(result) << '\n';
    } else if (!soak) {
        PrintTimeline(result, out);
    }
    // Without --soak there is nothing to judge, and a completed run gives status 0.
    if (!check) return 0;
    // Beside the JSON the summary goes to stderr, so stdout stays one object.
    check->Report(result, wall, line.Flag("--json") ? err : out);
    // Failures go to stderr in either output mode, one line each, after the summary. A single one
    // is enough for status 1.
    const std::vector<std::string> failures = check->Failures(result);
    for (const std::string& failure : failures) err << "lumo-dev sim: soak failed: " << failure << '\n';
    return failures.empty() ? 0 : 1;
}

} // namespace lumo
