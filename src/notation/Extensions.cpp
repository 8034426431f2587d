/*
 * Builds Indonesian duration texts from seconds, edits letter case in text and rounds integers to
 * multiples. The time formatters split the seconds through shared helpers and join the parts with
 * AppendNumber. For example, 93784 seconds gives 1 day, 2 hours, 3 minutes and 4 seconds, or 26
 * total hours. Sentence casing makes its changes through EditCharAt, which works on byte
 * positions.
 */
#include "notation/Extensions.h"

#include "platform/Log.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace lumo {
namespace {

// Float to int32 the way the clocks need it: NaN is 0, values past the range stop at its ends.
int32_t ToInt32(float whole) {
    if (std::isnan(whole)) return 0;
    // INT32_MAX has no exact float, so the test uses 2^31, the first value that no longer fits.
    // Casting an out-of-range float would be undefined, so both ends are handled before the cast.
    if (whole >= 2147483648.0f) return INT32_MAX;
    if (whole < -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(whole);
}

int32_t FloorToInt(float quotient) { return ToInt32(std::floor(quotient)); }

int32_t Days(float s) { return FloorToInt(s / 86400.0f); }
// The remainder drops whole days: 93784 seconds is 26 full hours, which leaves 2. TotalHours keeps
// the 26.
int32_t DayHours(float s) { return FloorToInt(s / 3600.0f) % 24; }
int32_t TotalHours(float s) { return FloorToInt(s / 3600.0f); }
int32_t Minutes(float s) { return FloorToInt(s / 60.0f) % 60; }
int32_t Seconds(float s) { return ToInt32(std::trunc(s)) % 60; }

// The value with at least minDigits digits after its sign: -5 with 2 reads "-05".
void AppendNumber(std::string& text, int32_t value, int minDigits) {
    if (value < 0) text += '-';
    char digits[16];
    // Widened to 64 bits first because the magnitude of INT32_MIN does not fit in 32.
    const int64_t magnitude = std::llabs(static_cast<int64_t>(value));
    char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    for (auto n = end - digits; n < minDigits; ++n) text += '0';
    // to_chars writes no terminating zero, so the end pointer marks where the digits stop.
    text.append(digits, end);
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The first byte of a multi-byte UTF-8 character; the game's texts use these only for letters.
bool IsMultiByteLead(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0xC0u; }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

std::string Extensions::FormatTimeDHMS(float seconds) {
    std::string text;
    AppendNumber(text, Days(seconds), 2);
    text += "hari ";
    AppendNumber(text, DayHours(seconds), 2);
    text += ':';
    AppendNumber(text, Minutes(seconds), 2);
    text += ':';
    AppendNumber(text, Seconds(seconds), 2);
    return text;
}

std::string Extensions::FormatTimeDH(float seconds) {
    const int32_t days = Days(seconds);
    const int32_t hours = DayHours(seconds);
    std::string text;
    // Once there is a full day the hours are shown even at zero: 86400 seconds reads "1 hari 0
    // jam".
    if (days >= 1) {
        AppendNumber(text, days, 1);
        text += " hari ";
        AppendNumber(text, hours, 1);
        text += " jam";
    } else if (hours >= 1) {
        AppendNumber(text, hours, 1);
        text += " jam";
    } else {
        text = "kurang dari 1 jam";
    }
    return text;
}

std::string Extensions::FormatTimeHMS(float seconds) {
    // Hours are not cut at 24, so 93784 seconds reads "26:03:04".
    std::string text = FormatTimeHM(seconds);
    text += ':';
    AppendNumber(text, Seconds(seconds), 2);
    return text;
}

std::string Extensions::FormatTimeHM(float seconds) {
    std::string text;
    AppendNumber(text, TotalHours(seconds), 2);
    text += ':';
    AppendNumber(text, Minutes(seconds), 2);
    return text;
}

std::string Extensions::FormatTimeJM(float seconds) {
    const int32_t hours = TotalHours(seconds);
    std::string text;
    // A zero hour part is left out: 3599 seconds reads "59m", 3600 reads "1j 0m".
    if (hours != 0) {
        AppendNumber(text, hours, 1);
        text += "j ";
    }
    AppendNumber(text, Minutes(seconds), 1);
    text += 'm';
    return text;
}

std::string Extensions::FormatTimeDetik(float seconds) {
    // Only the seconds within the minute are shown, so 75 reads "15 detik".
    const int32_t secs = Seconds(seconds);
    std::string text;
    AppendNumber(text, secs, secs > 9 ? 2 : 1);
    text += " detik";
    return text;
}

// Lowercases the ASCII letters, then raises the first byte and the first letter after each
// sentence mark: "HALO! APA KABAR?" becomes "Halo! Apa kabar?". Bytes of multi-byte characters
// pass through unchanged.
std::string Extensions::ToSentenceCase(std::string_view s) {
    std::string text(s);
    for (char& c : text) c = AsciiLower(c);
    if (text.empty()) return text;
    text = EditCharAt(text, std::string(1, AsciiUpper(text[0])), 0);
    bool newSentence = false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (In(c, {'.', '?', '!'})) {
            newSentence = true;
        } else if (newSentence && (IsAsciiLetterOrDigit(c) || IsMultiByteLead(c))) {
            // One byte replaces one byte, so the length and the loop index stay valid.
            text = EditCharAt(text, std::string(1, AsciiUpper(c)), static_cast<int32_t>(i));
            newSentence = false;
        }
    }
    return text;
}

// Replaces the single byte at pos with the whole of c, which may have another length: "abc" with
// "XY" at 1 gives "aXYc", and an empty c deletes the byte. A position outside the text returns it
// unchanged after a warning.
std::string Extensions::EditCharAt(std::string_view s, std::string_view c, int32_t pos) {
    Log::Info(s);
    if (pos < 0 || static_cast<std::size_t>(pos) >= s.size()) {
        Log::Warning("EditCharAt: index " + std::to_string(pos) + " is outside a text of " +
                     std::to_string(s.size()) + " characters");
        return std::string(s);
    }
    const auto index = static_cast<std::size_t>(pos);
    std::string text(s);
    text.erase(index, 1);
    Log::Info(text);
    text.insert(index, c);
    Log::Info(text);
    return text;
}

int32_t Extensions::RoundToNearestMultiple(int32_t value, int32_t factor) {
    if (factor == 0) return 0;
    // |value / factor| is at most 2^31, so the quotient and the product fit in 64 bits.
    const double quotient = static_cast<double>(value) / static_cast<double>(factor);
    // std::round sends halves away from zero: 25 with factor 10 gives 30, and -25 gives -30.
    const auto q = static_cast<int64_t>(std::round(quotient));
    return static_cast<int32_t>(static_cast<int64_t>(factor) * q);
}

} // namespace lumo
