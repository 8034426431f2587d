#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lumo {

// The five number patterns the money and rating texts use. Every one groups the integer digits
// by three; they differ in how many decimals they allow.
enum class IdPattern {
    UpTo3Decimals, // "#,0.###"
    UpTo2Decimals, // "#,0.##"
    UpTo1Decimal,  // "#,0.#"
    WholeNumber,   // "0,#"
    GroupedWhole,  // "#,0"
};

// Writes numbers the Indonesian way: "." between groups of three integer digits, "," as the
// decimal mark, a leading "-" for values below zero. The value is first reduced to 15 significant
// digits, then rounded half away from zero to the pattern's decimals; trailing fraction zeros go,
// and so does the mark when no decimal is left. All rounding is done on decimal digits, so halves
// written in the source (0.125, 2.5) round the way they read. NaN is written "NaN" and the
// infinities "Infinity" / "-Infinity"; the game's callers test for those first. Stateless.
class IdNumberFormat {
public:
    // Longest possible text: sign, 309 integer digits, 102 group marks, mark and 3 decimals.
    static constexpr std::size_t kMaxLength = 424;

    static std::string Format(double value, IdPattern pattern);

    // Writes into `out` (at least kMaxLength bytes) and returns the length; the hot paths build
    // whole texts in one stack buffer with it. Returns 0 when `out` is too small.
    static std::size_t Write(double value, IdPattern pattern, std::span<char> out);

    static int32_t MaxDecimals(IdPattern pattern);
    static std::string_view PatternText(IdPattern pattern); // the pattern as designers write it
};

} // namespace lumo
