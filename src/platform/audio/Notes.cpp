/*
 * Turns note names into MIDI numbers and frequencies. A name is read from left to right as letter,
 * accidental and octave, and a failure at any stage makes the whole result empty. NoteHz chains
 * the parser to MidiToHz and is where a bad name becomes a warning and 0 Hz.
 */
#include "platform/audio/Notes.h"

#include "platform/Log.h"

#include <charconv>
#include <cmath>
#include <string>

namespace lumo {
namespace {

// Semitones of each letter above C, for 'A'..'G'.
constexpr int kLetterSemitones[7] = {9, 11, 0, 2, 4, 5, 7};

std::optional<int> LetterSemitone(char letter) {
    const char upper = letter >= 'a' && letter <= 'g' ? static_cast<char>(letter - 'a' + 'A') : letter;
    if (upper < 'A' || upper > 'G') return std::nullopt;
    return kLetterSemitones[upper - 'A'];
}

std::optional<int> ParseOctave(std::string_view text) {
    int octave = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, octave);
    // Requiring ptr to reach the end rejects trailing text such as "4x".
    if (text.empty() || ec != std::errc() || ptr != end || octave < -1 || octave > 9) return std::nullopt;
    return octave;
}

} // namespace

std::optional<int> MidiFromNoteName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const std::optional<int> semitone = LetterSemitone(name.front());
    if (!semitone) return std::nullopt;
    std::string_view rest = name.substr(1);
    int accidental = 0;
    if (!rest.empty() && (rest.front() == '#' || rest.front() == 'b')) {
        accidental = rest.front() == '#' ? 1 : -1;
        rest.remove_prefix(1);
    }
    const std::optional<int> octave = ParseOctave(rest);
    if (!octave) return std::nullopt;
    // "Bb3" gives (3 + 1) * 12 + 11 - 1 = 58.
    const int midi = (*octave + 1) * 12 + *semitone + accidental;
    // Well-formed names can still fall outside: "Cb-1" comes to -1 and "G#9" to 128.
    if (midi < 0 || midi > 127) return std::nullopt;
    return midi;
}

float MidiToHz(float midi) {
    // Twelve semitones double the frequency, so 81 gives 880 Hz.
    return static_cast<float>(440.0 * std::exp2((static_cast<double>(midi) - 69.0) / 12.0));
}

float NoteHz(std::string_view name) {
    const std::optional<int> midi = MidiFromNoteName(name);
    if (!midi) {
        Log::Warning("Audio: \"" + std::string(name) + "\" is not a note name; it plays as silence");
        return 0.0f;
    }
    return MidiToHz(static_cast<float>(*midi));
}

} // namespace lumo
