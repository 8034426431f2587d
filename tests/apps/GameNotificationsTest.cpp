// The program's notifications: which runs may hand them to the desktop's timers (stand-in
// systemd-run and systemctl first on PATH record any call), and what the game does with a list
// it finds at start when it shows them itself.
#include "GameRun.h"

#include "platform/FileSystem.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lumo::test {
namespace {

class GameNotificationsTest : public GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        std::filesystem::create_directories(folder / "bin");
        for (const char* name : {"systemd-run", "systemctl"}) {
            const std::filesystem::path program = folder / "bin" / name;
            WriteFile(program, std::string("#!/bin/sh\necho ") + name + " \"$@\" >> '" + Record().string() + "'\n");
            std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        }
    }

    // The environment every run gets: the stand-ins first on PATH, the default save folder
    // under the scratch folder, no display.
    std::string Environment() const {
        return "PATH=" + (folder / "bin").string() + ":$PATH XDG_DATA_HOME=" + (folder / "xdg").string() +
               " SDL_VIDEODRIVER=dummy ";
    }
    std::filesystem::path Record() const { return folder / "timer-calls"; }

    static constexpr const char* kScript = "wait 5\n";
};

TEST_F(GameNotificationsTest, ScriptsHeadlessRunsAndScratchFoldersNeverCallTheTimers) {
    struct Case { const char* name; std::string command; std::filesystem::path saveFolder; };
    const std::string plain = "cd " + folder.string() + " && LSAN_OPTIONS=suppressions=" LUMO_LSAN_SUPPRESSIONS
                              " SDL_AUDIODRIVER=dummy ";
    const std::filesystem::path defaultFolder = folder / "xdg" / "lumo-tower";
    WriteFile(folder / "run.lumo", kScript);
    const std::string onDefault = std::string(LUMO_TOWER_BINARY) + " --data-dir " LUMO_TEST_DATA_DIR
                                  " --skip-tutorial --script " + (folder / "run.lumo").string();
    const Case cases[] = {
        {"the default folder, headless", plain + Environment() + onDefault + " --headless", defaultFolder},
        {"the default folder, a script in a window", plain + Environment() + onDefault, defaultFolder},
        {"a save folder of its own", "export " + Environment() + "&& " + Command(kScript), folder / "save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        ASSERT_EQ(RunCommand(c.command, &err), 0) << err;
        EXPECT_TRUE(std::filesystem::exists(c.saveFolder / "notifications.json")) << "the game did plan its reminders";
        EXPECT_FALSE(std::filesystem::exists(Record())) << FileSystem::ReadTextFile(Record()).value_or("");
    }
}

// With no timers the game keeps the list: at start a reminder long past its time is dropped, one
// due a moment ago is shown (logged, headless), one still to come waits.
TEST_F(GameNotificationsTest, WithoutTimersTheGameDropsLongPastRemindersAndShowsTheRecentOne) {
    nlohmann::json pending = nlohmann::json::array();
    const auto entry = [](int id, int64_t due) {
        return nlohmann::json{{"id", id},       {"due", due},     {"title", "t" + std::to_string(id)},
                              {"text", "x"},    {"colour", {1, 2, 3, 4}}, {"icon", "app_icon"},
                              {"sound", "boing"}, {"channel", "c"}};
    };
    pending.push_back(entry(40, kStart - 2 * 86400)); // long ago
    pending.push_back(entry(41, kStart - 120));       // within the grace
    pending.push_back(entry(42, kStart + 86400));     // tomorrow
    std::filesystem::create_directories(folder / "save");
    WriteFile(folder / "save" / "notifications.json", nlohmann::json{{"version", 1}, {"pending", pending}}.dump());

    std::string err;
    ASSERT_EQ(Play(kScript, &err), 0) << err;
    const std::string log = FileSystem::ReadTextFile(folder / "save" / "lumo-tower.log").value_or("");
    EXPECT_NE(log.find("Dropped 1 notification(s) that fell due while the game was closed"), std::string::npos) << log;
    EXPECT_EQ(log.find("Notification 40 due"), std::string::npos) << log;
    EXPECT_NE(log.find("Notification 41 due: t41"), std::string::npos) << log;
    const std::string left = FileSystem::ReadTextFile(folder / "save" / "notifications.json").value_or("");
    EXPECT_NE(left.find("\"id\":42"), std::string::npos) << left;
}

} // namespace
} // namespace lumo::test
