// Reading UTF-8 without ever cutting a character: well-formed and broken sequences, and the marks
// that stay with the character before them.
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace lumo {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    size_t length;     // 0: not well-formed
    char32_t codePoint; // when well-formed
};

TEST(Utf8Test, DecodesWellFormedSequencesAndRejectsBrokenOnes) {
    const DecodeCase cases[] = {
        {"ascii", "A", 1, U'A'},
        {"two bytes", "\xC3\xA9", 2, U'\u00E9'},
        {"three bytes", "\xE2\x80\x94", 3, U'\u2014'},
        {"four bytes", "\xF0\x9F\x92\x8E", 4, U'\U0001F48E'},
        {"highest code point", "\xF4\x8F\xBF\xBF", 4, U'\U0010FFFF'},
        {"overlong slash", "\xC0\xAF", 0, 0},
        {"overlong three-byte", "\xE0\x80\xAF", 0, 0},
        {"surrogate half", "\xED\xA0\x80", 0, 0},
        {"past the last code point", "\xF4\x90\x80\x80", 0, 0},
        {"cut short", "\xE2\x82", 0, 0},
        {"stray continuation", "\x82", 0, 0},
        {"lead without continuation", "\xC3" "A", 0, 0},
        {"invalid lead", "\xFF", 0, 0},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        char32_t cp = 0;
        EXPECT_EQ(Utf8::Decode(c.bytes, 0, &cp), c.length);
        if (c.length > 0) {
            EXPECT_EQ(cp, c.codePoint);
        }
    }
    EXPECT_EQ(Utf8::Decode("ab", 2, nullptr), 0u);
}

TEST(Utf8Test, CharacterKeepsMarksSelectorsAndJoinedPartsTogether) {
    const std::string decomposed = "e\xCC\x81x";                    // e + combining acute, then x
    const std::string heart = "\xE2\x9D\xA4\xEF\xB8\x8F!";           // heart + emoji selector
    const std::string family = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7" "a"; // woman ZWJ girl
    EXPECT_EQ(Utf8::CharacterLength(decomposed, 0), 3u);
    EXPECT_EQ(Utf8::CharacterLength(decomposed, 3), 1u);
    EXPECT_EQ(Utf8::CharacterLength(heart, 0), 6u);
    EXPECT_EQ(Utf8::CharacterLength(family, 0), 11u);
    // A broken byte is a character of its own and does not swallow what follows.
    EXPECT_EQ(Utf8::CharacterLength("\xFF\xCC\x81", 0), 1u);
    EXPECT_EQ(Utf8::CharacterLength("abc", 3), 0u);
    EXPECT_EQ(Utf8::CountCharacters("Kafe\xCC\x81 \xE2\x80\x94 ok"), 9u);
    EXPECT_EQ(Utf8::CountCharacters(""), 0u);
}

} // namespace
} // namespace lumo
