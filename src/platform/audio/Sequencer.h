#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/Signal.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace lumo {

// Renders one note: its frequency, how long it is held (seconds) and its velocity (0..1). The
// signal may run past the held time (a release, a ring); all of it is mixed.
using Instrument = std::function<Signal(float hz, double heldSeconds, float velocity)>;

// One note of a pattern.
struct SequencedNote {
    Instrument instrument;
    double startBeat = 0.0;   // from the pattern's start; positions outside the pattern wrap round
    double lengthBeats = 1.0; // how long the note is held
    float pitch = 60.0f;      // MIDI number (60 = C4); percussion may ignore it
    float velocity = 1.0f;    // 0..1, handed to the instrument
};

// Renders a pattern of notes at a tempo into a signal or clip that loops without a seam: whatever
// rings past the pattern's end is folded back onto its start, exactly where it sounds when the
// loop comes round again. Same notes, same samples. A recipe builds one, renders, and drops it.
class Sequencer {
public:
    // A tempo or length that is not above 0 renders nothing (with a log warning).
    Sequencer(double beatsPerMinute, double lengthBeats);

    void Add(SequencedNote note);
    void Add(Instrument instrument, double startBeat, double lengthBeats, float pitch, float velocity = 1.0f);

    // The mixed loop scaled by `gain`, soft-clipped.
    Signal Render(float gain = 1.0f) const;
    AudioClip RenderClip(std::string name, float gain = 1.0f) const;

    double SecondsPerBeat() const { return 60.0 / bpm; }
    // Samples in one pass of the loop (0 when the tempo or length is unusable).
    std::size_t LoopSamples() const;

private:
    double bpm;                       // beats per minute
    double patternBeats;              // the loop's length
    std::vector<SequencedNote> notes; // in the order they were added

    std::size_t StartSample(double startBeat, std::size_t loopSamples) const;
    void MixNote(Signal& loop, const SequencedNote& note) const;
};

} // namespace lumo
