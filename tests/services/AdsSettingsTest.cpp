// The advertising settings: the shipped file's identifiers and test-network behaviour, the forms
// identifiers must have, and what a malformed "ads" object is refused for.
#include "platform/FileSystem.h"
#include "support/TempFolder.h"
#include "services/GameSettings.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lumo {
namespace {

// Loads the settings file under LUMO_TEST_DATA_DIR through the same GameSettings::Load the later
// tests use. An empty string from Fault() is the sign that the ads entries are well formed, so a
// failure here prints the fault itself.
TEST(AdsSettings, TheShippedFileHoldsWellFormedIdentifiersAndTheTestNetworksBehaviour) {
    std::string error;
    const auto settings = GameSettings::Load(LUMO_TEST_DATA_DIR "/settings.json", &error);
    // Must be an ASSERT: the lines below dereference the optional, which is empty when the load
    // was refused.
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->ads.Fault(), "");
    EXPECT_EQ(settings->ads.TestDeviceIds.size(), 3u);
    EXPECT_EQ(settings->testAds.fill, TestAdFill::Fills);
    EXPECT_GT(settings->testAds.loadDelaySeconds, 0.0f);
    // The comparison is strict, so a countdown equal to the load delay fails as well.
    EXPECT_GT(settings->testAds.countdownSeconds, settings->testAds.loadDelaySeconds);
}

// Runs each id through all four predicates, so a form that accepts too much is caught by a row
// meant for another. App and unit ids share the prefix and the 16-digit publisher and differ in
// the separator alone: "~" makes an app id, "/" a unit id.
TEST(AdsSettings, IdentifierForms) {
    struct Case {
        const char* id;
        bool app, unit, device, game;
    };
    // The refused rows mostly sit one step from an accepted one: 15 digits against 16, 31 against
    // 32, six against seven. A row with four false values must match no form at all.
    const Case cases[] = {
        {"net-pub-1234567890123456~1234567890", true, false, false, false},
        {"net-pub-1234567890123456/1234567890", false, true, false, false},
        {"net-pub-123456789012345~1234567890", false, false, false, false},  // 15-digit publisher
        {"net-pub-1234567890123456~123456789", false, false, false, false},  // 9-digit app
        {"1234567890123456~1234567890", false, false, false, false},         // no prefix
        {"NET-pub-1234567890123456/1234567890", false, false, false, false}, // upper-case prefix
        {"0123456789ABCDEF0123456789ABCDEF", false, false, true, false},
        {"0123456789abcdef0123456789ABCDEF", false, false, false, false},    // lower case
        {"0123456789ABCDEF0123456789ABCDE", false, false, false, false},     // 31 digits
        {"0123456789ABCDEG0123456789ABCDEF", false, false, false, false},    // not hexadecimal
        {"1234567", false, false, false, true},
        {"123456", false, false, false, false},
        {"123456a", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(AdsId::IsAppId(c.id), c.app);
        EXPECT_EQ(AdsId::IsUnitId(c.id), c.unit);
        EXPECT_EQ(AdsId::IsTestDeviceId(c.id), c.device);
        EXPECT_EQ(AdsId::IsGameId(c.id), c.game);
    }
}

class AdsSettingsFile : public ::testing::Test {
protected:
    // A settings file whose "ads" object is the shipped one with `replace` swapped in.
    std::optional<GameSettings> LoadWith(const std::string& key, const std::string& value, std::string* error) {
        // The object is left without its closing brace, so that one more entry can still be
        // appended to it.
        std::string ads = R"({"testDeviceIds": ["0123456789ABCDEF0123456789ABCDEF", "FEDCBA9876543210FEDCBA9876543210",
                                                "00112233445566778899AABBCCDDEEFF"],
                              "androidAppId": "net-pub-1234567890123456~1000000000",
                              "androidRewardedAdUnitId": "net-pub-1234567890123456/2000000000",
                              "androidNonRewardedAdUnitId": "net-pub-1234567890123456/3000000000",
                              "iosAppId": "net-pub-1234567890123456~4000000000",
                              "iosRewardedAdUnitId": "net-pub-1234567890123456/5000000000",
                              "iosNonRewardedAdUnitId": "net-pub-1234567890123456/6000000000",
                              "androidGameId": "1234567", "iosGameId": "7654321",
                              "fill": "fails", "loadDelaySeconds": 0.5, "countdownSeconds": 4)";
        // The entry is added after the existing one of the same name, not put in its place, so the
        // cases rely on the later of two equal keys winning. The value is raw JSON and brings its
        // own quotes: "fill" with "sometimes" ends the text in `"countdownSeconds": 4, "fill":
        // "sometimes"}`. An empty key leaves the base object as it is.
        if (!key.empty()) ads += R"(, ")" + key + R"(": )" + value;
        ads += "}";
        const auto file = folder.Path() / "settings.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the same file.
        std::ofstream(file) << R"({"packageIdentifier": "id.lumo.tower", "ads": )" + ads + "}";
        return GameSettings::Load(file, error);
    }
    TempFolder folder;
};

