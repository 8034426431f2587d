/*
 * Checks how a startup problem is reported: as a line on a stream and, when a window is passed, as
 * a message in that window too. Each problem is built by one of StartupProblem's factory
 * functions, then reported to a string stream and a recording window whose contents are searched.
 * A table of problems feeds one shared check, and two separate tests cover a null window and a
 * window that cannot show.
 */
#include "StartupProblem.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace lumo {
namespace {

// Stands in for the desktop's message window: records what it was asked to show.
class RecordingWindow : public MessageWindow {
public:
    explicit RecordingWindow(bool shows) : canShow(shows) {}
    bool Show(const std::string& title, const std::string& text) override {
        // Recorded whatever the answer will be, so a window that fails to show still proves it was
        // asked once.
        shown.push_back({title, text});
        return canShow;
    }

    struct Shown {
        std::string title;
        std::string text;
    };
    std::vector<Shown> shown;
    bool canShow;
};

struct ProblemCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    StartupProblem problem;
    // The path, reason and advice are fragments searched for word for word in both outputs;
    // rewording a message means changing them here too.
    const char* path;
    const char* reason;
    const char* advice;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

class StartupProblemTest : public ::testing::TestWithParam<ProblemCase> {};

// The window and the stderr line both carry the reason, the path and what to do.
TEST_P(StartupProblemTest, TheWindowAndTheLineSayWhatWhereAndWhatToDo) {
    const ProblemCase& c = GetParam();
    RecordingWindow window(true);
    std::ostringstream err;
    c.problem.Report(err, &window);

    // An assertion that ends the test, because shown[0] below must exist.
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].title, StartupProblem::kTitle);
    for (const std::string& said : {err.str(), window.shown[0].text}) {
        EXPECT_NE(said.find(c.path), std::string::npos) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_NE(said.find(c.advice), std::string::npos) << said;
    }
    // One line on stderr.
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupProblemTest,
    ::testing::Values(
        ProblemCase{"FolderInUse", StartupProblem::FolderInUse("/saves/a"), "/saves/a", "already running",
                    "Close the other game"},
        ProblemCase{"FolderUnusable", StartupProblem::FolderUnusable("/saves/b", "read-only file system"),
                    "/saves/b", "read-only file system", "can be written"},
        ProblemCase{"StoreUnusable", StartupProblem::StoreUnusable("/saves/c/preferences.sqlite", "not a database"),
                    "/saves/c/preferences.sqlite", "not a database", "left as it is"},
        ProblemCase{"DiskFull", StartupProblem::DiskFull("/saves/d/preferences.sqlite"),
                    "/saves/d/preferences.sqlite", "the disk is full", "Free some space"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(StartupProblemReportTest, HeadlessItIsStderrOnly) {
    std::ostringstream err;
    StartupProblem::FolderInUse("/saves/a").Report(err, nullptr);
    // Exact equality: with no window passed, nothing may follow the line, not even the note about
    // a window that could not be shown.
    EXPECT_EQ(err.str(), StartupProblem::FolderInUse("/saves/a").Line() + "\n");
}

// Without a display the window cannot show; stderr says so after the reason.
TEST(StartupProblemReportTest, AWindowThatCannotShowIsNoted) {
    RecordingWindow window(false);
    std::ostringstream err;
    StartupProblem::FolderInUse("/saves/a").Report(err, &window);
    EXPECT_EQ(window.shown.size(), 1u);
    EXPECT_NE(err.str().find("no message window could be shown"), std::string::npos) << err.str();
}

} // namespace
} // namespace lumo
