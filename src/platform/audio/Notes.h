#pragma once
#include <optional>
#include <string_view>

namespace lumo {

// The MIDI number of a note name: a letter A-G (either case), an optional '#' or 'b', then an
// octave from -1 to 9, so "C4" is 60, "A4" 69 and "E6" 88. No value for anything else, or for a
// note outside MIDI's 0..127.
std::optional<int> MidiFromNoteName(std::string_view name);

// The frequency of a MIDI note in equal temperament with A4 (69) at 440 Hz; fractional numbers
// bend between notes.
float MidiToHz(float midi);

// The frequency of a note name. A name it cannot read is logged and gives 0 Hz, which the
// oscillators play as silence.
float NoteHz(std::string_view name);

} // namespace lumo
