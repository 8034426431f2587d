/*
 * Checks the sound-making code as plain numbers, without playing anything. A Signal comes from
 * Tone, Sweep or an Oscillator, may be shaped by an envelope or filter, and is then read sample by
 * sample or measured with UpwardCrossings, Rms and LargestStep. Expected values rest on 44100
 * samples a second, so a time becomes an index by multiplying: 0.1 s is sample 4410. The tests
 * share no state, so their order does not matter. Bad inputs are expected to give silence, zero or
 * a capped result instead of a failure.
 */
#include "platform/Log.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Mixing.h"
#include "platform/audio/Notes.h"
#include "platform/audio/OnePoleFilter.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/SignalProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace lumo {
namespace {

// ---- Oscillators ----

TEST(Oscillator, SineCrossesZeroOncePerCycle) {
    for (const float hz : {110.0f, 440.0f, 1318.51f, 5000.0f}) {
        const Signal one = Tone(Waveform::Sine, hz, 1.0);
        ASSERT_EQ(one.size(), 44100u);
        // The tone lasts one second, so the count equals the frequency. The slack of one is needed
        // at the ends: a 110 Hz sine starts at zero with no sample before it, and its 110th cycle
        // closes just past the last sample, which leaves 109 crossings.
        EXPECT_NEAR(UpwardCrossings(one), hz, 1.0) << hz << " Hz";
        EXPECT_LE(*std::max_element(one.begin(), one.end()), 1.0f);
        EXPECT_GE(*std::min_element(one.begin(), one.end()), -1.0f);
    }
}

// At 441 Hz one cycle is exactly 100 samples, so sample 25 sits a quarter of the way through.
TEST(Oscillator, WaveShapesAtChosenPhases) {
    struct Case {
        Waveform wave;
        std::size_t sample;
        float expected;
    };
    // With phase p running 0..1, the rows follow 4p for the first quarter of the triangle (sample
    // 10 gives 0.4) and 2p for the saw, which drops by 2 half-way (sample 51 gives 1.02 - 2 =
    // -0.98). Sample 125 is sample 25 of the second cycle. Sample 50 is left out for square and
    // saw, because they jump there and rounding could pick either side.
    const Case cases[] = {
        {Waveform::Sine, 0, 0.0f},      {Waveform::Sine, 25, 1.0f},      {Waveform::Sine, 75, -1.0f},
        {Waveform::Square, 0, 1.0f},    {Waveform::Square, 40, 1.0f},    {Waveform::Square, 60, -1.0f},
        {Waveform::Triangle, 0, 0.0f},  {Waveform::Triangle, 25, 1.0f},  {Waveform::Triangle, 50, 0.0f},
        {Waveform::Triangle, 75, -1.0f}, {Waveform::Triangle, 10, 0.4f},
        {Waveform::Saw, 0, 0.0f},       {Waveform::Saw, 25, 0.5f},       {Waveform::Saw, 49, 0.98f},
        {Waveform::Saw, 51, -0.98f},    {Waveform::Saw, 75, -0.5f},      {Waveform::Saw, 125, 0.5f},
    };
    for (const Case& c : cases) {
        const Signal signal = Tone(c.wave, 441.0f, 0.01);
        ASSERT_GT(signal.size(), c.sample);
        EXPECT_NEAR(signal[c.sample], c.expected, 1e-4) << static_cast<int>(c.wave) << " sample " << c.sample;
    }
}

TEST(Oscillator, PeriodicWavesAverageToZeroOverWholeCycles) {
    for (const Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        const Signal signal = Tone(wave, 441.0f, 0.1); // 44 whole cycles
        // The tone has 4410 samples at 100 a cycle, so ten are left over after the 44th cycle. For
        // the square wave they shift the mean by about 10 / 4410 = 0.002, well within the
        // tolerance. The 0.0 start value makes accumulate sum in double.
        const double mean = std::accumulate(signal.begin(), signal.end(), 0.0) / static_cast<double>(signal.size());
        EXPECT_NEAR(mean, 0.0, 0.02) << static_cast<int>(wave);
    }
}

TEST(Oscillator, UnplayableFrequenciesAreSilent) {
    for (const float hz : {0.0f, -220.0f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()}) {
        for (const Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
            const Signal signal = Tone(wave, hz, 0.01);
            // The comparison is exact, and a single NaN sample would make the level NaN and fail
            // it. Rms also gives 0 for an empty signal, so this does not pin down the length.
            EXPECT_EQ(Rms(signal), 0.0) << hz << " Hz, wave " << static_cast<int>(wave);
        }
    }
}

TEST(Oscillator, PhaseStaysContinuousWhenTheFrequencyChanges) {
    Oscillator oscillator(Waveform::Sine);
    Signal signal;
    // Next takes the frequency on every call while the oscillator keeps its phase between calls,
    // so the pitch changes after 2205 samples without a new oscillator.
    for (int i = 0; i < 4410; ++i) signal.push_back(oscillator.Next(i < 2205 ? 300.0f : 900.0f));
    // A sine at 900 Hz moves at most 2*pi*900/44100 per sample; a phase jump would move further.
    EXPECT_LE(LargestStep(signal), 2.0f * 3.1416f * 900.0f / 44100.0f);
}

TEST(Oscillator, SeededNoiseRepeatsAndSeedsDiffer) {
    const Signal first = Tone(Waveform::Noise, 0.0f, 1.0, 42);
    EXPECT_EQ(first, Tone(Waveform::Noise, 0.0f, 1.0, 42));
    // Noise takes no pitch: the frequency changes nothing.
    EXPECT_EQ(first, Tone(Waveform::Noise, 5000.0f, 1.0, 42));
    EXPECT_NE(first, Tone(Waveform::Noise, 0.0f, 1.0, 43));
    // Seeds 0 and 1 must differ as well, which rules out a generator that quietly replaces a zero
    // seed with one.
    EXPECT_NE(Tone(Waveform::Noise, 0.0f, 0.1, 0), Tone(Waveform::Noise, 0.0f, 0.1, 1));

    const double mean = std::accumulate(first.begin(), first.end(), 0.0) / static_cast<double>(first.size());
    // The mean of 44100 uniform samples strays by about 0.58 / 210 = 0.003, so 0.02 leaves ample
    // room for another seed.
    EXPECT_NEAR(mean, 0.0, 0.02);
    // Uniform on -1..1 has an RMS of 1/sqrt(3).
    EXPECT_NEAR(Rms(first), 1.0 / std::sqrt(3.0), 0.01);
    // ASSERT stops at the first bad sample, where EXPECT could print thousands of failures. The
    // range includes -1 but not 1.
    for (const float sample : first) {
        ASSERT_GE(sample, -1.0f);
        ASSERT_LT(sample, 1.0f);
    }
}

TEST(Sweep, RisesFromTheStartFrequencyToTheEnd) {
    const Signal sweep = Sweep(Waveform::Sine, 200.0f, 2000.0f, 1.0);
    // In the first and last tenth the pitch is near 200 * 10^0.05 and 2000 / 10^0.05.
    const double early = UpwardCrossings(sweep, 0, 4410);
    const double late = UpwardCrossings(sweep, 39690, 44100);
    // Each window is a tenth of a second, so the count is a tenth of the pitch: about 224 Hz gives
    // 22.4 and 1782 Hz gives 178.3. A linear sweep would average 290 Hz in the first window and
    // give about 29, outside the tolerance.
    EXPECT_NEAR(early, 22.4, 2.0);
    EXPECT_NEAR(late, 178.3, 2.0);
}

TEST(Sweep, HzAlongTheCurve) {
    struct Case {
        float start, end, t;
        SweepCurve curve;
        float expected;
    };
    // Exponential rows multiply by equal ratios, so the middle is the square root of the product:
    // sqrt(200 * 2000) = 632.456 and sqrt(800 * 200) = 400. The linear middle is the plain
    // average, 1100.
    const Case cases[] = {
        {200.0f, 2000.0f, 0.0f, SweepCurve::Exponential, 200.0f},
        {200.0f, 2000.0f, 1.0f, SweepCurve::Exponential, 2000.0f},
        {200.0f, 2000.0f, 0.5f, SweepCurve::Exponential, 632.456f}, // the geometric mean: half-way in pitch
        {200.0f, 2000.0f, 0.5f, SweepCurve::Linear, 1100.0f},
        {800.0f, 200.0f, 0.5f, SweepCurve::Exponential, 400.0f},    // falling sweeps too
        {200.0f, 2000.0f, 2.0f, SweepCurve::Exponential, 2000.0f},  // t is held to 0..1
        {200.0f, 2000.0f, -1.0f, SweepCurve::Linear, 200.0f},
        {400.0f, 0.0f, 0.5f, SweepCurve::Exponential, 200.0f},      // no pitch at 0 Hz: linear instead
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SweepHz(c.start, c.end, c.t, c.curve), c.expected, 0.01f)
            << c.start << " -> " << c.end << " at " << c.t;
    }
}

