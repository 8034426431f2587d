/*
 * Runs coin showers, the drone rewards that start them and the star burst in a live scene, frame
 * by frame. Coins are found by looking: Watch steps the frames and logs each child newly found
 * under coinParent, and the tests count and measure from that list. Seconds and Frame also step
 * the scene but log nothing, so a test that needs a count has to use Watch. The length of the
 * profit sound is taken from the recorded play and stop calls instead, which means the shower must
 * be started before it is measured.
 */
#include "DroneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace lumo::test {
namespace {

// A coin as first seen, a frame after it was made.
struct SeenCoin {
    bool banknote = false;
    float scale = 0.0f;
    Vector3 local;
    double at = 0.0; // seconds after the shower started
};

class ParticleTest : public DroneTest {
protected:
    // Runs frames for `seconds`, noting every coin the first frame it is there (seen coins are
    // renamed so a new one is never taken for an old one).
    void Watch(double seconds) {
        // Rounded, because truncating a quotient a hair under a whole number would lose a frame.
        // Watch(0.0) runs no frame but still reaches the last NoteNewCoins, which is how a test
        // picks up a coin made by the start call itself.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            NoteNewCoins();
            Frame();
            clock += kFrame;
        }
        NoteNewCoins();
    }

    // Frames until the profit sound started by the shower has been stopped; its length in seconds.
    double ProfitSoundLength(double limit = 4.0) {
        // A list taken once on entry: the sound must already have been started, or the result is
        // -1, which no expected length comes near.
        const std::vector<AudioCall> plays = audio.CallsOf("play");
        const auto play = std::find_if(plays.begin(), plays.end(), [](const AudioCall& c) { return c.clip == "profit"; });
        if (play == plays.end()) return -1.0;
        for (double t = 0.0; t < limit; t += kFrame) {
            // Looked at before the frame is stepped, so a stop already recorded gives 0. It is
            // matched by source, which ties the stop to this very play.
            for (const AudioCall& stop : audio.CallsOf("stop")) {
                if (stop.source == play->source) return t;
            }
            Frame();
        }
        return -1.0;
    }

    std::vector<SeenCoin> seen;
    // Runs on across Watch calls and moves only there; Seconds and Frame leave it behind.
    double clock = 0.0;

private:
    void NoteNewCoins() {
        for (const auto& child : coinParent->children()) {
            const std::string& name = child->name();
            if (name != "coin" && name != "banknote") continue;
            seen.push_back({name == "banknote", child->localScale().x, child->localPosition(), clock});
            // The new name fails the test above on the next pass, so each coin is logged once.
            // Anything that looks for coins by name after this will not find them.
            child->SetName("seen");
        }
    }
};

// --- Coin counts ------------------------------------------------------------------------------

struct CountCase {
    float length;
    int32_t coins;
};

// WithParamInterface and not TestWithParam, because ParticleTest already brings in ::testing::Test
// and a second copy of that base would be ambiguous.
class ParticleCountTest : public ParticleTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ParticleCountTest, ShowerOfALengthMakesItsNumberOfCoins) {
    const CountCase c = GetParam();
    // The counts fit one coin plus one for each whole 0.05 s by which the length exceeds the 0.4 s
    // flight: 0.75 s leaves 0.35 s, 7 intervals, so 8 coins. Where the division should come out
    // even, single precision can fall just below: 0.5 s gives 2 and not 3, and 3 s gives 52 and
    // not 53.
    EXPECT_EQ(ParticleScript::ParticleCount(c.length, 0.4f, 0.05f), c.coins);
    particles->StartGenerateDroneParticle({0.0f, 0.0f, 0.0f}, c.length);
    EXPECT_EQ(particles->totalParticle, c.coins);
    // The extra half second outlasts the 0.4 s flight of the last coin, so the parent must be
    // empty afterwards.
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
    // Long enough for both coins to be made, too short for the first to land, so isGenerating has
    // to drop while coins are still in the air.
    Watch(0.2);
    ASSERT_EQ(seen.size(), 2u);
    // Coins are noticed only between frames, so the gap may be off by one frame; the 1e-6 absorbs
    // rounding.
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
    // 13 is the count for the 1 s set above; the caller's 3 s would have made 52.
    EXPECT_EQ(seen.size(), 13u);
}

