// The desktop's user timers, driven through stand-in systemd-run and systemctl programs put first
// on PATH: no real timer is ever made and no real notification shown.
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/services/FileNotificationService.h"
#include "platform/services/UserTimerScheduler.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace lumo {
namespace {

using Lines = std::vector<std::string>;

class UserTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(bin);
        const char* path = std::getenv("PATH");
        oldPath = path != nullptr ? path : "";
        ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
        StandIn("systemd-run", 0);
        StandIn("systemctl", 0);
    }
    void TearDown() override { ::setenv("PATH", oldPath.c_str(), 1); }

    // A program that writes its name, its argument count and then each argument on a line of its
    // own to the record, and exits with `status`.
    void StandIn(const std::string& name, int status) {
        const std::filesystem::path program = bin / name;
        std::ofstream script(program);
        script << "#!/bin/sh\n{ printf '%s\\n' \"" << name << "\" \"argc=$#\"; for a in \"$@\"; do printf '%s\\n' "
               << "\"$a\"; done; } >> '" << record.string() << "'\nexit " << status << "\n";
        script.close();
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

    // Each recorded call as the lines it wrote; the argument count keeps a newline inside an
    // argument from passing for two arguments.
    static std::string Call(const Lines& argv) {
        std::string text = argv.front() + "\nargc=" + std::to_string(argv.size() - 1) + "\n";
        for (size_t i = 1; i < argv.size(); ++i) text += argv[i] + "\n";
        return text;
    }
    std::string Recorded() const { return FileSystem::ReadTextFile(record).value_or(""); }
    void ClearRecord() const { std::filesystem::remove(record); }

    static std::string Stop(int32_t id) {
        return Call({"systemctl", "--user", "stop", "lumo-tower-notif-" + std::to_string(id) + ".timer"});
    }
    static std::string Run(const PendingNotification& n) {
        return Call({"systemd-run", "--user", "--quiet", "--collect", "--expand-environment=no",
                     "--unit=lumo-tower-notif-" + std::to_string(n.id),
                     "--on-calendar=" + UserTimerScheduler::CalendarTime(n.dueUtcSeconds),
                     "--timer-property=AccuracySec=1s", "--", "notify-send", "--app-name=" + n.channel,
                     "--icon=lumo-tower", "--", n.title, n.text});
    }

    TempFolder folder;
    std::filesystem::path bin = folder.Path() / "bin";
    std::filesystem::path record = folder.Path() / "calls";
    std::string oldPath;
    UserTimerScheduler timers{FileNotificationService::kDesktopIcon};
};

TEST_F(UserTimerTest, ANoticeBecomesATimerWithEveryTextAnArgumentOfItsOwn) {
    const std::filesystem::path ran = folder.Path() / "a-shell-ran-this";
    PendingNotification n;
    n.id = 7;
    n.dueUtcSeconds = 1798826400; // 2027-01-01 18:00 UTC
    n.title = "-x \"kutip\" 'satu'; $(touch " + ran.string() + ") `touch " + ran.string() + "`";
    n.text = "baris satu\nbaris dua $HOME ${PATH} %h";
    n.channel = "LUMO. Tower Bonus";
    ASSERT_TRUE(timers.Plan(n));
    EXPECT_EQ(Recorded(), Run(n));
    EXPECT_NE(Recorded().find("--on-calendar=2027-01-01 18:00:00 UTC\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(ran)) << "no shell read the title";

    ClearRecord();
    timers.Withdraw(7);
    EXPECT_EQ(Recorded(), Stop(7));
}

TEST_F(UserTimerTest, ARefusedTimerIsReportedAndLogged) {
    StandIn("systemd-run", 1);
    PendingNotification n;
    n.id = 3;
    LogCapture log;
    EXPECT_FALSE(timers.Plan(n));
    EXPECT_TRUE(log.Contains("W: Notification 3: systemd-run did not take it (status 1)"));
}

TEST_F(UserTimerTest, TimersAreThereOnlyWithSystemdRunAndAnAnsweringUserManager) {
    struct Case { const char* name; bool withRun; int managerStatus; bool available; };
    const Case cases[] = {
        {"both, the manager answers", true, 0, true},
        {"the manager does not answer", true, 1, false},
        {"no systemd-run", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.withRun) std::filesystem::remove(bin / "systemd-run");
        StandIn("systemctl", c.managerStatus);
        // PATH is only the stand-ins' folder, so a real systemd-run cannot be found instead.
        ::setenv("PATH", bin.string().c_str(), 1);
        EXPECT_EQ(timers.Available(), c.available);
        ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    }
}

// The game's list over the timers: a restart stops the old units for every id the game knows and
// plans the list again; a cancel stops its unit; none of them is shown by the game.
TEST_F(UserTimerTest, EveryStartStopsTheOldTimersAndPlansTheListAgain) {
    const std::filesystem::path file = folder.Path() / FileNotificationService::kFileName;
    ManualClock clock(1800000000);
    std::vector<int32_t> shown;
    const auto start = [&] {
        auto service = std::make_unique<FileNotificationService>(file, clock, [&shown](const PendingNotification& n) {
            shown.push_back(n.id);
            return true;
        });
        EXPECT_TRUE(service->HandTo(timers, {0, 1, 8}));
        return service;
    };
    std::unique_ptr<FileNotificationService> service = start();
    EXPECT_EQ(Recorded(), Stop(0) + Stop(1) + Stop(8)) << "nothing pending yet: only the old units stopped";
    ClearRecord();
    service->Send(8, 3600, "Renovasi; \"siap\"", "teks", {}, "app_icon", "boing", "LUMO. Tower Renovasi");
    service->Send(1, 600, "Profit", "ambil", {}, "app_icon", "boing", "LUMO. Tower Profit");
    const std::vector<PendingNotification> pending = service->Pending();
    EXPECT_EQ(Recorded(), Run(pending[1]) + Run(pending[0]));

    ClearRecord();
    service->Cancel(1);
    EXPECT_EQ(Recorded(), Stop(1));

    ClearRecord();
    clock.Advance(60);
    service = start(); // the next session: its timers are gone with the old one
    EXPECT_EQ(Recorded(), Stop(0) + Stop(1) + Stop(8) + Run(pending[1]));
    service->ShowDue(clock.NowUtcSeconds() + 3600);
    EXPECT_TRUE(shown.empty()) << "the timer shows it, not the game";
}

} // namespace
} // namespace lumo
