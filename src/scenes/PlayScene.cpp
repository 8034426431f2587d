#include "scenes/PlayScene.h"

#include "economy/GameData.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "renovation/PrestigeAnimation.h"
#include "scenes/DeveloperPanelBuilder.h"
#include "scenes/NotificationsBuilder.h"
#include "scenes/PlayAreas.h"
#include "scenes/PlayWidgets.h"
#include "scenes/SaveWarningsBuilder.h"
#include "scenes/ScenePalette.h"
#include "scenes/TutorialWiring.h"
#include "tutorial/FooterButtonsManager.h"
#include "tutorial/TutorialManager.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lumo {
namespace {

// The build, in the order the loading scene shows progress through it.
enum Step {
    kFoundation, // canvas, layers, the game state service and the tower controller (they start first)
    kHeader,
    kRoof,
    kUpperFloors,
    kLowerFloors,
    kBase,
    kFooter,
    kPopUps,
    kRewards,    // the rewards' screens, on the stacks
    kRenovation, // the renovation screen and its scene
    kTutorial,   // the tutorial's layer and its covers on the screens it walks through
    kWiring,
    kStepCount
};

// A step builds on what earlier steps made; run out of order, it says what it lacks and builds
// nothing rather than building on nothing.
template <typename... Parts>
bool Have(const char* step, const Parts&... parts) {
    const bool ready = (parts.has_value() && ...);
    if (!ready) Log::Warning(std::string("PlayScene: the ") + step + " step ran before the parts it builds on");
    return ready;
}

void BuildFloors(PlayAreas& a, int fromOrder, int toOrder) {
    if (!Have("floors", a.layers, a.foundation, a.dataService)) return;
    const FloorInputs in{a.layers->tower, a.foundation->manager, a.dataService->data, a.figures};
    // Built from the top down, the order the tower's column shows them in.
    for (int order = fromOrder; order >= toOrder; --order) a.floors.push_back(FloorBuilder::Build(in, order));
}

// Every pop-up stack, and the panels of the settings, the review prompt and the information.
void BuildPopUps(PlayAreas& a) {
    if (!Have("pop-ups", a.layers, a.dataService)) return;
    const PopUpStacks& stacks = a.stacks.emplace(PopUpStacksBuilder::Build(*a.layers));
    a.settings.emplace(SettingsBuilder::BuildSettings(stacks.global));
    a.review.emplace(SettingsBuilder::BuildReview(stacks.child));
    if (std::optional<InfoPanelHandles> info = InfoPanelBuilder::Build(stacks.footerTab, a.dataService->data)) {
        a.info.emplace(std::move(*info));
    }
}

// Every reward screen, after the stacks exist: each goes on the stack the back key expects it on
// (the drone offer and the wheel on the global stack, the prize inside the wheel's panel, the
// notices on the child stack, the shop on the footer's).
void BuildRewards(PlayAreas& a, const PlayServices& play) {
    if (!Have("rewards", a.layers, a.stacks)) return;
    const RewardData& data = a.rewardData.emplace(RewardData::Read(play.dataFolder));
    const PopUpStacks& stacks = *a.stacks;
    a.shop.emplace(ShopBoostBuilder::BuildShop(stacks.footerTab, data.rewards ? &*data.rewards : nullptr));
    a.boost.emplace(ShopBoostBuilder::BuildBoost(stacks.global));
    a.wheel.emplace(WheelBuilder::Build(stacks.global));
    // The showers first: a drone's reward text goes on the particle layer after them, over its own
    // banknotes.
    a.showers.emplace(CoinShowerBuilder::Build(a.layers->particles));
    a.drones.emplace(DroneBuilder::Build(a.layers->drones, a.layers->particles, stacks.global));
    a.welcome.emplace(WelcomeBackBuilder::Build(stacks.welcome));
    a.notices.emplace(NoticesBuilder::Build(stacks.child));
}

// The first floor's controls, the footer's and the header's, the shop, the boost and the renovation
// screens must exist: the tutorial points at them and covers them.
void BuildTutorial(PlayAreas& a, const PlayServices& play) {
    if (!Have("tutorial", a.layers, a.header, a.footer, a.stacks, a.shop, a.boost, a.renovation)) return;
    const FloorHandles* first = FloorBuilder::OfOrder(a.floors, 1);
    if (first == nullptr) {
        Log::Warning("PlayScene: the tutorial step ran before the first floor was built");
        return;
    }
    a.tutorialLayer.emplace(TutorialBuilder::Build(TutorialInputs{a.layers->tutorial, play.dataFolder, *a.header, *a.footer,
                                                             *first, *a.shop, *a.boost, a.renovation->panel,
                                                             *a.stacks}));
}

void BuildRenovation(PlayAreas& a, const PlayServices& play) {
    if (!Have("renovation", a.layers, a.stacks, a.base, a.foundation)) return;
    a.renovation.emplace(RenovationBuilder::Build(play.dataFolder, a.stacks->footerTab, a.stacks->child));
    a.renovationScene.emplace(RenovationSceneBuilder::Build(a.layers->renovation, play.dataFolder));
    a.lobbyVersion.emplace(RenovationSceneBuilder::BuildLobbyVersion(a.base->lobby, a.foundation->manager));
}

// The game's services, the tower controller and the screens of the header and the footer, after
// everything they point at exists; the services' Start runs after the tower controller's.
void WireCore(PlayAreas& a, const PlayServices& play) {
    SceneObject& holder = a.layers->services;
    a.services.emplace(ServicesBuilder::Wire(
        ServicesInputs{holder, play, *a.dataService, a.settings->switches, *a.review, a.stacks->child}));
    TowerBuilder::Wire(
        TowerWiringInputs{play, *a.foundation, *a.roof, *a.base, a.floors, *a.header, a.dataService->manager});
    InfoPanelBuilder::Wire(a.info ? &*a.info : nullptr, a.footer->info, a.stacks->footerTab);
    SettingsBuilder::Wire(*a.settings, a.header->settings, a.stacks->global);
    a.backKey.emplace(PopUpStacksBuilder::BuildBackKey(*a.layers, *a.stacks, &a.footer->menu));
    a.saveGuard.emplace(SaveWarningsBuilder::Build(holder, a.stacks->child, a.dataService->manager));
}

// The events and the ad layer, then each reward, and last the back key's screens and the draws.
void WireRewards(PlayAreas& a, const PlayServices& play) {
    SceneObject& holder = a.layers->services;
    const RewardNotices& notices = *a.notices;
    const RewardData& data = *a.rewardData;
    const RewardRecords* records = data.rewards ? &*data.rewards : nullptr;
    const AdsHandles& ads = a.ads.emplace(AdsBuilder::Build(AdsInputs{
        holder, play, a.foundation->manager,
        [&holder, &notices](GameEvent& shortage) { NoticesBuilder::ListenForShortage(holder, shortage, notices); }}));
    ParticleScript& particles = a.particles.emplace(CoinShowerBuilder::Wire(*a.showers, a.header->moneyCoin));
    const ShopHandles& shop = a.shopping.emplace(ShopBoostBuilder::WireShop(
        ShopInputs{*a.shop, records, *a.header, a.footer->shop, a.stacks->footerTab, notices, ads.diamondsShort,
                   particles, a.foundation->manager}));
    a.boostManager = ShopBoostBuilder::WireBoost(BoostInputs{*a.boost, records, *a.header, a.stacks->global, notices});
    if (std::optional<WheelHandles> wheel = WheelBuilder::Wire(
            WheelInputs{*a.wheel, data.wheel ? &*data.wheel : nullptr, *a.header, a.stacks->global, notices,
                        a.boostManager, shop.headerCounter, particles, play.store})) {
        a.wheelManager.emplace(*wheel);
    }
    DroneManager& drone = a.drone.emplace(DroneBuilder::Wire(
        DroneInputs{*a.drones, data.drone ? &*data.drone : nullptr, a.layers->root, *a.stacks, notices,
                    shop.headerCounter, particles, ads.device, ads.mobileAds, ads.videoAds}));
    a.welcomeManager = WelcomeBackBuilder::Wire(WelcomeInputs{*a.welcome, records, holder, a.layers->header, *a.stacks,
                                                              notices, ads.resume, ads.diamondsShort, ads.mobileAds,
                                                              particles});
    SpinnerTarget* wheelKey = a.wheelManager ? &a.wheelManager->backKey : nullptr;
    PopUpStacksBuilder::WireRewardScreens(*a.backKey, *a.stacks, a.welcomeManager, wheelKey, drone);
    RewardData::SeedDraws(static_cast<uint32_t>(play.clock.NowUtcSeconds()), particles, &drone,
                          a.wheelManager ? &a.wheelManager->spinner : nullptr);
}

void WireRenovation(PlayAreas& a) {
    const AdsHandles& ads = *a.ads;
    TutorialManager& tutorial = a.tutorial->get();
    a.renovationManager.emplace(RenovationWiring::Wire(RenovationWiringInputs{
        *a.renovation, *a.renovationScene, a.layers->services, a.foundation->manager, *a.drone, *a.ratingReadOut,
        a.footer->renovation, *a.stacks, *a.notices, ads.diamondsShort, a.shopping->headerCounter,
        a.shopping->shopCounter, ads.mobileAds, *a.backKey, tutorial}));
}

// The footer's tab stays raised while its screen is open: every way a footer screen closes
// besides its tab and the back key lowers it.
void WireFooterMenu(PlayAreas& a) {
    HeaderFooterBuilder::LowerTabsOnClose(
        *a.footer, {a.info ? &a.info->close : nullptr, &a.shop->close, &a.renovation->panel.close});
    FooterButtonsManager* menu = &a.footer->menu;
    a.renovationManager->animation.onCovered.Connect([menu] { menu->DeactivateAllButton(); });
}

void Wire(PlayAreas& a, const PlayServices& play) {
    if (!Have("wiring", a.layers, a.dataService, a.foundation, a.header, a.ratingReadOut, a.roof, a.base, a.footer,
              a.stacks, a.settings, a.review, a.rewardData, a.shop, a.boost, a.wheel, a.drones, a.welcome, a.notices,
              a.showers, a.renovation, a.renovationScene)) {
        return;
    }
    WireCore(a, play);
    // Before the renovation's screen, which asks the tutorial for its warning.
    a.tutorial.emplace(TutorialWiring::MakeController(a.layers->services, play.store, a.foundation->manager,
                                                      a.dataService->manager));
    WireRewards(a, play);
    WireRenovation(a);
    WireFooterMenu(a);
    TutorialWiring::Wire(a);
    NotificationsBuilder::Wire(a.layers->services, play, a.dataService->manager);
    DeveloperPanelBuilder::Build(DeveloperPanelInputs{a.layers->debug, a.layers->services, a.floors, a.ads->events,
                                                      {&a.shopping->headerCounter, &a.shopping->shopCounter},
                                                      play.developerPanel});
}

} // namespace

