#include "scenes/TowerBuilder.h"

#include "economy/DataManager.h"
#include "economy/DataManagerComponent.h"
#include "economy/FloorHost.h"
#include "economy/RecordSet.h"
#include "platform/Log.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "presentation/AnimateUIManager.h"
#include "presentation/FigureAnimationController.h"
#include "presentation/SfxManager.h"
#include "scenes/FloorBuilder.h"
#include "scenes/HeaderFooterBuilder.h"
#include "scenes/HireFaces.h"
#include "scenes/PlayScene.h"
#include "scenes/PlayWidgets.h"
#include "scenes/ScenePalette.h"
#include "scenes/StudioFigures.h"
#include "tower/BaseManager.h"
#include "tower/GlobalHostManager.h"
#include "tower/HireGlobalHostButton.h"
#include "tower/TowerManager.h"
#include "tower/TowerSkinChanger.h"
#include "tower/TowerSkinRecords.h"

namespace lumo {
namespace {

using widgets::Text;

constexpr const char* kSkin0 = "art/tower/skin-0/";
std::string SkinArt(const char* name) { return std::string(kSkin0) + name; }

// A band of the tower of the given height; the tower's column lays it out across the width.
SceneObject* Band(SceneObject& tower, std::string name, float height) {
    return MakeRectObject(tower, std::move(name), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {720.0f, height});
}

// Positions inside the roof (from its centre, y up), measured on the roof art: the host's mat is
// centred 230 units below the roof's top edge, the railing stands on the roof's floor.
constexpr Vector2 kRoofHostAt{0.0f, -100.0f};
constexpr Vector2 kRoofHostSize{120.0f, 10.0f}; // the figure stands on the rect's centre line
constexpr Vector2 kRoofHireAt{165.0f, -59.0f};
constexpr Vector2 kRoofSignAt{0.0f, 57.0f};
constexpr Vector2 kLobbySignAt{-233.0f, -36.0f}; // the board left of the entrance

// A sign that swells and settles for ever, like a neon board: a tween preset on its object.
void Breathe(SceneObject& sign, float scale, float seconds) {
    auto* preset = sign.AddComponent<AnimateUIManager>();
    AnimasiControl grow;
    grow.tipe = AnimateUITipe::scale;
    grow.animateValue = {scale, scale, 1.0f};
    grow.duration = seconds;
    grow.ease = Ease::InOutSine;
    preset->animasiControls = {grow};
    preset->loop = true;
    preset->loopType = LoopType::Yoyo;
}

// The global host stands on the mat, at the skin's host height; it strolls within the stage. Its
// place is a rect's, measured from the roof's centre like the stage's: the roof's own origin is
// its top edge, so a bare position would stand the host up on the sign.
FigureAnimationController& RoofHost(SceneObject& roof, StudioFigures& figures) {
    SceneObject* stage = MakeRectObject(roof, "stage", kRoofHostAt, {300.0f, 10.0f});
    SceneObject* host = MakeRectObject(roof, "host", kRoofHostAt, kRoofHostSize);
    auto* figure = host->AddComponent<SkeletonFigure>();
    figure->SetData(figures.Data());
    figure->SetSkin("host-0");
    auto* controller = host->AddComponent<FigureAnimationController>();
    controller->figure = figure;
    controller->floorRect = stage;
    host->SetActive(false);
    return *controller;
}

// The roof's button drives the global host the way a floor's drives its host.
HireGlobalHostButton* RoofHire(const HireFaces& faces, GlobalHostManager& global) {
    auto* hire = faces.object.AddComponent<HireGlobalHostButton>();
    hire->globalHostManager = &global;
    hire->availableHostSprite = global.globalHost->availableIcon;
    hire->unavailableHostSprite = global.globalHost->unavailableIcon;
    GlobalHostManager* manager = &global;
    faces.Wire(*hire, [manager] { manager->HireHost(); });
    return hire;
}

// A dim over a band, hidden until the tutorial highlights something else.
SceneObject& BandOverlay(SceneObject& band) {
    SceneObject& overlay = widgets::DimLayer(band, "overlay")->object();
    overlay.SetActive(false);
    return overlay;
}

} // namespace

TowerFoundation TowerBuilder::BuildFoundation(SceneObject& tower, SceneObject& towerView) {
    auto* column = tower.AddComponent<VerticalLayoutGroup>();
    column->controlChildWidth = true;
    column->controlChildHeight = false;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    auto* fitter = tower.AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    auto* scroll = tower.AddComponent<ScrollView>();
    scroll->content = &tower;
    scroll->viewport = &towerView;
    scroll->horizontal = false;
    scroll->vertical = true;
    auto* manager = tower.AddComponent<TowerManager>();
    return TowerFoundation{tower, *scroll, *manager};
}

TowerRoof TowerBuilder::BuildRoof(const TowerFoundation& foundation, const DataManagerComponent& data,
                                  StudioFigures& figures) {
    SceneObject* roof = Band(foundation.tower, "roof", PlayScene::kRoofHeight);
    Image* roofImage = AddImage(*roof, SkinArt("roof.svg"));
    auto* global = roof->AddComponent<GlobalHostManager>();
    global->towerManager = &foundation.manager;
    global->globalHost = &data.records().globalHost();
    global->roof = roofImage;
    FigureAnimationController& host = RoofHost(*roof, figures);
    global->host = &host;
    // The fence is drawn in front of the host's feet.
    global->fence = widgets::PictureImage(*roof, "fence", kRoofHostAt, {720.0f, 40.0f}, SkinArt("fence.svg"));
    const HireFaces hire = HireFaces::Make(*roof, kRoofHireAt, "art/icons/host-0-grey.svg");
    global->hireHostButton = RoofHire(hire, *global);
    hire.object.SetActive(false);
    // The network's sign over the roof; its face is left blank in the art for the text.
    Label* sign = Text(*roof, "sign", kRoofSignAt, {300.0f, 70.0f}, "LUMO.", 60.0f, palette::kWarmWhite);
    Breathe(sign->object(), 1.06f, 1.4f);
    return TowerRoof{*roof, *global, host, BandOverlay(*roof)};
}

TowerBase TowerBuilder::BuildBase(const TowerFoundation& foundation) {
    SceneObject* lobby = Band(foundation.tower, "lobby", PlayScene::kLobbyHeight);
    auto* base = lobby->AddComponent<BaseManager>();
    base->towerManager = &foundation.manager;
    base->lobby = AddImage(*lobby, SkinArt("lobby.svg"));
    Label* lobbySign = Text(*lobby, "sign", kLobbySignAt, {140.0f, 56.0f}, "LUMO.", 38.0f, palette::kWarmWhite);
    Breathe(lobbySign->object(), 1.05f, 1.8f);
    SceneObject& lobbyOverlay = BandOverlay(*lobby);
    SceneObject* underground = Band(foundation.tower, "underground", PlayScene::kUndergroundHeight);
    base->underground = AddImage(*underground, SkinArt("underground.svg"));
    return TowerBase{*lobby, *base, lobbyOverlay, *underground, BandOverlay(*underground)};
}

// The tower controller's authored fields and the header's bindings to it.
void TowerBuilder::Wire(const TowerWiringInputs& in) {
    TowerManager& tower = in.foundation.manager;
    tower.floorManagers = FloorBuilder::InTowerOrder(in.floors);
    if (tower.floorManagers.size() != static_cast<size_t>(PlayScene::kFloorCount)) {
        Log::Warning("PlayScene: the tower has " + std::to_string(tower.floorManagers.size()) + " of its " +
                     std::to_string(PlayScene::kFloorCount) + " floors");
    }
    tower.floorsParent = &in.foundation.tower;
    tower.globalNextBuyText = &in.header.buyAmountLabel;
    tower.currencyText = &in.header.money;
    tower.towerScroller = &in.foundation.scroll;
    tower.roofTopOverlay = &in.roof.overlay;
    tower.baseOverlay = &in.base.lobbyOverlay;
    tower.undergroundOverlay = &in.base.undergroundOverlay;
    tower.globalHostManager = &in.roof.globalHost;
    tower.baseManager = &in.base.base;
    WireSkins(in);

    TowerManager* towerManager = &tower;
    in.header.buyAmount.onClick.Connect([towerManager] {
        if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
        towerManager->SetNextBuy();
    });
}

// The authored looks of the tower; skin 0 is in force until the ratings earn another.
void TowerBuilder::WireSkins(const TowerWiringInputs& in) {
    TowerManager& tower = in.foundation.manager;
    auto* changer = in.foundation.tower.AddComponent<TowerSkinChanger>(in.play.store);
    changer->towerManager = &tower;
    std::string error;
    std::optional<std::vector<TowerSkin>> skins =
        TowerSkinRecords::LoadFile(in.play.dataFolder / kTowerSkinsFile, &error);
    if (!skins || skins->empty()) {
        Log::Warning("PlayScene: the tower keeps the first look: " + error);
        return;
    }
    changer->towerSkins = std::move(*skins);
    changer->pink = &changer->towerSkins.front();
    changer->white = changer->towerSkins.size() > 1 ? &changer->towerSkins[1] : nullptr;
    tower.selectedSkin = &changer->towerSkins.front();
    in.data.services.skinChanger = changer;
}

} // namespace lumo
