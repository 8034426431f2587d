#include "notation/NotationExtension.h"

#include "notation/IdNumberFormat.h"
#include "notation/ScientificNotation.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace lumo {
namespace {

constexpr double kFirstLiunAmount = 1e15; // from here the magnitude word is a "...liun" name
constexpr double kFirstWordAmount = 1e6;  // from here amounts are scaled to go with a word
constexpr int32_t kLastLongUnitGroup = 4; // "Triliun"
constexpr int32_t kShortUnitGroups = 5;   // entries of `units`
constexpr int32_t kLettersInAlphabet = 26;

// One text built on the stack, so that a money text costs at most the one allocation of the
// string it returns (none when it fits the string's own storage).
class TextBuffer {
public:
    void Append(std::string_view text) {
        // An empty view may hold no pointer at all, which memcpy must not see.
        if (text.empty()) return;
        std::memcpy(data + size, text.data(), text.size());
        size += text.size();
    }
    void Append(char c) { data[size++] = c; }
    void AppendNumber(double value, IdPattern pattern) {
        size += IdNumberFormat::Write(value, pattern, std::span<char>(data + size, kCapacity - size));
    }
    void AppendInteger(int64_t value, int minDigits) {
        if (value < 0) Append('-');
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, std::llabs(value)).ptr;
        for (auto n = end - digits; n < minDigits; ++n) Append('0');
        Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    bool Empty() const { return size == 0; }
    std::string_view View() const { return {data, size}; }
    std::string ToString() const { return std::string(data, size); }

    // "Rp", a full number, a blank and the longest name fit with room to spare.
    static constexpr std::size_t kCapacity = IdNumberFormat::kMaxLength + 64;
    char data[kCapacity];
    std::size_t size = 0;
};

// The amount written with the magnitude word: from a million up, its leading part (1 to below
// 1000); below that, the amount itself (computed the long way, so it may differ in its last bit).
double ScaledAmount(double amount, int32_t e) {
    if (amount == 0.0 || std::isnan(amount)) return 0.0;
    const double m = amount / std::pow(10.0, static_cast<double>(e));
    const int32_t p = (e >= 3 && e <= 5) ? e : e % 3;
    return m * std::pow(10.0, static_cast<double>(p));
}

IdPattern CurrencyPattern(double amount, double scaled) {
    if (amount >= kFirstWordAmount && scaled < 100.0) return IdPattern::UpTo3Decimals;
    if (scaled < 1000.0) return IdPattern::UpTo2Decimals;
    if (scaled < 10000.0) return IdPattern::UpTo1Decimal;
    return IdPattern::WholeNumber;
}

// `e` is the amount's truncated log10, shared by the mantissa and the word.
void AppendCurrencyNumber(TextBuffer& text, double amount, int32_t e) {
    if (std::isinf(amount)) {
        text.Append("Infinity");
        return;
    }
    const double scaled = ScaledAmount(amount, e);
    text.AppendNumber(scaled, CurrencyPattern(amount, scaled));
}

std::string_view SeptemJoin(int32_t t, int32_t h) {
    switch (t) {
    case 1: case 3: case 4: case 5: case 6: case 7: return "n";
    case 2: case 8: return "m";
    case 0: return h == 8 ? "m" : (h >= 1 && h <= 7 ? "n" : "");
    default: return "";
    }
}

std::string_view TresJoin(int32_t u, int32_t t, int32_t h) {
    switch (t) {
    case 2: case 3: case 4: case 5: return "s";
    case 8: return u == 6 ? "ks" : "s";
    case 0: return (h == 1 || h == 3 || h == 4 || h == 5 || h == 8) ? "s" : "";
    default: return "";
    }
}

// The letter that joins a units word to what follows it: septe-m-viginti, tre-s-viginti.
std::string_view JoiningLetter(int32_t u, int32_t t, int32_t h) {
    if (u == 7 || u == 9) return SeptemJoin(t, h);
    if (u == 3 || u == 6) return TresJoin(u, t, h);
    return "";
}

std::string_view Entry(const std::array<std::string_view, 9>& words, int32_t digit) {
    return digit == 0 ? std::string_view() : words[static_cast<std::size_t>(digit - 1)];
}

void AppendLiunName(TextBuffer& text, int32_t n) {
    if (n < 1 || n > 999) return;
    const std::size_t start = text.size;
    if (n <= 9) {
        text.Append(NotationExtension::latin[static_cast<std::size_t>(n - 1)]);
    } else {
        const int32_t u = n % 10;
        const int32_t t = (n / 10) % 10;
        const int32_t h = n / 100;
        text.Append(Entry(NotationExtension::ones, u));
        text.Append(JoiningLetter(u, t, h));
        text.Append(Entry(NotationExtension::tens, t));
        text.Append(Entry(NotationExtension::hundreds, h));
    }
    // triginta + liun reads "trigintiliun".
    if (text.data[text.size - 1] == 'a') text.data[text.size - 1] = 'i';
    text.data[start] = static_cast<char>(text.data[start] - 'a' + 'A');
    text.Append("liun");
}

// The magnitude word of a finite amount whose truncated log10 is `e`.
void AppendLongNotation(TextBuffer& text, double amount, int32_t e) {
    if (!std::isfinite(amount)) return;
    const int32_t exponent = static_cast<uint16_t>(static_cast<uint32_t>(e));
    const int32_t group = exponent / 3;
    if (amount < kFirstLiunAmount) {
        if ((exponent < 3 || exponent > 5) && group <= kLastLongUnitGroup) {
            text.Append(NotationExtension::longUnits[static_cast<std::size_t>(group)]);
        }
        return;
    }
    AppendLiunName(text, group - 1);
}

// "Rp" (or nothing) + mantissa + (" " + word): the money texts without their non-finite cases.
std::string MoneyText(double amount, std::string_view prefix) {
    const int32_t e = ScientificNotation::TruncatedLog10(amount);
    TextBuffer text;
    text.Append(prefix);
    AppendCurrencyNumber(text, amount, e);
    const std::size_t beforeWord = text.size;
    text.Append(' ');
    AppendLongNotation(text, amount, e);
    if (text.size == beforeWord + 1) text.size = beforeWord;
    return text.ToString();
}

struct DurationParts {
    int64_t days = 0;
    int64_t hours = 0; // 0-23 (or down to -23 for a negative duration)
    int64_t minutes = 0;
    int64_t seconds = 0;
};

DurationParts SplitDuration(int32_t totalSeconds) {
    const int64_t s = totalSeconds;
    return {s / 86400, (s / 3600) % 24, (s / 60) % 60, s % 60};
}

void AppendTimePart(TextBuffer& text, int64_t value, std::string_view word) {
    if (value <= 0) return;
    if (!text.Empty()) text.Append(' ');
    text.AppendInteger(value, 1);
    text.Append(word);
}

} // namespace

