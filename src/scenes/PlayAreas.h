#pragma once
#include "scenes/AdsBuilder.h"
#include "scenes/CoinShowerBuilder.h"
#include "scenes/DroneBuilder.h"
#include "scenes/FloorBuilder.h"
#include "scenes/HeaderFooterBuilder.h"
#include "scenes/InfoPanelBuilder.h"
#include "scenes/NoticesBuilder.h"
#include "scenes/PlayLayers.h"
#include "scenes/PopUpStacksBuilder.h"
#include "scenes/RenovationBuilder.h"
#include "scenes/RenovationSceneBuilder.h"
#include "scenes/RenovationWiring.h"
#include "scenes/RewardData.h"
#include "scenes/ServicesBuilder.h"
#include "scenes/SettingsBuilder.h"
#include "scenes/ShopBoostBuilder.h"
#include "scenes/StudioFigures.h"
#include "scenes/TowerBuilder.h"
#include "scenes/TutorialBuilder.h"
#include "scenes/WelcomeBackBuilder.h"
#include "scenes/WheelBuilder.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace lumo {

class Label;
class SaveGuard;
class TutorialManager;

// What each area's builder handed back, kept by PlayScene (behind its header) for the steps
// that build on it. A part is empty until its step has run; a step whose inputs are empty says so
// in the log and builds nothing.
struct PlayAreas {
    explicit PlayAreas(const std::filesystem::path& dataFolder) : figures(dataFolder) {}

    StudioFigures figures;
    // The layout steps.
    std::optional<PlayLayers> layers;
    std::optional<DataService> dataService;
    std::optional<TowerFoundation> foundation;
    std::optional<HeaderHandles> header;
    std::optional<std::reference_wrapper<Label>> ratingReadOut;
    std::optional<TowerRoof> roof;
    std::vector<FloorHandles> floors; // in build order, the highest first
    std::optional<TowerBase> base;
    std::optional<FooterHandles> footer;
    std::optional<PopUpStacks> stacks;
    std::optional<SettingsPanel> settings;
    std::optional<ReviewPanel> review;
    std::optional<InfoPanelHandles> info; // stays empty when the screen could not be built
    std::optional<RewardData> rewardData;
    std::optional<ShopPanel> shop;
    std::optional<BoostPanel> boost;
    std::optional<WheelPanel> wheel;
    std::optional<DroneScreens> drones;
    std::optional<WelcomePanels> welcome;
    std::optional<RewardNotices> notices;
    std::optional<CoinShowerLayer> showers;
    std::optional<RenovationScreens> renovation;
    std::optional<RenovationScene> renovationScene;
    std::optional<std::reference_wrapper<Label>> lobbyVersion;
    std::optional<TutorialHandles> tutorialLayer;
    // The wiring step.
    std::optional<ServicesHandles> services;
    std::optional<std::reference_wrapper<BackButtonManager>> backKey;
    std::optional<std::reference_wrapper<SaveGuard>> saveGuard;
    std::optional<AdsHandles> ads;
    std::optional<std::reference_wrapper<ParticleScript>> particles;
    std::optional<ShopHandles> shopping;
    FreeMultiplierManager* boostManager = nullptr;   // null without the reward records
    std::optional<WheelHandles> wheelManager;        // empty without the wheel record
    std::optional<std::reference_wrapper<DroneManager>> drone;
    WelcomeBackUIManager* welcomeManager = nullptr;  // null without the reward records
    std::optional<RenovationHandles> renovationManager;
    std::optional<std::reference_wrapper<TutorialManager>> tutorial;
};

} // namespace lumo
