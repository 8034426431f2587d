// The save record: reset rules, the writer's exact text, and the reader's conversions and refusals.
#include "support/EconomyFixture.h"

#include "economy/Currency.h"
#include "platform/FileSystem.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <limits>

namespace lumo::test {
namespace {

using Json = nlohmann::json;

// Fixture for tests that drive the save record directly: after Load() they fill or edit the
// record, turn it into text with ToJson() and read text back with LoadFromJson(), then look at the
// fields. Two floors are enough to tell matching by id from matching by position, and to put a
// fault in the second element while the first stays intact.
class TwoFloors : public EconomyTest {
protected:
    TwoFloors() : EconomyTest(2) {}

    // The fixture save of the golden text: odd values in every kind of field.
    void FillFixture() {
        // Needs Load() first, because it writes through dm and the floor records. The values are
        // tied to golden-save.json: changing one here means changing the same value there, or
        // WritesTheGoldenText fails.
        LocalSave& s = dm->localSave;
        s.lastPlay = 1700000000;
        s.multiplierTimeTotals = 600;
        s.multiplierTimeRemainings = 300;
        s.spinnerTimeTotals = 3600;
        s.spinnerTimeRemainings = 12;
        Currency& money = records.primaryCurrency();
        // The quotes and the line break make the writer escape characters inside a string.
        money.description = "Uang \"Rupiah\"\nbaris dua";
        money.amount = 1234.5;
        money.totalAmount = 1.5e20;
        Floor& one = FloorAt(1);
        one.color = Color{0.0f, 0.0f, 1.0f, 1.0f};
        one.owned = 12;
        one.timer = 2.5f;
        HostOf(1).level = 1;
        HostOf(1).working = true;
        Floor& two = FloorAt(2);
        two.initialPrice = 250000.0;
        two.priceMultiplier = 1.15f;
        // 1.15 has no exact float form while 0.125 has, so the golden text pins how the writer
        // prints both kinds of float.
        two.SetDuration(0.125f);
        s.ownedDiamond = 25;
        s.firstTimePlay = 1600000000;
        // The half second is deliberate: LoadSaveLoadIsAFixedPoint relies on the reader having
        // something to round.
        s.totalPlayTime = 3723.5f;
        s.timeSinceLastPrestige = 1650000000;
        s.moneyTotalsOnLastPrestige = 0.1;
        s.moneyTotalsOnLastDiamondPrestige = 0.0;
        s.totalPrestige = 2;
        s.lifetimeRatingsEarned = 100.25;
        // Very large and very small magnitudes next to ordinary ones pin the writer's number
        // format at both ends.
        s.currentRatings = 1e15;
        s.lifetimeRatingBonus = 1e-5;
        s.lifetimeRatingWithoutPrestige = 0.0001;
        s.ratingsSpent = 0.0;
        s.paidMultiplier = 2.0;
    }

