/*
 * Builds parts of the play scene on demand: an accessor first calls the accessors whose areas must
 * come earlier, then fills its own slot in `areas` and returns what is stored there. Some of those
 * calls drop the result because only the building order counts. The constructor lays the ground
 * they share: the layers, the data service and the tower's foundation. Builders receive references
 * and pointers into `areas` and `play`, so the optionals there are filled once and then left
 * alone.
 */
#include "support/PlayAreasFixture.h"

#include "platform/scene/SceneObject.h"
#include "services/GameEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace lumo::test {
namespace {

// A game the test supplied wins and is moved out, so the data folder is not read for it.
// ADD_FAILURE marks the test failed without leaving the function, and the empty result goes back
// to the caller.
std::optional<GameData> ReadGame(PlayAreasSetup& setup) {
    if (setup.game) return std::move(setup.game);
    std::string error;
    std::optional<GameData> game = GameData::Load(setup.dataFolder, &error);
    if (!game) ADD_FAILURE() << "the game data in " << setup.dataFolder << " could not be read: " << error;
    return game;
}

} // namespace

// Members are initialised in the header's order, not in this list's: the folder before the store
// opened in it, and store, clock, opener and device before `play`, which is given references or
// pointers to them. Declaring `play` above them would hand it objects that do not exist yet.
PlayAreasFixture::PlayAreasFixture(SceneObject& sceneRoot, PlayAreasSetup setup)
    : store(setup.store != nullptr ? nullptr : PreferenceStore::Open(folder.Path() / "prefs.sqlite")),
      clock(setup.now),
      play{setup.store != nullptr ? *setup.store : *store,
           setup.clock != nullptr ? *setup.clock : clock,
           setup.audio,
           setup.dataFolder,
           opener,
           nullptr,
           setup.settings,
           setup.primaryAds,
           setup.secondAds,
           setup.device != nullptr ? setup.device : &device,
           nullptr},
      areas(std::make_unique<PlayAreas>(setup.dataFolder)),
      root(sceneRoot) {
    std::optional<GameData> game = ReadGame(setup);
    // A constructor cannot return an error, so after a failed read an empty GameData stands in and
    // the builders below still get a value.
    if (!game) game.emplace();
    const PlayLayers& layers = areas->layers.emplace(PlayLayers::Make(root));
    areas->dataService.emplace(ServicesBuilder::BuildDataService(layers.services, play, std::move(*game)));
    areas->foundation.emplace(TowerBuilder::BuildFoundation(layers.tower, layers.towerView));
}

// Members go in reverse order of declaration: `areas` and `play` first, and the store before the
// temporary folder its file lies in.
PlayAreasFixture::~PlayAreasFixture() = default;

const HeaderHandles& PlayAreasFixture::Header() {
    if (!areas->header) {
        areas->header.emplace(HeaderFooterBuilder::BuildHeader(areas->layers->header));
        // Shares the header's check, so the read-out is built once and exists as soon as the
        // header does.
        areas->ratingReadOut.emplace(RenovationBuilder::BuildRatingReadOut(areas->layers->header));
    }
    return *areas->header;
}

const FooterHandles& PlayAreasFixture::Footer() {
    Header();
    if (!areas->footer) areas->footer.emplace(HeaderFooterBuilder::BuildFooter(areas->layers->footer));
    return *areas->footer;
}

const PopUpStacks& PlayAreasFixture::Stacks() {
    Header();
    // The footer is not built for this, so a test that asks only for a pop-up layout runs without
    // one.
    if (!areas->stacks) areas->stacks.emplace(PopUpStacksBuilder::Build(*areas->layers));
    return *areas->stacks;
}

const RewardData& PlayAreasFixture::Rewards() {
    // Read from the data folder even when the test handed over its own GameData, which does not
    // affect these values.
    if (!areas->rewardData) areas->rewardData.emplace(RewardData::Read(play.dataFolder));
    return *areas->rewardData;
}

// The reward screens in the order the rewards' step lays them out: shop, boost, wheel, drones,
// welcome back, notices, showers.
const ShopPanel& PlayAreasFixture::ShopLayout() {
    const PopUpStacks& stacks = Stacks();
    const RewardData& data = Rewards();
    // The record goes in as a pointer into `areas->rewardData`, or null when there is none; it
    // stays valid because Rewards fills that slot once.
    if (!areas->shop) areas->shop.emplace(ShopBoostBuilder::BuildShop(stacks.footerTab, data.rewards ? &*data.rewards : nullptr));
    return *areas->shop;
}

const BoostPanel& PlayAreasFixture::BoostLayout() {
    const PopUpStacks& stacks = Stacks();
    Rewards();
    if (!areas->boost) areas->boost.emplace(ShopBoostBuilder::BuildBoost(stacks.global));
    return *areas->boost;
}

const WheelPanel& PlayAreasFixture::WheelLayout() {
    const PopUpStacks& stacks = Stacks();
    Rewards();
    if (!areas->wheel) areas->wheel.emplace(WheelBuilder::Build(stacks.global));
    return *areas->wheel;
}

const DroneScreens& PlayAreasFixture::DroneLayout() {
    const PopUpStacks& stacks = Stacks();
    Rewards();
    if (!areas->drones) {
        areas->drones.emplace(DroneBuilder::Build(areas->layers->drones, areas->layers->particles, stacks.global));
    }
    return *areas->drones;
}

const WelcomePanels& PlayAreasFixture::WelcomeLayout() {
    const PopUpStacks& stacks = Stacks();
    Rewards();
    if (!areas->welcome) areas->welcome.emplace(WelcomeBackBuilder::Build(stacks.welcome));
    return *areas->welcome;
}

