// The watch on the low-gain warning's stand-in notice: a notice the back key closes counts as
// dismissed, like one closed by its button; a warning not up, or a notice still shown, is left be.
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiSystem.h"
#include "presentation/BackButtonManager.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "renovation/LowGainNoticeWatch.h"
#include "renovation/SpecialTutorialStandIn.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumo::test {
namespace {

constexpr int32_t kShown = 1;     // the warning is up
constexpr int32_t kDismissed = 2; // the warning was seen and put away

// The child stack with the notice on it, the stand-in that shows it, the watch beside the
// stand-in and the back key over the stack, on a live scene that hears the back key.
class LowGainNoticeWatchTest : public ::testing::Test {
protected:
    LowGainNoticeWatchTest() {
        auto scene = std::make_unique<Scene>("play");
        SceneObject& root = scene->root();
        SceneObject* layer = root.AddChild("childPopUp");
        layer->SetActive(false);
        child = root.AddChild("childPopUp-manager")->AddComponent<PopUpManager>();
        child->layer = layer;
        SceneObject* panel = layer->AddChild("lowGainWarning");
        panel->SetActive(false);
        notice = panel->AddComponent<PopUpItem>();
        SceneObject* holder = root.AddChild("services");
        warning = holder->AddComponent<SpecialTutorialStandIn>();
        warning->popUp = child;
        warning->notice = notice;
        watch = holder->AddComponent<LowGainNoticeWatch>();
        watch->warning = warning;
        watch->notice = notice;
        back = root.AddChild("backKey")->AddComponent<BackButtonManager>();
        back->childPopUp = child;
        engine.SetScene(std::move(scene));
        Frames(1);
    }

    void ShowWarning() {
        warning->SetSpecialState(kShown);
        warning->SetSpecialTutorial();
    }
    // Long enough for a stack's slide (0.1 s) to end.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(1.0 / 60.0);
    }

    Engine engine;
    Input input;
    UiSystem ui{engine, input, nullptr};
    PopUpManager* child = nullptr;
    PopUpItem* notice = nullptr;
    SpecialTutorialStandIn* warning = nullptr;
    LowGainNoticeWatch* watch = nullptr;
    BackButtonManager* back = nullptr;
};

TEST_F(LowGainNoticeWatchTest, ANoticeClosedByTheBackKeyCountsAsDismissed) {
    ShowWarning();
    Frames(12);
    ASSERT_TRUE(notice->isActive());
    EXPECT_EQ(warning->specialState(), kShown) << "a notice on screen is not dismissed";

    input.PushBack();
    Frames(12);
    EXPECT_FALSE(notice->isActive());
    EXPECT_EQ(warning->specialState(), kDismissed);
}

// Only the warning's own notice closed while the warning is up dismisses it.
TEST_F(LowGainNoticeWatchTest, AnythingElseLeavesTheWarningsStateAlone) {
    struct Case {
        const char* name;
        int32_t state;
        bool noticeShown;
    };
    const Case cases[] = {
        {"never shown", 0, false},
        {"up and on screen", kShown, true},
        {"already dismissed", kDismissed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warning->SetSpecialState(c.state);
        notice->object().SetActive(c.noticeShown);
        Frames(3);
        EXPECT_EQ(warning->specialState(), c.state);
    }
}

TEST_F(LowGainNoticeWatchTest, AWatchMissingItsWarningOrNoticeDoesNothing) {
    struct Case {
        const char* name;
        bool withWarning;
        bool withNotice;
    };
    for (const Case& c : {Case{"no warning", false, true}, Case{"no notice", true, false}}) {
        SCOPED_TRACE(c.name);
        watch->warning = c.withWarning ? warning : nullptr;
        watch->notice = c.withNotice ? notice : nullptr;
        warning->SetSpecialState(kShown);
        notice->object().SetActive(false);
        Frames(3);
        EXPECT_EQ(warning->specialState(), kShown);
    }
}

} // namespace
} // namespace lumo::test
