// A confirmed renovation from the player's side: the plain confirm renovates under the scene's
// overlay, once; the advertisement's reward renovates at once and its scene, played later, does
// not renovate again; the stars received read in whole stars; and every screen in the way closes.
#include "support/EconomyFixture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "renovation/PrestigeAnimation.h"
#include "renovation/PrestigeDebug.h"
#include "renovation/RenovationFlow.h"

#include <memory>
#include <string>

namespace lumo::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kCoveredAt = 0.3;   // the default scene's overlay is opaque
constexpr double kSceneSeconds = 2.15;

// The play screen's parts the flow touches, under a live scene: the footer's tab stack with the
// renovation screen, the child stack with a notice and the stars-received panel, the
// confirmation, the action over the game state and the renovation scene (with no view, crews or
// overlay, so only its timeline runs), wired as the play scene wires them.
class RenovationFlowTest : public EconomyTest {
protected:
    RenovationFlowTest() {
        Load();
        auto scene = std::make_unique<Scene>("play");
        SceneObject& root = scene->root();
        footerTab = Stack(root, "footerTab");
        screen = Item(footerTab->Layer(), "renovationScreen");
        child = Stack(root, "child");
        notice = Item(child->Layer(), "notice");
        received = Item(child->Layer(), "ratingReceived");
        confirm = root.AddChild("confirm");
        SceneObject* holder = root.AddChild("services");
        action = holder->AddComponent<PrestigeDebug>();
        action->prestigeDisplay = holder->AddComponent<Label>("");
        animation = holder->AddComponent<PrestigeAnimation>();
        flow = holder->AddComponent<RenovationFlow>();
        flow->footerTabPopUp = footerTab;
        flow->childPopUp = child;
        flow->confirmPanel = confirm;
        flow->action = action;
        flow->animation = animation;
        flow->stars = received->object().AddComponent<Label>("");
        flow->received = received;
        animation->onCovered.Connect([this] { flow->OnSceneCovered(); });
        animation->onFinished.Connect([this] { flow->ShowStarsReceived(); });
        engine.SetScene(std::move(scene));
        Frame();
    }

    static PopUpManager* Stack(SceneObject& root, const std::string& name) {
        SceneObject* layer = root.AddChild(name);
        layer->SetActive(false);
        auto* stack = root.AddChild(name + "-manager")->AddComponent<PopUpManager>();
        stack->layer = layer;
        return stack;
    }
    static PopUpItem* Item(SceneObject& layer, const std::string& name) {
        SceneObject* panel = layer.AddChild(name);
        panel->SetActive(false);
        return panel->AddComponent<PopUpItem>();
    }

    // The renovation screen open on the footer's tab with its confirmation up, and a notice over it.
    void OpenScreens() {
        footerTab->ShowPopUp(screen);
        child->ShowPopUp(notice);
        confirm->SetActive(true);
    }
    void ExpectScreensClosed() const {
        EXPECT_FALSE(confirm->activeSelf());
        EXPECT_TRUE(footerTab->CurrentlyShownPopUps().empty());
        EXPECT_FALSE(screen->isActive());
        EXPECT_TRUE(child->CurrentlyShownPopUps().empty());
        EXPECT_FALSE(notice->isActive());
    }

    // Held stars and the stars a renovation now would bring (from money alone, bonus none).
    void SetRatings(double held, double next) {
        LocalSave& save = dm->localSave;
        save.currentRatings = held;
        save.lifetimeRatingBonus = 0.0;
        const double share = (held + next) / 150.0;
        save.moneyTotalsOnLastPrestige = share * share * 1e15;
        save.primaryCurrency->totalAmount = 0.0;
    }

    void Frame() { engine.Step(kFrame); }
    void RunFor(double seconds) {
        for (double t = 0.0; t < seconds - kFrame / 2.0; t += kFrame) Frame();
    }
    int32_t Renovations() const { return dm->localSave.totalPrestige; }
    std::string StarsText() const { return flow->stars->text(); }

    Engine engine;
    PopUpManager* footerTab = nullptr;
    PopUpManager* child = nullptr;
    PopUpItem* screen = nullptr;
    PopUpItem* notice = nullptr;
    PopUpItem* received = nullptr;
    SceneObject* confirm = nullptr;
    PrestigeDebug* action = nullptr;
    PrestigeAnimation* animation = nullptr;
    RenovationFlow* flow = nullptr;
};

