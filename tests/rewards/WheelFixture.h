#pragma once
// A headless lucky wheel the way the play scene lays it out: the game state service over a store
// in a temporary folder, the sound effects on a recording audio device, the wheel panel with its
// two kinematic wheels (eight pins tagged "Pin" at the slice borders and untagged bumps between
// them on the pin wheel), the pointer at the top, the buttons and the prize panel, the diamond
// counter, the x3 boost and a coin shower, and the advertisement chain over the built-in test ad
// network (adapter -> ad-channel events -> AdsLoader -> the wheel's own request).
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/DataManagerComponent.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "economy/GameData.h"
#include "notation/CurrencyDisplay.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "support/TempFolder.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/Oscillator.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/ParticleScript.h"
#include "presentation/SfxManager.h"
#include "rewards/DiamondManager.h"
#include "rewards/FreeMultiplierManager.h"
#include "rewards/RewardRecords.h"
#include "rewards/SpinRewardItem.h"
#include "rewards/SpinRewardPin.h"
#include "rewards/SpinnerManager.h"
#include "rewards/WheelRecord.h"
#include "services/AdsId.h"
#include "services/AdsLoader.h"
#include "services/MobileAdsEventListener.h"
#include "services/MobileAdsGameEvent.h"
#include "services/MobileAdsScript.h"
#include "services/RewardedAdRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumo::test {

inline constexpr float kWheelRadius = 250.0f;
inline constexpr float kPinRadius = 10.0f;
inline constexpr float kPointerRadius = 8.0f;

