// Starts that must not touch the player's progress: a save store the game cannot use, and a second
// game on a save folder a first one holds.
#include "GameRun.h"

#include "platform/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace lumo::test {
namespace {

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// A store of the game's own with a few values, then its second page overwritten.
bool WriteDamagedStore(const std::filesystem::path& file) {
    {
        const std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(file);
        if (!store) return false;
        for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(4096);
    out << std::string(4096, '\x5a');
    return static_cast<bool>(out);
}

struct UnusableStore {
    const char* name;
    bool (*make)(const std::filesystem::path& file); // writes the store file
    bool readOnlyFolder;                             // the save folder is made read-only too
    bool namesFolder;                                // the message is about the folder, not the file
};

void PrintTo(const UnusableStore& c, std::ostream* os) { *os << c.name; }

class UnusableStoreTest : public GameRun, public ::testing::WithParamInterface<UnusableStore> {
protected:
    static constexpr uid_t kNobody = 65534;
};

// Status 2, one line naming the file and saying what to do, and the file's bytes and time as before.
TEST_P(UnusableStoreTest, TheGameStopsAndLeavesTheFileAsItWas) {
    const UnusableStore& c = GetParam();
    // A read-only folder does not stop root: as root the game runs as an unprivileged user that
    // owns the folder.
    const bool asOtherUser = c.readOnlyFolder && ::geteuid() == 0;
    if (asOtherUser && std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "needs setpriv as root";
    const std::filesystem::path save = folder / "save";
    const std::filesystem::path file = save / "preferences.sqlite";
    std::filesystem::create_directories(save);
    ASSERT_TRUE(c.make(file));
    if (asOtherUser) {
        for (const auto& entry : std::filesystem::directory_iterator(save)) {
            ASSERT_EQ(::chown(entry.path().c_str(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(::chown(save.c_str(), kNobody, kNobody), 0);
    }
    if (c.readOnlyFolder) {
        std::filesystem::permissions(save, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    const std::string bytes = ReadBytes(file);
    const auto written = std::filesystem::last_write_time(file);

    std::string err;
    const std::string asUser = "setpriv --reuid=" + std::to_string(kNobody) + " --regid=" + std::to_string(kNobody) +
                               " --clear-groups sh -c '" + Command("quit\n") + "'";
    const int status = asOtherUser ? RunCommand(asUser, &err) : Play("quit\n", &err);
    std::filesystem::permissions(save, std::filesystem::perms::owner_all);

    EXPECT_EQ(status, 2) << err;
    EXPECT_NE(err.find(c.namesFolder ? save.string() + ". " : file.string()), std::string::npos) << err;
    EXPECT_NE(err.find("start again"), std::string::npos) << err;
    EXPECT_EQ(err.find("no message window"), std::string::npos) << "headless shows no window: " << err;
    EXPECT_TRUE(ReadBytes(file) == bytes) << "the store's bytes changed";
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableStoreTest,
    ::testing::Values(
        UnusableStore{"GarbageBytes",
                      [](const std::filesystem::path& f) {
                          WriteFile(f, std::string(3000, '\x07') + "not a database at all");
                          return true;
                      },
                      false, false},
        UnusableStore{"Damaged", WriteDamagedStore, false, false},
        UnusableStore{"AnotherProgramsDatabase",
                      [](const std::filesystem::path& f) {
                          return RunSql(f, "CREATE TABLE contacts(name TEXT, phone TEXT);"
                                           "INSERT INTO contacts VALUES('Ayu', '0812');");
                      },
                      false, false},
        UnusableStore{"NewerLayout",
                      [](const std::filesystem::path& f) {
                          return RunSql(f, "PRAGMA application_id=1280658767; PRAGMA user_version=99;"
                                           "CREATE TABLE prefs(key BLOB PRIMARY KEY, kind INTEGER, value);");
                      },
                      false, false},
        // A folder made read-only before the game ever held it, and one it had played in.
        UnusableStore{"ReadOnlyFolder",
                      [](const std::filesystem::path& f) { return PreferenceStore::Open(f) != nullptr; }, true, true},
        UnusableStore{"ReadOnlyFolderAfterPlay",
                      [](const std::filesystem::path& f) {
                          WriteFile(f.parent_path() / "instance.lock", "");
                          return PreferenceStore::Open(f) != nullptr;
                      },
                      true, false}),
    [](const auto& param) { return std::string(param.param.name); });

// A save folder on a disk with no room left: a small file system of its own, filled, in a private
// mount namespace so nothing outside the test sees it. Whether the store is new or was played in
// before the disk filled, the player is told so and what to do, and the store's bytes stay as they were.
struct FullDiskCase {
    const char* name;
    bool playedBefore; // a game was played in the folder before the disk filled
};

class FullDiskStartTest : public GameRun, public ::testing::WithParamInterface<FullDiskCase> {
protected:
    // In a namespace where the save folder is a 256 KiB file system: runs `prepare`, fills the
    // file system, runs `play`; the output and play's status come back. False when mounting is
    // refused here.
    bool OnFullDisk(const std::string& prepare, const std::string& play, std::string* err, int* status) {
        const std::string save = (folder / "save").string();
        std::filesystem::create_directories(save);
        const std::string mount = "mount --make-rprivate / && mount -t tmpfs -o size=256k lumo-full " + save;
        if (std::system(("unshare -m sh -c '" + mount + "' 2>/dev/null").c_str()) != 0) return false;
        // The filler stops at the first byte that does not fit; its failure is the point.
        const std::string fill = "(head -c 1048576 /dev/zero > " + save + "/filler 2>/dev/null; true)";
        *status = RunCommand("unshare -m sh -c '" + mount + " && " + prepare + fill + " && " + play + "'", err);
        return true;
    }

    // The digests that `sha256sum FILE 1>&2` wrote into `err`, in order.
    static std::vector<std::string> Digests(const std::string& err, const std::string& file) {
        std::vector<std::string> digests;
        const std::string tail = "  " + file + "\n";
        for (size_t at = err.find(tail); at != std::string::npos; at = err.find(tail, at + 1)) {
            if (at >= 64) digests.push_back(err.substr(at - 64, 64));
        }
        return digests;
    }
};

TEST_P(FullDiskStartTest, TheGameSaysTheDiskIsFullAndLeavesTheStoreAsItWas) {
    const FullDiskCase& c = GetParam();
    const std::string file = (folder / "save" / "preferences.sqlite").string();
    const std::string digest = "sha256sum " + file + " 1>&2";
    const std::string prepare = c.playedBefore ? Command("quit\n") + " && " + digest + " && " : "";
    std::string err;
    int status = -1;
    if (!OnFullDisk(prepare, Command("quit\n") + "; s=$?; " + digest + "; exit $s", &err, &status)) {
        GTEST_SKIP() << "mounting a small file system in a private namespace is refused here";
    }
    EXPECT_EQ(status, 2) << err;
    EXPECT_NE(err.find("the disk is full"), std::string::npos) << err;
    EXPECT_NE(err.find(file + ". "), std::string::npos) << err;
    EXPECT_NE(err.find("Free some space on this disk, then start again"), std::string::npos) << err;
    if (c.playedBefore) {
        const std::vector<std::string> digests = Digests(err, file);
        ASSERT_EQ(digests.size(), 2u) << err;
        EXPECT_EQ(digests[0], digests[1]) << "the store's bytes changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FullDiskStartTest,
                         ::testing::Values(FullDiskCase{"NewStore", false}, FullDiskCase{"PlayedBefore", true}),
                         [](const auto& param) { return std::string(param.param.name); });

// With a window asked for and no display, the program still tries to show its message window (and
// says on stderr that it could not): the window path is taken before any backend opens.
class WindowedStartTest : public GameRun {};

TEST_F(WindowedStartTest, TheProblemGoesToAMessageWindow) {
    std::filesystem::create_directories(folder / "save");
    WriteFile(folder / "save" / "preferences.sqlite", "garbage, not a store");
    std::string err;
    const int status = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy sh -c '" +
                                      Command("quit\n", "", kStart, "run.lumo", false) + "'",
                                  &err);
    EXPECT_EQ(status, 2) << err;
    EXPECT_NE(err.find("preferences.sqlite"), std::string::npos) << err;
    EXPECT_NE(err.find("no message window could be shown"), std::string::npos) << err;
}

class SecondGameTest : public GameRun {
protected:
    // Starts the first game in the background; returns once it holds the save folder (its store
    // exists, which it opens only after taking the folder).
    bool StartFirst(const std::string& script) {
        const std::string line = "(" + Command(script, "", kStart, "first.lumo") + " 2>" +
                                 (folder / "first.err").string() + "; echo $? >" +
                                 (folder / "first.status").string() + ") &";
        if (std::system(line.c_str()) != 0) return false;
        for (int i = 0; i < 6000; ++i) {
            if (std::filesystem::exists(folder / "save" / "preferences.sqlite")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // The first game's exit status once it has ended.
    int WaitForFirst() {
        for (int i = 0; i < 12000; ++i) {
            const std::string status = ReadBytes(folder / "first.status");
            if (!status.empty() && status.back() == '\n') return std::stoi(status);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }
};

// The second game says the folder is in use and ends at once; the first one's progress, made
// after the second started, is what the next start finds.
TEST_F(SecondGameTest, IsRefusedAndTheFirstGamesProgressStays) {
    ASSERT_TRUE(StartFirst("wait 5\ntap play/tower/floor-1/door/firstBuy\nwait 1\n"));
    std::string err;
    const int second = Play("wait 30\n", &err);
    const int first = WaitForFirst();

    EXPECT_EQ(second, 2) << err;
    EXPECT_NE(err.find("already running"), std::string::npos) << err;
    EXPECT_NE(err.find((folder / "save").string()), std::string::npos) << err;
    ASSERT_EQ(first, 0) << ReadBytes(folder / "first.err");
    EXPECT_EQ(Play("expect-hidden play/tower/floor-1/door/firstBuy\n"
                   "expect-text play/tower/floor-1/level 1\n",
                   &err, "", kStart + 60),
              0)
        << err;
}

} // namespace
} // namespace lumo::test
