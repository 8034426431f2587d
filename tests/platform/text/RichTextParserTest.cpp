// Parsing a label's rich text: every tag form, nesting, what stays plain text, line breaks,
// Indonesian UTF-8 with sprites between words, and the plain text a script compares against.
#include "platform/text/RichTextParser.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace lumo {

// Readable failures: a run prints as kind, text and style.
void PrintTo(const TextRun& run, std::ostream* os) {
    // Indexed by the enum's value, so the order here must match that of RunKind.
    const char* kinds[] = {"Text", "Sprite", "LineBreak"};
    *os << kinds[static_cast<int>(run.kind)] << "(\"" << run.text << "\"";
    if (run.color) *os << " rgba=" << run.color->r << "," << run.color->g << "," << run.color->b << "," << run.color->a;
    *os << (run.size.absolute ? " abs=" : " scale=") << run.size.value << (run.bold ? " bold" : "") << ")";
}

namespace {

// Takes 0xRRGGBB with the alpha apart: 0xFED845 gives 254, 216 and 69, each divided by 255. The
// mask in channel keeps the low byte, so the shifted values need no trimming of their own.
Color Hex(unsigned rgb, unsigned alpha = 0xFF) {
    const auto channel = [](unsigned v) { return static_cast<float>(v & 0xFFu) / 255.0f; };
    return Color{channel(rgb >> 16), channel(rgb >> 8), channel(rgb), channel(alpha)};
}

// Expected runs, built with a style that a case changes field by field.
struct Style {
    // Empty means that no colour tag applies, which is different from an explicit white.
    std::optional<Color> color;
    TextSize size;
    bool bold = false;
};

// The values are given by position, so they must follow the field order of TextRun: kind, text,
// colour, size, bold.
TextRun Make(RunKind kind, std::string text, const Style& style) {
    return TextRun{kind, std::move(text), style.color, style.size, style.bold};
}
TextRun Text(std::string text, const Style& style = {}) { return Make(RunKind::Text, std::move(text), style); }
// A sprite run keeps its name in the text field and carries a style like words do, so an open
// colour tag reaches it too.
TextRun Sprite(std::string name, const Style& style = {}) { return Make(RunKind::Sprite, std::move(name), style); }
// A break has no text, but its style is compared as well: a line break inside bold text is a bold
// break.
TextRun Break(const Style& style = {}) { return Make(RunKind::LineBreak, "", style); }

Style Colored(unsigned rgb, unsigned alpha = 0xFF) { return Style{Hex(rgb, alpha), {}, false}; }
Style Sized(TextSize size) { return Style{std::nullopt, size, false}; }
Style Bold() { return Style{std::nullopt, {}, true}; }

// What PlainText must give for these runs: their text, sprites dropped, breaks as '\n'.
std::string Joined(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        // The text of a sprite run is a picture's name, so adding it would put words into the
        // plain text that nobody typed.
        if (run.kind == RunKind::Text) out += run.text;
        if (run.kind == RunKind::LineBreak) out += '\n';
    }
    return out;
}

struct ParseCase {
    // Becomes part of the test's name, so it must be unique within its list and hold only letters,
    // digits and underscores, as GoogleTest demands.
    std::string name;
    std::string input;
    std::vector<TextRun> expected;
};

// Without this, GoogleTest would fall back to its generic printing of the struct, which makes
// failures hard to read.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

// Each case is checked twice from one list of runs: Parse must give exactly these, and PlainText
// must give the text that Joined builds from them. A new case therefore needs no second expected
// value.
TEST_P(ParseTable, GivesTheRunsAndTheMatchingPlainText) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(RichTextParser::Parse(c.input), c.expected);
    EXPECT_EQ(RichTextParser::PlainText(c.input), Joined(c.expected));
}

// Replaces the running numbers GoogleTest would use, so a failing case can be picked by name in a
// filter.
std::string CaseName(const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; }