PlayScene::PlayScene(PlayServices playServices)
    : services(std::move(playServices)), areas(std::make_unique<PlayAreas>(services.dataFolder)) {}

PlayScene::~PlayScene() = default;

int PlayScene::StepCount() const { return kStepCount; }

void PlayScene::BuildStep(Scene& scene, int step) {
    if (step == kFoundation) {
        BuildFoundation(scene);
        return;
    }
    // Without the records there is no tower to build; the foundation shows why.
    if (!problem.empty()) return;
    if (step == kWiring) {
        Wire(*areas, services);
        return;
    }
    BuildLayoutStep(step);
}

// The first step makes what must start first: the game state service loads the save before the
// tower controller binds the floors to it, so both are created (and listed) before anything else.
void PlayScene::BuildFoundation(Scene& scene) {
    SceneObject& root = scene.root();
    AddCanvas(root);
    std::optional<GameData> game = GameData::Load(services.dataFolder, &problem);
    if (!game) {
        Log::Warning("PlayScene: " + problem);
        AddImage(*MakeStretchedObject(root, "background"), "", palette::kSky)->raycastTarget = false;
        widgets::Text(root, "loadError", {0.0f, 0.0f}, {640.0f, 400.0f}, problem, 28.0f, palette::kCoral, false)
            ->SetWordWrap(true);
        return;
    }
    problem.clear();
    const PlayLayers& layers = areas->layers.emplace(PlayLayers::Make(root));
    areas->dataService.emplace(ServicesBuilder::BuildDataService(layers.services, services, std::move(*game)));
    areas->foundation.emplace(TowerBuilder::BuildFoundation(layers.tower, layers.towerView));
}

