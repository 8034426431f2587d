// The frame of the tower around the floors: the roof with the global host and its hire button
// at the top, the lobby and the underground at the foot.
#include "scenes/PlayScene.h"

#include "notation/CurrencyDisplay.h"
#include "platform/Log.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "economy/DataManager.h"
#include "presentation/AnimateUIManager.h"
#include "presentation/FigureAnimationController.h"
#include "presentation/SfxManager.h"
#include "economy/FloorHost.h"
#include "economy/DataManagerComponent.h"
#include "presentation/SmallWidgets.h"
#include "tower/BaseManager.h"
#include "tower/GlobalHostManager.h"
#include "tower/HireGlobalHostButton.h"
#include "tower/TowerManager.h"
#include "tower/TowerSkinChanger.h"
#include "tower/TowerSkinRecords.h"

namespace lumo {
namespace {

constexpr const char* kSkin0 = "art/tower/skin-0/";
std::string SkinArt(const char* name) { return std::string(kSkin0) + name; }

// A band of the tower of the given height; the tower's column lays it out across the width.
SceneObject* Band(SceneObject& tower, std::string name, float height) {
    return MakeRectObject(tower, std::move(name), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {720.0f, height});
}

// Positions inside the roof (from its centre, y up), measured on the roof art: the host's mat is
// centred 230 units below the roof's top edge, the railing stands on the roof's floor.
constexpr Vector2 kRoofHostAt{0.0f, -100.0f};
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

} // namespace

void PlayScene::BuildTowerFrame() {
    parts.roof = Band(*parts.tower, "roof", kRoofHeight);
    Image* roofImage = AddImage(*parts.roof, SkinArt("roof.svg"));
    auto* global = parts.roof->AddComponent<GlobalHostManager>();
    global->towerManager = parts.towerManager;
    global->globalHost = &parts.data->records().globalHost();
    global->roof = roofImage;
    // The global host stands on the mat, at the skin's host height; it strolls within the stage.
    SceneObject* stage = MakeRectObject(*parts.roof, "stage", kRoofHostAt, {300.0f, 10.0f});
    SceneObject* host = parts.roof->AddChild("host");
    host->SetLocalPosition({kRoofHostAt.x, kRoofHostAt.y, 0.0f});
    auto* figure = host->AddComponent<SkeletonFigure>();
    figure->SetData(FigureData());
    figure->SetSkin("host-0");
    auto* controller = host->AddComponent<FigureAnimationController>();
    controller->figure = figure;
    controller->floorRect = stage;
    host->SetActive(false);
    parts.globalHost = controller;
    global->host = controller;
    // The fence is drawn in front of the host's feet.
    global->fence = Picture(*parts.roof, "fence", kRoofHostAt, {720.0f, 40.0f}, SkinArt("fence.svg"))
                        ->GetComponent<Image>();
    parts.roofHire = MakeHireFaces(*parts.roof, kRoofHireAt, "art/icons/host-0-grey.svg");
    global->hireHostButton = WireRoofHire(*global);
    parts.roofHire.object->SetActive(false);
    // The network's sign over the roof; its face is left blank in the art for the text.
    Label* sign = Text(*parts.roof, "sign", kRoofSignAt, {300.0f, 70.0f}, "LUMO.", 60.0f, kWarmWhite);
    Breathe(sign->object(), 1.06f, 1.4f);
    // Dims the roof while the tutorial highlights something else.
    DimLayer(*parts.roof, "overlay")->object().SetActive(false);
}

// The roof's button drives the global host the way a floor's drives its host.
HireGlobalHostButton* PlayScene::WireRoofHire(GlobalHostManager& global) {
    const HireFaces& faces = parts.roofHire;
    auto* hire = faces.object->AddComponent<HireGlobalHostButton>();
    hire->globalHostManager = &global;
    hire->availableHostSprite = global.globalHost->availableIcon;
    hire->unavailableHostSprite = global.globalHost->unavailableIcon;
    GlobalHostManager* manager = &global;
    WireHireFaces(faces, *hire, [manager] { manager->HireHost(); });
    return hire;
}

void PlayScene::BuildTowerBase() {
    parts.lobby = Band(*parts.tower, "lobby", kLobbyHeight);
    auto* base = parts.lobby->AddComponent<BaseManager>();
    base->towerManager = parts.towerManager;
    base->lobby = AddImage(*parts.lobby, SkinArt("lobby.svg"));
    Label* lobbySign = Text(*parts.lobby, "sign", kLobbySignAt, {140.0f, 56.0f}, "LUMO.", 38.0f, kWarmWhite);
    Breathe(lobbySign->object(), 1.05f, 1.8f);
    DimLayer(*parts.lobby, "overlay")->object().SetActive(false);
    parts.underground = Band(*parts.tower, "underground", kUndergroundHeight);
    base->underground = AddImage(*parts.underground, SkinArt("underground.svg"));
    DimLayer(*parts.underground, "overlay")->object().SetActive(false);
}

std::shared_ptr<const SkeletonData> PlayScene::FigureData() {
    if (figureData) return figureData;
    std::string error;
    figureData = SkeletonData::LoadFile(services.dataFolder / "skeletons" / "studio-figure.json", &error);
    if (!figureData) {
        Log::Warning("PlayScene: the studio figures could not be read: " + error);
        figureData = SkeletonData::Empty();
    }
    return figureData;
}

void PlayScene::WireHireFaces(const HireFaces& faces, HireButtonFaces& hire, std::function<void()> hireHost) {
    hire.levelImage = faces.levelImage;
    hire.levelButton = faces.level;
    hire.levelHostIcon = faces.levelIcon;
    hire.levelText = faces.levelText;
    hire.upgradeImage = faces.upgradeImage;
    hire.upgradeButton = faces.upgrade;
    hire.upgradeHostIcon = faces.upgradeIcon;
    hire.upgradeDisplay = faces.price;
    hire.availableLevelState = {"art/ui/hire-level.svg", "", "", ""};
    hire.unavailableLevelState = {"art/ui/hire-level-off.svg", "", "", ""};
    hire.availableUpgradeState = {"art/ui/hire-upgrade.svg", "", "", ""};
    hire.unavailableUpgradeState = {"art/ui/hire-upgrade-off.svg", "", "", ""};
    hire.timerLimit = 5.0f;
    HireButtonFaces* button = &hire;
    faces.level->onClick.Connect([button] {
        button->PlayButtonSFX();
        button->SetIsShowingUpgrade(true);
    });
    // Holding a finger on the upgrade face keeps it up; the trigger is quiet while it cannot buy.
    auto* hold = faces.upgrade->object().AddComponent<TriggerOverride>();
    hold->onPointerDown.Connect([button](Vector2) { button->StartHold(); });
    hold->onPointerUp.Connect([button](Vector2) { button->ReleaseHold(); });
    faces.upgrade->onClick.Connect([button, buy = std::move(hireHost)] {
        buy();
        button->PlayButtonSFX();
    });
}

// A face: its picture is the button's, the host's icon sits at the left, the text fills the rest.
PlayScene::HireFaces PlayScene::MakeHireFaces(SceneObject& parent, Vector2 position, const std::string& icon) {
    HireFaces faces;
    faces.object = MakeRectObject(parent, "hire", position, {160.0f, 72.0f});
    faces.level = MakeButton(*faces.object, "level", {}, {160.0f, 72.0f}, "art/ui/hire-level.svg");
    faces.levelImage = faces.level->targetImage;
    faces.levelIcon = AddImage(*MakeRectObject(faces.level->object(), "icon", {-48.0f, 2.0f}, {50.0f, 50.0f}), icon);
    faces.levelIcon->raycastTarget = false;
    faces.levelText = Text(faces.level->object(), "text", {26.0f, 2.0f}, {100.0f, 50.0f}, "-", 26.0f, kWarmWhite);

    faces.upgrade = MakeButton(*faces.object, "upgrade", {}, {160.0f, 72.0f}, "art/ui/hire-upgrade.svg");
    faces.upgradeImage = faces.upgrade->targetImage;
    faces.upgradeIcon =
        AddImage(*MakeRectObject(faces.upgrade->object(), "icon", {-48.0f, 2.0f}, {50.0f, 50.0f}), icon);
    faces.upgradeIcon->raycastTarget = false;
    SceneObject* price = MakeRectObject(faces.upgrade->object(), "price", {26.0f, 2.0f}, {104.0f, 50.0f});
    faces.price = Money(*price, 22.0f, kWarmWhite);
    faces.upgrade->object().SetActive(false);
    return faces;
}

} // namespace lumo

