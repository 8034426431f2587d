// `lumo-dev notifications`: the pending list of a data folder, earliest first, and refusals.
#include "devtools/LumoDev.h"
#include "platform/FileSystem.h"
#include "support/TempFolder.h"
#include "platform/services/FileNotificationService.h"

#include <gtest/gtest.h>

#include <sstream>

namespace lumo {
namespace {

struct ToolRun {
    int status = 0;
    std::string out, err;
};

// Runs the tool inside the test process with string streams for its output, so the status and both
// texts can be checked without a shell.
ToolRun LumoDev(std::vector<std::string> args) {
    std::ostringstream out, err;
    ToolRun run;
    run.status = RunLumoDev(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// GoogleTest builds a new fixture for each test, so each one has its own folder; cases looped over
// inside a single test share it.
class NotificationsCommandTest : public ::testing::Test {
protected:
    // The tool is given only the folder, so the file must carry the service's own name to be
    // found.
    std::filesystem::path File() const { return folder.Path() / FileNotificationService::kFileName; }
    ToolRun List() { return LumoDev({"notifications", "--save-dir", folder.Path().string()}); }

    TempFolder folder;
};

TEST_F(NotificationsCommandTest, ListsThePendingOnesEarliestFirstWithTheirUtcDueTimes) {
    // Written by the game's own service, as a run of the game leaves it.
    ManualClock clock(1798675200); // 2026-12-31 00:00:00 UTC
    {
        // The inner scope ends the service before the file is read, as if the game had exited.
        FileNotificationService service(File(), clock, [](const PendingNotification&) { return true; });
        // Sent first but due last, so the listing cannot simply follow the order of sending. The
        // delay of 90061 s is 25 h 1 min 1 s, which from midnight on 31 December gives 01:01:01 on
        // 1 January.
        service.Send(8, 90061, "LUMO. Tower siap direnovasi", "Renovasi dan gandakan profit!", {}, "app_icon",
                     "boing", "LUMO. Tower Renovasi");
        // 64800 s is 18 hours, so this one is due at 18:00:00 the same day and heads the list.
        service.Send(0, 64800, "Profit LUMO. Tower menunggumu", "Ambil profit yang dikumpulkan!", {}, "app_icon",
                     "boing", "LUMO. Tower Profit");
    }
    const std::string before = *FileSystem::ReadTextFile(File());
    const ToolRun run = List();
    EXPECT_EQ(run.status, 0) << run.err;
    // Tabs separate the id, due time, title, text and the last argument of Send; the icon and
    // sound names are not listed.
    EXPECT_EQ(run.out,
              "0\t2026-12-31T18:00:00Z\tProfit LUMO. Tower menunggumu\tAmbil profit yang dikumpulkan!\tLUMO. Tower Profit\n"
              "8\t2027-01-01T01:01:01Z\tLUMO. Tower siap direnovasi\tRenovasi dan gandakan profit!\tLUMO. Tower Renovasi\n");
    // A failed read gives an empty optional, which never equals the string, so a vanished file
    // fails here too.
    EXPECT_EQ(FileSystem::ReadTextFile(File()), before) << "listing leaves the file as it was";
}

TEST_F(NotificationsCommandTest, SaysSoWhenNothingIsPending) {
    struct Case { const char* name; std::optional<std::string> text; };
    // The case without a file has to come first: both share one folder, and the second case writes
    // the file.
    const Case cases[] = {{"no file yet", std::nullopt}, {"an empty list", R"({"version":1,"pending":[]})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text) {
            ASSERT_TRUE(FileSystem::WriteTextFileAtomic(File(), *c.text));
        }
        const ToolRun run = List();
        EXPECT_EQ(run.status, 0);
        // rfind from position 0 matches only at the very start, so more words may follow the
        // phrase.
        EXPECT_EQ(run.out.rfind("no pending notifications", 0), 0u) << run.out;
    }
}

TEST_F(NotificationsCommandTest, ABrokenFileOrABadOptionIsRefusedWithStatus2) {
    // The JSON stops in the middle of an entry, so it cannot be parsed.
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(File(), "{\"version\":1,\"pending\":[{\"id\":"));
    ToolRun run = List();
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(File().string()), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(File())) << "the tool never moves the game's file";

    // A misspelt option name is refused under the command's own prefix.
    run = LumoDev({"notifications", "--saves", "x"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("lumo-dev notifications:"), std::string::npos);
}

} // namespace
} // namespace lumo
