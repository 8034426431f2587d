// Automation scripts: parsing every command, errors naming their line, and running against a host.
#include "platform/Clock.h"
#include "platform/automation/AutomationHost.h"
#include "platform/automation/ScriptRunner.h"

#include <gtest/gtest.h>

#include <map>

namespace lumo {
namespace {

// Records what the script did; labels and shown flags come from its maps.
class FakeHost : public AutomationHost {
public:
    // Only counts, with no entry in calls, so a test reads the effect of a wait from frames and
    // elapsed.
    void AdvanceFrame(double seconds) override { elapsed += seconds; ++frames; }
    // The call is recorded before the lookup, so a refused tap still shows up in calls. Only the
    // presence of the path matters: one mapped to false, meaning hidden, can still be tapped.
    bool Tap(const std::string& path, std::string* error) override {
        calls.push_back("tap " + path);
        // The comma operator sets the message first and then returns false. The pointer is written
        // without a check, so callers must pass a real string.
        if (shown.count(path) == 0) return *error = "no such object", false;
        return true;
    }
    bool ScrollTo(const std::string& path, std::string*) override { return calls.push_back("scroll " + path), true; }
    void PressBack() override { calls.push_back("back"); }
    void Pause() override { calls.push_back("pause"); }
    void Resume() override { calls.push_back("resume"); }
    void Quit() override { calls.push_back("quit"); }
    void RequestClose() override { calls.push_back("close"); }
    // The limit applies to each move by itself and is not used up: with a room of 60, two moves of
    // 60 both succeed, while a single move of 61 is refused.
    bool MoveClock(int64_t s, std::string* error) override {
        calls.push_back("clock " + std::to_string(s));
        if (s > clockRoom) return *error = "no room", false;
        return true;
    }
    bool Screenshot(const std::string& f, std::string*) override { return calls.push_back("shot " + f), true; }
    // Returning nullopt keeps a path without a label apart from a label whose text is empty.
    std::optional<std::string> LabelText(const std::string& path) override {
        const auto it = labels.find(path);
        return it == labels.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // Gives three answers: shown, hidden, or nullopt when there is no such object.
    std::optional<bool> IsShown(const std::string& path) override {
        const auto it = shown.find(path);
        return it == shown.end() ? std::nullopt : std::optional<bool>(it->second);
    }
    bool Dump(const std::string& f, std::string*) override { return calls.push_back("dump " + f), true; }

    std::vector<std::string> calls;
    std::map<std::string, std::string> labels;
    std::map<std::string, bool> shown;
    double elapsed = 0.0;
    int frames = 0;
    int64_t clockRoom = kLatestUtcSeconds; // the most seconds MoveClock accepts
};

TEST(ScriptRunner, RunsEveryCommandInOrder) {
    const std::string script =
        "# a comment, then a blank line\n\n"
        "wait 0.5\n"
        "tap play/footer/info\n"
        "scroll-to play/tower/floor-3\n"
        "key back\n"
        "pause\n"
        "clock +7200\n"
        "resume\n"
        "screenshot out.png\n"
        "expect-text play/header/money Rp1,235 Juta\n"
        "expect-shown play/footer/info\n"
        "expect-hidden play/footer/shop\n"
        "dump state.json\n"
        "close\n"
        "quit\n"
        "tap never/reached\n";
    std::string error;
    const auto commands = ScriptRunner::Parse(script, &error);
    ASSERT_TRUE(commands) << error;
    FakeHost host;
    // The shop is listed as false instead of being left out, because a path that is left out reads
    // as a missing object, not a hidden one.
    host.shown = {{"play/footer/info", true}, {"play/footer/shop", false}};
    host.labels = {{"play/header/money", "Rp1,235 Juta"}};
    ASSERT_TRUE(ScriptRunner::Run(*commands, host, &error)) << error;
    // Half a second of waiting at 60 frames a second is 30 frames. A frame run by any other
    // command would push the count higher.
    EXPECT_EQ(host.frames, 30);
    // The comment, the wait and the three expectations leave no entry here. The last tap is absent
    // too, and its path is unknown to the host, so the run must have ended at quit to succeed.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tap play/footer/info", "scroll play/tower/floor-3", "back", "pause",
                                                    "clock 7200", "resume", "shot out.png", "dump state.json", "close",
                                                    "quit"}));
}

