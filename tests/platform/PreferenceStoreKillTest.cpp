// Kills a writer process at random moments and checks what the store kept.
#include "platform/KillTestSave.h"
#include "platform/PreferenceStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lumo {
namespace {

constexpr int kRounds = 200;
constexpr int kMaxRunMs = 40;
constexpr const char* kFlushEvery = "4";
constexpr std::mt19937::result_type kSeed = 20240611;

// What one run of the writer told the test before it died.
struct WriterRun {
    std::optional<int64_t> lastWritten; // the last counter whose Apply had returned
    std::optional<int64_t> lastFlushed; // the last counter whose Flush had returned
    bool killed = false;                // ended by our SIGKILL, not on its own
    int exitCode = -1;                  // when it ended on its own
};

// Reads the pipe until the writer closes it (by dying); every complete line counts.
void ReadReports(int fd, WriterRun* run) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A line cut off by the kill has no newline and is not a report.
        if (lines.eof()) break;
        if (line.rfind("F ", 0) == 0) {
            run->lastFlushed = std::stoll(line.substr(2));
        } else if (line != "S") {
            run->lastWritten = std::stoll(line);
        }
    }
}

// Blocks until the writer has reached main, so the random delay covers its work, not its start-up.
bool WaitForStart(int fd) {
    char c = 0;
    while (c != '\n') {
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n != 1) return false;
    }
    return true;
}

WriterRun RunAndKill(const std::filesystem::path& store, std::chrono::milliseconds runFor) {
    WriterRun run;
    int fds[2];
    if (::pipe(fds) != 0) return run;
    const std::string file = store.string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(LUMO_PREFSTORE_WRITER, LUMO_PREFSTORE_WRITER, file.c_str(), kFlushEvery, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid > 0 && WaitForStart(fds[0])) std::this_thread::sleep_for(runFor);
    if (pid > 0) ::kill(pid, SIGKILL);
    ReadReports(fds[0], &run);
    ::close(fds[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
        run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

// Opens the store as the game would after the crash and checks the save pair; returns the stored counter.
std::optional<int64_t> CheckStore(const std::filesystem::path& file, bool* ok) {
    std::string error;
    const auto store = PreferenceStore::Open(file, &error);
    EXPECT_NE(store, nullptr) << "the store did not open after a kill: " << error;
    *ok = store != nullptr;
    if (!store || !store->HasKey(KillTestSave::kSaveKey)) {
        if (store) {
            EXPECT_FALSE(store->HasKey(KillTestSave::kBackupKey)) << "a backup without a save";
        }
        return std::nullopt;
    }
    const auto counter = KillTestSave::Counter(store->GetString(KillTestSave::kSaveKey));
    EXPECT_TRUE(counter.has_value()) << "the save is not a whole text";
    *ok = counter.has_value();
    if (!counter) return std::nullopt;
    if (*counter == 0) {
        EXPECT_FALSE(store->HasKey(KillTestSave::kBackupKey)) << "the first save has a backup";
    } else {
        EXPECT_EQ(KillTestSave::Counter(store->GetString(KillTestSave::kBackupKey)), *counter - 1)
            << "the backup is not the save before " << *counter;
    }
    return counter;
}

TEST(PreferenceStoreKillTest, WritesThatReturnedSurviveSigkillAtAnyMoment) {
    const TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // One folder for every round: each writer carries on from what the last one left.
    const std::filesystem::path file = folder.Path() / "store" / "prefs.db";
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> runMs(0, kMaxRunMs);
    std::optional<int64_t> stored;
    int roundsWithWrites = 0;
    int roundsWithFlush = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + " of seed " + std::to_string(kSeed));
        const WriterRun run = RunAndKill(file, std::chrono::milliseconds(runMs(random)));
        ASSERT_TRUE(run.killed) << "the writer ended on its own with code " << run.exitCode;
        bool ok = false;
        const std::optional<int64_t> now = CheckStore(file, &ok);
        ASSERT_TRUE(ok);
        if (run.lastWritten) {
            ++roundsWithWrites;
            ASSERT_TRUE(now.has_value()) << "writes returned but nothing was kept";
            EXPECT_GE(*now, *run.lastWritten) << "a write that returned was lost";
        }
        if (run.lastFlushed) {
            ++roundsWithFlush;
            EXPECT_GE(*now, *run.lastFlushed) << "a flushed write was lost";
        }
        if (stored) {
            ASSERT_TRUE(now.has_value()) << "an earlier kept save vanished";
            EXPECT_GE(*now, *stored) << "the store went back in time";
        }
        // At most the one write in flight at the kill can have landed beyond the last report.
        const int64_t known = run.lastWritten ? *run.lastWritten : (stored ? *stored : -1);
        if (now) {
            EXPECT_LE(*now, known + 1) << "the store holds a save nobody wrote";
        }
        stored = now;
    }
    std::cout << "kill test: " << roundsWithWrites << " rounds killed after writes, " << roundsWithFlush
              << " after a flush, final counter " << (stored ? *stored : -1) << "\n";
    // Without any round reaching a write the test would have checked nothing.
    EXPECT_GT(roundsWithWrites, 0);
}

} // namespace
} // namespace lumo
