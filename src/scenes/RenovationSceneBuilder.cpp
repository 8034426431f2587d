#include "scenes/RenovationSceneBuilder.h"

#include "platform/Log.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiBuilders.h"
#include "renovation/PrestigeAnimation.h"
#include "renovation/RenovCrewController.h"
#include "scenes/PlayWidgets.h"
#include "scenes/ScenePalette.h"
#include "tower/LobbyVersionSign.h"
#include "tower/TowerManager.h"
#include "tower/TowerSkin.h"

#include <memory>
#include <string>

namespace lumo {
namespace {

// The overlay of the fades: the night sky at the top of the tower.
constexpr Color kOverlayColor{0.106f, 0.102f, 0.227f, 0.0f}; // #1B1A3A, clear until the first fade
constexpr float kScaffoldRoof = 260.0f;
constexpr float kScaffoldFloor = 200.0f;
constexpr float kScaffoldLobby = 220.0f;
constexpr int kScaffoldFloors = 10;
constexpr float kCrewScale = 1.25f;
// The crews' platform: its size, its bottom above the screen's, where its deck (the crews' floor)
// stands above its bottom, and its cables either side of its middle.
constexpr Vector2 kGondolaSize{560.0f, 300.0f};
constexpr float kGondolaBottom = 230.0f;
constexpr float kGondolaDeck = 64.0f;
constexpr float kCableOffset = 220.0f;
constexpr Color kCableColor{0.149f, 0.157f, 0.145f, 1.0f}; // #262825
constexpr Vector2 kLobbyVersionAt{-233.0f, 12.0f}; // over the lobby's "LUMO." board

// How far below the content's top the scaffold floor `i` (0 the highest) starts.
constexpr float FloorTop(int i) { return kScaffoldRoof + static_cast<float>(i) * kScaffoldFloor; }

// A band of the scaffolded tower, `top` units below the content's top edge.
SceneObject* Scaffold(SceneObject& content, std::string name, float top, float height, std::string sprite) {
    SceneObject* band = MakeRectObject(content, std::move(name), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -top},
                                       {720.0f, height});
    AddImage(*band, std::move(sprite))->raycastTarget = false;
    return band;
}

// A crew standing with its feet at `feet` in its parent's space.
RenovCrewController& Crew(SceneObject& parent, std::string name, Vector2 feet,
                          const std::shared_ptr<const SkeletonData>& data, const char* skin, bool facingLeft) {
    SceneObject* crew = parent.AddChild(std::move(name));
    crew->SetLocalPosition({feet.x, feet.y, 0.0f});
    crew->SetLocalScale({kCrewScale, kCrewScale, 1.0f});
    auto* figure = crew->AddComponent<SkeletonFigure>();
    figure->SetData(data);
    figure->SetSkin(skin);
    figure->SetFlipX(facingLeft);
    auto* controller = crew->AddComponent<RenovCrewController>();
    controller->atas = "atas";
    controller->bawah = "bawah";
    return *controller;
}

// The hanging work platform the crews ride: it stays in view while the tower pans down behind
// it, so the climb reads as the platform rising and both crews are seen for the whole scene. Its
// two cables run from the hoists up out of the screen.
SceneObject* Gondola(SceneObject& view) {
    SceneObject* gondola = MakeRectObject(view, "gondola", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f},
                                          {0.0f, kGondolaBottom}, kGondolaSize);
    AddImage(*gondola, "art/renovation/gondola.svg")->raycastTarget = false;
    for (const float x : {-kCableOffset, kCableOffset}) {
        SceneObject* cable = MakeRectObject(*gondola, "cable", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, {x, -1.0f},
                                            {6.0f, 1400.0f});
        AddImage(*cable, "", kCableColor)->raycastTarget = false;
    }
    return gondola;
}

std::shared_ptr<const SkeletonData> CrewData(const std::filesystem::path& dataFolder) {
    std::string error;
    std::shared_ptr<const SkeletonData> data =
        SkeletonData::LoadFile(dataFolder / "skeletons" / "renovation-crew.json", &error);
    if (data) return data;
    Log::Warning("PlayScene: the renovation crews could not be read: " + error);
    return SkeletonData::Empty();
}

} // namespace

RenovationScene RenovationSceneBuilder::Build(SceneObject& layer, const std::filesystem::path& dataFolder) {
    SceneObject* view = MakeStretchedObject(layer, "view");
    const float height = kScaffoldRoof + kScaffoldFloors * kScaffoldFloor + kScaffoldLobby;
    SceneObject* content =
        MakeRectObject(*view, "content", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, height});
    Scaffold(*content, "roof", 0.0f, kScaffoldRoof, "art/renovation/scaffold-roof.svg");
    for (int i = 0; i < kScaffoldFloors; ++i) {
        Scaffold(*content, "floor-" + std::to_string(kScaffoldFloors - i), FloorTop(i), kScaffoldFloor,
                 "art/renovation/scaffold-floor.svg");
    }
    Scaffold(*content, "lobby", height - kScaffoldLobby, kScaffoldLobby, "art/renovation/scaffold-lobby.svg");

    // On the platform the red crew hammers overhead at the left, the white crew saws low at the
    // right, facing each other.
    const std::shared_ptr<const SkeletonData> crews = CrewData(dataFolder);
    SceneObject* gondola = Gondola(*view);
    RenovCrewController& redCrew = Crew(*gondola, "redCrew", {-120.0f, kGondolaDeck}, crews, "red", false);
    RenovCrewController& whiteCrew = Crew(*gondola, "whiteCrew", {120.0f, kGondolaDeck}, crews, "white", true);

    auto* scroll = view->AddComponent<ScrollView>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = MovementType::Clamped;
    // The scene opens on the lobby and pans up to the roof.
    scroll->SetVerticalNormalizedPosition(0.0f);
    view->SetActive(false);

    Image* overlay = AddImage(*MakeStretchedObject(layer, "overlay"), "", kOverlayColor);
    // It takes every tap while the scene plays.
    overlay->raycastTarget = true;
    return RenovationScene{layer, *overlay, *scroll, redCrew, whiteCrew};
}

Label& RenovationSceneBuilder::BuildLobbyVersion(SceneObject& lobby, TowerManager& tower) {
    Label* text = widgets::Text(lobby, "version", kLobbyVersionAt, {150.0f, 30.0f}, "", 20.0f, palette::kGold);
    auto* sign = text->object().AddComponent<LobbyVersionSign>();
    sign->tower = &tower;
    sign->text = text;
    return *text;
}

PrestigeAnimation& RenovationSceneBuilder::Wire(const RenovationScene& scene, SceneObject& holder, TowerManager& tower) {
    auto* animation = holder.AddComponent<PrestigeAnimation>();
    animation->towerScroller = &scene.view;
    animation->prestigeCanvas = &scene.layer;
    animation->overlay = &scene.overlay;
    animation->redCrew = &scene.redCrew;
    animation->whiteCrew = &scene.whiteCrew;
    animation->towerManager = &tower;
    return *animation;
}

} // namespace lumo
