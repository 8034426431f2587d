#pragma once
// A headless lucky wheel made by the play scene's own area builders over the shipped data: the
// game state service over a store in a temporary folder, the wheel panel on the global stack with
// its two kinematic wheels (the scene's eight pins tagged "Pin" at the slice borders, and the
// test's untagged bumps between them on the pin wheel), the pointer at the top, the buttons and
// the prize panel, the header's diamond counter, the x3 boost, the coin shower and the ad layer
// over the built-in test ad network (adapter -> ad-channel events -> AdsLoader -> the wheel's own
// request), all wired as the scene wires them; the sound effects play on a recording device.
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/DataManagerComponent.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "economy/GameData.h"
#include "notation/CurrencyDisplay.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "support/PlayAreasFixture.h"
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
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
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

// Degrees from `to` to `from`, folded into (-180, 180].
inline float AngleBetween(float from, float to) {
    float d = std::fmod(from - to, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

class WheelTest : public ::testing::Test {
protected:
    // Everything one start of the play screen owns; a new start makes a new one. The network
    // outlives the engine; the scene ends before the areas it was built from.
    struct Run {
        explicit Run(TestAdBehaviour behaviour) : ads(behaviour) { engine.AddSystem(&ads); }
        ~Run() {
            engine.SetScene(nullptr);
            engine.Step(0.02);
            engine.RemoveSystem(&ads);
        }
        TestAdNetwork ads;
        Engine engine;
        PhysicsWorld physics{engine}; // made after the engine, so it goes first
        std::optional<PlayAreasFixture> areas;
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
    // The wheel's panel is opened on its stack, as the header's wheel button opens it.
    void Launch() {
        run.reset();
        run = std::make_unique<Run>(adBehaviour);
        auto scene = std::make_unique<Scene>("play");
        AddCanvas(scene->root());
        run->areas.emplace(scene->root(), ShippedScreen());
        BuildScene(*run->areas);
        obtained = 0;
        run->engine.SetScene(std::move(scene));
        Frames(1);
        run->areas->Stacks().global.ShowPopUp(&run->areas->WheelLayout().panel);
        Seconds(0.5f); // the stack's slide ends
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
    SpinnerTarget* backKey = nullptr;   // the wheel as the back key sees it
    SceneObject* panel = nullptr;
    SceneObject* pointer = nullptr;
    RewardedAdRequest* request = nullptr;
    DiamondManager* diamonds = nullptr;
    FreeMultiplierManager* boost = nullptr;
    ParticleScript* coins = nullptr;
    int obtained = 0; // how often onRewardObtained fired

private:
    // The shipped data, the store and the clock of this test, and the adapter on this start's
    // test network.
    PlayAreasSetup ShippedScreen() {
        PlayAreasSetup setup;
        setup.store = store.get();
        setup.clock = &clock;
        setup.primaryAds = &run->ads;
        setup.settings.ads.AndroidAppId = "test-pub-1111222233334444~5555666677";
        setup.settings.ads.AndroidRewardedAdUnitId = "test-pub-1111222233334444/1000000001";
        setup.settings.ads.AndroidNonRewardedAdUnitId = "test-pub-1111222233334444/1000000002";
        return setup;
    }

    // The layout the wheel stands on in the scene's order, the sound effects on the recording
    // device, then the wheel's wiring.
    void BuildScene(PlayAreasFixture& areas) {
        dataComponent = &areas.Data().data;
        areas.Header();
        areas.Footer();
        areas.Stacks();
        areas.ShopLayout();
        areas.BoostLayout();
        const WheelPanel& layout = areas.WheelLayout();
        panel = &layout.panel.object();
        pointer = &layout.pointer;
        AddBumps(layout.pinWheel.object());
        sfx = areas.Layers().services.AddComponent<SfxManager>(audio, *store);
        sfx->spinnerStartSfx = AudioClip::FromSignal("start", Tone(Waveform::Sine, 440.0f, 0.05));
        sfx->spinnerTickSfx = AudioClip::FromSignal("tick", Tone(Waveform::Sine, 880.0f, 0.02));
        sfx->spinnerEndSfx = AudioClip::FromSignal("end", Tone(Waveform::Sine, 660.0f, 0.05));
        sfx->profitSfx = AudioClip::FromSignal("profit", Tone(Waveform::Sine, 520.0f, 2.0));
        std::optional<WheelHandles> handles = areas.Wheel();
        ASSERT_TRUE(handles.has_value()) << "the shipped wheel record was read";
        wheel = &handles->spinner;
        backKey = &handles->backKey;
        request = &handles->request;
        diamonds = &areas.Shop().headerCounter;
        boost = areas.Boost();
        coins = &areas.Particles();
        wheel->onRewardObtained.Connect([this] { ++obtained; });
    }

    // Untagged bumps between the scene's pins, on the pins' circle: the pointer must not click on
    // them. (The circle's radius and the pins' collider are the scene's; the bumps are the test's.)
    static void AddBumps(SceneObject& pinWheel) {
        for (int i = 0; i < 8; ++i) {
            const float r = (90.0f + 22.5f + 45.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
            SceneObject* bump = pinWheel.AddChild("bump" + std::to_string(i));
            bump->SetLocalPosition({kPinCircle * std::cos(r), kPinCircle * std::sin(r), 0.0f});
            bump->AddComponent<CircleCollider2D>(kPinCollider);
        }
    }
    static constexpr float kPinCircle = 246.0f;
    static constexpr float kPinCollider = 11.0f;
};

} // namespace lumo::test
