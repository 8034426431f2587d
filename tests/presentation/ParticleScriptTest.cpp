// The coin showers and the star burst on a small scene of their own: a canvas with the money
// counter, the shower's layer and spawn point, the coin and banknote templates, a star burst and
// the sound effects over a headless audio device. Frames are 1/60 s.
#include "platform/PreferenceStore.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/Oscillator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/ParticleScript.h"
#include "presentation/SfxManager.h"
#include "presentation/StarBurst.h"
#include "support/ClipLength.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace lumo::test {
namespace {

// The shower's parts placed as the play scene places them above the tower.
class ShowerTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    ShowerTest() {
        auto built = std::make_unique<Scene>("play");
        root = &built->root();
        AddCanvas(*root);
        engine.SetScene(std::move(built));
        SceneObject* holder = root->AddChild("services");
        SfxManager* sfx = holder->AddComponent<SfxManager>(audio, *store);
        sfx->profitSfx = AudioClip::FromSignal("profit", Tone(Waveform::Sine, 523.0f, 5.0));
        layer = MakeStretchedObject(*root, "drones");
        BuildShower();
        BuildStars();
        Frame(); // every component starts
    }

    void Frame() { engine.Step(kFrame); }
    void Seconds(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) Frame();
    }

    TempFolder folder;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(folder.Path() / "prefs.sqlite");
    HeadlessAudio audio;
    Engine engine; // after the store and the audio device: the scene goes first
    SceneObject* root = nullptr;
    SceneObject* layer = nullptr;      // the layer above the tower: coins and stars
    SceneObject* counter = nullptr;    // where coins fly: the money counter
    SceneObject* coinParent = nullptr;
    ParticleScript* particles = nullptr;
    StarBurst* stars = nullptr;

private:
    void BuildShower() {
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
    }

    void BuildStars() {
        SceneObject* burst = MakeRectObject(*layer, "stars", {0.0f, 0.0f}, {10.0f, 10.0f});
        stars = burst->AddComponent<StarBurst>();
        stars->starObject = MakeRectObject(*root, "star", {0.0f, 0.0f}, {24.0f, 24.0f});
        AddImage(*stars->starObject, "art/ui/star.svg");
        stars->starObject->SetActive(false);
    }
};

// A coin as first seen, a frame after it was made.
struct SeenCoin {
    bool banknote = false;
    float scale = 0.0f;
    Vector3 local;
    double at = 0.0; // seconds after the shower started
};

class ParticleTest : public ShowerTest {
protected:
    // Runs frames for `seconds`, noting every coin the first frame it is there (seen coins are
    // renamed so a new one is never taken for an old one).
    void Watch(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            NoteNewCoins();
            Frame();
            clock += kFrame;
        }
        NoteNewCoins();
    }

    // Frames until the profit sound started by the shower has been stopped; its length in seconds.
    double ProfitSoundLength() { return ClipLength(audio, "profit", kFrame, [this] { Frame(); }); }

    std::vector<SeenCoin> seen;
    double clock = 0.0;

private:
    void NoteNewCoins() {
        for (const auto& child : coinParent->children()) {
            const std::string& name = child->name();
            if (name != "coin" && name != "banknote") continue;
            seen.push_back({name == "banknote", child->localScale().x, child->localPosition(), clock});
            child->SetName("seen");
        }
    }
};

// --- Coin counts ------------------------------------------------------------------------------

struct CountCase {
    float length;
    int32_t coins;
};

class ParticleCountTest : public ParticleTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ParticleCountTest, ShowerOfALengthMakesItsNumberOfCoins) {
    const CountCase c = GetParam();
    EXPECT_EQ(ParticleScript::ParticleCount(c.length, 0.4f, 0.05f), c.coins);
    particles->StartGenerateDroneParticle({0.0f, 0.0f, 0.0f}, c.length);
    EXPECT_EQ(particles->totalParticle, c.coins);
    Watch(static_cast<double>(c.length) + 0.5);
    EXPECT_EQ(static_cast<int32_t>(seen.size()), std::max(c.coins, 0));
    EXPECT_TRUE(coinParent->children().empty()) << "every coin is destroyed when it arrives";
}

// 0.38 s is just under the flight time: truncation towards zero still gives one coin; a full
// interval shorter gives none.
INSTANTIATE_TEST_SUITE_P(Lengths, ParticleCountTest,
                         ::testing::Values(CountCase{0.5f, 2}, CountCase{0.75f, 8}, CountCase{1.0f, 13},
                                           CountCase{1.5f, 23}, CountCase{2.0f, 33}, CountCase{3.0f, 52},
                                           CountCase{0.38f, 1}, CountCase{0.35f, 0}));

TEST_F(ParticleTest, CoinsComeOneIntervalApartAndTheShowerEndsWithTheLast) {
    particles->StartGenerateDroneParticle({0.0f, 0.0f, 0.0f}, 0.5f);
    EXPECT_TRUE(particles->isGenerating);
    Watch(0.2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1].at - seen[0].at, 0.05, kFrame + 1e-6);
    EXPECT_FALSE(particles->isGenerating);
    EXPECT_GT(particles->elapsedTime, 0.15f) << "counts while coins are in the air";
    Watch(0.5);
    const float settled = particles->elapsedTime;
    Watch(0.5);
    EXPECT_FLOAT_EQ(particles->elapsedTime, settled) << "stops counting once every coin has landed";
}

