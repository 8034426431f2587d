#include "platform/FolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace lumo {
namespace {

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("lumo-folderlock-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::filesystem::path root;
};

// A second hold (a separate open of the lock file, as a second process makes) is refused while the
// first lives and granted once it is gone.
TEST_F(FolderLockTest, OneHolderAtATime) {
    const std::filesystem::path folder = root / "save" / "nested";
    FolderLock::Attempt first = FolderLock::Take(folder);
    ASSERT_EQ(first.outcome, FolderLock::Outcome::Held) << first.error;
    ASSERT_NE(first.lock, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    const FolderLock::Attempt second = FolderLock::Take(folder);
    EXPECT_EQ(second.outcome, FolderLock::Outcome::Busy);
    EXPECT_EQ(second.lock, nullptr);
    EXPECT_NE(second.error.find(folder.string()), std::string::npos) << second.error;

    first.lock.reset();
    const FolderLock::Attempt third = FolderLock::Take(folder);
    EXPECT_EQ(third.outcome, FolderLock::Outcome::Held) << third.error;
}

// A lock file left behind by a game that ended (or crashed) does not block the next one.
TEST_F(FolderLockTest, ALeftoverLockFileIsTakenOver) {
    std::ofstream(root / FolderLock::kFileName) << "left by a crashed run";
    const FolderLock::Attempt attempt = FolderLock::Take(root);
    EXPECT_EQ(attempt.outcome, FolderLock::Outcome::Held) << attempt.error;
}

TEST_F(FolderLockTest, AFolderThatCannotBeMadeFails) {
    std::ofstream(root / "plain-file") << "x";
    const FolderLock::Attempt attempt = FolderLock::Take(root / "plain-file");
    EXPECT_EQ(attempt.outcome, FolderLock::Outcome::Failed);
    EXPECT_EQ(attempt.lock, nullptr);
    EXPECT_NE(attempt.error.find("plain-file"), std::string::npos) << attempt.error;
}

} // namespace
} // namespace lumo