    // The fixture's text with one change made through the JSON tree.
    template <typename Edit>
    std::string Edited(Edit edit) {
        // Starts from whatever the record holds at the time of the call, so FillFixture() matters
        // only if it ran before. The JSON tree keeps object keys sorted by name, so the dumped
        // text has another key order than the writer's, and the reader must find its values by
        // key.
        Json doc = Json::parse(dm->localSave.ToJson());
        edit(doc);
        return doc.dump();
    }
};

TEST_F(TwoFloors, WritesTheGoldenText) {
    Load();
    FillFixture();
    // The comparison is exact, so line breaks at the end of the fixture file are stripped first;
    // the writer's text has none.
    std::string golden = *FileSystem::ReadTextFile(LUMO_TEST_FIXTURE_DIR "/golden-save.json");
    while (!golden.empty() && golden.back() == '\n') golden.pop_back();
    EXPECT_EQ(dm->localSave.ToJson(), golden);
}

TEST_F(TwoFloors, LoadSaveLoadIsAFixedPoint) {
    Load();
    FillFixture();
    // The first read rounds the play time to whole seconds; from then on nothing changes.
    ASSERT_TRUE(dm->localSave.LoadFromJson(dm->localSave.ToJson()).ok);
    const std::string first = dm->localSave.ToJson();
    // 3723.5 lies midway between 3723 and 3724 and goes to the even one, 3724. It is still written
    // with a decimal part because the field is a float.
    EXPECT_NE(first.find("\"totalPlayTime\":3724.0,"), std::string::npos);
    // Clears part of the record, so counts, money and host levels have to come back from the text
    // rather than linger from before.
    dm->localSave.CleanReset();
    ASSERT_TRUE(dm->localSave.LoadFromJson(first).ok);
    // The reset put the floors' speed multipliers back to 1, so the derived factors are worked out
    // again from the levels just read before the texts are compared.
    dm->CalculateAllFloorMultipliers();
    EXPECT_EQ(dm->localSave.ToJson(), first);
}

TEST_F(TwoFloors, TheColourIsWrittenAlphaFirstAndReadByName) {
    Load();
    FloorAt(1).color = Color{0.0f, 0.0f, 1.0f, 1.0f};
    EXPECT_NE(dm->localSave.ToJson().find(R"("color":{"a":1.0,"r":0.0,"g":0.0,"b":1.0})"), std::string::npos);
    const std::string text = Edited([](Json& d) {
        // Once dumped, the channels stand in the order a, b, g, r, which is not the writer's a, r,
        // g, b. A reader going by position would put blue's 0.25 into red. The four values differ
        // and are exact in binary, so a swap shows and equality is fair.
        d["floors"][0]["color"] = Json::parse(R"({"b":0.25,"g":0.5,"r":0.75,"a":0.125})");
    });
    ASSERT_TRUE(dm->localSave.LoadFromJson(text).ok);
    EXPECT_EQ(FloorAt(1).color, (Color{0.75f, 0.5f, 0.25f, 0.125f}));
}

TEST_F(TwoFloors, ReadConversions) {
    Load();
    struct Case { const char* what; Json value; double expected; };
    // The money cases by digits: 0.1 + 0.2 is 0.30000000000000004 as a double and becomes 0.3 at
    // 15 digits; 123456789012345678 keeps 123456789012345, and the following 678 rounds the last
    // digit up to 6.
    const Case cases[] = {
        {"totalPlayTime", 12.5, 12.0},      // integers round half to even
        {"totalPlayTime", 13.5, 14.0},
        {"owned", 2.5, 2.0},
        {"owned", 3.5, 4.0},
        {"amount", 0.1 + 0.2, 0.3},         // money keeps 15 significant digits
        {"amount", 123456789012345678.0, 123456789012346000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.value.dump());
        const std::string key = c.what;
        // Each text is built from the record the previous case left behind; that is harmless
        // because only the field under test is checked.
        const std::string text = Edited([&](Json& d) {
            if (key == "owned") d["floors"][0]["owned"] = c.value;
            else if (key == "amount") d["primaryCurrency"]["amount"] = c.value;
            else d[key] = c.value;
        });
        ASSERT_TRUE(dm->localSave.LoadFromJson(text).ok);
        const double got = key == "owned" ? FloorAt(1).owned
                         : key == "amount" ? records.primaryCurrency().amount
                                           : static_cast<double>(dm->localSave.totalPlayTime);
        EXPECT_EQ(got, c.expected);
    }
}

// A number the text holds but the field cannot (beyond a float, or money that rounds past the
// double's range) reads as the largest value of its sign, so what is written next reads back; a
// cycle length beyond a float is no length at all, and the floor keeps its own.
TEST_F(TwoFloors, ANumberBeyondItsFieldReadsAsItsLargestValueAndWritesBackReadably) {
    Load();
    // Taken before any read, since it is the expected result for the refused cycle length.
    const double ownLength = static_cast<double>(FloorAt(1).BaseDuration());
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    constexpr double kDoubleMax = std::numeric_limits<double>::max();
    struct Case { const char* key; double value; double expected; };
    // The largest float is about 3.403e38, so 3.5e38 and 4.4e38 are just out of reach. The largest
    // double, 1.7976931348623157e308, rounded to 15 digits would be 1.79769313486232e308, which is
    // past the range, so the limit itself has to come back.
    const Case cases[] = {
        {"priceMultiplier", 4.4e38, kFloatMax},
        {"priceMultiplier", -1e300, -kFloatMax},
        {"timer", 1e39, kFloatMax},
        {"Duration", 3.5e38, ownLength},
        {"r", -1e39, -kFloatMax}, // a colour channel
        {"amount", kDoubleMax, kDoubleMax},
        {"initialPrice", -kDoubleMax, -kDoubleMax},
    };
    // Every case edits a copy of this one text, so a clamped value from one case does not reach
    // the next.
    const Json good = Json::parse(dm->localSave.ToJson());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + Json(c.value).dump());
        const std::string key = c.key;
        Json doc = good;
        if (key == "amount") doc["primaryCurrency"]["amount"] = c.value;
        else if (key == "r") doc["floors"][0]["color"]["r"] = c.value;
        else doc["floors"][0][key] = c.value;
        const SaveReadResult read = dm->localSave.LoadFromJson(doc.dump());
        ASSERT_TRUE(read.ok) << read.error;
        const Floor& floor = FloorAt(1);
        // The last branch reads the red channel for any key not named above it, so a new case
        // needs its own branch here.
        const double got = key == "amount"            ? records.primaryCurrency().amount
                         : key == "initialPrice"      ? floor.initialPrice
                         : key == "priceMultiplier"   ? static_cast<double>(floor.priceMultiplier)
                         : key == "timer"             ? static_cast<double>(floor.timer)
                         : key == "Duration"          ? static_cast<double>(floor.BaseDuration())
                                                      : static_cast<double>(floor.color.r);
        EXPECT_EQ(got, c.expected);
        // JSON has no way to write infinity, so an unclamped value would show up here as a text
        // that cannot be read back.
        const SaveReadResult again = dm->localSave.LoadFromJson(dm->localSave.ToJson());
        EXPECT_TRUE(again.ok) << again.error;
    }
}

