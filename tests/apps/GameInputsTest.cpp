// lumo-tower refusing what it is given at the edges: clocks outside 1970..9999, save folders it
// could only guess, and script files that are no script.
#include "GameRun.h"

#include <string>

namespace lumo::test {
namespace {

class GameInputsTest : public GameRun {
protected:
    // The program headless on `script` with `env` before it and `options` after it; the script
    // file is run.lumo in the test's folder unless the options name another.
    int Start(const std::string& env, const std::string& options, const std::string& script, std::string* err) {
        WriteFile(folder / "run.lumo", script);
        return RunCommand("cd " + folder.string() + " && " + env + " LSAN_OPTIONS=suppressions=" LUMO_LSAN_SUPPRESSIONS
                          " SDL_AUDIODRIVER=dummy " LUMO_TOWER_BINARY " --headless --skip-tutorial --data-dir "
                          LUMO_TEST_DATA_DIR " " + options,
                          err);
    }
    std::string SaveAndScript() const {
        return "--save-dir " + (folder / "save").string() + " --script " + (folder / "run.lumo").string();
    }
};

// A clock past the year 9999 (or one that a script moves past it) is refused with the reason; the
// game's sums of times never overflow (the sanitiser would say "runtime error").
TEST_F(GameInputsTest, ClocksOutsideTheRangeAreRefused) {
    struct Case { const char* clock; const char* script; int status; const char* message; };
    const Case cases[] = {
        {"253402300800", "quit\n", 2, "--clock takes UNIX_SECONDS from 0 (1970-01-01) to 253402300799"},
        {"9223372036854775000", "quit\n", 2, "--clock takes UNIX_SECONDS from 0"},
        {"-1", "quit\n", 2, "--clock takes UNIX_SECONDS from 0"},
        {"253402300000", "wait 1\nclock +1000\n", 1,
         "script line 2: clock +1000: the clock would pass 9999-12-31 23:59:59 UTC"},
        {"1767258000", "clock +1e300\n", 2, "script line 1: clock takes +SECONDS up to 253402300799"},
        {"1767258000", "wait inf\n", 2, "script line 1: wait takes SECONDS, a finite number (not \"inf\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock + std::string(" ") + c.script);
        std::string err;
        EXPECT_EQ(Start("", SaveAndScript() + " --clock " + c.clock, c.script, &err), c.status) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    }
}

// The range's own ends play: a game saved at the first second of 1970 and opened at the last of
// 9999 counts its time away saturated at the 32-bit limit, with no overflow on the way.
TEST_F(GameInputsTest, TheClocksEndsPlayWithTheTimeAwaySaturated) {
    std::string err;
    ASSERT_EQ(Start("", SaveAndScript() + " --clock 0", "tap play/tower/floor-1/door/firstBuy\nwait 2\n", &err), 0)
        << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    ASSERT_EQ(Start("", SaveAndScript() + " --verbose --clock 253402300799",
                    "wait 2\nexpect-text play/tower/floor-1/level 1\nclock +0\n", &err),
              0)
        << err;
    EXPECT_NE(err.find("DataManager Time Passed = 2147483647"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
}

// Without --save-dir the save goes to the XDG data folder; a relative XDG_DATA_HOME is ignored, and
// with no HOME either the game says so instead of saving into the folder it was started from.
TEST_F(GameInputsTest, TheSaveFolderIsNeverGuessed) {
    const std::string script = "--script " + (folder / "run.lumo").string();
    std::string err;
    EXPECT_EQ(Start("env -u HOME -u XDG_DATA_HOME", script, "quit\n", &err), 2);
    EXPECT_NE(err.find("no folder for the save: HOME is not set"), std::string::npos) << err;
    EXPECT_EQ(Start("env -u HOME XDG_DATA_HOME=relative", script, "quit\n", &err), 2);
    EXPECT_NE(err.find("no folder for the save"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(folder / "relative")) << "a relative XDG_DATA_HOME was used";
    EXPECT_FALSE(std::filesystem::exists(folder / ".local")) << "the working folder was used";
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.sqlite")) << "the working folder was used";

    EXPECT_EQ(Start("XDG_DATA_HOME=relative HOME=" + (folder / "home").string(), script, "quit\n", &err), 0) << err;
    EXPECT_FALSE(std::filesystem::exists(folder / "relative"));
    EXPECT_TRUE(std::filesystem::exists(folder / "home/.local/share/lumo-tower/preferences.sqlite"));

    EXPECT_EQ(Start("", "--save-dir '' " + script, "quit\n", &err), 2);
    EXPECT_NE(err.find("--save-dir needs a folder"), std::string::npos) << err;
}

// A folder or an endless device as the script is refused before the game starts; a script that
// begins with a UTF-8 byte-order mark runs.
TEST_F(GameInputsTest, OnlyAScriptFileIsRun) {
    const std::string save = "--save-dir " + (folder / "save").string();
    struct Case { std::string script; int status; std::string message; };
    const Case cases[] = {
        {folder.string(), 2, folder.string() + ": is a folder, not a file"},
        {"/dev/zero", 2, "/dev/zero: is not a regular file"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(Start("", save + " --script " + c.script, "", &err), c.status) << c.script;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    std::string err;
    EXPECT_EQ(Start("", SaveAndScript(), "\xEF\xBB\xBF" "expect-text play/header/money/main Rp0\n", &err), 0) << err;
}

} // namespace
} // namespace lumo::test