TEST_F(RenovationFlowTest, ThePlainConfirmRenovatesOnceTheOverlayCoversTheScreenAndOnlyOnce) {
    SetRatings(0.0, 150.0);
    OpenScreens();
    flow->RenovateUnderScene(0.0f);
    ExpectScreensClosed();
    EXPECT_TRUE(animation->isPlaying());

    RunFor(kCoveredAt - 0.05);
    EXPECT_EQ(Renovations(), 0) << "the tower must not reset in sight";
    EXPECT_DOUBLE_EQ(dm->localSave.currentRatings, 0.0);
    RunFor(0.1);
    EXPECT_EQ(Renovations(), 1);
    EXPECT_NEAR(dm->localSave.currentRatings, 150.0, 1e-9);
    EXPECT_EQ(StarsText(), "+150");
    EXPECT_FALSE(received->isActive()) << "the stars wait for the scene's end";

    // Another covering (a scene started again) finds nothing pending.
    flow->OnSceneCovered();
    animation->StartAnimation();
    RunFor(kSceneSeconds + 0.1);
    EXPECT_EQ(Renovations(), 1);
    EXPECT_TRUE(received->isActive()) << "the stars received show when the scene is over";
    EXPECT_EQ(child->CurrentlyShownPopUps().size(), 1u);
}

TEST_F(RenovationFlowTest, TheAdvertisementsRewardRenovatesAtOnceAndItsLaterSceneDoesNotRenovateAgain) {
    SetRatings(0.0, 100.25);
    OpenScreens();
    flow->Renovate(2.0f); // the advertisement's factor: three times the stars in all
    ExpectScreensClosed();
    EXPECT_EQ(Renovations(), 1);
    EXPECT_EQ(StarsText(), "+300");
    EXPECT_FALSE(animation->isPlaying()) << "the advertisement still covers the screen";

    // The advertisement closed: the scene plays for the player to see.
    flow->PlayRenovationScene();
    EXPECT_TRUE(animation->isPlaying());
    RunFor(kSceneSeconds + 0.1);
    EXPECT_EQ(Renovations(), 1);
    EXPECT_EQ(StarsText(), "+300");
    EXPECT_TRUE(received->isActive());
}

TEST_F(RenovationFlowTest, EitherPathWithNothingOpenStillRenovates) {
    struct Case {
        const char* name;
        bool underScene;
    };
    for (const Case& c : {Case{"plain", true}, Case{"advertisement", false}}) {
        SCOPED_TRACE(c.name);
        const int32_t before = Renovations();
        SetRatings(140.5, 9.5); // 150 in all: exact, so the whole stars gained are 10
        if (c.underScene) {
            flow->RenovateUnderScene(0.0f);
            RunFor(kCoveredAt + 0.05);
        } else {
            flow->Renovate(0.0f);
        }
        EXPECT_EQ(Renovations(), before + 1);
        EXPECT_EQ(StarsText(), "+10");
        ExpectScreensClosed();
        RunFor(kSceneSeconds);
        child->HideAllPopUp(); // the stars received, shown when the scene ended
    }
}

// The text counts the whole stars the header gains, not the stars received: floor(after) -
// floor(before), so the two read-outs always agree.
TEST_F(RenovationFlowTest, TheStarsReceivedAreTheWholeStarsGained) {
    struct Case {
        double held;
        double next;
        float bonus;
        const char* shown;
    };
    const Case cases[] = {
        {0.0, 51.96, 0.0f, "+51"},     // not rounded up to 52
        {10.6, 0.6, 0.0f, "+1"},       // 10.6 -> 11.2 crosses a whole star
        {10.2, 0.5, 0.0f, "+0"},       // 10.2 -> 10.7 does not
        {0.0, 1234.5, 0.0f, "+1.234"}, // thousands grouped as the header groups them
        {0.0, 100.25, 1.0f, "+200"},   // the bonus counts too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        SetRatings(c.held, c.next);
        flow->Renovate(c.bonus);
        EXPECT_EQ(StarsText(), c.shown);
    }
}

} // namespace
} // namespace lumo::test
