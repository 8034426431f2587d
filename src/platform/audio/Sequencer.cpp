/*
 * Renders a pattern into a buffer exactly one loop long. Each note's instrument produces a voice,
 * which is added sample by sample from its wrapped start position, going back to the front
 * whenever it reaches the end. Gain and soft clipping follow once all the notes are summed, so
 * overlaps are bent together. An unusable tempo or length gives an empty buffer, and no instrument
 * is called.
 */
#include "platform/audio/Sequencer.h"

#include "platform/Log.h"
#include "platform/audio/Mixing.h"
#include "platform/audio/Notes.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

bool Usable(double value) { return std::isfinite(value) && value > 0.0; }

} // namespace

Sequencer::Sequencer(double beatsPerMinute, double lengthBeats) : bpm(beatsPerMinute), patternBeats(lengthBeats) {
    if (!Usable(bpm) || !Usable(patternBeats)) {
        Log::Warning("Audio: a sequence at " + std::to_string(bpm) + " bpm over " + std::to_string(patternBeats) +
                     " beats cannot play; it renders as silence");
    }
}

void Sequencer::Add(SequencedNote note) { notes.push_back(std::move(note)); }

void Sequencer::Add(Instrument instrument, double startBeat, double lengthBeats, float pitch, float velocity) {
    Add(SequencedNote{std::move(instrument), startBeat, lengthBeats, pitch, velocity});
}

std::size_t Sequencer::LoopSamples() const {
    if (!Usable(bpm) || !Usable(patternBeats)) return 0;
    return SamplesFor(patternBeats * SecondsPerBeat());
}

Signal Sequencer::Render(float gain) const {
    Signal loop(LoopSamples(), 0.0f);
    // StartSample and MixNote need at least one sample to wrap around.
    if (loop.empty()) return loop;
    for (const SequencedNote& note : notes) MixNote(loop, note);
    Scale(loop, gain);
    SoftClip(loop);
    return loop;
}

AudioClip Sequencer::RenderClip(std::string name, float gain) const {
    return AudioClip::FromSignal(std::move(name), Render(gain));
}

std::size_t Sequencer::StartSample(double startBeat, std::size_t loopSamples) const {
    const double samplesPerBeat = SecondsPerBeat() * kAudioSampleRate;
    const auto loop = static_cast<double>(loopSamples);
    // Round to a whole sample first, then wrap, so notes a loop apart land on the same sample.
    double start = std::fmod(std::round(startBeat * samplesPerBeat), loop);
    // fmod keeps the sign of its first argument: in a loop of 1000 samples, a start of -100 stays
    // -100 and becomes 900 here.
    if (start < 0.0) start += loop;
    return static_cast<std::size_t>(start) % loopSamples;
}

void Sequencer::MixNote(Signal& loop, const SequencedNote& note) const {
    // Calling an empty std::function would throw.
    if (!note.instrument) {
        Log::Warning("Audio: a sequenced note at beat " + std::to_string(note.startBeat) + " has no instrument");
        return;
    }
    if (!std::isfinite(note.startBeat)) return;
    const double held = std::isfinite(note.lengthBeats) ? std::max(note.lengthBeats, 0.0) * SecondsPerBeat() : 0.0;
    const Signal voice = note.instrument(MidiToHz(note.pitch), held, note.velocity);
    std::size_t at = StartSample(note.startBeat, loop.size());
    // A tail longer than what is left of the loop carries on from its start, as many times round as it lasts.
    for (const float sample : voice) {
        loop[at] += sample;
        // In a loop of 10 samples, a voice of 5 starting at 8 lands on 8, 9, 0, 1 and 2.
        if (++at == loop.size()) at = 0;
    }
}

} // namespace lumo
