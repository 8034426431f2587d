// The desktop's local notifications: the pending list in its file, replaced and cancelled by id,
// kept across runs, a broken file set aside, and due ones shown once through the desktop.
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "support/TempFolder.h"
#include "platform/services/FileNotificationService.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace lumo {
namespace {

constexpr NotificationColour kBlue{70, 112, 150, 255};

class FileNotificationServiceTest : public ::testing::Test {
protected:
    // A new service over the same file, as a new run of the program would make it.
    FileNotificationService& Restart() {
        service.reset();
        service = std::make_unique<FileNotificationService>(file, clock, [this](const PendingNotification& n) {
            shown.push_back(n.id);
            return true;
        });
        return *service;
    }

    void Send(int32_t id, double delay, const std::string& title = "title") {
        service->Send(id, delay, title, "text " + std::to_string(id), kBlue, "app_icon", "boing", "channel");
    }

    std::vector<int32_t> PendingIds() const {
        std::vector<int32_t> ids;
        for (const PendingNotification& n : service->Pending()) ids.push_back(n.id);
        return ids;
    }

    TempFolder folder;
    std::filesystem::path file = folder.Path() / FileNotificationService::kFileName;
    ManualClock clock{1000};
    std::vector<int32_t> shown; // ids, in the order shown
    std::unique_ptr<FileNotificationService> service;
};

TEST_F(FileNotificationServiceTest, ASendReplacesThePendingOneOfItsIdAndCancelRemovesIt) {
    Restart();
    Send(3, 60, "first");
    Send(4, 30);
    Send(3, 120, "second");
    ASSERT_EQ(PendingIds(), (std::vector<int32_t>{4, 3})) << "one per id, earliest first";
    EXPECT_EQ(service->Pending()[1].title, "second");
    EXPECT_EQ(service->Pending()[1].dueUtcSeconds, 1120);

    service->Cancel(42);
    EXPECT_EQ(PendingIds(), (std::vector<int32_t>{4, 3})) << "cancelling an unknown id changes nothing";
    service->Cancel(3);
    EXPECT_EQ(PendingIds(), (std::vector<int32_t>{4}));
    Restart();
    EXPECT_EQ(PendingIds(), (std::vector<int32_t>{4})) << "the cancel reached the file";
}

TEST_F(FileNotificationServiceTest, DueTimesComeFromTheClockAndRoundToWholeSeconds) {
    struct Case { double delay; int64_t due; };
    // A delay past the clock's last second (or one whose rounding would overflow) is due then.
    const Case cases[] = {{0.0, 1000},           {59.6, 1060},
                          {-30.0, 1000},         {604800.0, 605800},
                          {1e300, kLatestUtcSeconds}, {9.3e18, kLatestUtcSeconds},
                          {static_cast<double>(kLatestUtcSeconds), kLatestUtcSeconds}};
    Restart();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        Send(1, c.delay);
        ASSERT_EQ(service->Pending().size(), 1u);
        EXPECT_EQ(service->Pending()[0].dueUtcSeconds, c.due);
    }
}

TEST_F(FileNotificationServiceTest, ThePendingListSurvivesARestartWithEveryField) {
    Restart();
    service->Send(8, 3600, "Judul \"kutip\"", "baris\nkedua", {1, 2, 3, 4}, "icon-a", "sound-a", "Saluran");
    Send(0, 60);
    clock.Advance(500); // a later run: due times stay where they were
    Restart();
    ASSERT_EQ(PendingIds(), (std::vector<int32_t>{0, 8}));
    const PendingNotification& n = service->Pending()[1];
    EXPECT_EQ(n.dueUtcSeconds, 4600);
    EXPECT_EQ(n.title, "Judul \"kutip\"");
    EXPECT_EQ(n.text, "baris\nkedua");
    EXPECT_EQ(n.colour, (NotificationColour{1, 2, 3, 4}));
    EXPECT_EQ(n.icon, "icon-a");
    EXPECT_EQ(n.sound, "sound-a");
    EXPECT_EQ(n.channel, "Saluran");
}

