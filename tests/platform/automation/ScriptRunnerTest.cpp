// Automation scripts: parsing every command, errors naming their line, and running against a host.
#include "platform/automation/AutomationHost.h"
#include "platform/automation/ScriptRunner.h"

#include <gtest/gtest.h>

#include <map>

namespace lumo {
namespace {

// Records what the script did; labels and shown flags come from its maps.
class FakeHost : public AutomationHost {
public:
    // Counts frames instead of waiting, so a script's waits take no real time.
    void AdvanceFrame(double seconds) override { elapsed += seconds; ++frames; }
    bool Tap(const std::string& path, std::string* error) override {
        // The call is recorded before the path is checked, so a refused tap still shows up in the
        // list.
        calls.push_back("tap " + path);
        // Being listed in the map is enough, even with the value false: a hidden object can be
        // tapped here. The error pointer is written without a check, so callers must pass a real
        // string.
        if (shown.count(path) == 0) return *error = "no such object", false;
        return true;
    }
    // The comma operator records the call and then yields true, so scrolling succeeds for any
    // path. Screenshot and Dump work the same way.
    bool ScrollTo(const std::string& path, std::string*) override { return calls.push_back("scroll " + path), true; }
    void PressBack() override { calls.push_back("back"); }
    void Pause() override { calls.push_back("pause"); }
    void Resume() override { calls.push_back("resume"); }
    void Quit() override { calls.push_back("quit"); }
    void MoveClock(int64_t s) override { calls.push_back("clock " + std::to_string(s)); }
    bool Screenshot(const std::string& f, std::string*) override { return calls.push_back("shot " + f), true; }
    // Looks the text up without recording a call, as IsShown does, so the expect commands leave no
    // trace in the list. No value means that there is no such label, which differs from an empty
    // text.
    std::optional<std::string> LabelText(const std::string& path) override {
        const auto it = labels.find(path);
        return it == labels.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // Three answers are possible: shown, hidden, or no value for an unknown object. The runner
    // words its message differently for each.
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
        "quit\n"
        "tap never/reached\n";
    std::string error;
    const auto commands = ScriptRunner::Parse(script, &error);
    ASSERT_TRUE(commands) << error;
    FakeHost host;
    // Every path that the script taps or checks for visibility must be listed here, or the run
    // would stop at that command.
    host.shown = {{"play/footer/info", true}, {"play/footer/shop", false}};
    host.labels = {{"play/header/money", "Rp1,235 Juta"}};
    ASSERT_TRUE(ScriptRunner::Run(*commands, host, &error)) << error;
    // Half a second comes to 30 frames, so wait steps at 60 frames a second. The total covers the
    // whole script, so a command that advanced a frame of its own would change it.
    EXPECT_EQ(host.frames, 30);
    // The list ends at quit although a tap follows it in the script, so quit ends the run. It also
    // shows the clock's plus sign parsed away.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"tap play/footer/info", "scroll play/tower/floor-3", "back", "pause",
                                                    "clock 7200", "resume", "shot out.png", "dump state.json", "quit"}));
}

TEST(ScriptRunner, ParseErrorsNameTheLine) {
    struct Case { const char* script; const char* message; };
    const Case cases[] = {
        {"wait\n", "script line 1: wait takes SECONDS"},
        {"wait soon\n", "script line 1: wait takes SECONDS"},
        {"wait -1\n", "script line 1: wait takes SECONDS"},
        {"\n\nclock 60\n", "script line 3: clock takes +SECONDS"},
        {"key home\n", "script line 1: the only key is \"back\""},
        {"jump a/b\n", "script line 1: unknown command \"jump\""},
        {"tap\n", "script line 1: tap takes one PATH or FILE"},
        {"tap a b\n", "script line 1: tap takes one PATH or FILE"},
        {"expect-text\n", "script line 1: expect-text takes PATH TEXT"},
        {"pause now\n", "script line 1: pause takes nothing"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptRunner::Parse(c.script, &error)) << c.script;
        EXPECT_EQ(error, c.message);
    }
}

TEST(ScriptRunner, FailuresStopTheRunWithAMessage) {
    struct Case { const char* script; const char* message; };
    const Case cases[] = {
        {"expect-text a/label Halo\n", "script line 1: expect-text a/label: expected \"Halo\", got \"Selamat\""},
        {"wait 0.1\nexpect-text a/none X\n", "script line 2: expect-text a/none: no label there"},
        {"expect-shown a/hidden\n", "script line 1: a/hidden is hidden"},
        {"expect-hidden a/label\n", "script line 1: a/label is shown"},
        {"expect-shown a/missing\n", "script line 1: expect-shown a/missing: no such object"},
        {"tap a/missing\n", "script line 1: tap a/missing: no such object"},
    };
    for (const Case& c : cases) {
        // A new host for each row keeps calls and frames from carrying over.
        FakeHost host;
        host.labels = {{"a/label", "Selamat"}};
        host.shown = {{"a/label", true}, {"a/hidden", false}};
        std::string error;
        const auto commands = ScriptRunner::Parse(c.script, &error);
        ASSERT_TRUE(commands) << error;
        EXPECT_FALSE(ScriptRunner::Run(*commands, host, &error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(ScriptRunner, ExpectTextKeepsInnerBlanks) {
    std::string error;
    const auto commands = ScriptRunner::Parse("expect-text a/b 1 Hari  2 Jam\n", &error);
    ASSERT_TRUE(commands);
    // Two blanks stand between "Hari" and "2". Splitting the line into words and joining them
    // again would lose one, so the text has to be taken as the rest of the line, without its
    // newline.
    EXPECT_EQ((*commands)[0].text, "1 Hari  2 Jam");
}

} // namespace
} // namespace lumo
