// A test-only tool for the scripted runs: puts a save into the store of a save folder the way the
// game itself writes one (the economy loads the stored save, or starts a new game, at the given
// clock, the changes are made on its records and it saves), so a run can start from a tower that
// would take hours to play to.
//
//   lumo_test_save_tool --save-dir DIR --data-dir DATA --clock UNIX_SECONDS [--money AMOUNT] [--floor ORDER=LEVEL]...
//                       [--host ORDER=LEVEL]... [--stars COUNT] [--renovations COUNT] [--diamonds COUNT]
//
// --money adds AMOUNT to the money of this run (what it holds and what it earned); --floor sets a
// floor's level; --host hires its host at that level (working, so the floor earns while away); --stars sets the stars held (and earned), which also picks the tower's look at the
// next load; --renovations sets how many renovations were done; --diamonds sets the diamonds held. Exits 0 when the save was written, 1 with a message on stderr otherwise.
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "economy/GameData.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"

#include <charconv>
#include <filesystem>
#include <memory>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumo {
namespace {

// The store file the game opens in its save folder.
constexpr const char* kStoreFileName = "preferences.sqlite";

struct Request {
    std::string saveDir;
    std::string dataDir;
    int64_t clock = 0;
    double money = 0.0;
    std::optional<double> stars;
    std::optional<int32_t> renovations;
    std::optional<int32_t> diamonds;
    std::vector<std::pair<int32_t, int32_t>> floors; // order, level
    std::vector<std::pair<int32_t, int32_t>> hosts;  // order, host level
};

template <typename Number> bool ParseNumber(std::string_view text, Number& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseFloor(std::string_view text, std::pair<int32_t, int32_t>& out) {
    const size_t equals = text.find('=');
    return equals != std::string_view::npos && ParseNumber(text.substr(0, equals), out.first) &&
           ParseNumber(text.substr(equals + 1), out.second) && out.second >= 0;
}

bool ParseCount(std::string_view option, std::string_view value, Request& request) {
    if (option == "--stars") {
        double stars = 0.0;
        if (!ParseNumber(value, stars) || !(stars >= 0.0)) return false;
        request.stars = stars;
        return true;
    }
    int32_t count = 0;
    if (!ParseNumber(value, count) || count < 0) return false;
    (option == "--renovations" ? request.renovations : request.diamonds) = count;
    return true;
}

std::optional<Request> ParseArguments(int argc, char** argv, std::string& why) {
    Request request;
    bool clockGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) return why = std::string(option) + " takes a value", std::nullopt;
        const std::string_view value = argv[++i];
        if (option == "--save-dir") {
            request.saveDir = value;
        } else if (option == "--data-dir") {
            request.dataDir = value;
        } else if (option == "--clock") {
            if (!ParseNumber(value, request.clock)) return why = "--clock takes whole seconds", std::nullopt;
            clockGiven = true;
        } else if (option == "--money") {
            if (!ParseNumber(value, request.money)) return why = "--money takes a number", std::nullopt;
        } else if (option == "--stars" || option == "--renovations" || option == "--diamonds") {
            if (!ParseCount(option, value, request)) return why = std::string(option) + " takes a count of 0 or more", std::nullopt;
        } else if (option == "--floor" || option == "--host") {
            std::pair<int32_t, int32_t> floor;
            if (!ParseFloor(value, floor)) return why = std::string(option) + " takes ORDER=LEVEL", std::nullopt;
            (option == "--floor" ? request.floors : request.hosts).push_back(floor);
        } else {
            return why = "unknown option " + std::string(option), std::nullopt;
        }
    }
    if (request.saveDir.empty() || request.dataDir.empty() || !clockGiven) {
        return why = "--save-dir, --data-dir and --clock are needed", std::nullopt;
    }
    return request;
}

int Fail(const std::string& line) {
    std::cerr << "lumo_test_save_tool: " << line << "\n";
    return 1;
}

Floor* FloorOf(const LocalSave& save, int32_t order) {
    for (Floor* candidate : save.floors) {
        if (candidate->order == order) return candidate;
    }
    return nullptr;
}

int Run(const Request& request) {
    std::string error;
    std::optional<GameData> game = GameData::Load(request.dataDir, &error);
    if (!game) return Fail(error);
    std::unique_ptr<PreferenceStore> store =
        PreferenceStore::Open(std::filesystem::path(request.saveDir) / kStoreFileName, &error);
    if (!store) return Fail(error);
    const ManualClock clock(request.clock);
    DataManager data(*store, clock, game->tables);
    game->records.BindTo(data.localSave);
    data.LoadLocalData();
    data.localSave.primaryCurrency->amount += request.money;
    data.localSave.primaryCurrency->totalAmount += request.money;
    LocalSave& save = data.localSave;
    if (request.stars) save.currentRatings = save.lifetimeRatingsEarned = *request.stars;
    if (request.renovations) save.totalPrestige = *request.renovations;
    if (request.diamonds) save.ownedDiamond = *request.diamonds;
    for (const auto& [order, level] : request.floors) {
        Floor* floor = FloorOf(save, order);
        if (floor == nullptr) return Fail("no floor of order " + std::to_string(order));
        floor->owned = level;
    }
    for (const auto& [order, level] : request.hosts) {
        Floor* floor = FloorOf(save, order);
        if (floor == nullptr || !floor->hasHost()) return Fail("no floor of order " + std::to_string(order) + " with a host");
        floor->host->level = level;
        floor->host->working = level > 0;
    }
    data.SaveLocalData();
    return 0;
}

} // namespace
} // namespace lumo

int main(int argc, char** argv) {
    std::string why;
    const std::optional<lumo::Request> request = lumo::ParseArguments(argc, argv, why);
    if (!request) return lumo::Fail(why);
    return lumo::Run(*request);
}
