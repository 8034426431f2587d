// The lumo-tower command line.
#include "ProgramOptions.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(ProgramOptions, ReadsEveryOption) {
    std::string error;
    const auto o = ProgramOptions::Parse({"--headless", "--script", "run.txt", "--clock", "1800000000", "--window",
                                          "540x960", "--save-dir", "/tmp/s", "--data-dir", "/tmp/d", "--mute",
                                          "--verbose", "--fullscreen", "--gallery", "--skip-tutorial", "--dev"},
                                         &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->script, "run.txt");
    EXPECT_EQ(o->clock, 1800000000);
    EXPECT_EQ(o->windowWidth, 540);
    EXPECT_EQ(o->windowHeight, 960);
    EXPECT_EQ(o->saveDir, "/tmp/s");
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_TRUE(o->mute && o->verbose && o->fullscreen && o->gallery && o->skipTutorial && o->dev);
}

// The developer panel is never open on a plain start: only --dev opens it.
TEST(ProgramOptions, TheDeveloperPanelOpensOnlyWhenAsked) {
    std::string error;
    const auto plain = ProgramOptions::Parse({"--headless"}, &error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->dev);
    EXPECT_NE(ProgramOptions::Usage().find("--dev"), std::string::npos);
}

// A plain start plays the tutorial: the skip is only ever asked for, and --help says how.
TEST(ProgramOptions, TheTutorialIsSkippedOnlyWhenAsked) {
    std::string error;
    const auto plain = ProgramOptions::Parse({"--headless", "--mute"}, &error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->skipTutorial);
    EXPECT_NE(ProgramOptions::Usage().find("--skip-tutorial"), std::string::npos);
}

// Only the player's own game hands its reminders to the desktop's timers: a test, a script, a
// scratch folder or a moved clock must never leave a timer behind.
TEST(ProgramOptions, OnlyAPlainWindowedRunHandsNotificationsToTheDesktop) {
    struct Case { std::vector<std::string> args; bool hands; };
    const Case cases[] = {
        {{}, true},
        {{"--mute", "--window", "540x960", "--skip-tutorial"}, true},
        {{"--save-dir", "/tmp/s"}, false},
        {{"--headless", "--script", "run.lumo"}, false},
        {{"--script", "run.lumo"}, false},
        {{"--gallery"}, false},
        {{"--clock", "1800000000"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::string error;
        const auto o = ProgramOptions::Parse(c.args, &error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->HandsNotificationsToDesktop(), c.hands);
    }
}

TEST(ProgramOptions, BadOptionsSayWhat) {
    struct Case { std::vector<std::string> args; const char* message; };
    const Case cases[] = {
        {{"--window", "big"}, "--window takes WxH, e.g. 450x800"},
        {{"--window", "50x50"}, "--window takes WxH, e.g. 450x800"},
        {{"--script"}, "--script needs a file"},
        {{"--script", ""}, "--script needs a file"},
        {{"--save-dir"}, "--save-dir needs a folder"},
        {{"--save-dir", ""}, "--save-dir needs a folder"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--frobnicate"}, "unknown option --frobnicate (see --help)"},
        {{"--skip-tutorial=yes"}, "unknown option --skip-tutorial=yes (see --help)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ProgramOptions::Parse(c.args, &error));
        EXPECT_EQ(error, c.message);
    }
}

// Times before 1970 or past the year 9999 would overflow the game's sums of times; the range's own
// ends are accepted.
TEST(ProgramOptions, TheClockStaysBetween1970AndTheYear9999) {
    const std::string range = "--clock takes UNIX_SECONDS from 0 (1970-01-01) to 253402300799 (9999-12-31 23:59:59 UTC)";
    const std::vector<std::string> bad = {"-5", "-1", "253402300800", "9223372036854775807",
                                          "9223372036854775808", "1e9", "", "12abc"};
    for (const std::string& value : bad) {
        std::string error;
        EXPECT_FALSE(ProgramOptions::Parse({"--clock", value}, &error)) << value;
        EXPECT_EQ(error, range) << value;
    }
    std::string error;
    EXPECT_FALSE(ProgramOptions::Parse({"--clock"}, &error));
    EXPECT_EQ(error, range);
    for (const int64_t edge : {int64_t{0}, int64_t{253402300799}}) {
        const auto o = ProgramOptions::Parse({"--clock", std::to_string(edge)}, &error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->clock, edge);
    }
}

} // namespace
} // namespace lumo
