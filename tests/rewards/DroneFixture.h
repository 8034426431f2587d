#pragma once
// A live scene for the drone and its showers: the small economy of the economy tests (floor 1
// at level 2 earns 20 Rp every 10 s cycle once hosted), a canvas with the five drones on their
// carriers, the floating reward texts, the coin shower and the star burst, the global pop-up stack
// holding the offer panel, the diamond counter, the sound effects over a headless audio device,
// and the ad loader. Frames are 1/60 s.
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "support/EconomyFixture.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "notation/CurrencyDisplay.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/Oscillator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/DeviceStatus.h"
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

// The device's network as a test sets it.
class NetworkFake final : public DeviceStatus {
public:
    std::optional<float> BatteryLevel() const override { return std::nullopt; }
    bool HasInternetRoute() const override { return online; }
    bool online = true;
};

class DroneTest : public EconomyTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kProfitPerCycle = 20.0; // floor 1 at level 2: 2 x 10 Rp
    static constexpr float kCycleSeconds = 10.0f;

    DroneTest() {
        Load();
        FloorAt(1).owned = 2;
        auto built = std::make_unique<Scene>("play");
        root = &built->root();
        canvas = AddCanvas(*root);
        engine.SetScene(std::move(built));
        BuildServices();
        BuildDrones();
        BuildTexts();
        BuildPopUps();
        BuildDrone();
        Frame(); // every component starts
    }

    void Host(bool working) {
        HostOf(1).level = working ? 1 : 0;
        HostOf(1).working = working;
    }

    // Money of `seconds` of floor 1 from the start of a cycle.
    static double ProfitOf(int seconds) { return kProfitPerCycle * static_cast<double>(std::floor(static_cast<float>(seconds) / kCycleSeconds)); }

    void Frame() { engine.Step(kFrame); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // The drone flying now, or -1.
    int Flying() const {
        for (int i = 0; i < DroneManager::kDroneKinds; ++i) {
            if (carriers[i]->activeSelf()) return i;
        }
        return -1;
    }
    double Balance() const { return dm->localSave.primaryCurrency->amount; }
    int32_t Diamonds() const { return dm->localSave.ownedDiamond; }

    // Launches drones until drone `index` flies (drawn within a few cycles of three).
    void FlyUntil(int index) {
        for (int i = 0; i < 30 && (drone->selectedDrone != index || Flying() != index); ++i) {
            if (Flying() >= 0) drone->Carrier(drone->selectedDrone)->SetActive(false);
            drone->FlyDrone();
        }
        ASSERT_EQ(drone->selectedDrone, index);
    }

    Engine engine;
    SceneObject* root = nullptr;
    Canvas* canvas = nullptr;
    HeadlessAudio audio;
    SfxManager* sfx = nullptr;
    AdsLoader* loader = nullptr;
    NetworkFake network;
    bool adsReady = true;
    SceneObject* layer = nullptr;               // the drone layer: carriers, texts, coins, stars
    SceneObject* carriers[DroneManager::kDroneKinds] = {};
    SceneObject* images[DroneManager::kDroneKinds] = {};
    CurrencyDisplay* moneyText = nullptr;
    Label* diamondText = nullptr;
    DiamondManager* diamondCounter = nullptr;
    Label* counterText = nullptr;
    ParticleScript* particles = nullptr;
    SceneObject* coinParent = nullptr;
    SceneObject* counter = nullptr;             // where coins fly: the money counter
    StarBurst* stars = nullptr;
    PopUpManager* globalStack = nullptr;
    PopUpItem* offer = nullptr;
    RewardedAdRequest* request = nullptr;
    DroneManager* drone = nullptr;

private:
    void BuildServices() {
        SceneObject* holder = root->AddChild("services");
        sfx = holder->AddComponent<SfxManager>(audio, *store);
        sfx->profitSfx = AudioClip::FromSignal("profit", Tone(Waveform::Sine, 523.0f, 5.0));
        loader = holder->AddComponent<AdsLoader>();
    }

    void BuildDrones() {
        layer = MakeStretchedObject(*root, "drones");
        for (int i = 0; i < DroneManager::kDroneKinds; ++i) {
            carriers[i] = MakeRectObject(*layer, "drone-" + std::to_string(i), {0.0f, 0.0f}, {160.0f, 100.0f});
            images[i] = MakeStretchedObject(*carriers[i], "image");
            AddImage(*images[i], i == DroneManager::kDiamondDrone ? "art/rewards/drone-diamond.svg" : "art/rewards/drone-money.svg");
            carriers[i]->SetActive(false);
        }
    }

    void BuildTexts() {
        SceneObject* money = MakeRectObject(*layer, "moneyReward", {0.0f, 0.0f}, {240.0f, 48.0f});
        moneyText = money->AddComponent<CurrencyDisplay>();
        moneyText->mainText = AddLabel(*MakeRectObject(*money, "main", {-50.0f, 0.0f}, {140.0f, 48.0f}), "", 32.0f);
        moneyText->notationText = AddLabel(*MakeRectObject(*money, "word", {70.0f, 0.0f}, {100.0f, 48.0f}), "", 28.0f);
        money->SetActive(false);
        diamondText = AddLabel(*MakeRectObject(*layer, "diamondReward", {0.0f, 0.0f}, {200.0f, 48.0f}), "", 32.0f);
        diamondText->object().SetActive(false);
        SceneObject* header = MakeRectObject(*root, "diamonds", {200.0f, 600.0f}, {120.0f, 40.0f});
        diamondCounter = header->AddComponent<DiamondManager>();
        counterText = AddLabel(*header, "", 28.0f);
        diamondCounter->diamondText = counterText;

        counter = MakeRectObject(*root, "money", {-150.0f, 600.0f}, {200.0f, 48.0f});
        coinParent = MakeStretchedObject(*layer, "coins");
        SceneObject* showers = root->AddChild("showers");
        particles = showers->AddComponent<ParticleScript>();
        particles->particleParent = coinParent;
        particles->targetTransform = counter;
        particles->generatePosition = MakeRectObject(*layer, "spawn", {0.0f, -100.0f}, {10.0f, 10.0f});
        particles->coinObject = MakeRectObject(*root, "coin", {0.0f, 0.0f}, {40.0f, 40.0f});
        AddImage(*particles->coinObject, "art/rewards/coin-shower.svg");
        particles->coinObject->SetActive(false);
        particles->moneyObject = MakeRectObject(*root, "banknote", {0.0f, 0.0f}, {56.0f, 32.0f});
        AddImage(*particles->moneyObject, "art/rewards/banknote-shower.svg");
        particles->moneyObject->SetActive(false);
        particles->SetRandomSeed(11);

        SceneObject* burst = MakeRectObject(*layer, "stars", {0.0f, 0.0f}, {10.0f, 10.0f});
        stars = burst->AddComponent<StarBurst>();
        stars->starObject = MakeRectObject(*root, "star", {0.0f, 0.0f}, {24.0f, 24.0f});
        AddImage(*stars->starObject, "art/ui/star.svg");
        stars->starObject->SetActive(false);
    }

    void BuildPopUps() {
        SceneObject* globalLayer = MakeStretchedObject(*root, "global");
        globalStack = root->AddChild("global-manager")->AddComponent<PopUpManager>();
        globalStack->layer = globalLayer;
        SceneObject* panel = MakeRectObject(*globalLayer, "droneOffer", {0.0f, 0.0f}, {600.0f, 500.0f});
        offer = panel->AddComponent<PopUpItem>();
        panel->SetActive(false);
        globalLayer->SetActive(false);
    }

    void BuildDrone() {
        SceneObject* owner = layer->AddChild("droneManager");
        drone = owner->AddComponent<DroneManager>();
        for (SceneObject* image : images) drone->drones.push_back(image);
        drone->rootCanvas = root;
        drone->rewardMoneyText = moneyText;
        drone->rewardDiamondText = diamondText;
        drone->diamondManager = diamondCounter;
        drone->particleScript = particles;
        drone->starParticle = stars;
        drone->globalPopUp = globalStack;
        drone->popUpManager = globalStack;
        drone->dronePopUp = offer;
        drone->adsPanel = &offer->object();
        SceneObject* amount = MakeRectObject(offer->object(), "amount", {0.0f, 0.0f}, {240.0f, 48.0f});
        drone->adsRewardText = amount->AddComponent<CurrencyDisplay>();
        drone->adsRewardText->mainText = AddLabel(*amount, "", 32.0f);
        drone->deviceStatus = &network;
        drone->isAnyAdsReady = [this] { return adsReady; };
        request = owner->AddComponent<RewardedAdRequest>();
        drone->BindAdRequest(*request);
        // The authored bindings of the offer: a paid advertisement closes the panel, then pays.
        drone->OnRewardClaimed.Connect([this] {
            globalStack->HidePopUp(offer);
            drone->ClaimAdsReward();
        });
        drone->SetRandomSeed(7);
    }
};

} // namespace lumo::test
