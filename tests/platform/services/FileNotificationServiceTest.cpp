// The desktop's local notifications: the pending list in its file, replaced and cancelled by id,
// kept across runs, a broken file set aside, and due ones shown once through the desktop.
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "support/TempFolder.h"
#include "platform/services/FileNotificationService.h"
#include "platform/services/NotificationScheduler.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace lumo {
namespace {

constexpr NotificationColour kBlue{70, 112, 150, 255};

// Each test gets its own folder and a clock that stands at 1000 until moved, so due times are
// plain numbers: a delay of 60 is due at 1060. The service stays null until a test calls Restart
// or builds one; Send and PendingIds dereference it without a check. Showing is replaced by a
// callback that records the id, while writing is counted and then really done, so a restart reads
// what the earlier service saved.
class FileNotificationServiceTest : public ::testing::Test {
protected:
    // A new service over the same file, as a new run of the program would make it.
    FileNotificationService& Restart() {
        // The old service is destroyed before the next one is built; a plain assignment would
        // construct the new one while the old still lives. The counters belong to the fixture, so
        // shown and writes keep adding up over restarts.
        service.reset();
        service = std::make_unique<FileNotificationService>(
            file, clock,
            [this](const PendingNotification& n) {
                shown.push_back(n.id);
                return true;
            },
            [this](const std::filesystem::path& p, const std::string& text) {
                ++writes;
                return FileNotificationService::WriteDurably(p, text);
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
    int writes = 0;             // times the file was written
    // Declared last so that it is destroyed first: its callbacks capture this and it works with
    // the clock, which must outlive it.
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
    // The clock stands at 1000, so 59.6 gives 1059.6 and rounds to 1060, while -30 is taken as now
    // rather than as 970.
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
    // Id 0 fell due at 1060 and it is now 1500, yet it is still listed: being 440 seconds late is
    // within what a start accepts. Sorted by due time it comes before id 8 at 4600.
    ASSERT_EQ(PendingIds(), (std::vector<int32_t>{0, 8}));
    const PendingNotification n = service->Pending()[1];
    // 1000 + 3600 from the first run; a delay restarted at load would give 5100.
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
        // Capturing has to begin before the restart, or a warning given during construction would
        // be missed.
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
        // The next case starts without a list, but the file set aside stays: each later case also
        // checks that it is replaced by the newest broken text.
        std::filesystem::remove(file);
    }
}

TEST_F(FileNotificationServiceTest, DueOnesAreShownOnceEarliestFirstAndDropped) {
    Restart();
    Send(1, 20);
    Send(2, 10);
    Send(3, 100);
    // Ids 1, 2 and 3 are due at 1020, 1010 and 1100, so 1009 is one second too early. ShowDue goes
    // by the time passed in; the clock itself stays at 1000.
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
    // Built by hand since Restart installs a callback that returns true. Returning false reports
    // that the notice was not shown.
    service = std::make_unique<FileNotificationService>(file, clock, [this](const PendingNotification& n) {
        shown.push_back(n.id);
        return false;
    });
    Send(5, 0);
    LogCapture log;
    service->ShowDue(1000);
    // The second call finds nothing to do: the entry was dropped although showing it failed, so
    // the id is recorded once.
    service->ShowDue(1001);
    EXPECT_EQ(shown, (std::vector<int32_t>{5}));
    EXPECT_TRUE(log.Contains("W: Notification 5 could not be shown"));
}

// A scheduling pass cancels and sends many notices: the file is written once, at its end, with
// all of them; the list takes thousands without a rewrite per change.
TEST_F(FileNotificationServiceTest, APassOfThousandsOfChangesIsWrittenOnceAtItsEnd) {
    Restart();
    service->BeginChanges();
    // A higher id is due earlier: id 0 at 6000, id 4999 at 1001.
    for (int32_t id = 0; id < 5000; ++id) Send(id, 5000 - id);
    for (int32_t id = 0; id < 5000; id += 2) service->Cancel(id);
    service->BeginChanges(); // a nested pass commits with the outer one
    // Moves id 1 from 5999 to 1001, the same second as id 4999. The checks below expect id 1 ahead
    // on that tie, and id 3 at 5997 becomes the latest.
    Send(1, 1);
    service->CommitChanges();
    EXPECT_EQ(writes, 0) << "nothing written while the pass is open";
    service->CommitChanges();
    EXPECT_EQ(writes, 1);

    Restart();
    const std::vector<int32_t> ids = PendingIds();
    ASSERT_EQ(ids.size(), 2500u);
    EXPECT_EQ(ids.front(), 1) << "re-sent last, due first";
    EXPECT_EQ(ids[1], 4999);
    EXPECT_EQ(ids.back(), 3);
    EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](int32_t id) { return id % 2 == 0; }), 0)
        << "every cancel reached the file";
}

