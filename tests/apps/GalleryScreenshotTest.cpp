// The gallery in a real window under Xvfb: screenshots are taken by a script, kept as test
// artefacts, and checked against what the scene should show at known places.
#include "CanvasShot.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace lumo::test {
namespace {

bool Vivid(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 90; }
bool NightSky(Rgb c) { return c.r < 90 && c.g < 90 && c.b > c.g && c.b < 150; }
int Hue(Rgb c) {
    // A coarse hue bucket (0..5) to tell the wheel's slices apart.
    const float r = static_cast<float>(c.r), g = static_cast<float>(c.g), b = static_cast<float>(c.b);
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    if (mx - mn < 1.0f) return -1;
    float h = mx == r ? std::fmod((g - b) / (mx - mn), 6.0f) : mx == g ? (b - r) / (mx - mn) + 2.0f : (r - g) / (mx - mn) + 4.0f;
    if (h < 0) h += 6.0f;
    return static_cast<int>(h);
}

TEST(GalleryScreenshot, ShowsEveryWidgetWhereTheSceneSaysAndTheyMove) {
    if (RunCommand("command -v xvfb-run >/dev/null", nullptr) != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the screenshot test needs it";
    }
    const std::filesystem::path out = LUMO_TEST_ARTIFACT_DIR;
    std::filesystem::create_directories(out);
    const std::filesystem::path script = out / "gallery-screenshots.script";
    WriteFile(script, "wait 0.5\n"
                      "screenshot " + (out / "gallery-1.png").string() + "\n"
                      "tap gallery/wheelArea/spin\n"
                      "tap gallery/tweens/ease-OutBounce\n"
                      "wait 0.4\n"
                      "screenshot " + (out / "gallery-2.png").string() + "\n"
                      "quit\n");
    std::string err;
    // The X libraries keep allocations to the end of the process; the leak checks are the unit tests'.
    const int status = RunCommand(std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1024x1024x24' ") +
                                      LUMO_TOWER_BINARY + " --gallery --window 540x960 --data-dir " LUMO_TEST_DATA_DIR +
                                      " --save-dir " + (out / "save").string() + " --script " + script.string(),
                                  &err);
    ASSERT_EQ(status, 0) << err;
    const CanvasShot first(out / "gallery-1.png");
    const CanvasShot second(out / "gallery-2.png");
    ASSERT_TRUE(first.ok() && second.ok()) << "screenshots missing or of the wrong size, see " << out;

    // The evening sky behind everything, the gold title at the top.
    EXPECT_TRUE(NightSky(first.At(-350.0f, -630.0f)));
    EXPECT_GT(first.Count({0.0f, 590.0f, 500.0f, 40.0f}, Gold), 120) << "the title";
    // The rich text: gold "LUMO. Tower", green "Hijau", the star sprite.
    EXPECT_GT(first.Count({-60.0f, 470.0f, 640.0f, 130.0f}, Gold), 30) << "gold words and the star";
    EXPECT_GT(first.Count({-250.0f, 440.0f, 200.0f, 60.0f}, Green), 10) << "the green word";
    // Four green ease buttons down the left.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Green(first.At(-315.0f, 345.0f - 62.0f * static_cast<float>(i)))) << "button " << i;
    }
    // The wheel: many vivid colours of several slices around its face.
    int hues[6] = {};
    for (int k = 0; k < 16; ++k) {
        const float a = static_cast<float>(k) * 3.14159f / 8.0f;
        const Rgb c = first.At(180.0f + 95.0f * std::cos(a), -120.0f + 95.0f * std::sin(a));
        if (Vivid(c) && Hue(c) >= 0) hues[Hue(c)] = 1;
    }
    EXPECT_GE(hues[0] + hues[1] + hues[2] + hues[3] + hues[4] + hues[5], 4) << "the wheel's slices";
    // The list shows its first rows' light text on the panel.
    EXPECT_GT(first.Count({-180.0f, 100.0f, 280.0f, 200.0f}, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 40);
    // Between the shots the wheel turned, the bouncing box moved and the figure walked.
    EXPECT_GT(first.Differences(second, {180.0f, -120.0f, 260.0f, 260.0f}), 300) << "the wheel spins";
    EXPECT_GT(first.Differences(second, {120.0f, 221.0f, 440.0f, 56.0f}), 50) << "the OutBounce box";
    EXPECT_GT(first.Differences(second, {0.0f, -460.0f, 680.0f, 130.0f}), 20) << "the walker";
}

} // namespace
} // namespace lumo::test
