#include "platform/JsonNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace lumo {
namespace {

// Digits past which a double (15) or a float (7) switches to scientific notation even when the
// value has fewer digits of its own.
constexpr int kDoubleFixedDigits = 15;
constexpr int kFloatFixedDigits = 7;

// The longest laid-out number: 17 digits, sign, "0.000" or ".0", "E+308", with room to spare.
constexpr size_t kNumberBufferSize = 64;

// The shortest digits of a finite value, read as v = 0.d1..dn x 10^scale.
struct DecimalDigits {
    char digits[32]; // d1..dn without leading or trailing zeros
    int count = 0;   // n; 0 for a zero value
    int scale = 0;
    bool negative = false;
};

// Parses to_chars' shortest scientific text, "-d.ddde+XX", into digits and scale.
DecimalDigits SplitScientific(const char* p, const char* end) {
    DecimalDigits d;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    d.digits[d.count++] = *p++;
    if (*p == '.') {
        for (++p; *p != 'e'; ++p) d.digits[d.count++] = *p;
    }
    ++p; // the 'e'
    const bool exponentNegative = *p == '-';
    ++p; // its sign, always present
    int exponent = 0;
    for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    d.scale = (exponentNegative ? -exponent : exponent) + 1;
    if (d.digits[0] == '0') {
        d.count = 0;
        d.scale = 0;
    }
    return d;
}

template <typename T>
DecimalDigits ShortestDigits(T v) {
    char text[kNumberBufferSize];
    // Without a precision to_chars picks the fewest digits that read back to exactly v, in v's
    // own type, so a float gets its 32-bit shortest form.
    const std::to_chars_result written =
        std::to_chars(text, text + kNumberBufferSize, v, std::chars_format::scientific);
    return SplitScientific(text, written.ptr);
}

char* PutZeros(char* out, int count) {
    for (int i = 0; i < count; ++i) *out++ = '0';
    return out;
}

char* PutDigits(char* out, const char* from, int count) {
    for (int i = 0; i < count; ++i) *out++ = from[i];
    return out;
}

// Fixed notation; a number with no fractional digits gets ".0" so it still reads as a real.
char* LayOutFixed(const DecimalDigits& d, char* out) {
    if (d.count == 0) {
        *out++ = '0';
    } else if (d.scale <= 0) {
        *out++ = '0';
        *out++ = '.';
        out = PutZeros(out, -d.scale);
        return PutDigits(out, d.digits, d.count);
    } else if (d.scale < d.count) {
        out = PutDigits(out, d.digits, d.scale);
        *out++ = '.';
        return PutDigits(out, d.digits + d.scale, d.count - d.scale);
    } else {
        out = PutDigits(out, d.digits, d.count);
        out = PutZeros(out, d.scale - d.count);
    }
    *out++ = '.';
    *out++ = '0';
    return out;
}

// "d1.d2..dnE+XX": the exponent is signed and has at least two digits.
char* LayOutScientific(const DecimalDigits& d, char* out) {
    *out++ = d.digits[0];
    if (d.count > 1) {
        *out++ = '.';
        out = PutDigits(out, d.digits + 1, d.count - 1);
    }
    *out++ = 'E';
    int exponent = d.scale - 1;
    *out++ = exponent < 0 ? '-' : '+';
    exponent = exponent < 0 ? -exponent : exponent;
    if (exponent >= 100) *out++ = static_cast<char>('0' + exponent / 100);
    *out++ = static_cast<char>('0' + exponent / 10 % 10);
    *out++ = static_cast<char>('0' + exponent % 10);
    return out;
}

char* LayOut(const DecimalDigits& d, int fixedDigits, char* out) {
    if (d.negative) *out++ = '-';
    const int widest = std::max(d.count, fixedDigits);
    if (d.count > 0 && (d.scale > widest || d.scale < -3)) return LayOutScientific(d, out);
    return LayOutFixed(d, out);
}

// A JSON number has no NaN nor infinity, and a text with a quoted stand-in would be refused by the
// save's own reader: NaN is written as 0 and an infinity as the type's largest finite value.
template <typename T>
T FiniteForText(T v) {
    if (std::isnan(v)) return T(0);
    if (std::isinf(v)) return std::signbit(v) ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
    return v;
}

template <typename T>
void AppendReal(std::string& out, T value, int fixedDigits) {
    const T v = FiniteForText(value);
    char text[kNumberBufferSize];
    const char* end = LayOut(ShortestDigits(v), fixedDigits, text);
    out.append(text, static_cast<size_t>(end - text));
}

// Nearest integer, halves to the even neighbour, without depending on the FPU rounding mode.
double RoundHalfEven(double v) {
    const double magnitude = std::fabs(v);
    // From 2^52 up every double is already whole (and this also lets infinities through).
    if (!(magnitude < 4503599627370496.0)) return v;
    double whole = std::floor(magnitude);
    // Exact: whole and magnitude are within a factor of two of each other, or whole is 0.
    const double fraction = magnitude - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return std::copysign(whole, v);
}

template <typename Int>
Int SaturatingRound(double v) {
    if (std::isnan(v)) return 0;
    const double rounded = RoundHalfEven(v);
    // The int64 maximum becomes 2^63 as a double, one past the limit, so ">=" still saturates
    // exactly the values that do not fit; both minimums are exact powers of two.
    constexpr double top = static_cast<double>(std::numeric_limits<Int>::max());
    constexpr double bottom = static_cast<double>(std::numeric_limits<Int>::min());
    if (rounded >= top) return std::numeric_limits<Int>::max();
    if (rounded <= bottom) return std::numeric_limits<Int>::min();
    return static_cast<Int>(rounded);
}

} // namespace

void AppendJsonDouble(std::string& out, double v) { AppendReal(out, v, kDoubleFixedDigits); }

void AppendJsonFloat(std::string& out, float v) { AppendReal(out, v, kFloatFixedDigits); }

void AppendJsonInt(std::string& out, int64_t v) {
    char text[24];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, v);
    out.append(text, static_cast<size_t>(written.ptr - text));
}

std::string FormatJsonDouble(double v) {
    std::string text;
    AppendJsonDouble(text, v);
    return text;
}

std::string FormatJsonFloat(float v) {
    std::string text;
    AppendJsonFloat(text, v);
    return text;
}

std::string FormatJsonInt(int64_t v) {
    std::string text;
    AppendJsonInt(text, v);
    return text;
}

int32_t JsonNumberToInt32(double v) { return SaturatingRound<int32_t>(v); }

int64_t JsonNumberToInt64(double v) { return SaturatingRound<int64_t>(v); }

double JsonNumberViaGeneral15(double v) {
    if (!std::isfinite(v)) return v;
    char text[32];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, v, std::chars_format::general, 15);
    double back = 0.0;
    const std::from_chars_result read = std::from_chars(text, written.ptr, back);
    // Only the largest doubles round up past the range (1.79769313486232e+308); they stay at the
    // largest finite value, so a saved fortune never reads back as an infinity.
    if (read.ec == std::errc::result_out_of_range) return std::copysign(std::numeric_limits<double>::max(), v);
    return back;
}

} // namespace lumo
