#include "platform/text/Utf8.h"

namespace lumo {
namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// How many bytes a sequence with this lead byte has, and the lead's payload bits; 0 for a byte
// that cannot start one.
size_t SequenceLength(unsigned char lead, char32_t* bits) {
    if (lead < 0x80u) {
        *bits = lead;
        return 1;
    }
    if (lead >= 0xC2u && lead <= 0xDFu) {
        *bits = lead & 0x1Fu;
        return 2;
    }
    if (lead >= 0xE0u && lead <= 0xEFu) {
        *bits = lead & 0x0Fu;
        return 3;
    }
    if (lead >= 0xF0u && lead <= 0xF4u) {
        *bits = lead & 0x07u;
        return 4;
    }
    return 0;
}

// The smallest code point each sequence length may carry; anything less is an overlong form.
char32_t MinimumFor(size_t length) {
    switch (length) {
    case 2: return 0x80;
    case 3: return 0x800;
    case 4: return 0x10000;
    default: return 0;
    }
}

} // namespace

size_t Utf8::Decode(std::string_view text, size_t pos, char32_t* codePoint) {
    if (pos >= text.size()) return 0;
    char32_t value = 0;
    const size_t length = SequenceLength(static_cast<unsigned char>(text[pos]), &value);
    if (length == 0 || pos + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) return 0;
        value = (value << 6) | (byte & 0x3Fu);
    }
    if (value < MinimumFor(length) || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    if (codePoint != nullptr) *codePoint = value;
    return length;
}

size_t Utf8::CharacterLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    const size_t length = Decode(text, pos, nullptr);
    if (length == 0) return 1;
    size_t end = pos + length;
    // A joiner glues the next code point on as well, whatever it is.
    bool joined = false;
    while (end < text.size()) {
        char32_t next = 0;
        const size_t nextLength = Decode(text, end, &next);
        if (nextLength == 0) break;
        if (!joined && !AttachesToPrevious(next)) break;
        joined = next == kZeroWidthJoiner;
        end += nextLength;
    }
    return end - pos;
}

size_t Utf8::CountCharacters(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos)) ++count;
    return count;
}

bool Utf8::AttachesToPrevious(char32_t cp) {
    return (cp >= 0x0300 && cp <= 0x036F)    // combining diacritical marks
           || (cp >= 0x1AB0 && cp <= 0x1AFF) // their extension
           || (cp >= 0x1DC0 && cp <= 0x1DFF) // their supplement
           || (cp >= 0x20D0 && cp <= 0x20FF) // marks for symbols
           || (cp >= 0xFE00 && cp <= 0xFE0F) // variation selectors (emoji or text form)
           || (cp >= 0xFE20 && cp <= 0xFE2F) // half marks
           || (cp >= 0x1F3FB && cp <= 0x1F3FF) // skin-tone modifiers
           || cp == kZeroWidthJoiner;
}

} // namespace lumo