namespace lumo {

// The authored looks of the tower; skin 0 is in force until the ratings earn another.
void PlayScene::WireSkins(TowerManager& tower) {
    auto* changer = parts.tower->AddComponent<TowerSkinChanger>(services.store);
    changer->towerManager = &tower;
    std::string error;
    std::optional<std::vector<TowerSkin>> skins =
        TowerSkinRecords::LoadFile(services.dataFolder / kTowerSkinsFile, &error);
    if (!skins || skins->empty()) {
        Log::Warning("PlayScene: the tower keeps the first look: " + error);
        return;
    }
    changer->towerSkins = std::move(*skins);
    changer->pink = &changer->towerSkins.front();
    changer->white = changer->towerSkins.size() > 1 ? &changer->towerSkins[1] : nullptr;
    tower.selectedSkin = &changer->towerSkins.front();
    parts.data->manager()->services.skinChanger = changer;
}

// The tower controller's authored fields and the header's bindings to it.
void PlayScene::WireTower() {
    TowerManager& tower = *parts.towerManager;
    tower.floorManagers = parts.floorManagers;
    tower.floorsParent = parts.tower;
    tower.globalNextBuyText = parts.buyAmountLabel;
    tower.currencyText = parts.money;
    tower.towerScroller = parts.towerScroll;
    tower.roofTopOverlay = parts.roof->FindChild("overlay");
    tower.baseOverlay = parts.lobby->FindChild("overlay");
    tower.undergroundOverlay = parts.underground->FindChild("overlay");
    tower.globalHostManager = parts.roof->GetComponent<GlobalHostManager>();
    tower.baseManager = parts.lobby->GetComponent<BaseManager>();
    WireSkins(tower);

    TowerManager* towerManager = &tower;
    Button* buyAmount = parts.header->FindChild("buyAmount")->GetComponent<Button>();
    buyAmount->onClick.Connect([towerManager] {
        if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayButtonSfx();
        towerManager->SetNextBuy();
    });
}

} // namespace lumo