TEST_F(TwoFloors, MissingOptionalKeysTakeTheirDefaults) {
    Load();
    FillFixture();
    // The record still holds the filled values, such as 25 diamonds and a paid multiplier of 2,
    // when this text is read. The defaults must therefore overwrite them, not merely leave absent
    // fields alone. Without "globalHost" the text only has to be accepted.
    const std::string text = Edited([](Json& d) {
        d.erase("paidMultiplier");
        d.erase("ownedDiamond");
        d.erase("multiplierTimeRemainings");
        d["primaryCurrency"].erase("totalAmount");
        d["floors"][0]["host"].erase("level");
        d.erase("globalHost");
    });
    HostOf(1).level = 5;
    ASSERT_TRUE(dm->localSave.LoadFromJson(text).ok);
    EXPECT_EQ(dm->localSave.paidMultiplier, 1.0);
    EXPECT_EQ(dm->localSave.ownedDiamond, 0);
    EXPECT_EQ(dm->localSave.multiplierTimeRemainings, 0);
    // The record held 1.5e20 before the read, so 1234.5 shows that a missing total is filled from
    // the amount beside it, not kept or zeroed.
    EXPECT_EQ(records.primaryCurrency().totalAmount, 1234.5) << "the amount just read";
    EXPECT_EQ(HostOf(1).level, 0);
}

TEST_F(TwoFloors, FloorElementsAreMatchedById) {
    Load();
    FillFixture();
    const std::string text = Edited([](Json& d) {
        Json stranger = d["floors"][0];
        stranger["id"] = 99;
        stranger["owned"] = 77;
        // The unknown id 99 takes the first place and floor 1 has no element at all. Matching by
        // position would give floor 1 the stranger's 77.
        d["floors"] = Json::array({stranger, d["floors"][1]});
        d["floors"][1]["owned"] = 4;
    });
    // Brings floor 1 from 12 owned down to 0, which makes the untouched state recognisable below.
    dm->localSave.CleanReset();
    ASSERT_TRUE(dm->localSave.LoadFromJson(text).ok);
    EXPECT_EQ(FloorAt(1).owned, 0) << "no element for it: its reset state stands";
    EXPECT_EQ(FloorAt(2).owned, 4);
}