// Input whose tags are understood. Words that share a style come back as one run even with tags
// between them: "a<b></b><color=#123></color>b" is just "ab". A closing tag brings back the style
// outside it, so in ColorsNest the "c" is red again. Short colours double each digit, #F0A8 being
// FF00AA with alpha 88, and percentages become factors, 50.5% being 0.505. A real newline, a typed
// backslash followed by n, and a Windows line end each make one break.
INSTANTIATE_TEST_SUITE_P(Tags, ParseTable, ::testing::Values(
    ParseCase{"Empty", "", {}},
    ParseCase{"PlainWords", "Halo dunia", {Text("Halo dunia")}},
    ParseCase{"SpriteBareName", "<sprite name=rating_star>", {Sprite("rating_star")}},
    ParseCase{"SpriteDoubleQuoted", "<sprite name=\"diamond\">", {Sprite("diamond")}},
    ParseCase{"SpriteSingleQuoted", "<sprite name='x'>", {Sprite("x")}},
    ParseCase{"SpriteShortQuoted", "<sprite=\"diamond\">", {Sprite("diamond")}},
    ParseCase{"SpriteShortBare", "<sprite=clock>", {Sprite("clock")}},
    ParseCase{"TagNamesIgnoreCase", "<SPRITE NAME=x><B>y", {Sprite("x"), Text("y", Bold())}},
    ParseCase{"SpritesSideBySide", "<sprite=a><sprite=a>", {Sprite("a"), Sprite("a")}},
    ParseCase{"ColorSixDigits", "<color=#FED845>a</color>b", {Text("a", Colored(0xFED845)), Text("b")}},
    ParseCase{"ColorLowerCase", "<color=#fffdfa>a", {Text("a", Colored(0xFFFDFA))}},
    ParseCase{"ColorWithAlpha", "<color=#FED845AA>a", {Text("a", Colored(0xFED845, 0xAA))}},
    ParseCase{"ColorThreeDigits", "<color=#F0A>a", {Text("a", Colored(0xFF00AA))}},
    ParseCase{"ColorFourDigits", "<color=#F0A8>a", {Text("a", Colored(0xFF00AA, 0x88))}},
    ParseCase{"ColorQuoted", "<color=\"#02C802\">a", {Text("a", Colored(0x02C802))}},
    ParseCase{"ColorsNest", "<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
              {Text("a", Colored(0xFF0000)), Text("b", Colored(0x00FF00)), Text("c", Colored(0xFF0000)), Text("d")}},
    ParseCase{"UnclosedColorsStack",
              "<color=#fffdfa>Dapatkan <color=#FED845><sprite name=\"rating_star\"> 50",
              {Text("Dapatkan ", Colored(0xFFFDFA)), Sprite("rating_star", Colored(0xFED845)),
               Text(" 50", Colored(0xFED845))}},
    ParseCase{"CloseWithNothingOpenIsIgnored", "a</color></size></b>b", {Text("ab")}},
    ParseCase{"EmptyStyleLeavesOneRun", "a<b></b><color=#123></color>b", {Text("ab")}},
    ParseCase{"SizePercent", "<size=200%>a</size>b", {Text("a", Sized(TextSize::Scale(2.0f))), Text("b")}},
    ParseCase{"SizeAbsolute", "<size=24>a", {Text("a", Sized(TextSize::Absolute(24.0f)))}},
    ParseCase{"SizeDecimal", "<size=50.5%>a", {Text("a", Sized(TextSize::Scale(0.505f)))}},
    ParseCase{"SizesNest", "<size=200%>a<size=24>b</size>c</size>d",
              {Text("a", Sized(TextSize::Scale(2.0f))), Text("b", Sized(TextSize::Absolute(24.0f))),
               Text("c", Sized(TextSize::Scale(2.0f))), Text("d")}},
    ParseCase{"Bold", "<b>a</b>b", {Text("a", Bold()), Text("b")}},
    ParseCase{"BoldNests", "<b><b>a</b>b</b>c", {Text("ab", Bold()), Text("c")}},
    ParseCase{"StylesCombine", "<b><color=#FF0000><size=150%>x",
              {Text("x", Style{Hex(0xFF0000), TextSize::Scale(1.5f), true})}},
    ParseCase{"NewlineCharacter", "a\nb", {Text("a"), Break(), Text("b")}},
    ParseCase{"LiteralBackslashN", "a\\nb", {Text("a"), Break(), Text("b")}},
    ParseCase{"WindowsLineEnd", "a\r\nb", {Text("a"), Break(), Text("b")}},
    ParseCase{"OnlyALineBreak", "\n", {Break()}},
    ParseCase{"TwoLiteralBreaks", "\\n\\n", {Break(), Break()}},
    ParseCase{"BreakKeepsTheStyle", "<b><size=200%>a\nb",
              {Text("a", Style{std::nullopt, TextSize::Scale(2.0f), true}),
               Break(Style{std::nullopt, TextSize::Scale(2.0f), true}),
               Text("b", Style{std::nullopt, TextSize::Scale(2.0f), true})}},
    ParseCase{"BackslashWithoutN", "C:\\data\\", {Text("C:\\data\\")}},
    ParseCase{"IndonesianWithSprites",
              "Selamat datang di <sprite name=diamond> LUMO. Tower! Dapatkan <sprite=rating_star>\xE2\x80\x94 hebat",
              {Text("Selamat datang di "), Sprite("diamond"), Text(" LUMO. Tower! Dapatkan "), Sprite("rating_star"),
               Text("\xE2\x80\x94 hebat")}},
    ParseCase{"AccentedCharactersPass", "Kaf\xC3\xA9 <b>\xC3\xA9</b>", {Text("Kaf\xC3\xA9 "), Text("\xC3\xA9", Bold())}}),
    CaseName);