TEST_F(ParticleTest, DebugLengthReplacesTheCallersLength) {
    particles->isDebug = true;
    particles->totalDuration = 1.0f;
    particles->StartGenerateParticle(3.0f);
    Watch(1.5);
    EXPECT_EQ(seen.size(), 13u);
}

TEST_F(ParticleTest, ShowerStartedMeanwhileSetsTheCountOfTheEarlierOne) {
    particles->StartGenerateDroneParticle({0.0f, 0.0f, 0.0f}, 3.0f);
    Watch(0.11);
    const size_t early = seen.size();
    ASSERT_GE(early, 2u);
    particles->StartGenerateDroneParticle({0.0f, 0.0f, 0.0f}, 0.5f);
    Watch(3.5);
    EXPECT_LT(seen.size(), early + 3) << "the 3 s shower stops at the new count of 2";
    EXPECT_FALSE(particles->isGenerating);
}

// --- What a coin looks like and where it goes -------------------------------------------------

TEST_F(ParticleTest, AboutOneCoinInFourIsALargerBanknote) {
    for (int shower = 0; shower < 6; ++shower) {
        particles->StartGenerateDroneParticle({0.0f, 0.0f, 0.0f}, 3.0f);
        Watch(3.5);
    }
    ASSERT_EQ(seen.size(), 6u * 52u);
    size_t banknotes = 0;
    for (const SeenCoin& coin : seen) {
        // Seen one frame into its flight, when the shrink has barely begun.
        if (coin.banknote) {
            ++banknotes;
            EXPECT_GE(coin.scale, 0.99f);
            EXPECT_LE(coin.scale, 1.25f * 1.01f);
        } else {
            EXPECT_GE(coin.scale, 0.3f * 0.99f);
            EXPECT_LE(coin.scale, 0.6f * 1.01f);
        }
    }
    const double share = static_cast<double>(banknotes) / static_cast<double>(seen.size());
    EXPECT_GT(share, 0.17);
    EXPECT_LT(share, 0.33);
}

TEST_F(ParticleTest, DroneCoinsScatterAroundTheDroneFlyToTheCounterAndFadeAtTheEnd) {
    const Vector3 from{120.0f, 40.0f, 0.0f};
    particles->StartGenerateDroneParticle(from, 0.4f);
    Watch(0.0);
    ASSERT_EQ(coinParent->children().size(), 1u);
    SceneObject* coin = coinParent->children().front().get();
    EXPECT_LE(std::fabs(seen[0].local.x - from.x), 50.0f + 6.0f);
    EXPECT_LE(std::fabs(seen[0].local.y - from.y), 50.0f + 6.0f);
    Image* image = coin->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->raycastTarget) << "coins never swallow taps";

    Seconds(0.33);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f) << "opaque for nine tenths of the flight";
    Seconds(0.05);
    EXPECT_LT(image->color().a, 1.0f);
    EXPECT_NEAR(coin->position().x, counter->position().x, 30.0f);
    EXPECT_NEAR(coin->position().y, counter->position().y, 30.0f);
    Seconds(0.05);
    EXPECT_TRUE(coinParent->children().empty());
}

TEST_F(ParticleTest, FountainCoinsRiseFromTheSpawnPointToTheCountersHeight) {
    particles->StartGenerateParticle(0.4f);
    Watch(0.0);
    ASSERT_EQ(seen.size(), 1u);
    const Vector3 spawn = particles->generatePosition->localPosition();
    EXPECT_NEAR(seen[0].local.y, spawn.y - 1.0f, 40.0f) << "starts just under the spawn point";
    SceneObject* coin = coinParent->children().front().get();
    // It sways sideways about the middle, far enough to be seen on the canvas.
    float left = coin->position().x;
    float right = left;
    for (int frame = 0; frame < static_cast<int>(std::lround(0.38 / kFrame)); ++frame) {
        Frame();
        left = std::min(left, coin->position().x);
        right = std::max(right, coin->position().x);
    }
    EXPECT_NEAR(coin->position().y, counter->position().y, 40.0f);
    EXPECT_LE(std::fabs(left), 96.5f + std::fabs(spawn.x)) << "sways about the middle";
    EXPECT_LE(std::fabs(right), 96.5f + std::fabs(spawn.x)) << "sways about the middle";
    EXPECT_GT(right - left, 8.0f) << "the sway shows";
    Seconds(0.05);
    EXPECT_TRUE(coinParent->children().empty());
}

// --- The profit sound -------------------------------------------------------------------------

TEST_F(ParticleTest, FountainPlaysTheProfitSoundForItsLength) {
    particles->StartGenerateParticle(1.0f);
    EXPECT_NEAR(ProfitSoundLength(), 1.0, kFrame + 1e-6);
}

// --- The star burst ---------------------------------------------------------------------------

TEST_F(ParticleTest, StarBurstFliesItsStarsOutwardsAndRemovesThem) {
    stars->SetRandomSeed(3);
    stars->Play();
    const auto& made = stars->object().children();
    ASSERT_EQ(made.size(), static_cast<size_t>(stars->starCount));
    std::vector<SceneObject*> flying;
    for (const auto& star : made) flying.push_back(star.get());
    Seconds(stars->burstDuration - 0.05f);
    for (SceneObject* star : flying) {
        const float out = star->localPosition().xy().Length();
        EXPECT_GT(out, stars->distance * 0.8f);
        EXPECT_LE(out, stars->distance + 0.01f);
    }
    Seconds(0.1);
    EXPECT_TRUE(stars->object().children().empty());
}

} // namespace
} // namespace lumo::test
