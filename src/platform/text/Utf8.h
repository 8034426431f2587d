#pragma once
#include <cstddef>
#include <string_view>

namespace lumo {

// Small UTF-8 helpers for the text engine: reading one code point and finding where a character
// (a code point plus the marks that belong to it) ends, so text is never cut inside one. Free of
// state; nothing owns it.
class Utf8 {
public:
    // U+FFFD, put in place of bytes that are not well-formed UTF-8.
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

    // Length in bytes of the well-formed sequence starting at `pos`, and its code point in
    // *codePoint; 0 when the bytes there are not one (overlong, surrogate, cut short, stray byte).
    static size_t Decode(std::string_view text, size_t pos, char32_t* codePoint);

    // Bytes from `pos` to the start of the next character: its code point and any combining marks,
    // variation selectors or zero-width joins after it. At least 1 while pos is inside the text; a
    // byte that is not well-formed counts as a character of its own.
    static size_t CharacterLength(std::string_view text, size_t pos);

    // Characters in the text, counted as CharacterLength steps.
    static size_t CountCharacters(std::string_view text);

    // True for code points that draw onto the character before them.
    static bool AttachesToPrevious(char32_t codePoint);
};

} // namespace lumo
