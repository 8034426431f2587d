// The renovation scene: its timeline with the default timings (overlay fades, the view shown with
// both crews at work, the pan to the top, the rest, the last fade), what it leaves behind, the
// tower's opening scroll at 2.15 s, two scenes in a row, a scene started again while it plays,
// and the single instance.
#include "platform/figure/SkeletonFigure.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "support/UiFixture.h"
#include "renovation/PrestigeAnimation.h"
#include "renovation/RenovCrewController.h"
#include "tower/TowerManager.h"

#include <cmath>
#include <memory>
#include <string>

namespace lumo::testing {
namespace {

constexpr double kStep = 0.005;          // frames of 5 ms, so each point of the timeline is sampled closely
constexpr double kSceneSeconds = 2.15;   // the default timeline
constexpr float kRememberedPos = 0.25f;  // where the renovation view rests outside the scene
constexpr double kMargin = 0.02;         // how far either side of a moment of the timeline is looked at

constexpr const char* kCrewSkeleton = R"({
  "version": 1,
  "bones": [{"name": "root"}],
  "animations": {
    "atas": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1.2, "value": 10}]}}},
    "bawah": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1.2, "value": -10}]}}}
  }
})";

// The play screen's parts the scene touches: the renovation layer with the view (a tall tower in a
// screen-high window, with the two crews on it) and the overlay over it, the tower's own scroll
// view and its controller, and the scene's component on an object of its own.
class PrestigeAnimationTest : public UiFixture {
protected:
    PrestigeAnimationTest() {
        layer = MakeStretchedObject(root(), "renovation");
        SceneObject* viewObject = MakeStretchedObject(*layer, "view");
        view = AddScrollView(*viewObject);
        view->content->rect()->sizeDelta = {0.0f, 4000.0f};
        red = AddCrew("redCrew");
        white = AddCrew("whiteCrew");
        SceneObject* overlayObject = MakeStretchedObject(*layer, "overlay");
        overlay = AddImage(*overlayObject, "", Color{0.1f, 0.1f, 0.2f, 0.0f});
        SceneObject* towerObject = MakeStretchedObject(root(), "tower");
        towerView = AddScrollView(*towerObject);
        towerView->content->rect()->sizeDelta = {0.0f, 3000.0f};
        // The tower's controller is only called here; it never starts.
        SceneObject* controllerObject = root().AddChild("towerController");
        controllerObject->SetActive(false);
        tower = controllerObject->AddComponent<TowerManager>();
        tower->towerScroller = towerView;
        Frame(kStep);
        view->SetVerticalNormalizedPosition(kRememberedPos);
        towerView->SetVerticalNormalizedPosition(0.0f);
        viewObject->SetActive(false);
        layer->SetActive(false);

        holder = root().AddChild("services");
        holder->SetActive(false);
        animation = holder->AddComponent<PrestigeAnimation>();
        animation->towerScroller = view;
        animation->prestigeCanvas = layer;
        animation->redCrew = red;
        animation->whiteCrew = white;
        animation->overlay = overlay;
        animation->towerManager = tower;
        animation->onFinished.Connect([this] { ++finished; });
        animation->onCovered.Connect([this] {
            ++covered;
            coveredAlpha = Alpha();
        });
        holder->SetActive(true);
    }

    RenovCrewController* AddCrew(const std::string& name) {
        SceneObject* object = MakeRectObject(*view->content, name, {0.0f, 0.0f}, {100.0f, 110.0f});
        auto* figure = object->AddComponent<SkeletonFigure>();
        std::string error;
        figure->SetData(SkeletonData::Parse(kCrewSkeleton, &error));
        auto* crew = object->AddComponent<RenovCrewController>();
        crew->atas = "atas";
        crew->bawah = "bawah";
        return crew;
    }

    // Runs frames until `seconds` have passed since the scene was started.
    void RunTo(double seconds) {
        while (elapsed + kStep / 2.0 < seconds) {
            Frame(kStep);
            elapsed += kStep;
        }
    }

    void Start() {
        animation->StartAnimation();
        elapsed = 0.0;
    }

    static std::string Playing(const RenovCrewController* crew) {
        SkeletonFigure* figure = crew->GetComponent<SkeletonFigure>();
        AnimationState* state = figure != nullptr ? figure->state() : nullptr;
        if (state == nullptr) return "(no animation state)";
        const auto entry = state->Current(0);
        return entry ? entry->AnimationName() : std::string();
    }

    bool ViewShown() const { return view->object().activeInHierarchy(); }
    float Alpha() const { return overlay->color().a; }
    float ViewPos() const { return view->verticalNormalizedPosition(); }
    float TowerPos() const { return towerView->verticalNormalizedPosition(); }

