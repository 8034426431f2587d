/*
 * Builds the logo screen in one step, then puts a SplashScreenSimple on the root and hands it the
 * logo image, the next scene's name and the scene list.
 */
#include "scenes/LogoScene.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/SplashScreenSimple.h"

namespace lumo {
namespace {

constexpr Vector2 kLogoSize{520.0f, 260.0f};

} // namespace

// The list is held by reference, so it must outlive the recipe.
LogoScene::LogoScene(SceneList& list, std::string next) : scenes(list), nextScene(std::move(next)) {}

void LogoScene::BuildStep(Scene& scene, int /*step*/) {
    SceneObject& root = scene.root();
    AddCanvas(root);
    SceneObject* background = MakeStretchedObject(root, "background");
    AddImage(*background, "art/startup/background.svg")->raycastTarget = false;
    SceneObject* logoObject = MakeRectObject(root, "logo", {0.0f, 0.0f}, kLogoSize);
    Image* logo = AddImage(*logoObject, "art/startup/logo.svg");
    logo->raycastTarget = false;
    logo->preserveAspect = true;

    auto* splash = root.AddComponent<SplashScreenSimple>();
    splash->logo = logo;
    // Copied, not moved, so the recipe still has the name if the scene is built again.
    splash->nextScene = nextScene;
    splash->sceneList = &scenes;
}

} // namespace lumo