// Degrees from `to` to `from`, folded into (-180, 180].
inline float AngleBetween(float from, float to) {
    float d = std::fmod(from - to, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

class WheelTest : public ::testing::Test {
protected:
    // Everything one start of the play screen owns; a new start makes a new one.
    // The events and the network outlive the scene, whose listeners and adapter let go of them.
    struct Run {
        explicit Run(TestAdBehaviour behaviour) : ads(behaviour) { engine.AddSystem(&ads); }
        ~Run() { engine.RemoveSystem(&ads); }
        MobileAdsGameEvent opening{"rewardedOpening"};
        MobileAdsGameEvent earned{"userEarnedReward"};
        MobileAdsGameEvent closed{"rewardedClosed"};
        TestAdNetwork ads;
        Engine engine;
        PhysicsWorld physics{engine}; // made after the engine, so it goes first
    };

    WheelTest() {
        store = PreferenceStore::Open(folder.Path() / "prefs.sqlite");
        std::string error;
        std::optional<WheelRecord> shipped =
            WheelRecord::LoadFile(std::filesystem::path(LUMO_TEST_DATA_DIR) / kRewardRecordsFile, &error);
        EXPECT_TRUE(shipped.has_value()) << error;
        if (shipped) record = *shipped;
    }
    ~WheelTest() override { run.reset(); }

    // Builds and starts the screen; the store and the clock carry over from an earlier start.
    void Launch() {
        run.reset();
        run = std::make_unique<Run>(adBehaviour);
        std::string error;
        std::optional<GameData> game = GameData::Load(LUMO_TEST_DATA_DIR, &error);
        ASSERT_TRUE(game.has_value()) << error;
        auto scene = std::make_unique<Scene>("play");
        BuildScene(scene->root(), std::move(*game));
        obtained = 0;
        run->engine.SetScene(std::move(scene));
        Frames(1);
    }

    // Frames of exactly one fixed step each.
    void Frames(int count) {
        const float step = run->engine.time().fixedDeltaTime;
        for (int i = 0; i < count; ++i) {
            run->engine.Step(static_cast<double>(step));
            audio.Update(static_cast<double>(step));
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / run->engine.time().fixedDeltaTime))); }

    // Makes the next draw land on `id` (r at the end of its share of the chances).
    void DrawSlice(int id) {
        float sum = 0.0f;
        for (int i = 0; i <= id; ++i) sum += wheel->rewardItems[static_cast<size_t>(i)]->chance;
        wheel->drawValue = [sum] { return sum; };
    }
    // The first slice of a kind in the shipped wheel.
    int SliceOf(SpinRewardType type) const {
        for (size_t i = 0; i < record.slices.size(); ++i) {
            if (record.slices[i].rewardType == type) return static_cast<int>(i);
        }
        ADD_FAILURE() << "no slice of that kind";
        return 0;
    }

    // Lets floor 1 earn with a working host, so profit prizes are worth something.
    void MakeTowerEarn(int32_t levels) {
        Floor& first = *Data().localSave.floors.front();
        first.owned = levels;
        first.host->level = 1;
        first.host->working = true;
    }

    // Earns a spin by calling the wheel's reward, as the ad request's reaction does.
    void SpinToTheEnd(int id) {
        wheel->AdsRewarded();
        DrawSlice(id);
        wheel->SpinWheel();
        for (int guard = 0; wheel->isSpinning && guard < 1000; ++guard) Frames(1);
        Seconds(0.3f); // the prize follows the stop after 0.2 s
    }

    size_t Sounds(const std::string& clip) const {
        size_t n = 0;
        for (const AudioCall& call : audio.CallsOf("oneshot")) n += call.clip == clip ? 1u : 0u;
        return n;
    }

    DataManager& Data() const { return *dataComponent->manager(); }
    bool Shown(const SceneObject* o) const { return o != nullptr && o->activeInHierarchy(); }

    TempFolder folder;
    std::unique_ptr<PreferenceStore> store;
    ManualClock clock{1800000000};
    HeadlessAudio audio;
    TestAdBehaviour adBehaviour{TestAdFill::Fills, 1.0f, 5.0f, false, 1.0, "Reward"};
    WheelRecord record; // the shipped slices
    std::unique_ptr<Run> run;

    // The screen's parts.
    DataManagerComponent* dataComponent = nullptr;
    SfxManager* sfx = nullptr;
    SpinnerManager* wheel = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* pointer = nullptr;
    RewardedAdRequest* request = nullptr;
    DiamondManager* diamonds = nullptr;
    FreeMultiplierManager* boost = nullptr;
    ParticleScript* coins = nullptr;
    int obtained = 0; // how often onRewardObtained fired

private:
    void BuildScene(SceneObject& root, GameData game) {
        AddCanvas(root);
        // The game state service first: it loads before anything else starts.
        SceneObject* services = root.AddChild("services");
        dataComponent = services->AddComponent<DataManagerComponent>(*store, clock, std::move(game));
        sfx = services->AddComponent<SfxManager>(audio, *store);
        sfx->spinnerStartSfx = AudioClip::FromSignal("start", Tone(Waveform::Sine, 440.0f, 0.05));
        sfx->spinnerTickSfx = AudioClip::FromSignal("tick", Tone(Waveform::Sine, 880.0f, 0.02));
        sfx->spinnerEndSfx = AudioClip::FromSignal("end", Tone(Waveform::Sine, 660.0f, 0.05));
        sfx->profitSfx = AudioClip::FromSignal("profit", Tone(Waveform::Sine, 520.0f, 2.0));
        BuildAds(*services);
        BuildRewards(root);
        BuildWheel(root);
    }

    void BuildAds(SceneObject& services) {
        auto* loader = services.AddComponent<AdsLoader>();
        AdsId ids;
        ids.AndroidAppId = "test-pub-1111222233334444~5555666677";
        ids.AndroidRewardedAdUnitId = "test-pub-1111222233334444/1000000001";
        ids.AndroidNonRewardedAdUnitId = "test-pub-1111222233334444/1000000002";
        auto* adapter = services.AddComponent<MobileAdsScript>(run->ads, ids);
        adapter->rewardedOpeningEvent = &run->opening;
        adapter->userEarnedRewardEvent = &run->earned;
        adapter->rewardedClosedEvent = &run->closed;
        const auto listen = [&services](MobileAdsGameEvent& event, std::function<void()> call) {
            auto* listener = services.AddChild(event.name)->AddComponent<MobileAdsEventListener>();
            listener->gameEvent = &event;
            listener->response.Connect([call](const PrimaryAd*, const AdEventArgs&) { call(); });
        };
        listen(run->opening, [loader] { loader->OnRewardedAdStart(); });
        listen(run->earned, [loader] { loader->OnRewardedAdObtained(); });
        listen(run->closed, [loader] { loader->OnRewarardedAdClosed(); });
    }

    void BuildRewards(SceneObject& root) {
        SceneObject* header = MakeRectObject(root, "header", {0.0f, 580.0f}, {720.0f, 120.0f});
        diamonds = header->AddComponent<DiamondManager>();
        diamonds->diamondText = AddLabel(*MakeRectObject(*header, "diamonds", {200.0f, 0.0f}, {100.0f, 40.0f}), "", 24.0f);
        SceneObject* boostPanel = MakeRectObject(root, "boost", {0.0f, 0.0f}, {600.0f, 400.0f});
        boost = boostPanel->AddComponent<FreeMultiplierManager>();
        SceneObject* layer = MakeRectObject(root, "particles", {0.0f, 0.0f}, {720.0f, 1280.0f});
        coins = layer->AddComponent<ParticleScript>();
        coins->particleParent = layer;
    }

    void BuildWheel(SceneObject& root) {
        // The controller sits on the header's wheel button, which stays while the panel is closed.
        wheel = MakeRectObject(root, "wheelButton", {300.0f, 580.0f}, {88.0f, 88.0f})->AddComponent<SpinnerManager>();
        panel = MakeRectObject(root, "wheelPanel", {0.0f, 0.0f}, {640.0f, 900.0f});
        wheel->spinnerPopUp = panel;
        BuildWheelBodies(*panel);
        BuildControls(*panel);
        BuildPrizePanel(root);
        BuildSlices();
        request = panel->AddComponent<RewardedAdRequest>();
        wheel->ConnectAdRequest(*request);
        wheel->onRewardObtained.Connect([this] {
            ++obtained;
            wheel->rewardPopUp->SetActive(true);
        });
        wheel->diamondManager = diamonds;
        wheel->multiplierManager = boost;
        wheel->particleScript = coins;
    }

    void BuildWheelBodies(SceneObject& parent) {
        SceneObject* art = parent.AddChild("rewardWheel");
        wheel->rewardWheel = art->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
        SceneObject* pins = parent.AddChild("rewardPinWheel");
        wheel->rewardPinWheel = pins->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
        wheel->rewardPinWheel->SetUseFullKinematicContacts(true);
        for (int i = 0; i < 8; ++i) {
            const auto at = [](float degrees) {
                const float r = degrees * 3.14159265f / 180.0f;
                return Vector3{kWheelRadius * std::cos(r), kWheelRadius * std::sin(r), 0.0f};
            };
            SceneObject* pin = pins->AddChild("pin" + std::to_string(i));
            pin->SetLocalPosition(at(45.0f * static_cast<float>(i)));
            pin->AddComponent<CircleCollider2D>(kPinRadius)->SetTag(SpinRewardPin::kPinTag);
            // Bumps without the tag sit between the pins: the pointer must not click on them.
            SceneObject* bump = pins->AddChild("bump" + std::to_string(i));
            bump->SetLocalPosition(at(45.0f * static_cast<float>(i) + 22.5f));
            bump->AddComponent<CircleCollider2D>(kPinRadius);
        }
        // The pointer stands alone at the top, its tip on the pins' circle.
        pointer = parent.AddChild("pointer");
        pointer->SetLocalPosition({0.0f, kWheelRadius, 0.0f});
        pointer->AddComponent<CircleCollider2D>(kPointerRadius)->SetTag("Pointer");
        pointer->AddComponent<SpinRewardPin>();
    }

    void BuildControls(SceneObject& parent) {
        wheel->showAdsButton = MakeButton(parent, "showAds", {0.0f, -380.0f}, {240.0f, 88.0f}, "art/ui/button-ad.svg");
        wheel->spinButton = MakeButton(parent, "spin", {0.0f, -380.0f}, {240.0f, 88.0f}, "art/ui/button-ad.svg");
        wheel->timerButton = MakeRectObject(parent, "timerButton", {0.0f, -380.0f}, {240.0f, 88.0f});
        wheel->timerText = AddLabel(*wheel->timerButton, "", 28.0f);
        wheel->durationOverlay = AddLabel(*MakeRectObject(parent, "overlay", {0.0f, 0.0f}, {200.0f, 60.0f}), "", 32.0f);
        wheel->labelText = AddLabel(*MakeRectObject(parent, "label", {0.0f, 400.0f}, {500.0f, 60.0f}), "", 36.0f);
    }

    void BuildPrizePanel(SceneObject& root) {
        SceneObject* prize = MakeRectObject(root, "prize", {0.0f, 0.0f}, {500.0f, 500.0f});
        wheel->rewardPopUp = prize;
        wheel->rewardImage = AddImage(*MakeRectObject(*prize, "picture", {0.0f, 100.0f}, {120.0f, 120.0f}), "");
        const auto text = [prize](const char* name, float y) {
            return AddLabel(*MakeRectObject(*prize, name, {0.0f, y}, {400.0f, 40.0f}), "", 28.0f);
        };
        wheel->rewardDescriptionText = text("description", 0.0f);
        wheel->rewardValueText = text("value", -50.0f);
        wheel->rewardTypeText = text("type", -100.0f);
        SceneObject* money = MakeRectObject(*prize, "money", {0.0f, -150.0f}, {300.0f, 40.0f});
        wheel->rewardMoneyText = money->AddComponent<CurrencyDisplay>();
        wheel->rewardMoneyText->mainText = AddLabel(*MakeRectObject(*money, "main", {-40.0f, 0.0f}, {200.0f, 40.0f}), "", 24.0f);
        wheel->rewardMoneyText->notationText = AddLabel(*MakeRectObject(*money, "word", {100.0f, 0.0f}, {80.0f, 40.0f}), "", 20.0f);
        wheel->diamondSprite = "art/rewards/diamond-big.svg";
        wheel->profitSprite = "art/rewards/slice-icon-money.svg";
        wheel->multiplierSprite = "art/rewards/slice-icon-boost.svg";
        prize->SetActive(false);
    }

    void BuildSlices() {
        SceneObject* art = &wheel->rewardWheel->object();
        for (size_t i = 0; i < record.slices.size(); ++i) {
            SceneObject* slice = art->AddChild("slice" + std::to_string(i));
            auto* item = slice->AddComponent<SpinRewardItem>();
            item->id = static_cast<int32_t>(i);
            item->chance = record.slices[i].chance;
            item->rewardType = record.slices[i].rewardType;
            item->rewardValue = record.slices[i].rewardValue;
            item->rewardText = AddLabel(*slice, "", 24.0f);
            wheel->rewardItems.push_back(item);
        }
    }
};

} // namespace lumo::test
