/*
 * Builds the loading screen in a single step, so the step number goes unused. The picture parts
 * come first because the controller added to the root at the end needs the bar's fill image. That
 * image and the scene list are handed to it as plain pointers.
 */
#include "scenes/LoadingScene.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/PreloadSceneController.h"

namespace lumo {
namespace {

constexpr Vector2 kLogoSize{390.0f, 195.0f};   // three quarters of the splash's logo
constexpr Vector2 kLogoPosition{0.0f, 380.0f};
constexpr Vector2 kBarSize{480.0f, 40.0f};
constexpr Vector2 kBarPosition{0.0f, -380.0f};
constexpr Vector2 kLabelSize{480.0f, 56.0f};
constexpr float kLabelFontSize = 32.0f;

} // namespace

LoadingScene::LoadingScene(SceneList& list) : scenes(list) {}

void LoadingScene::BuildStep(Scene& scene, int /*step*/) {
    SceneObject& root = scene.root();
    AddCanvas(root);
    SceneObject* background = MakeStretchedObject(root, "background");
    AddImage(*background, "art/startup/background.svg")->raycastTarget = false;
    SceneObject* logoObject = MakeRectObject(root, "logo", kLogoPosition, kLogoSize);
    Image* logo = AddImage(*logoObject, "art/startup/logo.svg");
    logo->raycastTarget = false;
    logo->preserveAspect = true;

    SceneObject* bar = MakeRectObject(root, "bar", kBarPosition, kBarSize);
    AddImage(*bar, "art/startup/loading-track.svg")->raycastTarget = false;
    SceneObject* fillObject = MakeStretchedObject(*bar, "fill");
    Image* fill = AddImage(*fillObject, "art/startup/loading-fill.svg");
    fill->raycastTarget = false;
    // The fill object spans the whole track, so the fill amount, not the object's width, sets how
    // much shows: 0.5 gives the left 240 of 480 units.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = FillOrigin::Left;
    fill->SetFillAmount(0.0f);

    // The centre lands at -380 - 40 - 28 = -448, which puts the label's top edge at -420, 20 units
    // below the bar's lower edge.
    const Vector2 labelPosition{kBarPosition.x, kBarPosition.y - kBarSize.y - kLabelSize.y / 2.0f};
    SceneObject* labelObject = MakeRectObject(root, "label", labelPosition, kLabelSize);
    AddLabel(*labelObject, "Memuat...", kLabelFontSize)->raycastTarget = false;

    auto* controller = root.AddComponent<PreloadSceneController>();
    controller->loadingBar = fill;
    // Points at the list itself, not into this recipe, so the list must outlive the controller.
    controller->sceneList = &scenes;
}

} // namespace lumo