// ---- Envelopes ----

TEST(AdsrEnvelope, LevelsThroughEverySegment) {
    const AdsrEnvelope envelope{.attack = 0.01f, .decay = 0.02f, .sustain = 0.5f, .release = 0.1f};
    struct Case {
        double t, held;
        float expected;
    };
    // Decay falls from 1 to 0.5 in 0.02 s, so it reads 0.75 half-way, at t = 0.02. Release starts
    // at t = held from whatever level was reached: held for 0.02, it starts at 0.75, and 0.05 s
    // into the 0.1 s release half is left, 0.375.
    const Case cases[] = {
        {-0.5, 0.1, 0.0f},  {0.0, 0.1, 0.0f},   {0.005, 0.1, 0.5f},  {0.01, 0.1, 1.0f},
        {0.02, 0.1, 0.75f}, {0.03, 0.1, 0.5f},  {0.08, 0.1, 0.5f},   {0.1, 0.1, 0.5f},
        {0.15, 0.1, 0.25f}, {0.2, 0.1, 0.0f},   {0.5, 0.1, 0.0f},
        // Let go half-way up the attack: the release falls from 0.5, not from the sustain.
        {0.005, 0.005, 0.5f}, {0.055, 0.005, 0.25f}, {0.105, 0.005, 0.0f},
        // Let go during the decay, at 0.75.
        {0.07, 0.02, 0.375f},
        // Never held: nothing sounds.
        {0.0, 0.0, 0.0f}, {0.05, 0.0, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(envelope.LevelAt(c.t, c.held), c.expected, 1e-5) << "t=" << c.t << " held=" << c.held;
    }
    // The total is the held time plus the release, 0.1 + 0.1; attack and decay run inside the held
    // time and add nothing.
    EXPECT_NEAR(envelope.TotalSeconds(0.1), 0.2, 1e-6);
}

TEST(AdsrEnvelope, ZeroOrBadTimesJumpStraightThrough) {
    // A negative decay counts as no decay. With no attack either, the level is at the sustain from
    // the very first instant.
    const AdsrEnvelope instant{.attack = 0.0f, .decay = -1.0f, .sustain = 0.6f, .release = 0.0f};
    EXPECT_FLOAT_EQ(instant.LevelAt(0.0, 1.0), 0.6f);
    EXPECT_FLOAT_EQ(instant.LevelAt(0.999, 1.0), 0.6f);
    // The moment t equals held already belongs to the release, and a release of zero length is
    // over at once.
    EXPECT_FLOAT_EQ(instant.LevelAt(1.0, 1.0), 0.0f);
    // A sustain above 1 is held to 1, so an envelope cannot amplify.
    const AdsrEnvelope loud{.attack = 0.0f, .decay = 0.0f, .sustain = 7.0f, .release = 0.0f};
    EXPECT_FLOAT_EQ(loud.LevelAt(0.5, 1.0), 1.0f);
}

TEST(AdsrEnvelope, ApplyShapesASignalAtItsSampleTimes) {
    const AdsrEnvelope envelope{.attack = 0.01f, .decay = 0.02f, .sustain = 0.5f, .release = 0.1f};
    // The signal is all ones, so after Apply each sample is the envelope level itself. It runs 0.1
    // s past the envelope's 0.2 s, which lets the last check see that the remainder is silenced.
    Signal signal(SamplesFor(0.3), 1.0f);
    envelope.Apply(signal, 0.1);
    EXPECT_FLOAT_EQ(signal[0], 0.0f);
    EXPECT_NEAR(signal[220], 0.5f, 0.01f);   // 5 ms
    EXPECT_NEAR(signal[441], 1.0f, 0.001f);  // 10 ms
    EXPECT_NEAR(signal[2205], 0.5f, 0.001f); // 50 ms
    EXPECT_NEAR(signal[6615], 0.25f, 0.001f); // 150 ms
    EXPECT_FLOAT_EQ(signal[9000], 0.0f);
}

TEST(DecayEnvelope, HalvesEveryHalfLife) {
    const DecayEnvelope plain{.halfLife = 0.1f};
    const DecayEnvelope softStart{.halfLife = 0.1f, .attack = 0.01f};
    const DecayEnvelope cut{.halfLife = 0.0f, .attack = 0.0f};
    struct Case {
        const DecayEnvelope* envelope;
        double t;
        float expected;
    };
    // The half-life is counted from the end of the attack: softStart peaks at 0.01 s and is down
    // to 0.5 at 0.11 s. A zero half-life keeps the first instant at full level and is silent after
    // it.
    const Case cases[] = {
        {&plain, 0.0, 1.0f},      {&plain, 0.1, 0.5f},       {&plain, 0.3, 0.125f}, {&plain, -0.1, 0.0f},
        {&softStart, 0.0, 0.0f},  {&softStart, 0.005, 0.5f}, {&softStart, 0.01, 1.0f}, {&softStart, 0.11, 0.5f},
        {&cut, 0.0, 1.0f},        {&cut, 0.001, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.envelope->LevelAt(c.t), c.expected, 1e-4) << "t=" << c.t;

    Signal signal(SamplesFor(0.2), 1.0f);
    plain.Apply(signal);
    EXPECT_NEAR(signal[4410], 0.5f, 1e-4);
    // This is the last of 8820 samples, one short of two half-lives, so it sits just above 0.25.
    EXPECT_NEAR(signal[8819], 0.25f, 1e-3);
}

// ---- Filters ----

// The level of a tone through a filter, after the filter has settled.
double PassedLevel(FilterKind kind, float cutoffHz, float toneHz) {
    // The tone must be a playable frequency. An unplayable one is silent, and the ratio below
    // would become 0 / 0.
    Signal tone = Tone(Waveform::Sine, toneHz, 0.5);
    // Both measurements skip the first 4410 samples, a tenth of a second, so the filter's starting
    // transient does not count.
    const double before = Rms(tone, 4410);
    OnePoleFilter(kind, cutoffHz).Process(tone);
    return Rms(tone, 4410) / before;
}

TEST(OnePoleFilter, PassesOneSideOfTheCutoffAndAttenuatesTheOther) {
    struct Case {
        FilterKind kind;
        float cutoff, tone;
        double low, high;
    };
    // The bounds are output level over input level. At the cutoff a one-pole filter passes about 1
    // / sqrt(2) = 0.707, inside 0.65..0.75.
    const Case cases[] = {
        {FilterKind::LowPass, 1000.0f, 100.0f, 0.95, 1.0},
        {FilterKind::LowPass, 1000.0f, 1000.0f, 0.65, 0.75}, // about -3 dB at the cutoff
        {FilterKind::LowPass, 1000.0f, 10000.0f, 0.0, 0.15},
        {FilterKind::HighPass, 1000.0f, 100.0f, 0.0, 0.15},
        {FilterKind::HighPass, 1000.0f, 10000.0f, 0.9, 1.0},
        {FilterKind::LowPass, 0.0f, 100.0f, 0.0, 0.0},       // no cutoff: a low-pass lets nothing through
        {FilterKind::HighPass, 0.0f, 100.0f, 1.0, 1.0},      // ... and a high-pass everything
    };
    for (const Case& c : cases) {
        const double level = PassedLevel(c.kind, c.cutoff, c.tone);
        // The tiny slack absorbs rounding in the rows whose two bounds are equal, 0..0 and 1..1.
        EXPECT_GE(level, c.low - 1e-9) << static_cast<int>(c.kind) << " " << c.cutoff << " / " << c.tone;
        EXPECT_LE(level, c.high + 1e-9) << static_cast<int>(c.kind) << " " << c.cutoff << " / " << c.tone;
    }
}

TEST(OnePoleFilter, LowPassTakesTheHissOffNoise) {
    Signal noise = Tone(Waveform::Noise, 0.0f, 0.5, 3);
    const float roughBefore = LargestStep(noise);
    LowPass(noise, 500.0f);
    EXPECT_LT(LargestStep(noise), roughBefore * 0.2f);
    // A filter that silenced everything would pass the step check too, so some level must remain.
    EXPECT_GT(Rms(noise), 0.01);
}

// ---- Notes ----

TEST(Notes, NamesToMidiAndHz) {
    struct Case {
        const char* name;
        int midi;
        float hz;
    };
    // The octave number belongs to the letter, before the sharp or flat moves it: B#3 is 59 + 1 =
    // 60, the same key as C4, and Cb4 is 60 - 1 = 59. In "bb3" the first b is the note and the
    // second the flat. C-1 and G9 are the two ends of the MIDI range, 0 and 127.
    const Case cases[] = {
        {"A4", 69, 440.0f},    {"C4", 60, 261.626f}, {"E6", 88, 1318.51f}, {"B6", 95, 1975.53f},
        {"C7", 96, 2093.0f},   {"a4", 69, 440.0f},   {"Eb4", 63, 311.127f}, {"D#4", 63, 311.127f},
        {"B#3", 60, 261.626f}, {"Cb4", 59, 246.942f}, {"C-1", 0, 8.1758f},  {"G9", 127, 12543.9f},
        {"bb3", 58, 233.082f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MidiFromNoteName(c.name), std::optional<int>(c.midi)) << c.name;
        // The tolerance scales with the pitch, because a fixed one could not suit both 8 Hz and
        // 12544 Hz.
        EXPECT_NEAR(NoteHz(c.name), c.hz, c.hz * 1e-4f) << c.name;
    }
    // Fractions of a semitone are allowed; half a step above A4 is 440 * 2^(0.5 / 12).
    EXPECT_NEAR(MidiToHz(69.5f), 452.893f, 0.01f);
    EXPECT_NEAR(MidiToHz(57.0f), 220.0f, 0.001f);
}

TEST(Notes, UnreadableNamesGiveNothingAndPlaySilent) {
    // Cb-1 and G#9 are well formed but land on -1 and 128, just outside the MIDI range. The others
    // break the spelling, or name an octave too high.
    for (const char* name : {"", "H4", "A", "A10", "#4", "A#b4", "A4 ", " A4", "Cb-1", "G#9", "A+4", "A4.5"}) {
        EXPECT_EQ(MidiFromNoteName(name), std::nullopt) << '"' << name << '"';
        // A new capture for each name keeps an earlier name's warning from satisfying this check.
        LogCapture log;
        EXPECT_EQ(NoteHz(name), 0.0f) << '"' << name << '"';
        EXPECT_TRUE(log.Contains("is not a note name")) << '"' << name << '"';
    }
}

// ---- Mixing ----

TEST(SoftClip, StaysInsideTheBoundsAndLeavesQuietSamplesAlone) {
    struct Case {
        float in;
        float low, high;
    };
    // Rows with equal bounds demand the sample back unchanged, which holds up to at least 0.8.
    // Infinity must still come out finite, and NaN becomes 0, so one bad sample cannot spread
    // through a mix.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},     {0.5f, 0.5f, 0.5f},      {-0.8f, -0.8f, -0.8f},  {0.8f, 0.8f, 0.8f},
        {0.9f, 0.89f, 0.9f},    {1.0f, 0.95f, 0.99f},    {-1.0f, -0.99f, -0.95f}, {2.0f, 0.99f, 1.0f},
        {1e30f, 0.99f, 1.0f},   {-1e30f, -1.0f, -0.99f},
        {std::numeric_limits<float>::infinity(), 0.99f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const float out = SoftClip(c.in);
        EXPECT_GE(out, c.low) << c.in;
        EXPECT_LE(out, c.high) << c.in;
        // The strict limit matters for huge inputs: a curve that only approaches 1 rounds to
        // exactly 1.0f in float.
        EXPECT_LT(std::fabs(out), 1.0f) << c.in;
    }
}

TEST(SoftClip, BendsWithoutACornerOrAFold) {
    float previous = SoftClip(-8.0f);
    for (float x = -8.0f; x <= 8.0f; x += 0.001f) {
        const float out = SoftClip(x);
        ASSERT_GE(out, previous) << x; // never folds back
        previous = out;
    }
    // Just above the knee the slope is still 1.
    const float e = 0.001f;
    // A corner at the knee would show up as a sudden change of slope between the two samples.
    EXPECT_NEAR((SoftClip(kSoftClipKnee + e) - SoftClip(kSoftClipKnee)) / e, 1.0f, 0.02f);
}

TEST(Mix, PlacesVoicesAtTheirStartsWithTheirGains) {
    const Signal a(100, 0.25f);
    const Signal b(50, 0.5f);
    // The 100 samples of a are joined by b at sample 80, which ends at 130 and sets the length.
    // Sample 10 is 0.25 + 0.5, and sample 90 is 0.25 + 0.5 * 0.5. No sum goes above 0.75, so soft
    // clipping leaves them all exact.
    const MixVoice voices[] = {
        {a, 0.0, 1.0f},
        {b, SecondsFor(80), 0.5f}, // overlaps a's last 20 samples, then runs on alone
        {b, -3.0, 1.0f},           // before the start counts as the start
    };
    const Signal mix = Mix(voices);
    ASSERT_EQ(mix.size(), 130u);
    EXPECT_FLOAT_EQ(mix[10], 0.75f);
    EXPECT_FLOAT_EQ(mix[60], 0.25f);
    EXPECT_FLOAT_EQ(mix[90], 0.5f);
    EXPECT_FLOAT_EQ(mix[120], 0.25f);
}

TEST(Mix, LoudOverlapsAreSoftClipped) {
    const Signal full(200, 0.9f);
    // The three voices add up to 2.7, far beyond full scale.
    const MixVoice voices[] = {{full, 0.0, 1.0f}, {full, 0.0, 1.0f}, {full, 0.0, 1.0f}};
    const Signal mix = Mix(voices);
    ASSERT_EQ(mix.size(), 200u);
    for (const float sample : mix) {
        ASSERT_LT(sample, 1.0f);
        ASSERT_GT(sample, 0.95f);
    }
}

TEST(Signal, SamplesForRoundsAndRefusesNonsense) {
    EXPECT_EQ(SamplesFor(1.0), 44100u);
    // 0.004 s is 176.4 samples, so the fraction is dropped.
    EXPECT_EQ(SamplesFor(0.004), 176u);
    EXPECT_EQ(SamplesFor(-1.0), 0u);
    EXPECT_EQ(SamplesFor(std::numeric_limits<double>::quiet_NaN()), 0u);
    LogCapture log;
    // Only the count is compared, so no signal of that length has to be allocated.
    EXPECT_EQ(SamplesFor(1e12), SamplesFor(kMaxSignalSeconds));
    EXPECT_TRUE(log.Contains("is cut to"));
}

} // namespace
} // namespace lumo
