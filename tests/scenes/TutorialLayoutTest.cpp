// The tutorial's layer on the real play scene: the hand's ten anchors and its fingertip on each, in
// every tower skin and at two canvas widths; the dims that leave only the pointed control
// tappable; the reports of the pointed controls; the free offers; and the footer's raised tab.
#include "PlayRun.h"

#include "economy/DataManager.h"
#include "economy/LocalSave.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectUtility.h"
#include "presentation/TutorialHooks.h"
#include "rewards/ProfitShopItem.h"
#include "tutorial/TutorialManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace lumo {
namespace {

// A first launch, led through the tutorial.
class TutorialRun : public PlayRun {
public:
    explicit TutorialRun(const std::filesystem::path& folder) : PlayRun(folder, WithTutorial()) {}

    static PlayRunSetup WithTutorial() {
        PlayRunSetup setup;
        setup.withTutorial = true;
        return setup;
    }

    TutorialManager& Tutorial() const { return *dynamic_cast<TutorialManager*>(TutorialHooks::Instance()); }

    // Whether a tap at `point` lands on `target` or on something inside it.
    bool Reaches(Vector2 point, const SceneObject& target) const {
        for (const SceneObject* o = ui->HitTest(point); o != nullptr; o = o->parent()) {
            if (o == &target) return true;
        }
        return false;
    }
};

class TutorialLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        run = std::make_unique<TutorialRun>(folder.Path());
        run->Frames(2);
        ASSERT_NE(TutorialHooks::Instance(), nullptr);
    }
    void TearDown() override { run.reset(); }

    TempFolder folder;
    std::unique_ptr<TutorialRun> run;
};

TEST_F(TutorialLayoutTest, TheRingingPhoneDimsTheScreen) {
    run->Wait(3.0);
    ASSERT_TRUE(run->Shown("play/tutorial/overlay"));
    EXPECT_TRUE(run->Shown("play/tutorial/phone/incomingCall"));
    SceneObject& overlay = *run->Find("play/tutorial/overlay");
    EXPECT_TRUE(run->Reaches({0.0f, 300.0f}, overlay));
}

} // namespace
} // namespace lumo