// Input that only resembles a tag. It stays in the text letter for letter, joins the words around
// it in one run and leaves the current style alone, as in MalformedTagKeepsTheStyle, where "b" is
// still red. In "x <<b>y" the first '<' is text and the second still opens a tag. Sizes must be
// above zero and made of digits with at most one point, so "1e3", "-5" and "1.2.3" are refused,
// and a line break ends the attempt to read a tag.
INSTANTIATE_TEST_SUITE_P(PlainAsTyped, ParseTable, ::testing::Values(
    ParseCase{"UnknownTag", "<i>miring</i>", {Text("<i>miring</i>")}},
    ParseCase{"LessThanInText", "a < b > c", {Text("a < b > c")}},
    ParseCase{"UnclosedTagAtEnd", "harga <b", {Text("harga <b")}},
    ParseCase{"LessThanBeforeARealTag", "x <<b>y", {Text("x <"), Text("y", Bold())}},
    ParseCase{"EmptyAngles", "<>", {Text("<>")}},
    ParseCase{"SelfClosingBold", "<b/>", {Text("<b/>")}},
    ParseCase{"SpriteWithoutName", "<sprite>", {Text("<sprite>")}},
    ParseCase{"SpriteEmptyName", "<sprite name=>", {Text("<sprite name=>")}},
    ParseCase{"SpriteEmptyQuotes", "<sprite=\"\">", {Text("<sprite=\"\">")}},
    ParseCase{"SpriteMismatchedQuotes", "<sprite name=\"x'>", {Text("<sprite name=\"x'>")}},
    ParseCase{"SpriteUnclosedQuote", "<sprite name=\"x>", {Text("<sprite name=\"x>")}},
    ParseCase{"SpriteNameWithSpace", "<sprite name=a b>", {Text("<sprite name=a b>")}},
    ParseCase{"SpriteGluedAttribute", "<spritename=x>", {Text("<spritename=x>")}},
    ParseCase{"ClosingSprite", "</sprite>", {Text("</sprite>")}},
    ParseCase{"ColorNotHex", "<color=#GGHHII>x", {Text("<color=#GGHHII>x")}},
    ParseCase{"ColorNamed", "<color=red>x", {Text("<color=red>x")}},
    ParseCase{"ColorFiveDigits", "<color=#12345>x", {Text("<color=#12345>x")}},
    ParseCase{"ColorEmpty", "<color=>x", {Text("<color=>x")}},
    ParseCase{"SizeNotANumber", "<size=besar>x", {Text("<size=besar>x")}},
    ParseCase{"SizeNegative", "<size=-5>x", {Text("<size=-5>x")}},
    ParseCase{"SizeZero", "<size=0%>x", {Text("<size=0%>x")}},
    ParseCase{"SizeOnlyPercent", "<size=%>x", {Text("<size=%>x")}},
    ParseCase{"SizeExponent", "<size=1e3>x", {Text("<size=1e3>x")}},
    ParseCase{"SizeTwoPoints", "<size=1.2.3>x", {Text("<size=1.2.3>x")}},
    ParseCase{"TagAcrossALineBreak", "<b\n>x", {Text("<b"), Break(), Text(">x")}},
    ParseCase{"MalformedTagKeepsTheStyle", "<color=#FF0000>a<color=oops>b",
              {Text("a<color=oops>b", Colored(0xFF0000))}}),
    CaseName);