TEST_F(FileNotificationServiceTest, ABrokenFileIsKeptAsideAndANewListStarted) {
    struct Case { const char* name; std::string text; };
    const Case cases[] = {
        {"not JSON", "{\"version\":1,\"pending\":["},
        {"an entry without its fields", R"({"version":1,"pending":[{"id":1}]})"},
        {"a colour of three channels",
         R"({"version":1,"pending":[{"id":1,"due":5,"title":"t","text":"x","colour":[1,2,3],"icon":"i","sound":"s","channel":"c"}]})"},
        {"an unknown version", R"({"version":9,"pending":[]})"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(FileSystem::WriteTextFileAtomic(file, c.text));
        LogCapture log;
        Restart();
        EXPECT_TRUE(service->Pending().empty());
        EXPECT_TRUE(log.Contains("W: Notifications file")) << "a warning says so";
        std::filesystem::path aside = file;
        aside += ".corrupt";
        EXPECT_EQ(FileSystem::ReadTextFile(aside), c.text) << "the broken text is kept for a look";
        EXPECT_FALSE(std::filesystem::exists(file));

        Send(2, 10);
        Restart();
        EXPECT_EQ(PendingIds(), (std::vector<int32_t>{2})) << "the new list is written and read back";
        std::filesystem::remove(file);
    }
}

TEST_F(FileNotificationServiceTest, DueOnesAreShownOnceEarliestFirstAndDropped) {
    Restart();
    Send(1, 20);
    Send(2, 10);
    Send(3, 100);
    service->ShowDue(1009);
    EXPECT_TRUE(shown.empty()) << "nothing is due yet";
    service->ShowDue(1020);
    EXPECT_EQ(shown, (std::vector<int32_t>{2, 1})) << "due exactly at its second counts";
    service->ShowDue(1050);
    EXPECT_EQ(shown, (std::vector<int32_t>{2, 1})) << "never shown twice";
    Restart();
    EXPECT_EQ(PendingIds(), (std::vector<int32_t>{3})) << "shown ones are gone from the file too";
    service->ShowDue(1100);
    EXPECT_EQ(shown, (std::vector<int32_t>{2, 1, 3}));
}

TEST_F(FileNotificationServiceTest, ANoticeThatCannotBeShownIsLoggedAndNotRetried) {
    service = std::make_unique<FileNotificationService>(file, clock, [this](const PendingNotification& n) {
        shown.push_back(n.id);
        return false;
    });
    Send(5, 0);
    LogCapture log;
    service->ShowDue(1000);
    service->ShowDue(1001);
    EXPECT_EQ(shown, (std::vector<int32_t>{5}));
    EXPECT_TRUE(log.Contains("W: Notification 5 could not be shown"));
}

// The desktop shower: a stand-in program writes each argument it receives on a line of its own.
class DesktopShowerTest : public FileNotificationServiceTest {
protected:
    void SetUp() override {
        program = folder.Path() / "fake-notifier";
        std::ofstream script(program);
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (folder.Path() / "args").string()
               << "\"\n";
        script.close();
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

    std::filesystem::path program;
};

TEST_F(DesktopShowerTest, TitleAndTextReachTheProgramAsOneArgumentEachUntouched) {
    Restart();
    PendingNotification n;
    n.id = 7;
    n.title = "-h; rm -rf ~ $(whoami) `id`";
    n.text = "two words 'and quotes' \"too\" > out";
    n.icon = "app_icon";
    n.channel = "LUMO. Tower Bonus";
    ASSERT_TRUE(service->ShowWithDesktop(n, program.string()));
    service.reset(); // waits for the program to finish
    EXPECT_EQ(FileSystem::ReadTextFile(folder.Path() / "args"),
              "--app-name=LUMO. Tower Bonus\n--icon=app_icon\n--\n" + n.title + "\n" + n.text + "\n");
}

TEST_F(DesktopShowerTest, AProgramThatCannotBeStartedIsLogged) {
    Restart();
    LogCapture log;
    PendingNotification n;
    n.id = 3;
    EXPECT_FALSE(service->ShowWithDesktop(n, "lumo-no-such-notifier-program"));
    EXPECT_TRUE(log.Contains("W: Notification 3: lumo-no-such-notifier-program could not be started"));
}

} // namespace
} // namespace lumo
