#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

namespace lumo {

// Small shared helpers: short Indonesian duration texts, sentence case, rounding to a multiple
// and a membership test. Stateless; nothing owns it.
class Extensions {
public:
    // Durations in seconds. Each part is the floor of a single-precision quotient (seconds are
    // cut toward zero), so the texts match what the clocks show; NaN counts as 0 and amounts past
    // the 32-bit range stop at its ends. Negative parts keep their sign ("-05").
    static std::string FormatTimeDHMS(float seconds); // "01hari 02:03:04"
    static std::string FormatTimeDH(float seconds);   // "1 hari 2 jam", "2 jam", "kurang dari 1 jam"
    static std::string FormatTimeHMS(float seconds);  // "26:03:04": hours are not reduced to a day
    static std::string FormatTimeHM(float seconds);   // "01:02"
    static std::string FormatTimeJM(float seconds);   // "1j 2m", or "2m" under an hour
    static std::string FormatTimeDetik(float seconds); // "5 detik": the seconds of the minute

    // Lower-cases the text, then upper-cases its first character and the first letter or digit
    // after each ".", "?" or "!". Only ASCII letters change case; other bytes stay as they are,
    // and a multi-byte character counts as a letter.
    static std::string ToSentenceCase(std::string_view s);

    // s with the character at pos replaced by c (which may be longer or empty). Writes s to the
    // log on entry, after the removal and after the insertion. A pos outside s leaves s as it is
    // and logs a warning.
    static std::string EditCharAt(std::string_view s, std::string_view c, int32_t pos);

    // factor times value / factor rounded to the nearest whole number, halves away from zero
    // (7 with factor 2 gives 8, -7 gives -8). Factor 0 gives 0; a product past the 32-bit range
    // wraps around.
    static int32_t RoundToNearestMultiple(int32_t value, int32_t factor);

    // True when the list is present and holds o. The list may be any range (array, vector, span,
    // string), a braced list, a pointer to a range where null means "no list", or an optional
    // range where empty means "no list". Elements are compared with ==.
    template <class T, std::ranges::input_range Values>
    static bool In(const T& o, const Values& values) {
        return std::ranges::any_of(values, [&o](const auto& value) { return value == o; });
    }
    template <class T>
    static bool In(const T& o, std::initializer_list<std::type_identity_t<T>> values) {
        return std::ranges::any_of(values, [&o](const T& value) { return value == o; });
    }
    template <class T, std::ranges::input_range Values>
    static bool In(const T& o, const Values* values) {
        return values != nullptr && In(o, *values);
    }
    template <class T, std::ranges::input_range Values>
    static bool In(const T& o, const std::optional<Values>& values) {
        return values.has_value() && In(o, *values);
    }
    template <class T>
    static bool In(const T&, std::nullptr_t) {
        return false;
    }
};

} // namespace lumo