TEST_F(FileNotificationServiceTest, TheFileIsReplacedWholeAndNoTemporaryStays) {
    // WriteDurably is static, so this test needs no service. The second text is shorter than the
    // first: written over the old bytes without truncating, the file would read "new list".
    ASSERT_TRUE(FileNotificationService::WriteDurably(file, "old list"));
    ASSERT_TRUE(FileNotificationService::WriteDurably(file, "new"));
    EXPECT_EQ(FileSystem::ReadTextFile(file), "new");
    std::filesystem::path temp = file;
    temp += ".tmp";
    EXPECT_FALSE(std::filesystem::exists(temp));

    struct Case { const char* name; std::filesystem::path target; };
    const Case refused[] = {{"a folder in its place", folder.Path() / "taken"},
                            {"a folder that is not there", folder.Path() / "gone" / "notifications.json"}};
    std::filesystem::create_directory(folder.Path() / "taken");
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(FileNotificationService::WriteDurably(c.target, "text"));
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "taken")) << "what was there stays";
}

// Reminders that fell due while the game was closed: those within the grace are still shown, the
// ones long past are dropped at start, with one log line for all of them.
TEST_F(FileNotificationServiceTest, AtStartRemindersLongPastTheirTimeAreDropped) {
    struct Case { const char* name; int32_t id; int64_t dueBeforeNow; bool kept; };
    constexpr int64_t kGrace = FileNotificationService::kOutOfDateSeconds;
    const Case cases[] = {
        {"due in the future", 1, -3600, true},
        {"due within the grace", 2, 300, true},
        {"due exactly the grace ago", 3, kGrace, true},
        {"due a second beyond the grace", 4, kGrace + 1, false},
        {"due long ago", 5, 3 * 86400, false},
    };
    constexpr int64_t kNow = 1800000000;
    std::vector<PendingNotification> list;
    // The list is built by hand and saved with ToJson because Send cannot make an entry already
    // overdue: a negative delay becomes due now.
    for (const Case& c : cases) list.push_back({c.id, kNow - c.dueBeforeNow, "t", "x", kBlue, "i", "s", "c"});
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(file, FileNotificationService::ToJson(list)));
    // Must precede the restart: lateness is judged against the clock at start, and at 1000 each of
    // these would still lie ahead.
    clock.Set(kNow);
    LogCapture log;
    Restart();
    const std::vector<int32_t> ids = PendingIds();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::find(ids.begin(), ids.end(), c.id) != ids.end(), c.kept);
    }
    EXPECT_TRUE(log.Contains("Dropped 2 notification(s) that fell due while the game was closed"));
    service->ShowDue(kNow);
    EXPECT_EQ(shown, (std::vector<int32_t>{3, 2})) << "the recent ones are shown, the future one waits";
    Restart();
    EXPECT_EQ(PendingIds(), (std::vector<int32_t>{1})) << "the drop reached the file";
}

// Stands in for the desktop's scheduler: records what it was asked, refuses the ids it is told to.
class RecordingScheduler final : public NotificationScheduler {
public:
    // The call is noted before the answer is decided, so a refused plan still appears in calls.
    bool Plan(const PendingNotification& n) override {
        calls.push_back("plan " + std::to_string(n.id) + " at " + std::to_string(n.dueUtcSeconds));
        return !refused.contains(n.id);
    }
    void Withdraw(int32_t id) override { calls.push_back("withdraw " + std::to_string(id)); }

    std::vector<std::string> calls;
    std::set<int32_t> refused;
};

using Calls = std::vector<std::string>;

