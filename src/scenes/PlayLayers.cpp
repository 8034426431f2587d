#include "scenes/PlayLayers.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilders.h"
#include "scenes/DeveloperPanelPlace.h"
#include "scenes/PlayScene.h"
#include "scenes/ScenePalette.h"
#include "scenes/TutorialBuilder.h"

namespace lumo {
namespace {

// A stack's layer, hidden until its stack shows something.
SceneObject& StackLayer(SceneObject& root, std::string name) {
    SceneObject* layer = MakeStretchedObject(root, std::move(name));
    layer->SetActive(false);
    return *layer;
}

SceneObject& Background(SceneObject& root) {
    SceneObject* sky = MakeStretchedObject(root, "background");
    AddImage(*sky, "", palette::kSky)->raycastTarget = false;
    return *sky;
}

// The tower scrolls in the band between the header and the footer; it is a child of the root so
// the floors' paths read play/tower/floor-N. The header and the footer are drawn over whatever
// runs past the band.
SceneObject& Tower(SceneObject& root) {
    const float height = PlayScene::kRoofHeight + PlayScene::kFloorCount * PlayScene::kFloorHeight +
                         PlayScene::kLobbyHeight + PlayScene::kUndergroundHeight;
    return *MakeRectObject(root, "tower", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -PlayScene::kHeaderHeight},
                           {0.0f, height});
}

} // namespace

PlayLayers PlayLayers::Make(SceneObject& root) {
    SceneObject& background = Background(root);
    SceneObject& services = *root.AddChild("services");
    SceneObject& towerView = *MakeStretchedObject(
        root, "towerView", Padding{0.0f, 0.0f, PlayScene::kHeaderHeight, PlayScene::kFooterHeight});
    SceneObject& tower = Tower(root);
    SceneObject& drones = *MakeStretchedObject(root, "drones");
    SceneObject& header = *MakeRectObject(root, "header", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f},
                                          {0.0f, PlayScene::kHeaderHeight});
    SceneObject& footerTabPopUp = StackLayer(root, "footerTabPopUp");
    SceneObject& footer = *MakeRectObject(root, "footer", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f},
                                          {0.0f, PlayScene::kFooterHeight});
    SceneObject& globalPopUp = StackLayer(root, "globalPopUp");
    SceneObject& phoneUIPopUp = StackLayer(root, "phoneUIPopUp");
    SceneObject& welcomePopUp = StackLayer(root, "welcomePopUp");
    // Coin streams fly over the panels but under the notices, whose texts they would otherwise hide.
    SceneObject& particles = *MakeStretchedObject(root, "particles");
    SceneObject& childPopUp = StackLayer(root, "childPopUp");
    SceneObject& renovation = *MakeStretchedObject(root, "renovation");
    renovation.SetActive(false);
    SceneObject& tutorial = TutorialBuilder::MakeLayer(root);
    SceneObject& debug = DeveloperPanelPlace::Make(root).layer;
    return PlayLayers{root,        background,  services,     towerView,    tower,        drones,
                      header,      footerTabPopUp, footer,    globalPopUp,  phoneUIPopUp, welcomePopUp,
                      childPopUp,  particles,   renovation,   tutorial,     debug};
}

} // namespace lumo
