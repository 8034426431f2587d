#pragma once
#include <cstdint>
#include <string>

namespace lumo {

// Number text for the save file, in the exact form older saves and tools were written with:
// the shortest decimal digits that read back to the same value, in fixed notation for ordinary
// magnitudes and "1.5E+20" style beyond them, always with a "." or an exponent so a reader can
// tell a real number from an integer. JSON has no NaN nor infinity: NaN is written as 0.0 and an
// infinity as the largest finite value of its type and sign, so every text written reads back.
// Free functions; nothing to own.

std::string FormatJsonDouble(double v);
// A float keeps its own (32-bit) shortest digits: 0.1f gives "0.1", not "0.100000001".
std::string FormatJsonFloat(float v);
std::string FormatJsonInt(int64_t v);

// The same texts appended to `out`, for writers that build one long document.
void AppendJsonDouble(std::string& out, double v);
void AppendJsonFloat(std::string& out, float v);
void AppendJsonInt(std::string& out, int64_t v);

// Reading side: a JSON number arrives as a double. Integers are rounded to nearest with halves to
// even (2.5 -> 2, 3.5 -> 4), saturate at the type's limits, and NaN reads as 0.
int32_t JsonNumberToInt32(double v);
int64_t JsonNumberToInt64(double v);

// Rounds v to 15 significant digits, as if written with "%.15g" and parsed back, so 0.1 + 0.2
// reads as exactly the double of "0.3". NaN and the infinities pass through unchanged; the largest
// doubles, whose 15 digits round past the range, stay at the largest finite value.
double JsonNumberViaGeneral15(double v);

} // namespace lumo
