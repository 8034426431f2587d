// The tutorial in a real window under Xvfb: the tutorial's scripted run (tests/scenario/tutorial.lumo)
// played as a new player, with a screenshot wherever the script marks one ("# picture: NAME"); the
// pictures stay as test artefacts (test-artifacts/tutorial-step-N.png) and each is checked for what
// its step must show.
#include "CanvasShot.h"
#include "WindowRun.h"

#include "platform/FileSystem.h"

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace lumo::test {
namespace {

constexpr int64_t kStart = 1767258000; // the scripted run's clock
constexpr Area kWholeCanvas{0.0f, 0.0f, 700.0f, 1240.0f};
constexpr Area kLowerHalf{0.0f, -320.0f, 700.0f, 600.0f};

// The bubbles' warm white (#FFFDFA).
bool BubbleWhite(Rgb c) { return c.r > 245 && c.g > 243 && c.b > 238; }
// The call screen's answer button.
bool AnswerGreen(Rgb c) { return c.g > 150 && c.r < 90 && c.b < 110; }

// The script with each picture mark turned into a screenshot; the names in the order they come.
std::string WithScreenshots(const std::string& script, std::vector<std::string>& names) {
    const std::string mark = "# picture: ";
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(mark, 0) == 0) {
            names.push_back(line.substr(mark.size()));
            line = "screenshot " + names.back() + ".png";
        }
        out += line + "\n";
    }
    return out;
}

class PlayTutorialScreenshotTest : public WindowRun {
protected:
    PlayTutorialScreenshotTest() { withTutorial = true; }
};

TEST_F(PlayTutorialScreenshotTest, EveryMarkedStepShowsItsPhoneAndItsLine) {
    const std::optional<std::string> script = FileSystem::ReadTextFile(LUMO_TUTORIAL_SCRIPT);
    ASSERT_TRUE(script) << LUMO_TUTORIAL_SCRIPT;
    std::vector<std::string> names;
    const std::string marked = WithScreenshots(*script, names);
    const std::vector<std::string> expected{"tutorial-step-0",  "tutorial-step-1",  "tutorial-step-4",
                                            "tutorial-step-11", "tutorial-step-23", "tutorial-step-26",
                                            "tutorial-step-30", "tutorial-step-34"};
    ASSERT_EQ(names, expected);
    std::string err;
    ASSERT_EQ(PlayInWindow(marked, kStart, &err), 0) << err;

    std::unique_ptr<CanvasShot> previous;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        CanvasShot shot(artefacts / (name + ".png"));
        ASSERT_TRUE(shot.ok());
        if (name == "tutorial-step-0") {
            // The phone rings: its call screen with the answer button, and no line yet.
            EXPECT_GT(shot.Count(kLowerHalf, AnswerGreen), 40);
        } else {
            // A line is out: a bubble's worth of warm white.
            EXPECT_GT(shot.Count(kWholeCanvas, BubbleWhite), 2000);
        }
        if (previous) {
            EXPECT_GT(shot.Differences(*previous, kWholeCanvas), 500) << "the same picture as the step before";
        }
        previous = std::make_unique<CanvasShot>(artefacts / (name + ".png"));
    }
}

} // namespace
} // namespace lumo::test
