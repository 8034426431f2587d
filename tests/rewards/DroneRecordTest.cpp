/*
 * Checks how drone settings travel from JSON text or a file into a DroneRecord and from there into
 * a DroneManager. A good text yields a filled record; a bad one yields an empty optional and a
 * fault line in the error string, prefixed with the path when a file was read. The fault tests
 * make one change to a valid text or supply a broken one, then compare the message. The last test
 * ties the shipped file to fixed values, so tuning that file means changing the test as well.
 */
#include "support/TempFolder.h"
#include "rewards/DroneManager.h"
#include "rewards/DroneRecord.h"
#include "rewards/RewardRecords.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace lumo::test {
namespace {

// Each drone value differs from the shipped 30, [30, 60], 2 and 5, so a value left at those
// numbers cannot pass for one that was read.
const std::string kValid = R"({"shop": {}, "drone": {"intervalSeconds": 45, "profitSeconds": [20, 90],
                                "diamondReward": 3, "adRewardFactor": 4}})";

TEST(DroneRecordTest, ReadsTheDroneKeyAndLeavesTheOthersAlone) {
    std::string error;
    const std::optional<DroneRecord> record = DroneRecord::FromJson(kValid, &error);
    ASSERT_TRUE(record.has_value()) << error;
    EXPECT_FLOAT_EQ(record->intervalSeconds, 45.0f);
    EXPECT_EQ(record->profitSeconds, (std::array<int32_t, 2>{20, 90}));
    EXPECT_EQ(record->diamondReward, 3);
    EXPECT_DOUBLE_EQ(record->adRewardFactor, 4.0);

    // A bare manager with no scene around it is enough, since only the copied settings are
    // compared.
    DroneManager drone;
    drone.ApplyRecord(*record);
    EXPECT_FLOAT_EQ(drone.launchInterval, 45.0f);
    EXPECT_EQ(drone.profitSeconds, record->profitSeconds);
    EXPECT_EQ(drone.diamondReward, 3);
    EXPECT_DOUBLE_EQ(drone.adsRewardFactor, 4.0);
}

struct FaultCase {
    std::string text;
    std::string fault; // a part of the fault line
};

class DroneRecordFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DroneRecordFaultTest, MalformedValuesAreRefusedWithTheirName) {
    const FaultCase& c = GetParam();
    std::string error;
    EXPECT_FALSE(DroneRecord::FromJson(c.text, &error).has_value());
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
}

// List positions count from zero: in [30, 0.5] the second entry is at fault and is reported as
// profitSeconds[1]. A missing adRewardFactor is reported by name just like one below its bound.
INSTANTIATE_TEST_SUITE_P(
    Faults, DroneRecordFaultTest,
    ::testing::Values(
        FaultCase{"{not json", "not a JSON object"}, FaultCase{R"({"shop": {}})", "no \"drone\" object"},
        FaultCase{R"({"drone": {"intervalSeconds": 0, "profitSeconds": [30, 60], "diamondReward": 2, "adRewardFactor": 5}})",
                  "intervalSeconds"},
        FaultCase{R"({"drone": {"intervalSeconds": 30, "profitSeconds": [30], "diamondReward": 2, "adRewardFactor": 5}})",
                  "profitSeconds"},
        FaultCase{R"({"drone": {"intervalSeconds": 30, "profitSeconds": [30, 0.5], "diamondReward": 2, "adRewardFactor": 5}})",
                  "profitSeconds[1]"},
        FaultCase{R"({"drone": {"intervalSeconds": 30, "profitSeconds": [30, 60], "diamondReward": "2", "adRewardFactor": 5}})",
                  "diamondReward"},
        FaultCase{R"({"drone": {"intervalSeconds": 30, "profitSeconds": [30, 60], "diamondReward": 2, "adRewardFactor": 0.5}})",
                  "adRewardFactor"},
        FaultCase{R"({"drone": {"intervalSeconds": 30, "profitSeconds": [30, 60], "diamondReward": 2}})",
                  "adRewardFactor"}));

// The whole fault line, so a designer reading it knows the bound as well as the field.
TEST(DroneRecordTest, AFaultLineNamesTheFieldAndWhatItShouldBe) {
    struct Case {
        std::string from; // a piece of kValid
        std::string to;   // what it becomes
        std::string fault;
    };
    // 3e10 is a whole number above 0 but exceeds 2,147,483,647, the most a signed 32-bit integer
    // holds, and is refused with the same line. An interval of 0.5 is positive and still fails, as
    // the bound is 1.
    const Case cases[] = {
        {R"("intervalSeconds": 45)", R"("intervalSeconds": 0.5)", "drone: \"intervalSeconds\" should be a number of at least 1"},
        {R"("intervalSeconds": 45)", R"("intervalSeconds": "45")", "drone: \"intervalSeconds\" should be a number of at least 1"},
        {R"([20, 90])", R"([20, -90])", "drone: \"profitSeconds[1]\" should be a whole number above 0"},
        {R"([20, 90])", R"([20, 90, 120])",
         "drone: \"profitSeconds\" should list two stretches: the short and the long money drone"},
        {R"("diamondReward": 3)", R"("diamondReward": 3e10)", "drone: \"diamondReward\" should be a whole number above 0"},
        {R"(, "adRewardFactor": 4)", "", "drone: \"adRewardFactor\" should be a number of at least 1"},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps each text to a single fault.
        std::string text = kValid;
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        std::string error;
        EXPECT_FALSE(DroneRecord::FromJson(text, &error).has_value()) << c.to;
        EXPECT_EQ(error, c.fault) << c.to;
    }
}

TEST(DroneRecordTest, FileFaultNamesTheFile) {
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "rewards.json";
    std::string error;
    EXPECT_FALSE(DroneRecord::LoadFile(path, &error).has_value());
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;

    // The temporary stream closes at the end of this statement, so the text is written out before
    // LoadFile opens the file.
    std::ofstream(path) << R"({"drone": {}})";
    EXPECT_FALSE(DroneRecord::LoadFile(path, &error).has_value());
    EXPECT_NE(error.find(path.string() + ": drone:"), std::string::npos) << error;
}

TEST(DroneRecordTest, ShippedValuesAreTheOnesTheDroneWasTunedWith) {
    std::string error;
    const std::optional<DroneRecord> record =
        DroneRecord::LoadFile(std::filesystem::path(LUMO_TEST_DATA_DIR) / kRewardRecordsFile, &error);
    ASSERT_TRUE(record.has_value()) << error;
    EXPECT_FLOAT_EQ(record->intervalSeconds, 30.0f);
    EXPECT_EQ(record->profitSeconds, (std::array<int32_t, 2>{30, 60}));
    EXPECT_EQ(record->diamondReward, 2);
    EXPECT_DOUBLE_EQ(record->adRewardFactor, 5.0);
}

} // namespace
} // namespace lumo::test