TEST(ScriptRunner, ParseErrorsNameTheLine) {
    struct Case { const char* script; const char* message; };
    const Case cases[] = {
        {"wait\n", "script line 1: wait takes SECONDS"},
        {"wait soon\n", "script line 1: wait takes SECONDS"},
        {"\n\nclock 60\n", "script line 3: clock takes +SECONDS"},
        {"key home\n", "script line 1: the only key is \"back\""},
        {"jump a/b\n", "script line 1: unknown command \"jump\""},
        {"tap\n", "script line 1: tap takes one PATH or FILE"},
        {"tap a b\n", "script line 1: tap takes one PATH or FILE"},
        {"expect-text\n", "script line 1: expect-text takes PATH TEXT"},
        {"pause now\n", "script line 1: pause takes nothing"},
        {"close window\n", "script line 1: close takes nothing"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the previous one cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(ScriptRunner::Parse(c.script, &error)) << c.script;
        EXPECT_EQ(error, c.message);
    }
}

// Waits and clock moves are counts of seconds the game adds to its times: a number that is not
// finite, negative or past the clock's whole range (1970 to the year 9999) would overflow them.
TEST(ScriptRunner, SecondsOutsideTheClocksRangeAreRefused) {
    // Each case fails for its own reason. Minus zero compares equal to zero, so a plain test for
    // less than zero would let it through. 1e400 is too large for a double and counts as not
    // finite, while 1e300 is finite but past the range. The longest clock value is the largest
    // 64-bit integer, which rounds up to 2^63 as a double and would no longer fit on the way back.
    struct Case { const char* script; const char* message; };
    const Case cases[] = {
        {"wait -1\n", "script line 1: wait takes SECONDS of 0 or more (not -1)"},
        {"wait -0\n", "script line 1: wait takes SECONDS of 0 or more (not -0)"},
        {"wait inf\n", "script line 1: wait takes SECONDS, a finite number (not \"inf\")"},
        {"wait nan\n", "script line 1: wait takes SECONDS, a finite number (not \"nan\")"},
        {"wait 1e400\n", "script line 1: wait takes SECONDS, a finite number (not \"1e400\")"},
        {"wait 1e300\n", "script line 1: wait takes SECONDS up to 253402300799 (the clock ends in the year 9999)"},
        {"clock +-5\n", "script line 1: clock takes +SECONDS of 0 or more (not -5)"},
        {"clock +infinity\n", "script line 1: clock takes +SECONDS, a finite number (not \"infinity\")"},
        {"clock +NaN\n", "script line 1: clock takes +SECONDS, a finite number (not \"NaN\")"},
        {"clock +9223372036854775807\n",
         "script line 1: clock takes +SECONDS up to 253402300799 (the clock ends in the year 9999)"},
        {"clock + 5\n", "script line 1: clock takes +SECONDS"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptRunner::Parse(c.script, &error)) << c.script;
        EXPECT_EQ(error, c.message);
    }
    // The whole range itself is a valid move.
    std::string error;
    // Both ends of the accepted range: the largest clock move and a wait of zero.
    const auto edge = ScriptRunner::Parse("clock +253402300799\nwait 0\n", &error);
    ASSERT_TRUE(edge) << error;
    // Exact comparison works because whole numbers below 2^53 are held exactly in a double.
    EXPECT_EQ((*edge)[0].seconds, 253402300799.0);
}

// These scripts all parse; the failure comes from Run, which puts the line and the command in
// front of the reason the host gave.
TEST(ScriptRunner, FailuresStopTheRunWithAMessage) {
    struct Case { const char* script; const char* message; };
    const Case cases[] = {
        {"expect-text a/label Halo\n", "script line 1: expect-text a/label: expected \"Halo\", got \"Selamat\""},
        {"wait 0.1\nexpect-text a/none X\n", "script line 2: expect-text a/none: no label there"},
        {"expect-shown a/hidden\n", "script line 1: a/hidden is hidden"},
        {"expect-hidden a/label\n", "script line 1: a/label is shown"},
        {"expect-shown a/missing\n", "script line 1: expect-shown a/missing: no such object"},
        {"tap a/missing\n", "script line 1: tap a/missing: no such object"},
        {"clock +60\nclock +61\n", "script line 2: clock +61: no room"},
    };
    for (const Case& c : cases) {
        FakeHost host;
        host.clockRoom = 60;
        host.labels = {{"a/label", "Selamat"}};
        // Together with a/missing, which is left out on purpose, this covers the shown, hidden and
        // absent answers of IsShown.
        host.shown = {{"a/label", true}, {"a/hidden", false}};
        std::string error;
        const auto commands = ScriptRunner::Parse(c.script, &error);
        ASSERT_TRUE(commands) << error;
        EXPECT_FALSE(ScriptRunner::Run(*commands, host, &error));
        EXPECT_EQ(error, c.message);
    }
}

// A byte-order mark some editors put at the start of a UTF-8 file is not part of the first command;
// anywhere else it is no command.
TEST(ScriptRunner, AByteOrderMarkAtTheStartIsSkipped) {
    std::string error;
    // A hex escape in a literal swallows every hex digit after it. This one ends properly because
    // w, like the q of quit below, is not a hex digit; a command starting with a letter from a to
    // f, such as close, would need the literal split in two.
    const auto marked = ScriptRunner::Parse("\xEF\xBB\xBFwait 0.5\nquit\n", &error);
    ASSERT_TRUE(marked) << error;
    ASSERT_EQ(marked->size(), 2u);
    EXPECT_EQ((*marked)[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_EQ((*marked)[0].seconds, 0.5);
    // On a later line the three bytes stay part of the word, so the command is unknown and the
    // message repeats them.
    EXPECT_FALSE(ScriptRunner::Parse("wait 1\n\xEF\xBB\xBFquit\n", &error));
    EXPECT_EQ(error, "script line 2: unknown command \"\xEF\xBB\xBFquit\"");
}

TEST(ScriptRunner, ExpectTextKeepsInnerBlanks) {
    std::string error;
    // The two blanks before the second number must survive, so the text has to be the rest of the
    // line after the path, not words joined again with single blanks.
    const auto commands = ScriptRunner::Parse("expect-text a/b 1 Hari  2 Jam\n", &error);
    ASSERT_TRUE(commands);
    EXPECT_EQ((*commands)[0].text, "1 Hari  2 Jam");
}

} // namespace
} // namespace lumo
