#include "notation/IdNumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace lumo {
namespace {

constexpr int kSignificantDigits = 15;

// A non-negative value as significant decimal digits: digits[0] counts 10^exponent, digits[1]
// 10^(exponent - 1), and so on; places past `count` are zeros.
struct DecimalDigits {
    std::array<char, kSignificantDigits> digits{}; // '0'..'9'
    int count = 0;                                 // 0 means the value is zero
    int exponent = 0;
};

// The correctly rounded 15 significant digits of a finite, non-negative value.
DecimalDigits SignificantDigits(double magnitude) {
    // "d.dddddddddddddde+XX": one digit, the point, 14 digits, then the exponent.
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                       std::chars_format::scientific, kSignificantDigits - 1);
    DecimalDigits d;
    d.digits[0] = text[0];
    std::memcpy(d.digits.data() + 1, text.data() + 2, kSignificantDigits - 1);
    d.count = kSignificantDigits;
    const char* exponentStart = text.data() + kSignificantDigits + 2; // past 'e'
    if (*exponentStart == '+') ++exponentStart;
    std::from_chars(exponentStart, written.ptr, d.exponent);
    if (magnitude == 0.0) d.count = 0;
    return d;
}

// Rounds half away from zero so that no digit is left below 10^-decimals.
void RoundToDecimals(DecimalDigits& d, int decimals) {
    const int keep = d.exponent + decimals + 1; // leading digits that stay
    if (keep >= d.count) return;
    if (keep < 0) {
        d.count = 0;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.count = keep;
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') --i;
    if (i >= 0) {
        ++d.digits[static_cast<std::size_t>(i)];
        d.count = i + 1;
        return;
    }
    // Every kept digit was a 9 (or none was kept): the carry makes a new leading 1.
    d.digits[0] = '1';
    d.count = 1;
    d.exponent += 1;
}

char DigitAt(const DecimalDigits& d, int place) {
    const int index = d.exponent - place;
    if (index < 0 || index >= d.count) return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

std::size_t WriteText(std::string_view text, std::span<char> out) {
    std::memcpy(out.data(), text.data(), text.size());
    return text.size();
}

std::size_t WriteNonFinite(double value, std::span<char> out) {
    if (std::isnan(value)) return WriteText("NaN", out);
    return WriteText(value < 0.0 ? "-Infinity" : "Infinity", out);
}

// Integer digits with "." every three places, then "," and the decimals that are not zero.
std::size_t WriteDigits(const DecimalDigits& d, int decimals, char* out) {
    char* p = out;
    if (d.count == 0 || d.exponent < 0) {
        *p++ = '0';
    } else {
        for (int place = d.exponent; place >= 0; --place) {
            if (place != d.exponent && (place + 1) % 3 == 0) *p++ = '.';
            *p++ = DigitAt(d, place);
        }
    }
    int lastDecimal = 0;
    for (int k = 1; k <= decimals; ++k) {
        if (DigitAt(d, -k) != '0') lastDecimal = k;
    }
    if (lastDecimal > 0) {
        *p++ = ',';
        for (int k = 1; k <= lastDecimal; ++k) *p++ = DigitAt(d, -k);
    }
    return static_cast<std::size_t>(p - out);
}

} // namespace

std::string IdNumberFormat::Format(double value, IdPattern pattern) {
    std::array<char, kMaxLength> buffer{};
    const std::size_t length = Write(value, pattern, buffer);
    return std::string(buffer.data(), length);
}

std::size_t IdNumberFormat::Write(double value, IdPattern pattern, std::span<char> out) {
    if (out.size() < kMaxLength) return 0;
    if (!std::isfinite(value)) return WriteNonFinite(value, out);
    const int decimals = MaxDecimals(pattern);
    DecimalDigits d = SignificantDigits(std::fabs(value));
    RoundToDecimals(d, decimals);
    // A negative amount keeps its sign even when it rounds to nothing ("-0").
    std::size_t length = 0;
    if (value < 0.0) out[length++] = '-';
    return length + WriteDigits(d, decimals, out.data() + length);
}

int32_t IdNumberFormat::MaxDecimals(IdPattern pattern) {
    switch (pattern) {
    case IdPattern::UpTo3Decimals: return 3;
    case IdPattern::UpTo2Decimals: return 2;
    case IdPattern::UpTo1Decimal: return 1;
    case IdPattern::WholeNumber:
    case IdPattern::GroupedWhole: return 0;
    }
    return 0;
}

std::string_view IdNumberFormat::PatternText(IdPattern pattern) {
    switch (pattern) {
    case IdPattern::UpTo3Decimals: return "#,0.###";
    case IdPattern::UpTo2Decimals: return "#,0.##";
    case IdPattern::UpTo1Decimal: return "#,0.#";
    case IdPattern::WholeNumber: return "0,#";
    case IdPattern::GroupedWhole: return "#,0";
    }
    return "";
}

} // namespace lumo