void PlayScene::BuildLayoutStep(int step) {
    PlayAreas& a = *areas;
    switch (step) {
    case kHeader:
        if (!Have("header", a.layers)) return;
        a.header.emplace(HeaderFooterBuilder::BuildHeader(a.layers->header));
        a.ratingReadOut.emplace(RenovationBuilder::BuildRatingReadOut(a.layers->header));
        break;
    case kRoof:
        if (!Have("roof", a.foundation, a.dataService)) return;
        a.roof.emplace(TowerBuilder::BuildRoof(*a.foundation, a.dataService->data, a.figures));
        break;
    case kUpperFloors: BuildFloors(a, kFloorCount, kFloorCount / 2 + 1); break;
    case kLowerFloors: BuildFloors(a, kFloorCount / 2, 1); break;
    case kBase:
        if (!Have("base", a.foundation)) return;
        a.base.emplace(TowerBuilder::BuildBase(*a.foundation));
        break;
    case kFooter:
        if (!Have("footer", a.layers)) return;
        a.footer.emplace(HeaderFooterBuilder::BuildFooter(a.layers->footer));
        break;
    case kPopUps: BuildPopUps(a); break;
    case kRewards: BuildRewards(a, services); break;
    case kRenovation: BuildRenovation(a, services); break;
    case kTutorial: BuildTutorial(a, services); break;
    default: break;
    }
}

} // namespace lumo