// The empty key selects the unchanged base object. Its ad identifiers end in different numbers, so
// a value read into the wrong field does not match.
TEST_F(AdsSettingsFile, ReadsEveryEntry) {
    std::string error;
    const auto settings = LoadWith("", "", &error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->ads.AndroidAppId, "net-pub-1234567890123456~1000000000");
    EXPECT_EQ(settings->ads.AndroidRewardedAdUnitId, "net-pub-1234567890123456/2000000000");
    EXPECT_EQ(settings->ads.AndroidNonRewardedAdUnitId, "net-pub-1234567890123456/3000000000");
    EXPECT_EQ(settings->ads.IosNonRewardedAdUnitId, "net-pub-1234567890123456/6000000000");
    EXPECT_EQ(settings->ads.TestDeviceIds[2], "00112233445566778899AABBCCDDEEFF");
    EXPECT_EQ(settings->ads.AndroidGameId, "1234567");
    EXPECT_EQ(settings->ads.IosGameId, "7654321");
    EXPECT_EQ(settings->testAds.fill, TestAdFill::Fails);
    EXPECT_FLOAT_EQ(settings->testAds.loadDelaySeconds, 0.5f);
    EXPECT_FLOAT_EQ(settings->testAds.countdownSeconds, 4.0f);
}

// Each row overrides one entry and names a piece of the message it must cause. Matching a
// substring leaves the rest of the wording free to change.
TEST_F(AdsSettingsFile, RefusesMalformedEntries) {
    struct Case {
        const char* key;
        const char* value;
        const char* fault;
    };
    // The other-publisher row is a well-formed unit id by itself; it fails because its publisher
    // differs from the one the other identifiers share. The androidAppId row has the unit
    // separator, and the countdown row is a number in quotes.
    const Case cases[] = {
        {"testDeviceIds", R"(["0123456789ABCDEF0123456789ABCDEF"])", "3 test devices, not 1"},
        {"testDeviceIds", R"(["x", "y", "z"])", "test device \"x\""},
        {"testDeviceIds", R"("0123456789ABCDEF0123456789ABCDEF")", "\"testDeviceIds\" is not a list"},
        {"androidAppId", R"("net-pub-1234567890123456/1000000000")", "androidAppId"},
        {"androidRewardedAdUnitId", R"("net-pub-9999999999999999/2000000000")", "another publisher"},
        {"iosRewardedAdUnitId", "42", "\"iosRewardedAdUnitId\" is not a string"},
        {"androidGameId", R"("12345")", "androidGameId"},
        {"fill", R"("sometimes")", "\"fill\""},
        {"loadDelaySeconds", "-1", "\"loadDelaySeconds\""},
        {"countdownSeconds", R"("5")", "\"countdownSeconds\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // Declared inside the loop, so a message from the previous case cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(LoadWith(c.key, c.value, &error));
        EXPECT_NE(error.find("ads: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

} // namespace
} // namespace lumo