const RewardNotices& PlayAreasFixture::Notices() {
    const PopUpStacks& stacks = Stacks();
    Rewards();
    if (!areas->notices) areas->notices.emplace(NoticesBuilder::Build(stacks.child));
    return *areas->notices;
}

const CoinShowerLayer& PlayAreasFixture::Showers() {
    Stacks();
    Rewards();
    if (!areas->showers) areas->showers.emplace(CoinShowerBuilder::Build(areas->layers->particles));
    return *areas->showers;
}

// The renovation's screen on the footer's stack and its notices on the child stack, with the
// factors read from the data folder.
const RenovationScreens& PlayAreasFixture::RenovationLayout() {
    const PopUpStacks& stacks = Stacks();
    if (!areas->renovation) {
        areas->renovation.emplace(RenovationBuilder::Build(play.dataFolder, stacks.footerTab, stacks.child));
    }
    return *areas->renovation;
}

// The game's events and the ad layer, with the diamonds-short notice listening as the scene has it.
const AdsHandles& PlayAreasFixture::Ads() {
    if (areas->ads) return *areas->ads;
    // The notices must exist before the ad layer, because the callback below captures them by
    // reference. They live in `areas->notices` and `holder` in the scene, so both have to last as
    // long as the callback can run.
    const RewardNotices& notices = Notices();
    SceneObject& holder = areas->layers->services;
    return areas->ads.emplace(AdsBuilder::Build(AdsInputs{
        holder, play, areas->foundation->manager,
        [&holder, &notices](GameEvent& shortage) { NoticesBuilder::ListenForShortage(holder, shortage, notices); }}));
}

ParticleScript& PlayAreasFixture::Particles() {
    if (areas->particles) return *areas->particles;
    const HeaderHandles& header = Header();
    const CoinShowerLayer& showers = Showers();
    // The ad layer is wired ahead of the particles, though its handles are not used here.
    Ads();
    return areas->particles.emplace(CoinShowerBuilder::Wire(showers, header.moneyCoin));
}

const ShopHandles& PlayAreasFixture::Shop() {
    if (areas->shopping) return *areas->shopping;
    const FooterHandles& footer = Footer();
    const ShopPanel& panel = ShopLayout();
    const RewardNotices& notices = Notices();
    ParticleScript& particles = Particles();
    const AdsHandles& ads = Ads();
    const RewardData& data = Rewards();
    return areas->shopping.emplace(ShopBoostBuilder::WireShop(
        ShopInputs{panel, data.rewards ? &*data.rewards : nullptr, Header(), footer.shop, Stacks().footerTab, notices,
                   ads.diamondsShort, particles, areas->foundation->manager}));
}

FreeMultiplierManager* PlayAreasFixture::Boost() {
    // A null from WireBoost is not remembered: the next call goes through the wiring again.
    if (areas->boostManager != nullptr) return areas->boostManager;
    const BoostPanel& panel = BoostLayout();
    const RewardNotices& notices = Notices();
    Shop();
    const RewardData& data = Rewards();
    areas->boostManager = ShopBoostBuilder::WireBoost(
        BoostInputs{panel, data.rewards ? &*data.rewards : nullptr, Header(), Stacks().global, notices});
    return areas->boostManager;
}

std::optional<WheelHandles> PlayAreasFixture::Wheel() {
    if (areas->wheelManager) return areas->wheelManager;
    const WheelPanel& panel = WheelLayout();
    const RewardNotices& notices = Notices();
    // Boost wires the shop on its way, so the order is shop, boost, wheel. A null manager is
    // passed on as it is.
    FreeMultiplierManager* boost = Boost();
    const ShopHandles& shop = Shop();
    const RewardData& data = Rewards();
    // Only a successful wiring is stored; otherwise the slot stays empty and the next call tries
    // again.
    if (std::optional<WheelHandles> wheel =
            WheelBuilder::Wire(WheelInputs{panel, data.wheel ? &*data.wheel : nullptr, Header(), Stacks().global,
                                           notices, boost, shop.headerCounter, Particles(), Store()})) {
        areas->wheelManager.emplace(*wheel);
    }
    return areas->wheelManager;
}

DroneManager& PlayAreasFixture::Drone() {
    if (areas->drone) return *areas->drone;
    const DroneScreens& screens = DroneLayout();
    const RewardNotices& notices = Notices();
    const ShopHandles& shop = Shop();
    const AdsHandles& ads = Ads();
    const RewardData& data = Rewards();
    // Neither the boost nor the wheel is built for this. A missing drone record goes in as null,
    // and the result is still stored and returned.
    return areas->drone.emplace(DroneBuilder::Wire(DroneInputs{
        screens, data.drone ? &*data.drone : nullptr, areas->layers->root, Stacks(), notices, shop.headerCounter,
        Particles(), ads.device, ads.mobileAds, ads.videoAds}));
}

WelcomeBackUIManager* PlayAreasFixture::WireWelcome() {
    const WelcomePanels& panels = WelcomeLayout();
    const RewardNotices& notices = Notices();
    const AdsHandles& ads = Ads();
    ParticleScript& particles = Particles();
    const RewardData& data = Rewards();
    // There is no early return above, so the new pointer overwrites the old one here; the earlier
    // controller is not destroyed by this.
    areas->welcomeManager = WelcomeBackBuilder::Wire(WelcomeInputs{
        panels, data.rewards ? &*data.rewards : nullptr, areas->layers->services, areas->layers->header, Stacks(),
        notices, ads.resume, ads.diamondsShort, ads.mobileAds, particles});
    return areas->welcomeManager;
}

} // namespace lumo::test