TEST_F(FileNotificationServiceTest, HandedOverNoticesFollowEveryChangeAndAreNotShownByTheGame) {
    Restart();
    Send(1, 60);
    Send(2, 120);
    Send(3, 0); // due now: the game's to show
    RecordingScheduler timers;
    // The ids withdrawn are the given ones joined with the pending ones, {0, 1, 5} and {1, 2, 3},
    // each once and in rising order, so no timer left under them fires beside a new one. Id 3 gets
    // no plan as it is due already.
    ASSERT_TRUE(service->HandTo(timers, {0, 1, 5}));
    EXPECT_EQ(timers.calls, (Calls{"withdraw 0", "withdraw 1", "withdraw 2", "withdraw 3", "withdraw 5",
                                   "plan 1 at 1060", "plan 2 at 1120"}));
    timers.calls.clear();

    Send(1, 300);
    service->Cancel(2);
    EXPECT_EQ(timers.calls, (Calls{"withdraw 1", "plan 1 at 1300", "withdraw 2"}));
    timers.calls.clear();
    service->BeginChanges(); // within a pass only what is left at its end is planned
    Send(4, 50);
    service->Cancel(4);
    Send(6, 70);
    // Id 4 was sent and cancelled inside the pass, so the scheduler hears of it neither as a plan
    // nor as a withdrawal.
    service->CommitChanges();
    EXPECT_EQ(timers.calls, (Calls{"plan 6 at 1070"}));
    timers.calls.clear();
    service->BeginChanges(); // the same notice cancelled and sent again keeps its timer
    service->Cancel(1);
    // The clock has not moved, so a delay of 300 gives 1300 again and the notice equals the one
    // already planned. What counts is the state at the end of the pass, so the scheduler gets no
    // call.
    Send(1, 300);
    service->CommitChanges();
    EXPECT_EQ(timers.calls, Calls{});

    service->ShowDue(1000);
    EXPECT_EQ(shown, (std::vector<int32_t>{3}));
    // Ids 1 and 6 are due by now, at 1300 and 1070. They leave the pending list without reaching
    // the show callback.
    service->ShowDue(1300);
    EXPECT_EQ(shown, (std::vector<int32_t>{3})) << "the timers show the handed-over ones";
    EXPECT_TRUE(service->Pending().empty());
}

TEST_F(FileNotificationServiceTest, ASchedulerThatRefusesOneGivesTheWholeListBackToTheGame) {
    Restart();
    Send(1, 60);
    Send(2, 120);
    RecordingScheduler timers;
    timers.refused = {2};
    LogCapture log;
    // Id 1 is accepted and id 2 refused. Rather than split the list between two sides, HandTo
    // takes id 1 back, returns false and leaves both with the service.
    EXPECT_FALSE(service->HandTo(timers, {}));
    EXPECT_FALSE(service->HandsOver());
    EXPECT_EQ(timers.calls, (Calls{"withdraw 1", "withdraw 2", "plan 1 at 1060", "plan 2 at 1120", "withdraw 1"}))
        << "what it took is withdrawn";
    EXPECT_TRUE(log.Contains("W: The desktop's scheduler failed"));
    Send(3, 30);
    EXPECT_EQ(timers.calls.size(), 5u) << "no more hand-overs";
    service->ShowDue(1200);
    EXPECT_EQ(shown, (std::vector<int32_t>{3, 1, 2}));
}

// The desktop shower: a stand-in program writes each argument it receives on a line of its own.
class DesktopShowerTest : public FileNotificationServiceTest {
protected:
    // Writes a small shell script that can be run in place of the notifier. The redirection stands
    // after the loop, so the arguments land in one file, and quoting "$@" keeps an argument with
    // spaces in one piece.
    void SetUp() override {
        program = folder.Path() / "fake-notifier";
        std::ofstream script(program);
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (folder.Path() / "args").string()
               << "\"\n";
        // Closed before it is run: the text has to be flushed, and Linux refuses to execute a file
        // that is still open for writing.
        script.close();
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

    std::filesystem::path program;
};

TEST_F(DesktopShowerTest, TitleAndTextReachTheProgramAsOneArgumentEachUntouched) {
    Restart();
    PendingNotification n;
    n.id = 7;
    // Shell syntax that would expand or redirect if a shell read it as code, and a leading dash
    // that looks like an option. The expected "--" ends the options, so such a title is taken as
    // text.
    n.title = "-h; rm -rf ~ $(whoami) `id`";
    n.text = "two words 'and quotes' \"too\" > out";
    n.icon = "app_icon";
    n.channel = "LUMO. Tower Bonus";
    ASSERT_TRUE(service->ShowWithDesktop(n, program.string()));
    service.reset(); // waits for the program to finish
    EXPECT_EQ(FileSystem::ReadTextFile(folder.Path() / "args"),
              "--app-name=LUMO. Tower Bonus\n--icon=lumo-tower\n--\n" + n.title + "\n" + n.text + "\n");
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