    // Walks one whole scene with the default timings, checking each moment of it.
    void ExpectOneFullScene() {
        EXPECT_TRUE(layer->activeSelf()) << "the layer shows at once";
        EXPECT_TRUE(animation->isPlaying());
        RunTo(0.15 + 0.075);
        EXPECT_NEAR(Alpha(), EvaluateEase(Ease::OutSine, 0.5f), 0.02f) << "the first fade eases out";
        const int coveredBefore = covered;
        RunTo(0.3 - kMargin);
        EXPECT_FALSE(ViewShown());
        EXPECT_EQ(covered, coveredBefore) << "nothing may change under an overlay still see-through";
        EXPECT_NEAR(ViewPos(), kRememberedPos, 1e-4f);
        RunTo(0.3 + kMargin);
        EXPECT_TRUE(ViewShown()) << "the view shows when the overlay is opaque";
        EXPECT_EQ(covered, coveredBefore + 1) << "and the screen is reported covered, once";
        EXPECT_EQ(coveredAlpha, 1.0f);
        EXPECT_EQ(Playing(red), "atas");
        EXPECT_EQ(Playing(white), "bawah");
        RunTo(0.5 + kMargin);
        EXPECT_LT(Alpha(), 0.01f) << "the overlay clears before the pan";
        RunTo(1.0);
        const float along = EvaluateEase(Ease::OutSine, 0.5f);
        EXPECT_NEAR(ViewPos(), kRememberedPos + (1.0f - kRememberedPos) * along, 0.02f) << "halfway up the pan";
        RunTo(2.0 - kMargin);
        EXPECT_NEAR(ViewPos(), 1.0f, 1e-3f) << "resting at the top";
        EXPECT_LT(Alpha(), 0.01f);
        RunTo(2.0 + 0.075);
        EXPECT_NEAR(Alpha(), EvaluateEase(Ease::InSine, 0.5f), 0.02f) << "the last fade eases in";
        RunTo(kSceneSeconds - kMargin);
        EXPECT_EQ(finished, 0);
        EXPECT_NEAR(TowerPos(), 0.0f, 1e-4f) << "the tower's scroll has not begun";
        EXPECT_TRUE(layer->activeSelf());
        RunTo(kSceneSeconds + kMargin);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(animation->isPlaying());
        EXPECT_NEAR(TowerPos(), 1.0f, 1e-3f) << "the tower opens at its roof";
        EXPECT_FALSE(layer->activeSelf());
        EXPECT_FALSE(view->object().activeSelf());
        EXPECT_EQ(Alpha(), 0.0f);
        EXPECT_NEAR(ViewPos(), kRememberedPos, 1e-4f) << "the view is back where it rests";
    }

    SceneObject* layer = nullptr;
    ScrollView* view = nullptr;
    Image* overlay = nullptr;
    RenovCrewController* red = nullptr;
    RenovCrewController* white = nullptr;
    ScrollView* towerView = nullptr;
    TowerManager* tower = nullptr;
    SceneObject* holder = nullptr;
    PrestigeAnimation* animation = nullptr;
    int finished = 0;      // onFinished calls
    int covered = 0;       // onCovered calls
    float coveredAlpha = 0.0f; // the overlay's alpha when the last onCovered came
    double elapsed = 0.0;  // seconds since the last Start()
};

TEST_F(PrestigeAnimationTest, ASceneRunsItsTimelineAndHandsOverToTheTowerAt215Seconds) {
    EXPECT_EQ(animation->towerNormalizedPos, kRememberedPos);
    Start();
    ExpectOneFullScene();
    // Once over, it leaves the tower to its own opening scroll and does nothing more.
    RunTo(kSceneSeconds + 3.0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(layer->activeSelf());
    EXPECT_NEAR(TowerPos(), 0.0f, 1e-3f);
}

TEST_F(PrestigeAnimationTest, TwoScenesInARowArePlayedInFullFromTheRememberedPosition) {
    for (int scene = 1; scene <= 2; ++scene) {
        SCOPED_TRACE(scene);
        finished = 0;
        Start();
        ExpectOneFullScene();
        RunTo(kSceneSeconds + 1.0);
        towerView->SetVerticalNormalizedPosition(0.0f);
    }
}

TEST_F(PrestigeAnimationTest, StartingAgainWhileItPlaysBeginsTheSceneAfresh) {
    Start();
    RunTo(1.0);
    ASSERT_TRUE(ViewShown());
    ASSERT_GT(ViewPos(), 0.5f);
    Start();
    EXPECT_FALSE(ViewShown()) << "back to the state before the scene";
    EXPECT_EQ(Alpha(), 0.0f);
    // The first scene's end (1.15 s from now) passes without a finish; the new one runs in full.
    ExpectOneFullScene();
    RunTo(kSceneSeconds + 2.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(PrestigeAnimationTest, OneInstanceThatRemembersTheViewOnlyTheFirstTime) {
    EXPECT_EQ(PrestigeAnimation::Instance(), animation);
    view->SetVerticalNormalizedPosition(0.8f);
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(animation->towerNormalizedPos, kRememberedPos);
    holder->Destroy();
    Frame(kStep);
    EXPECT_EQ(PrestigeAnimation::Instance(), nullptr);
}

} // namespace
} // namespace lumo::testing
