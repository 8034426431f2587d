// The start-up scenes: the logo's fade and switch, and the loading bar while the game is built.
#include "support/StartupRecipes.h"
#include "platform/scene/SceneList.h"
#include "platform/ui/Image.h"
#include "scenes/LoadingScene.h"
#include "scenes/LogoScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lumo {
namespace {

using testing::SteppedRecipe;

constexpr double kFrame = 1.0 / 60.0;

// The program's list: logo, loading, and a stand-in for the play scene of `playSteps` steps.
class StartupScenesTest : public ::testing::Test {
protected:
    void Register(int playSteps) {
        scenes.Add("logo", [this] { return std::make_unique<LogoScene>(scenes, "loading"); });
        scenes.Add("loading", [this] { return std::make_unique<LoadingScene>(scenes); });
        scenes.Add("play", [this, playSteps] { return std::make_unique<SteppedRecipe>("play", playSteps, &playBuilt); });
    }
    std::string Current() const { return engine.scene()->root().name(); }
    Image* Find(const char* path) const {
        SceneObject* object = engine.scene()->Find(path);
        return object != nullptr ? object->GetComponent<Image>() : nullptr;
    }
    // Runs frames while the loading scene is current and lists each new fill of its bar.
    std::vector<float> BarFillsUntilSwitch() {
        Image* bar = Find("loading/bar/fill");
        EXPECT_NE(bar, nullptr);
        std::vector<float> fills{bar->fillAmount()};
        for (int frame = 0; frame < 120 && Current() == "loading"; ++frame) {
            if (std::fabs(bar->fillAmount() - fills.back()) > 1e-6f) fills.push_back(bar->fillAmount());
            if (bar->fillAmount() >= 1.0f) barFullBeforeBuilt = barFullBeforeBuilt || playBuilt < playStepsTotal;
            engine.Step(kFrame);
        }
        return fills;
    }

    Engine engine;
    SceneList scenes{engine};
    int playBuilt = 0;             // steps of the play scene built so far
    int playStepsTotal = 0;
    bool barFullBeforeBuilt = false;
};

TEST_F(StartupScenesTest, TheLogoFadesInHoldsFadesOutAndSwitchesAfterThreeSeconds) {
    Register(1);
    scenes.SwitchTo("logo");
    Image* logo = Find("logo/logo");
    ASSERT_NE(logo, nullptr);
    int frame = 0;
    auto runTo = [&](double seconds) {
        while (frame * kFrame < seconds && Current() == "logo") {
            engine.Step(kFrame);
            ++frame;
        }
    };
    runTo(0.5);
    EXPECT_GT(logo->color().a, 0.0f);
    EXPECT_LT(logo->color().a, 1.0f) << "fading in";
    runTo(1.5);
    EXPECT_FLOAT_EQ(logo->color().a, 1.0f) << "held at its authored alpha";
    runTo(2.5);
    EXPECT_LT(logo->color().a, 1.0f) << "fading out";
    runTo(2.95);
    EXPECT_EQ(Current(), "logo");
    runTo(3.05);
    EXPECT_EQ(Current(), "loading");
}

// From the moment the logo has faded in until the loading screen shows, a logo is on the sky:
// the splash's own while it fades out, then the loading screen's from its first frame.
TEST_F(StartupScenesTest, NoEmptySkyBetweenTheLogoAndTheLoadingScreen) {
    Register(20);
    scenes.SwitchTo("logo");
    constexpr float kSeen = 0.3f; // a logo fainter than this reads as an empty sky
    double emptyFor = 0.0;
    double longestEmpty = 0.0;
    bool loadingShown = false;
    for (int frame = 0; frame < 240 && !loadingShown; ++frame) {
        engine.Step(kFrame);
        if (frame * kFrame < 1.0) continue; // the fade in
        const bool loading = Current() == "loading";
        Image* logo = Find(loading ? "loading/logo" : "logo/logo");
        ASSERT_NE(logo, nullptr) << Current();
        const bool shown = logo->object().activeInHierarchy() && logo->color().a >= kSeen;
        emptyFor = shown ? 0.0 : emptyFor + kFrame;
        longestEmpty = std::max(longestEmpty, emptyFor);
        loadingShown = loading && shown;
    }
    EXPECT_TRUE(loadingShown);
    EXPECT_LT(longestEmpty, 0.15) << "seconds of sky with no logo on it";
}

TEST_F(StartupScenesTest, ALoadThatJumpsToReadySwitchesWithoutMovingTheBar) {
    Register(0);
    scenes.SwitchTo("loading");
    const std::vector<float> fills = BarFillsUntilSwitch();
    EXPECT_EQ(fills, std::vector<float>{0.0f});
    EXPECT_EQ(Current(), "play");
}

TEST_F(StartupScenesTest, TheBarFollowsTheProgressAndShowsFullFromEightTenths) {
    playStepsTotal = 10;
    Register(playStepsTotal);
    scenes.SwitchTo("loading");
    const std::vector<float> fills = BarFillsUntilSwitch();
    // The loader reports 0.09 per step of ten; 0.81 and more show a full bar.
    const std::vector<float> expected{0.0f, 0.09f, 0.18f, 0.27f, 0.36f, 0.45f, 0.54f, 0.63f, 0.72f, 1.0f};
    ASSERT_EQ(fills.size(), expected.size());
    for (size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], expected[i], 1e-5f) << i;
    EXPECT_TRUE(barFullBeforeBuilt) << "full before the last step was built";
    EXPECT_EQ(Current(), "play");
    EXPECT_EQ(playBuilt, playStepsTotal);
}

TEST_F(StartupScenesTest, TheProgramsOrderRunsFromTheLogoToTheGame) {
    Register(5);
    scenes.SwitchTo("logo");
    std::vector<std::string> seen{Current()};
    for (int frame = 0; frame < 300; ++frame) {
        engine.Step(kFrame);
        if (Current() != seen.back()) seen.push_back(Current());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"logo", "loading", "play"}));
    EXPECT_NE(engine.scene()->Find("play/part-4"), nullptr);
}

} // namespace
} // namespace lumo
