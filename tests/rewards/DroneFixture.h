#pragma once
// A live scene for the drone and its showers, made by the play scene's own area builders over the
// small economy of the economy tests (floor 1 at level 2 earns 20 Rp every 10 s cycle once
// hosted): the five drones on their carriers, the floating reward texts, the coin shower and the
// star burst, the global pop-up stack holding the offer panel, the header's diamond counter, the
// ad layer and the drone's own wiring; the sound effects play over a headless audio device.
// Frames are 1/60 s.
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/DataManagerComponent.h"
#include "economy/GameData.h"
#include "support/EconomyFixture.h"
#include "support/PlayAreasFixture.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "notation/CurrencyDisplay.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/Oscillator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/ParticleScript.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/SfxManager.h"
#include "presentation/StarBurst.h"
#include "rewards/DiamondManager.h"
#include "rewards/DroneManager.h"
#include "services/AdsLoader.h"
#include "services/RewardedAdRequest.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace lumo::test {

class DroneTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kProfitPerCycle = 20.0; // floor 1 at level 2: 2 x 10 Rp
    // ProfitOf counts whole cycles only: 30 s is 3 cycles and 60 Rp, 35 s is still 60 Rp, and 9 s
    // is nothing.
    static constexpr float kCycleSeconds = 10.0f;

    DroneTest() {
        auto built = std::make_unique<Scene>("play");
        root = &built->root();
        canvas = AddCanvas(*root);
        areas.emplace(*root, SmallTower());
        data = &areas->Data().data;
        BuildLayout();
        // The sound effects the rewards play, on a device the tests read; listed before the wiring
        // as the scene lists its own.
        sfx = areas->Layers().services.AddComponent<SfxManager>(audio, areas->Store());
        sfx->profitSfx = AudioClip::FromSignal("profit", Tone(Waveform::Sine, 523.0f, 5.0));
        BuildDrone();
        engine.SetScene(std::move(built));
        Frame(); // every component starts; the game state is loaded
        FirstFloor().owned = 2;
    }
    // The scene goes before the areas' store and handles.
    ~DroneTest() override {
        engine.SetScene(nullptr);
        engine.Step(kFrame);
    }

    void Host(bool working) {
        FirstFloor().host->level = working ? 1 : 0;
        FirstFloor().host->working = working;
    }

    // Money of `seconds` of floor 1 from the start of a cycle.
    static double ProfitOf(int seconds) { return kProfitPerCycle * static_cast<double>(std::floor(static_cast<float>(seconds) / kCycleSeconds)); }

    void Frame() { engine.Step(kFrame); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Rounds to the nearest frame, because 1/60 has no exact binary form and truncation could lose
    // a frame: 0.25 s is 15 frames, 29.9 s is 1794.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // The drone flying now, or -1.
    int Flying() const {
        for (int i = 0; i < DroneManager::kDroneKinds; ++i) {
            if (carriers[i]->activeSelf()) return i;
        }
        return -1;
    }
    DataManager& Data() const { return *data->manager(); }
    Floor& FirstFloor() const { return *data->records().floors().front(); }
    double Balance() const { return Data().localSave.primaryCurrency->amount; }
    int32_t Diamonds() const { return Data().localSave.ownedDiamond; }

    // Launches drones until drone `index` flies (drawn within a few cycles of three).
    void FlyUntil(int index) {
        // A launch is needed until the wanted drone is both selected and still in the air; if it
        // already flies, the loop does nothing. Thirty launches are ten cycles of three.
        for (int i = 0; i < 30 && (drone->selectedDrone != index || Flying() != index); ++i) {
            // Left visible, an earlier carrier with a lower index would be the one Flying reports.
            if (Flying() >= 0) drone->Carrier(drone->selectedDrone)->SetActive(false);
            drone->FlyDrone();
        }
        // A fatal assertion ends only this helper; the calling test records the failure and goes
        // on.
        ASSERT_EQ(drone->selectedDrone, index);
    }

    Engine engine;
    HeadlessAudio audio;
    OnlineDevice network;                       // the device's network as a test sets it
    std::optional<PlayAreasFixture> areas;
    SceneObject* root = nullptr;
    Canvas* canvas = nullptr;
    DataManagerComponent* data = nullptr;
    SfxManager* sfx = nullptr;
    AdsLoader* loader = nullptr;
    bool adsReady = true;
    SceneObject* carriers[DroneManager::kDroneKinds] = {};
    SceneObject* images[DroneManager::kDroneKinds] = {};
    CurrencyDisplay* moneyText = nullptr;
    Label* diamondText = nullptr;
    Label* counterText = nullptr;               // the header's diamonds
    ParticleScript* particles = nullptr;
    SceneObject* coinParent = nullptr;
    StarBurst* stars = nullptr;
    PopUpManager* globalStack = nullptr;
    PopUpItem* offer = nullptr;
    DroneManager* drone = nullptr;

private:
    // The economy fixture's small tower of three floors; the test network never fills, so the
    // tests play the advertisement's outcomes through the loader themselves.
    PlayAreasSetup SmallTower() {
        PlayAreasSetup setup;
        std::string error;
        std::optional<RecordSet> records = RecordSet::FromJson(TowerRecordsJson(3), &error);
        EXPECT_TRUE(records.has_value()) << error;
        if (records) setup.game.emplace(GameData{std::move(*records), BalanceTexts{}});
        setup.settings.testAds.fill = TestAdFill::Fails;
        setup.device = &network;
        setup.now = 1000;
        return setup;
    }

    // The layout steps the drone stands on, in the scene's order.
    void BuildLayout() {
        counterText = &areas->Header().diamonds;
        areas->Footer();
        globalStack = &areas->Stacks().global;
        areas->ShopLayout();
        const DroneScreens& screens = areas->DroneLayout();
        for (int i = 0; i < DroneManager::kDroneKinds; ++i) {
            carriers[i] = &screens.drones.at(static_cast<size_t>(i)).carrier;
            images[i] = &screens.drones.at(static_cast<size_t>(i)).image;
        }
        moneyText = &screens.moneyText;
        diamondText = &screens.diamondText;
        offer = &screens.panel;
        coinParent = &areas->Showers().coins;
    }

    // The drone as the scene wires it, with draws the tests can repeat.
    void BuildDrone() {
        drone = &areas->Drone();
        loader = &areas->Ads().loader;
        particles = &areas->Particles();
        stars = drone->starParticle;
        drone->isAnyAdsReady = [this] { return adsReady; };
        particles->SetRandomSeed(11);
        drone->SetRandomSeed(7);
    }
};

} // namespace lumo::test
