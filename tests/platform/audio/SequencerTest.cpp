#include "platform/Log.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Notes.h"
#include "platform/audio/OnePoleFilter.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/Sequencer.h"
#include "platform/audio/SignalProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace lumo {
namespace {

// At 120 beats per minute a beat is half a second: 22050 samples.
constexpr double kTempo = 120.0;
constexpr std::size_t kBeat = 22050;

// One sample at the velocity, then silence: shows exactly where a note landed.
Signal Click(float, double, float velocity) { return Signal{velocity}; }

// A slow ramp a second long, so every sample says how far into the note it is.
Signal Ramp(float, double, float) {
    Signal ramp(44100);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.5f * static_cast<float>(i) / 44100.0f;
    return ramp;
}

// A soft pad: a sine with a slow attack and a long release.
Signal Pad(float hz, double held, float velocity) {
    const AdsrEnvelope envelope{.attack = 0.05f, .decay = 0.1f, .sustain = 0.8f, .release = 0.4f};
    Signal pad = Tone(Waveform::Sine, hz, envelope.TotalSeconds(held));
    envelope.Apply(pad, held);
    for (float& sample : pad) sample *= 0.5f * velocity;
    return pad;
}

// A closed hat from seeded noise, so the pattern is the same on every render.
Signal Hat(float, double, float velocity) {
    Signal hat = Tone(Waveform::Noise, 0.0f, 0.05, 11);
    HighPass(hat, 6000.0f);
    DecayEnvelope{.halfLife = 0.01f}.Apply(hat);
    for (float& sample : hat) sample *= 0.3f * velocity;
    return hat;
}

TEST(Sequencer, LoopLengthFollowsTempoAndBeats) {
    EXPECT_EQ(Sequencer(120.0, 8.0).LoopSamples(), 8 * kBeat);
    EXPECT_EQ(Sequencer(110.0, 64.0).LoopSamples(), static_cast<std::size_t>(std::llround(64 * 60.0 / 110.0 * 44100)));
    EXPECT_DOUBLE_EQ(Sequencer(110.0, 64.0).SecondsPerBeat(), 60.0 / 110.0);
    EXPECT_EQ(Sequencer(110.0, 64.0).Render().size(), Sequencer(110.0, 64.0).LoopSamples());
}

TEST(Sequencer, NotesLandOnTheirBeatsAtTheirVelocity) {
    struct Case {
        double beat;
        float velocity;
        std::size_t sample;
    };
    const Case cases[] = {
        {0.0, 0.1f, 0},
        {1.0, 0.2f, kBeat},
        {2.5, 0.3f, 5 * kBeat / 2},
        {7.5, 0.4f, 7 * kBeat + kBeat / 2},
        {8.5, 0.5f, kBeat / 2},           // past the end: wraps to the start
        {-1.0, 0.6f, 7 * kBeat},          // before the start: a pickup from the end
        {-8.0 + 3.0, 0.7f, 3 * kBeat},
    };
    Sequencer sequencer(kTempo, 8.0);
    for (const Case& c : cases) sequencer.Add(Click, c.beat, 0.25, 60.0f, c.velocity);
    const Signal loop = sequencer.Render();
    float total = 0.0f;
    for (const float sample : loop) total += sample;
    for (const Case& c : cases) EXPECT_FLOAT_EQ(loop[c.sample], c.velocity) << "beat " << c.beat;
    // Nothing else sounds anywhere.
    EXPECT_NEAR(total, 0.1f + 0.2f + 0.3f + 0.4f + 0.5f + 0.6f + 0.7f, 1e-5);
}

TEST(Sequencer, HandsEachInstrumentItsPitchLengthAndVelocity) {
    struct Heard {
        float hz;
        double held;
        float velocity;
    };
    std::vector<Heard> heard;
    const Instrument listener = [&heard](float hz, double held, float velocity) {
        heard.push_back({hz, held, velocity});
        return Signal{};
    };
    Sequencer sequencer(kTempo, 4.0);
    sequencer.Add(listener, 0.0, 1.0, 69.0f, 0.5f);
    sequencer.Add(SequencedNote{listener, 1.0, 0.5, static_cast<float>(*MidiFromNoteName("E6")), 1.0f});
    sequencer.Render();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FLOAT_EQ(heard[0].hz, 440.0f);
    EXPECT_DOUBLE_EQ(heard[0].held, 0.5);
    EXPECT_FLOAT_EQ(heard[0].velocity, 0.5f);
    EXPECT_NEAR(heard[1].hz, 1318.51f, 0.01f);
    EXPECT_DOUBLE_EQ(heard[1].held, 0.25);
}

TEST(Sequencer, TailsPastTheEndWrapToTheStart) {
    Sequencer sequencer(kTempo, 8.0);
    // Starts a quarter second before the end and rings for a second: 0.75 s of it must wrap.
    sequencer.Add(Ramp, 7.5, 0.5, 60.0f);
    const Signal loop = sequencer.Render();
    const std::size_t loopLength = loop.size();
    const std::size_t beforeEnd = kBeat / 2;
    EXPECT_FLOAT_EQ(loop[loopLength - beforeEnd], 0.0f);
    EXPECT_FLOAT_EQ(loop[loopLength - 1], Ramp(0, 0, 0)[beforeEnd - 1]);
    EXPECT_FLOAT_EQ(loop[0], Ramp(0, 0, 0)[beforeEnd]);
    EXPECT_FLOAT_EQ(loop[10000], Ramp(0, 0, 0)[beforeEnd + 10000]);
    EXPECT_FLOAT_EQ(loop[44100 - beforeEnd - 1], Ramp(0, 0, 0)[44099]);
    EXPECT_FLOAT_EQ(loop[44100 - beforeEnd], 0.0f);
}

TEST(Sequencer, TailsLongerThanTheLoopGoRoundAgain) {
    Sequencer sequencer(kTempo, 1.0); // half a second, under the ramp's full second
    sequencer.Add(Ramp, 0.0, 1.0, 60.0f);
    const Signal loop = sequencer.Render();
    const Signal ramp = Ramp(0, 0, 0);
    ASSERT_EQ(loop.size(), kBeat);
    EXPECT_FLOAT_EQ(loop[100], ramp[100] + ramp[100 + kBeat]);
}

TEST(Sequencer, LoopJoinsSmoothlyAtItsSeam) {
    Sequencer sequencer(kTempo, 8.0);
    // Held across the loop point, so the seam falls in the middle of a sounding note.
    sequencer.Add(Pad, 6.0, 4.0, static_cast<float>(*MidiFromNoteName("A3")), 1.0f);
    sequencer.Add(Pad, 0.0, 2.0, static_cast<float>(*MidiFromNoteName("E4")), 0.8f);
    sequencer.Add(Pad, 4.0, 1.0, static_cast<float>(*MidiFromNoteName("C#4")), 0.8f);
    const Signal loop = sequencer.Render();
    ASSERT_FALSE(loop.empty());
    const float last = loop.back();
    const float first = loop.front();
    // The note is still sounding on both sides of the seam...
    EXPECT_GT(Rms(Signal(loop.end() - 2000, loop.end())), 0.1);
    EXPECT_GT(Rms(Signal(loop.begin(), loop.begin() + 2000)), 0.1);
    // ...and crossing it is no bigger a step than any step inside the loop.
    EXPECT_LE(std::fabs(first - last), LargestStep(loop) + 1e-6f);
    // The same holds for the 16-bit clip.
    const AudioClip clip = sequencer.RenderClip("pad loop");
    const int pcmSeam = std::abs(clip.SampleAt(0) - clip.SampleAt(clip.FrameCount() - 1));
    EXPECT_LE(pcmSeam, static_cast<int>(std::ceil(LargestStep(loop) * 32767.0f)) + 1);
    EXPECT_EQ(clip.Name(), "pad loop");
}

TEST(Sequencer, SameNotesRenderTheSameSamples) {
    const auto build = [] {
        Sequencer sequencer(110.0, 4.0);
        for (int i = 0; i < 8; ++i) sequencer.Add(Hat, i * 0.5, 0.25, 60.0f, i % 2 == 0 ? 1.0f : 0.6f);
        sequencer.Add(Pad, 0.0, 2.0, 57.0f, 0.7f);
        return sequencer;
    };
    const Signal first = build().Render(0.8f);
    EXPECT_EQ(first, build().Render(0.8f));
    EXPECT_GT(Rms(first), 0.01);
}

TEST(Sequencer, GainAndOverloadStayInsideFullScale) {
    Sequencer sequencer(kTempo, 2.0);
    for (int i = 0; i < 6; ++i) sequencer.Add(Pad, 0.0, 2.0, 57.0f + static_cast<float>(i) * 0.01f, 1.0f);
    const Signal loud = sequencer.Render(4.0f);
    float peak = 0.0f;
    for (const float sample : loud) peak = std::max(peak, std::fabs(sample));
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, 0.95f);
    const Signal quiet = sequencer.Render(0.1f);
    EXPECT_NEAR(quiet[30000], sequencer.Render(0.2f)[30000] / 2.0f, 1e-6f);
}

TEST(Sequencer, BadSettingsRenderSilenceWithAWarning) {
    for (const auto& [tempo, beats] : {std::pair{0.0, 8.0}, std::pair{-120.0, 8.0}, std::pair{120.0, 0.0},
                                      std::pair{std::nan(""), 4.0}}) {
        LogCapture log;
        Sequencer sequencer(tempo, beats);
        sequencer.Add(Click, 0.0, 1.0, 60.0f);
        EXPECT_TRUE(sequencer.Render().empty()) << tempo << " bpm, " << beats << " beats";
        EXPECT_TRUE(sequencer.RenderClip("none").IsEmpty());
        EXPECT_TRUE(log.Contains("cannot play"));
    }
    LogCapture log;
    Sequencer sequencer(kTempo, 4.0);
    sequencer.Add(Instrument{}, 1.0, 1.0, 60.0f);
    sequencer.Add(Click, 2.0, 1.0, 60.0f, 0.5f);
    const Signal loop = sequencer.Render();
    EXPECT_TRUE(log.Contains("has no instrument"));
    EXPECT_FLOAT_EQ(loop[2 * kBeat], 0.5f);
}

} // namespace
} // namespace lumo
