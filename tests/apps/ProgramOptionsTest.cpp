// The lumo-tower command line.
#include "ProgramOptions.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(ProgramOptions, ReadsEveryOption) {
    std::string error;
    const auto o = ProgramOptions::Parse({"--headless", "--script", "run.txt", "--clock", "1800000000", "--window",
                                          "540x960", "--save-dir", "/tmp/s", "--data-dir", "/tmp/d", "--mute",
                                          "--verbose", "--fullscreen", "--gallery", "--skip-tutorial"},
                                         &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->script, "run.txt");
    EXPECT_EQ(o->clock, 1800000000);
    EXPECT_EQ(o->windowWidth, 540);
    EXPECT_EQ(o->windowHeight, 960);
    EXPECT_EQ(o->saveDir, "/tmp/s");
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_TRUE(o->mute && o->verbose && o->fullscreen && o->gallery && o->skipTutorial);
}

// A plain start plays the tutorial: the skip is only ever asked for, and --help says how.
TEST(ProgramOptions, TheTutorialIsSkippedOnlyWhenAsked) {
    std::string error;
    const auto plain = ProgramOptions::Parse({"--headless", "--mute"}, &error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->skipTutorial);
    EXPECT_NE(ProgramOptions::Usage().find("--skip-tutorial"), std::string::npos);
}

TEST(ProgramOptions, BadOptionsSayWhat) {
    struct Case { std::vector<std::string> args; const char* message; };
    const Case cases[] = {
        {{"--window", "big"}, "--window takes WxH, e.g. 450x800"},
        {{"--window", "50x50"}, "--window takes WxH, e.g. 450x800"},
        {{"--clock", "-5"}, "--clock takes UNIX_SECONDS"},
        {{"--clock"}, "--clock takes UNIX_SECONDS"},
        {{"--script"}, "--script needs a file"},
        {{"--frobnicate"}, "unknown option --frobnicate (see --help)"},
        {{"--skip-tutorial=yes"}, "unknown option --skip-tutorial=yes (see --help)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ProgramOptions::Parse(c.args, &error));
        EXPECT_EQ(error, c.message);
    }
}

} // namespace
} // namespace lumo