TEST_F(TwoFloors, ARefusedTextNamesTheFaultAndChangesNothing) {
    Load();
    FillFixture();
    const std::string good = dm->localSave.ToJson();
    struct Case { const char* name; std::function<void(Json&)> edit; const char* fragment; };
    // The fragments are matched as parts of the message, so the wording around them may change.
    // The index in save.floors[1] counts from 0 and means the second floor.
    const Case cases[] = {
        {"version", [](Json& d) { d.erase("version"); }, "\"version\" is missing"},
        {"lastPlay", [](Json& d) { d.erase("lastPlay"); }, "\"lastPlay\" is missing"},
        {"floors", [](Json& d) { d.erase("floors"); }, "\"floors\" is missing"},
        {"primaryCurrency", [](Json& d) { d.erase("primaryCurrency"); }, "\"primaryCurrency\" is missing"},
        {"currency amount", [](Json& d) { d["primaryCurrency"].erase("amount"); }, "\"amount\" is missing"},
        {"floor owned", [](Json& d) { d["floors"][1].erase("owned"); }, "save.floors[1] \"owned\" is missing"},
        {"floor host", [](Json& d) { d["floors"][0].erase("host"); }, "\"host\" is missing"},
        {"floor Duration", [](Json& d) { d["floors"][0].erase("Duration"); }, "\"Duration\" is missing"},
        {"colour channel", [](Json& d) { d["floors"][0]["color"].erase("g"); }, "\"g\" is missing"},
        {"wrong kind", [](Json& d) { d["floors"][0]["owned"] = "many"; }, "\"owned\" has a value of the wrong kind"},
        {"wrong bool", [](Json& d) { d["floors"][0]["host"]["working"] = 1; }, "\"working\" has a value"},
        {"not an object", [](Json& d) { d = Json::array(); }, "is not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh parse for each case keeps the faults apart: one text, one fault.
        Json doc = Json::parse(good);
        c.edit(doc);
        const SaveReadResult r = dm->localSave.LoadFromJson(doc.dump());
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
        EXPECT_EQ(dm->localSave.ToJson(), good) << "a refused text leaves the record as it was";
    }
    // Text that is cut off or empty is not JSON at all; it too must come back as a failed result
    // instead of an exception.
    EXPECT_FALSE(dm->localSave.LoadFromJson("{\"version\":").ok);
    EXPECT_FALSE(dm->localSave.LoadFromJson("").ok);
}

TEST_F(TwoFloors, NullStringsReadAsEmpty) {
    Load();
    const std::string text = Edited([](Json& d) { d["floors"][0]["description"] = nullptr; });
    // Set after the text was built, so the empty result has to come from the null and not from an
    // unchanged field.
    FloorAt(1).description = "old";
    ASSERT_TRUE(dm->localSave.LoadFromJson(text).ok);
    EXPECT_EQ(FloorAt(1).description, "");
}

// This reset clears the diamonds, the first play time and the paid multiplier, all of which the
// renovation tests in RatingsTest.cpp expect to survive. Its outcome alone is therefore not the
// state after a renovation.
TEST_F(TwoFloors, CleanResetKeepsWhatTheRulesKeep) {
    Load();
    FillFixture();
    HostOf(1).working = true;
    // Set like the flag of floor 1's host, because the reset treats the two differently: the floor
    // host's flag is cleared, this one stays.
    records.globalHost().working = true;
    records.globalHost().level = 3;
    dm->localSave.CleanReset();
    const LocalSave& s = dm->localSave;
    EXPECT_EQ(s.timeSinceLastPrestige, 0);
    EXPECT_EQ(s.ownedDiamond, 0);
    EXPECT_EQ(s.firstTimePlay, 0);
    EXPECT_EQ(s.paidMultiplier, 1.0);
    EXPECT_EQ(s.lastPlay, 0);
    EXPECT_EQ(records.primaryCurrency().amount + records.primaryCurrency().totalAmount, 0.0);
    EXPECT_EQ(records.globalHost().level, 0);
    EXPECT_TRUE(records.globalHost().working) << "the global host's working flag survives";
    EXPECT_EQ(FloorAt(1).owned, 0);
    EXPECT_EQ(FloorAt(1).timer, 0.0f);
    EXPECT_EQ(HostOf(1).level, 0);
    EXPECT_FALSE(HostOf(1).working);
    EXPECT_EQ(FloorAt(1).speedMultiplier, 1.0f);
    // Kept: timers, play time, renovation totals and stars.
    EXPECT_EQ(s.multiplierTimeRemainings, 300);
    EXPECT_EQ(s.spinnerTimeTotals, 3600);
    EXPECT_FLOAT_EQ(s.totalPlayTime, 3723.5f);
    EXPECT_EQ(s.totalPrestige, 2);
    EXPECT_EQ(s.currentRatings, 1e15);
    EXPECT_EQ(s.moneyTotalsOnLastPrestige, 0.1);
}

// Adding raises both the stars held and the lifetime count; subtracting lowers only the stars held
// and books the amount as spent. So 10 added and 4 taken leave 6 held, 10 earned and 4 spent.
TEST_F(TwoFloors, RatingsAddAndSubtract) {
    Load();
    dm->localSave.AddRatings(10.0);
    dm->localSave.SubtractRatings(4.0);
    EXPECT_EQ(dm->localSave.currentRatings, 6.0);
    EXPECT_EQ(dm->localSave.lifetimeRatingsEarned, 10.0);
    EXPECT_EQ(dm->localSave.ratingsSpent, 4.0);
}

} // namespace
} // namespace lumo::test