std::string NotationExtension::CurrencyNumber(double amount) {
    TextBuffer text;
    AppendCurrencyNumber(text, amount, ScientificNotation::TruncatedLog10(amount));
    return text.ToString();
}

std::string NotationExtension::LongNotation(double amount) {
    TextBuffer text;
    AppendLongNotation(text, amount, ScientificNotation::TruncatedLog10(amount));
    return text.ToString();
}

std::string NotationExtension::NonDecimalNumber(double amount) {
    if (std::isinf(amount)) return "Infinity";
    const double scaled = ScaledAmount(amount, ScientificNotation::TruncatedLog10(amount));
    return IdNumberFormat::Format(scaled, IdPattern::GroupedWhole);
}

std::string NotationExtension::ShortNotation(double amount) {
    if (!std::isfinite(amount)) return "";
    const int32_t e = ScientificNotation::TruncatedLog10(amount);
    const int32_t group = e / 3;
    if (group < kShortUnitGroups) {
        if ((e >= 3 && e <= 5) || amount < 1.0) return "";
        TextBuffer text;
        const std::string_view unit = units[static_cast<std::size_t>(group)];
        if (!unit.empty()) text.Append(' ');
        text.Append(unit);
        return text.ToString();
    }
    const int32_t k = group - kShortUnitGroups;
    const char letters[] = {' ', static_cast<char>(charA + k / kLettersInAlphabet),
                            static_cast<char>(charA + k % kLettersInAlphabet)};
    return std::string(letters, sizeof letters);
}

std::string NotationExtension::LUMOTowerFormat(double amount) {
    if (std::isnan(amount)) return "NaN";
    if (std::isinf(amount)) return "Rp Infinity";
    return MoneyText(amount, "Rp");
}

std::string NotationExtension::LUMONumberFormat(double amount) {
    if (std::isnan(amount)) return "NaN";
    if (std::isinf(amount)) return "Rp Infinity";
    return MoneyText(amount, "");
}

std::string NotationExtension::LUMOTowerRatingFormat(double rating) {
    if (std::isnan(rating)) return "NaN";
    if (std::isinf(rating)) return "Infinity";
    const int32_t e = ScientificNotation::TruncatedLog10(rating);
    TextBuffer word;
    AppendLongNotation(word, rating, e);
    if (word.Empty()) return NonDecimalNumber(rating);
    return MoneyText(rating, "");
}

std::string NotationExtension::LUMOShortTimeFormat(int32_t seconds) {
    const DurationParts parts = SplitDuration(seconds);
    TextBuffer text;
    text.AppendInteger(std::llabs(parts.hours), 2);
    text.Append(':');
    text.AppendInteger(std::llabs(parts.minutes), 2);
    text.Append(':');
    text.AppendInteger(std::llabs(parts.seconds), 2);
    return text.ToString();
}

std::string NotationExtension::LUMOTimeFormat(int32_t seconds) {
    const DurationParts parts = SplitDuration(seconds);
    TextBuffer text;
    AppendTimePart(text, parts.days, " Hari");
    AppendTimePart(text, parts.hours, " Jam");
    AppendTimePart(text, parts.minutes, " Menit");
    AppendTimePart(text, parts.seconds, " Detik");
    return text.ToString();
}

std::string NotationExtension::LiunName(int32_t n) {
    TextBuffer text;
    AppendLiunName(text, n);
    return text.ToString();
}

} // namespace lumo
