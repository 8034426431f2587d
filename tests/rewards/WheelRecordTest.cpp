// The wheel's authored slices: the shipped file, and the faults a designer's edit can bring.
#include "rewards/RewardRecords.h"
#include "rewards/WheelRecord.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lumo {
namespace {

// Eight valid slices with one of them (or the list) replaced by `slice` at `index`.
std::string WheelText(const std::string& slice = {}, size_t index = 0, const std::string& extra = {}) {
    // The defaults make 8 x 0.125 = 1, so a replaced slice that keeps the chance 0.125 leaves the
    // sum intact and its own fault is the only one. An empty `slice` leaves all eight as they are.
    // `extra` lands inside the "wheel" object right after the list, so it has to begin with its
    // own comma. The "drone" part stands beside the wheel and must not disturb the reading.
    std::string list;
    for (size_t i = 0; i < 8; ++i) {
        if (i > 0) list += ",";
        list += i == index && !slice.empty() ? slice : R"({"rewardType": "Diamond", "rewardValue": 5, "chance": 0.125})";
    }
    return R"({"drone": {"intervalSeconds": 30}, "wheel": {"slices": [)" + list + "]" + extra + "}}";
}

TEST(WheelRecordTest, TheShippedSlicesAreEightWithChancesOfOneAndEveryKind) {
    std::string error;
    const std::optional<WheelRecord> record =
        WheelRecord::LoadFile(std::filesystem::path(LUMO_TEST_DATA_DIR) / kRewardRecordsFile, &error);
    ASSERT_TRUE(record.has_value()) << error;
    ASSERT_EQ(record->slices.size(), 8u);
    double sum = 0.0;
    // One flag per kind, indexed by the enum's value, so the kinds have to be numbered 0 to 2.
    bool seen[3] = {false, false, false};
    for (size_t i = 0; i < 8; ++i) {
        const WheelRecord::Slice& s = record->slices[i];
        sum += static_cast<double>(s.chance);
        seen[static_cast<int>(s.rewardType)] = true;
        // Neighbours differ in kind, so the wheel reads as a mix.
        EXPECT_NE(s.rewardType, record->slices[(i + 1) % 8].rewardType) << "slices " << i << " and " << (i + 1) % 8;
    }
    // The chances are floats, which cannot hold every decimal fraction exactly, so their sum is
    // compared with a small tolerance.
    EXPECT_NEAR(sum, 1.0, 1e-6);
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(WheelRecordTest, ReadsEachSliceInWheelOrder) {
    std::string error;
    // Only slice 6 differs from the defaults, so finding it at 6 with a Diamond still at 5 shows
    // that the list's order is kept.
    const std::optional<WheelRecord> record =
        WheelRecord::FromJson(WheelText(R"({"rewardType": "Multiplier", "rewardValue": 3, "chance": 0.125})", 6), &error);
    ASSERT_TRUE(record.has_value()) << error;
    EXPECT_EQ(record->slices[6].rewardType, SpinRewardType::Multiplier);
    EXPECT_EQ(record->slices[6].rewardValue, 3);
    EXPECT_FLOAT_EQ(record->slices[6].chance, 0.125f);
    EXPECT_EQ(record->slices[5].rewardType, SpinRewardType::Diamond);
}

TEST(WheelRecordTest, NamesTheFaultOfABadWheel) {
    struct Case {
        const char* name;
        std::string text;
        const char* fault;
    };
    // The chances 0.5 + 0.5 and five zeros add up to 1, so the number of slices is the only thing
    // wrong.
    const std::string seven = R"({"wheel": {"slices": [)" + std::string(
        R"({"rewardType": "Diamond", "rewardValue": 5, "chance": 0.5},)"
        R"({"rewardType": "Diamond", "rewardValue": 5, "chance": 0.5},)"
        R"({"rewardType": "Diamond", "rewardValue": 5, "chance": 0},)"
        R"({"rewardType": "Diamond", "rewardValue": 5, "chance": 0},)"
        R"({"rewardType": "Diamond", "rewardValue": 5, "chance": 0},)"
        R"({"rewardType": "Diamond", "rewardValue": 5, "chance": 0},)"
        R"({"rewardType": "Diamond", "rewardValue": 5, "chance": 0}]}})");
    // Slice numbers in the messages count from 0, like the index given to WheelText. A slice's own
    // fault is reported ahead of the sum: a chance of -0.1 brings the total to 0.775, yet the
    // message names slice 7. 600'000 hours x 3'600 are 2'160'000'000 s, above the 2'147'483'647
    // that a signed 32-bit number holds. The last row adds up 7 x 0.125 + 0.2 = 1.075.
    const Case cases[] = {
        {"not JSON", "{\"wheel\": ", "not a JSON object"},
        {"no wheel", R"({"drone": {}})", "wheel: no \"slices\" list of 8 slices"},
        {"seven slices", seven, "wheel: no \"slices\" list of 8 slices"},
        {"unknown kind", WheelText(R"({"rewardType": "Coins", "rewardValue": 5, "chance": 0.125})", 3),
         "wheel: slice 3: \"rewardType\" should be \"Diamond\", \"Profit\" or \"Multiplier\""},
        {"no value", WheelText(R"({"rewardType": "Profit", "chance": 0.125})", 2),
         "wheel: slice 2: \"rewardValue\" should be a whole number above 0"},
        {"half an hour", WheelText(R"({"rewardType": "Profit", "rewardValue": 0.5, "chance": 0.125})", 2),
         "wheel: slice 2: \"rewardValue\" should be a whole number above 0"},
        {"more hours than seconds can hold", WheelText(R"({"rewardType": "Profit", "rewardValue": 600000, "chance": 0.125})", 1),
         "wheel: slice 1: \"rewardValue\" should be a whole number above 0"},
        {"negative chance", WheelText(R"({"rewardType": "Diamond", "rewardValue": 5, "chance": -0.1})", 7),
         "wheel: slice 7: \"chance\" should be a number from 0 to 1"},
        {"chance as text", WheelText(R"({"rewardType": "Diamond", "rewardValue": 5, "chance": "0.1"})", 0),
         "wheel: slice 0: \"chance\" should be a number from 0 to 1"},
        {"chances over 1", WheelText(R"({"rewardType": "Diamond", "rewardValue": 5, "chance": 0.2})", 4),
         "wheel: the chances add up to 1.075000, not 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WheelRecord::FromJson(c.text, &error).has_value());
        EXPECT_EQ(error, c.fault);
    }
}

TEST(WheelRecordTest, AFileFaultStartsWithItsPath) {
    TempFolder folder;
    const std::filesystem::path missing = folder.Path() / "rewards.json";
    std::string error;
    EXPECT_FALSE(WheelRecord::LoadFile(missing, &error).has_value());
    EXPECT_EQ(error, missing.string() + ": cannot be read");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // LoadFile opens it. The path now exists, and the fault comes from the content instead.
    std::ofstream(missing) << R"({"wheel": {"slices": []}})";
    EXPECT_FALSE(WheelRecord::LoadFile(missing, &error).has_value());
    EXPECT_EQ(error, missing.string() + ": wheel: no \"slices\" list of 8 slices");
}

} // namespace
} // namespace lumo
