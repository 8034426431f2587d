#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumo {

// The texts of money, ratings and durations the player reads: Rupiah amounts in Indonesian style
// ("Rp1,235 Juta"), magnitude words up to the Latin "...liun" names, and two duration formats.
// Stateless; its name tables are compile-time constants. Nothing owns it.
class NotationExtension {
public:
    // The mantissa of an amount: amounts below a million in full (125.000), larger ones as the
    // leading part that goes with the magnitude word (1,235 for 1234567). "Infinity" for either
    // infinity, "0" for NaN.
    static std::string CurrencyNumber(double amount);
    // "Juta", "Miliar", "Triliun", then "Kuadriliun" and up from 10^15; "" below a million and
    // for amounts that are negative, fractional, NaN or infinite.
    static std::string LongNotation(double amount);
    // The same scaled amount as CurrencyNumber, rounded to a whole number ("Infinity" likewise).
    static std::string NonDecimalNumber(double amount);
    // A blank and the short magnitude (" Jt", " aa" for 10^15), or "".
    static std::string ShortNotation(double amount);
    // "Rp" + mantissa + (" " + word). "NaN" for NaN and "Rp Infinity" for either infinity.
    static std::string LUMOTowerFormat(double amount);
    // As LUMOTowerFormat without the prefix; the infinities still read "Rp Infinity".
    static std::string LUMONumberFormat(double amount);
    // A star count: the whole number below a million (1.234), mantissa and word above.
    static std::string LUMOTowerRatingFormat(double rating);
    // A countdown "hh:mm:ss"; whole days are dropped, a negative duration shows its size.
    static std::string LUMOShortTimeFormat(int32_t seconds);
    // "1 Hari 2 Jam 3 Menit 4 Detik", leaving out the parts that are not above zero.
    static std::string LUMOTimeFormat(int32_t seconds);

    // The short-scale name of 1000^(n+1): "Kuadriliun" for n = 4, "Desiliun" for n = 10,
    // "Unsentiliun" for n = 101. Defined for n from 1 to 999; "" outside.
    static std::string LiunName(int32_t n);

    static constexpr int32_t charA = 97; // code of "a", the first letter of the short units past "T"
    // Indexed by the group (decimal exponent / 3); the thousands word is never shown.
    static constexpr std::array<std::string_view, 5> longUnits{"", "Ribu", "Juta", "Miliar", "Triliun"};
    static constexpr std::array<std::string_view, 5> units{"", "Rb", "Jt", "M", "T"};
    // The four name-part lists below are indexed by a digit d from 1 to 9 at d - 1.
    static constexpr std::array<std::string_view, 9> latin{
        "mi", "bi", "tri", "kuadri", "kuinti", "seksti", "septi", "okti", "noni"};
    static constexpr std::array<std::string_view, 9> ones{
        "un", "duo", "tre", "kuattuor", "kuinkua", "se", "septe", "okto", "nove"};
    static constexpr std::array<std::string_view, 9> tens{
        "desi", "viginti", "triginta", "kuadraginta", "kuinkuaginta",
        "seksaginta", "septuaginta", "oktoginta", "nonaginta"};
    static constexpr std::array<std::string_view, 9> hundreds{
        "senti", "dusenti", "tresenti", "kuadringenti", "kuingenti",
        "sessenti", "septingenti", "oktingenti", "nongenti"};
};

} // namespace lumo
