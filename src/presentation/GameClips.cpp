#include "presentation/GameClips.h"

#include <future>
#include <mutex>
#include <system_error>

#include "platform/audio/DemoClips.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Mixing.h"
#include "platform/audio/Notes.h"
#include "platform/audio/OnePoleFilter.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/Sequencer.h"

#include <array>

namespace lumo {
namespace {

// A struck note: a tone with a quick attack and an exponential tail.
Signal Pluck(Waveform wave, float hz, double seconds, float halfLife, float gain) {
    Signal s = Tone(wave, hz, seconds);
    DecayEnvelope{halfLife, 0.003f}.Apply(s);
    Scale(s, gain);
    return s;
}

AudioClip MakeCoin() {
    // E6 then B6, 60 ms each, square waves softened by a low-pass.
    Signal first = Pluck(Waveform::Square, NoteHz("E6"), 0.06, 0.03f, 0.25f);
    Signal second = Pluck(Waveform::Square, NoteHz("B6"), 0.09, 0.04f, 0.25f);
    const std::array<MixVoice, 2> voices{MixVoice{first, 0.0, 1.0f}, MixVoice{second, 0.06, 1.0f}};
    Signal mixed = Mix(voices);
    LowPass(mixed, 6000.0f);
    return AudioClip::FromSignal("coin", mixed);
}

AudioClip MakeProfit() {
    // C6 E6 G6 C7 in quick steps, then a bell on the top note ringing out: about 2 s in all.
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    std::vector<Signal> parts;
    std::vector<MixVoice> voices;
    for (int i = 0; i < 4; ++i) parts.push_back(Pluck(Waveform::Triangle, NoteHz(notes[i]), 0.5, 0.08f, 0.35f));
    Signal bell = Pluck(Waveform::Sine, NoteHz("C7"), 1.6, 0.35f, 0.3f);
    Signal overtone = Pluck(Waveform::Sine, NoteHz("C7") * 2.76f, 1.2, 0.2f, 0.08f);
    for (int i = 0; i < 4; ++i) voices.push_back({parts[static_cast<size_t>(i)], 0.1 * i, 1.0f});
    voices.push_back({bell, 0.4, 1.0f});
    voices.push_back({overtone, 0.4, 1.0f});
    return AudioClip::FromSignal("profit", Mix(voices));
}

AudioClip MakeSpinnerStart() {
    Signal noise = Tone(Waveform::Noise, 1.0f, 0.5, 7);
    Signal sweep = Sweep(Waveform::Sine, 300.0f, 1200.0f, 0.5);
    const std::array<MixVoice, 2> voices{MixVoice{noise, 0.0, 0.25f}, MixVoice{sweep, 0.0, 0.15f}};
    Signal s = Mix(voices);
    LowPass(s, 2500.0f);
    AdsrEnvelope{0.25f, 0.1f, 0.6f, 0.15f}.Apply(s, 0.35);
    return AudioClip::FromSignal("spinner-start", s);
}

AudioClip MakeSpinnerTick() {
    // 5 ms of a low, damped knock.
    Signal s = Pluck(Waveform::Triangle, 900.0f, 0.005, 0.0015f, 0.6f);
    Signal click = Tone(Waveform::Noise, 1.0f, 0.005, 3);
    DecayEnvelope{0.001f, 0.0f}.Apply(click);
    MixInto(s, click, 0, 0.3f);
    LowPass(s, 4000.0f);
    return AudioClip::FromSignal("spinner-tick", s);
}

AudioClip MakeSpinnerEnd() {
    Signal ding = Pluck(Waveform::Sine, NoteHz("A6"), 1.2, 0.25f, 0.4f);
    Signal shimmer = Pluck(Waveform::Sine, NoteHz("E7"), 0.8, 0.12f, 0.12f);
    const std::array<MixVoice, 2> voices{MixVoice{ding, 0.0, 1.0f}, MixVoice{shimmer, 0.05, 1.0f}};
    return AudioClip::FromSignal("spinner-end", Mix(voices));
}

// The music: I - vi - IV - V in C major, two bars each, twice over 16 bars.
AudioClip MakeMusic() {
    constexpr double kBars = 16.0;
    Sequencer seq(110.0, kBars * 4.0);
    const Instrument bass = [](float hz, double held, float velocity) {
        Signal s = Tone(Waveform::Triangle, hz, held + 0.1);
        AdsrEnvelope{0.01f, 0.1f, 0.6f, 0.1f}.Apply(s, held);
        Scale(s, 0.35f * velocity);
        return s;
    };
    const Instrument lead = [](float hz, double held, float velocity) {
        Signal s = Pluck(Waveform::Square, hz, held + 0.25, 0.12f, 0.12f * velocity);
        LowPass(s, 3000.0f);
        return s;
    };
    const Instrument hat = [](float, double, float velocity) {
        Signal s = Tone(Waveform::Noise, 1.0f, 0.05, 11);
        HighPass(s, 6000.0f);
        DecayEnvelope{0.01f, 0.0f}.Apply(s);
        Scale(s, 0.12f * velocity);
        return s;
    };
    const Instrument kick = [](float, double, float velocity) {
        Signal s = Sweep(Waveform::Sine, 120.0f, 45.0f, 0.18);
        DecayEnvelope{0.05f, 0.0f}.Apply(s);
        Scale(s, 0.45f * velocity);
        return s;
    };
    const float roots[] = {48, 45, 41, 43}; // C2, A1, F1, G1 (MIDI)
    const float chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    for (int bar = 0; bar < 16; ++bar) {
        const int chord = (bar / 2) % 4;
        const double start = bar * 4.0;
        for (int beat = 0; beat < 4; ++beat) {
            seq.Add(bass, start + beat, 0.9, roots[chord], beat == 0 ? 1.0f : 0.8f);
            seq.Add(kick, start + beat, 0.2, 0.0f, beat % 2 == 0 ? 1.0f : 0.6f);
            seq.Add(hat, start + beat + 0.5, 0.1, 0.0f, 0.8f);
        }
        // A plucked arpeggio over the chord, an octave up.
        for (int step = 0; step < 8; ++step) {
            const float pitch = chords[chord][step % 3] + 12.0f + (step == 7 ? 12.0f : 0.0f);
            seq.Add(lead, start + step * 0.5, 0.4, pitch, step % 2 == 0 ? 1.0f : 0.7f);
        }
    }
    return seq.RenderClip("music", 0.8f);
}

} // namespace

namespace {

std::once_flag clipsStarted;
std::shared_future<GameClips> sharedClips;

} // namespace

void GameClips::PrepareInBackground() {
    // The music alone is half a minute of samples: the program starts it while the logo plays, so
    // the loading screen does not wait for it. Where no thread can start it is made here.
    std::call_once(clipsStarted, [] {
        try {
            sharedClips = std::async(std::launch::async, &GameClips::Make).share();
        } catch (const std::system_error&) {
            sharedClips = std::async(std::launch::deferred, &GameClips::Make).share();
        }
    });
}

const GameClips& GameClips::Shared() {
    // The sounds never change, and their buffers are shared by every copy, so a second play scene
    // (a renovation, a test) reuses them instead of synthesising them again.
    PrepareInBackground();
    return sharedClips.get();
}

GameClips GameClips::Make() {
    GameClips clips;
    clips.button = MakeClickClip();
    clips.coin = MakeCoin();
    clips.profit = MakeProfit();
    clips.spinnerStart = MakeSpinnerStart();
    clips.spinnerTick = MakeSpinnerTick();
    clips.spinnerEnd = MakeSpinnerEnd();
    clips.music = MakeMusic();
    return clips;
}

} // namespace lumo