TEST(RichTextParserTest, BrokenUtf8BecomesReplacementCharactersAndIsLogged) {
    // U+FFFD in UTF-8. The cases expect one for each bad byte, not one for each broken sequence:
    // two bytes of a cut-off character give two, the three bytes of a surrogate give three.
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        const char* name;
        // The first input is written as two literals because a hex escape takes in as many hex
        // digits as follow: "\xFFb" would be read as one escape.
        std::string input;
        std::string text;
    } cases[] = {
        {"stray byte", "a\xFF" "b", "a" + replacement + "b"},
        {"cut short at the end", "a\xE2\x82", "a" + replacement + replacement},
        {"overlong", "\xC0\xAF", replacement + replacement},
        {"surrogate", "\xED\xA0\x80" "x", replacement + replacement + replacement + "x"},
    };
    for (const auto& c : cases) {
        // Adds the case's name to failures, which would otherwise all point at the same lines.
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a message logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_EQ(RichTextParser::Parse(c.input), std::vector<TextRun>{Text(c.text)});
        EXPECT_TRUE(log.Contains("not UTF-8"));
        // Comes after the log check, so that the message found there must stem from Parse.
        EXPECT_EQ(RichTextParser::PlainText(c.input), c.text);
    }
    LogCapture quiet;
    // Valid characters of two and four bytes. The result is ignored, since only the silence of the
    // log matters here.
    RichTextParser::Parse("Kaf\xC3\xA9 \xF0\x9F\x92\x8E");
    EXPECT_TRUE(quiet.lines.empty());
}

TEST(RichTextParserTest, PlainTextDropsTagsAndSpritesAndKeepsBreaks) {
    // Removing a tag leaves the blanks around it: the two spaces after "Kumpulkan" stood on either
    // side of a colour tag, and the space before the dropped sprite stays at the end.
    EXPECT_EQ(PlainText("<color=#fffdfa>Kumpulkan <color=#FED845> Rp1,5 Juta<color=#fffdfa> untuk mulai "
                        "mendapatkan <sprite name=\"rating_star\">"),
              "Kumpulkan  Rp1,5 Juta untuk mulai mendapatkan ");
    // The doubled backslash puts a typed backslash and n into the input, which come out as one
    // real newline.
    EXPECT_EQ(PlainText("2X PENGGANDA\\nPROFIT"), "2X PENGGANDA\nPROFIT");
    EXPECT_EQ(PlainText("<sprite name=clock> 01:02:03"), " 01:02:03");
    // The known tags vanish while the unknown <i> stays as typed, the same split that Parse makes.
    EXPECT_EQ(PlainText("<size=200%><b>Besar</b></size> kecil <i>x</i>"), "Besar kecil <i>x</i>");
}

TEST(RichTextParserTest, ShortFormMatchesTheParser) {
    // Holds a text run, a sprite, a line break and a size left open, so the two functions are
    // compared on each kind of run.
    const std::string text = "<b>Halo</b> <sprite=diamond>\n<size=24>x";
    EXPECT_EQ(ParseRichText(text), RichTextParser::Parse(text));
}

} // namespace
} // namespace lumo
