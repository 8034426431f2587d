// `lumo-dev load`: the worked numbers of a load, and refusals of bad input with status 2.
#include "devtools/LumoDev.h"
#include "platform/FileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace lumo {
namespace {

using Json = nlohmann::json;

constexpr const char* kData = LUMO_TEST_FIXTURE_DIR "/data";
constexpr const char* kSave = LUMO_TEST_FIXTURE_DIR "/saves/boost-600.json";

struct ToolRun {
    int status = 0;
    std::string out, err;
};

ToolRun LumoDev(std::vector<std::string> args) {
    std::ostringstream out, err;
    ToolRun run;
    run.status = RunLumoDev(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The fixture save was made at t = 1000 with 600 s of x3 boost left: floor 1 hosted (10 a cycle of
// 10 s), floor 2 without a host 4 s into its cycle (1000 a cycle), floor 3 idle.
TEST(LoadCommand, ReproducesTheWorkedNumbersOfTimeAway) {
    struct Case { int now; int timePassed, boostLeft, boostTotal, wheelLeft; double offline; };
    const Case cases[] = {
        {1300, 300, 300, 600, 200, 900.0 + 3000.0},            // 30 boosted cycles; one x3 manual cycle
        {2000, 1000, 0, 0, 0, 2200.0 + 3000.0},                // 40 normal + 60 boosted
        {1000 + 3600, 3600, 0, 0, 0, 4800.0 + 3000.0},         // an hour away: one manual cycle only
        {1000, 0, 600, 600, 500, 0.0},                         // same second: nothing, timers kept
        {500, 0, 600, 600, 500, 0.0},                          // clock went back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        const ToolRun run = LumoDev({"load", "--data-dir", kData, "--save", kSave, "--now", std::to_string(c.now)});
        ASSERT_EQ(run.status, 0) << run.err;
        std::istringstream lines(run.out);
        std::string report, saveText;
        std::getline(lines, report);
        std::getline(lines, saveText);
        const Json r = Json::parse(report);
        EXPECT_EQ(r["timePassed"], c.timePassed);
        EXPECT_EQ(r["multiplierTimeRemainings"], c.boostLeft);
        EXPECT_EQ(r["multiplierTimeTotals"], c.boostTotal);
        EXPECT_EQ(r["spinnerTimeRemainings"], c.wheelLeft);
        EXPECT_EQ(r["primaryCurrencyGeneratedWhileOffline"].get<double>(), c.offline);
        EXPECT_EQ(r["money"].get<double>(), c.offline);
        EXPECT_EQ(r["floors"].size(), 3u);
        EXPECT_EQ(r["floors"][0]["hostLevel"], 1);
        EXPECT_EQ(r["floors"][0]["timer"].get<double>(), 0.0);
        EXPECT_EQ(r["floors"][1]["timer"].get<double>(), c.timePassed >= 6 ? 0.0 : 4.0 + c.timePassed);
        EXPECT_EQ(Json::parse(saveText)["version"], "fixture-1");
    }
    // The report's own number forms: the rating share is 0.02 plus 0.01 as 32-bit values, widened.
    const ToolRun run = LumoDev({"load", "--data-dir", kData, "--save", kSave, "--now", "1300"});
    EXPECT_NE(run.out.find("\"ratingMultiplier\":0.029999999329447746,"), std::string::npos);
}

TEST(LoadCommand, BadInputExitsWithStatusTwoAndOneLine) {
    TempFolder folder;
    const auto badSave = (folder.Path() / "bad.json").string();
    FileSystem::WriteTextFileAtomic(badSave, "{\"version\":\"1\"}");
    const auto badData = folder.Path() / "data";
    std::filesystem::copy(kData, badData, std::filesystem::copy_options::recursive);
    FileSystem::WriteTextFileAtomic(badData / "tables/host_upgrades.json",
                                    R"({"rows":[{"floororder":1,"hostlevel":1},{"floororder":7,"hostlevel":1}]})");
    struct Case { std::vector<std::string> args; std::string fragment; };
    const Case cases[] = {
        {{"load", "--data-dir", kData, "--save", badSave, "--now", "1"}, badSave + ": save \"lastPlay\" is missing"},
        {{"load", "--data-dir", kData, "--save", "/nonexistent.json", "--now", "1"}, "/nonexistent.json: cannot be read"},
        {{"load", "--data-dir", badData.string(), "--save", kSave, "--now", "1"},
         "host_upgrades.json: row 1: \"floororder\" names no floor"},
        {{"load", "--data-dir", kData, "--save", kSave, "--now", "soon"}, "--now takes whole seconds"},
        {{"load", "--save", kSave}, "--save FILE and --now T are needed"},
        {{"bogus"}, "unknown command"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        const ToolRun run = LumoDev(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find(c.fragment), std::string::npos) << run.err;
        if (c.args[0] == "load") {
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
    }
}

} // namespace
} // namespace lumo