TEST_F(ParticleTest, ShowerStartedMeanwhileSetsTheCountOfTheEarlierOne) {
    particles->StartGenerateDroneParticle({0.0f, 0.0f, 0.0f}, 3.0f);
    Watch(0.11);
    const size_t early = seen.size();
    ASSERT_GE(early, 2u);
    particles->StartGenerateDroneParticle({0.0f, 0.0f, 0.0f}, 0.5f);
    Watch(3.5);
    // The first shower has already made at least 2 coins, so the new count ends it, and the second
    // adds its own 2: at most early + 2.
    EXPECT_LT(seen.size(), early + 3) << "the 3 s shower stops at the new count of 2";
    EXPECT_FALSE(particles->isGenerating);
}

// --- What a coin looks like and where it goes -------------------------------------------------

TEST_F(ParticleTest, AboutOneCoinInFourIsALargerBanknote) {
    // Each watch outlasts its 3 s shower, so none of them changes the count of another and all 6 x
    // 52 = 312 coins are seen.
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
    // With 312 coins at one in four, a standard deviation is about 0.025, so these bounds lie a
    // little over three of them either side of 0.25.
    EXPECT_GT(share, 0.17);
    EXPECT_LT(share, 0.33);
}

TEST_F(ParticleTest, DroneCoinsScatterAroundTheDroneFlyToTheCounterAndFadeAtTheEnd) {
    const Vector3 from{120.0f, 40.0f, 0.0f};
    // A length equal to the flight time gives a single coin, so the first child is the one to
    // follow.
    particles->StartGenerateDroneParticle(from, 0.4f);
    Watch(0.0);
    ASSERT_EQ(coinParent->children().size(), 1u);
    SceneObject* coin = coinParent->children().front().get();
    EXPECT_LE(std::fabs(seen[0].local.x - from.x), 50.0f + 6.0f);
    EXPECT_LE(std::fabs(seen[0].local.y - from.y), 50.0f + 6.0f);
    Image* image = coin->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->raycastTarget) << "coins never swallow taps";

    // Nine tenths of the 0.4 s flight is 0.36 s. The waits stop at 0.33 s (still opaque), 0.38 s
    // (fading, close to the counter) and 0.43 s (landed). The coin pointer must not be used after
    // the last one, since the object is gone.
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
    // Just before the 0.4 s flight ends, while the coin still exists and is almost at its final
    // height.
    Seconds(0.38);
    EXPECT_NEAR(coin->position().y, counter->position().y, 40.0f);
    EXPECT_LE(std::fabs(coin->position().x), 0.76f + std::fabs(spawn.x)) << "sways about the middle";
    Seconds(0.05);
    EXPECT_TRUE(coinParent->children().empty());
}

// --- The profit sound -------------------------------------------------------------------------

struct SoundCase {
    int drone;
    double seconds; // the shower's length: (drone + 1) x 0.5 s
};

class DroneShowerSoundTest : public ParticleTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(DroneShowerSoundTest, MoneyRewardShowersForTheDronesLengthWithTheProfitSound) {
    const SoundCase c = GetParam();
    drone->selectedDrone = c.drone;
    drone->ShowMoneyReward(100.0);
    EXPECT_FLOAT_EQ(particles->totalDuration, static_cast<float>(c.seconds));
    EXPECT_NEAR(ProfitSoundLength(), c.seconds, kFrame + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Drones, DroneShowerSoundTest,
                         ::testing::Values(SoundCase{0, 0.5}, SoundCase{1, 1.0}, SoundCase{3, 2.0}, SoundCase{4, 2.5}));

TEST_F(ParticleTest, FountainPlaysTheProfitSoundForItsLength) {
    particles->StartGenerateParticle(1.0f);
    EXPECT_NEAR(ProfitSoundLength(), 1.0, kFrame + 1e-6);
}

TEST_F(ParticleTest, DiamondRewardPlaysTheProfitSoundForOneSecond) {
    drone->ShowDiamondReward(2);
    EXPECT_NEAR(ProfitSoundLength(), 1.0, kFrame + 1e-6);
}

// --- The star burst ---------------------------------------------------------------------------

TEST_F(ParticleTest, StarBurstFliesItsStarsOutwardsAndRemovesThem) {
    // A fixed seed makes the burst the same on every run.
    stars->SetRandomSeed(3);
    stars->Play();
    const auto& made = stars->object().children();
    ASSERT_EQ(made.size(), static_cast<size_t>(stars->starCount));
    // Taken while the burst is young. The parent owns the stars, so these pointers hold only until
    // the burst ends and are not used after the loop below.
    std::vector<SceneObject*> flying;
    for (const auto& star : made) flying.push_back(star.get());
    // 0.05 s before the end, so all stars are still there and nearly at full distance; the 0.1 s
    // further down carries the burst past its end.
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
