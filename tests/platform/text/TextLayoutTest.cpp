// Laying rich text out in lines with a monospace fake font (10 px a character at size 20, ascent
// 16, descent 4, line height 24): where lines wrap, how they align, mixed sizes, sprites,
// truncation, and the degenerate texts (empty, a lone line break, broken bytes).
#include "platform/text/TextLayout.h"

#include "FakeFontMetrics.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace lumo {
namespace {

// Each line's pieces joined, sprites written as [name].
std::vector<std::string> LineTexts(const LaidOutText& text) {
    // An empty line gives an empty string here, so the result has exactly one entry per laid out
    // line, and comparing it also checks the line count.
    std::vector<std::string> lines;
    for (const TextLine& line : text.lines) {
        std::string joined;
        for (const PlacedPiece& piece : line.pieces) {
            // The brackets keep a sprite named x from comparing equal to the letter x.
            joined += piece.kind == RunKind::Sprite ? "[" + piece.text + "]" : piece.text;
        }
        lines.push_back(joined);
    }
    return lines;
}

// Pieces sit edge to edge from the line's x, all on the line's baseline, and add up to its width.
void ExpectWellFormedLine(const TextLine& line) {
    // Walks a cursor from the line's left edge and moves it by each piece's width, so a gap, an
    // overlap or a piece out of order fails at the piece where it starts.
    float x = line.x;
    for (const PlacedPiece& piece : line.pieces) {
        EXPECT_FLOAT_EQ(piece.x, x);
        EXPECT_FLOAT_EQ(piece.baseline, line.baseline);
        x += piece.width;
    }
    // A line without pieces passes only if its width is 0.
    EXPECT_FLOAT_EQ(x - line.x, line.width);
}

// GoogleTest builds a new fixture for each test, so changes to settings or metrics never reach
// another test. Within one test they stay in force until they are set again, which matters
// wherever a test lays out several texts.
class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutTest() {
        // With the fake font these defaults hold 20 characters across (200 / 10) and four lines
        // down (4 * 24 = 96 of 100).
        settings.fontSize = 20.0f;
        settings.boxWidth = 200.0f;
        settings.boxHeight = 100.0f;
    }

    // Reads settings and metrics at the moment of the call, so a test must change them first; a
    // result already returned has to be laid out again to show a new setting.
    LaidOutText Lay(std::string_view rich) { return TextLayout::Layout(rich, metrics, settings); }

    FakeFontMetrics metrics;
    LayoutSettings settings;
};

// Each row gives a box width in pixels, which divided by 10 is the number of characters that fit.
// A word too long for any line begins on a line of its own and is cut there, which is why "ab"
// stands alone before "Superc". A square sprite counts as two characters: "ab", sprite and "cd"
// need 20 + 20 + 20 = 60, fit a box of 60, and are cut before the "d" in a box of 50.
TEST_F(TextLayoutTest, WrapsAtSpacesAndHyphensAndBreaksLongWordsByCharacters) {
    const struct {
        const char* name;
        const char* text;
        float boxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"sentence", "Selamat datang di LUMO. Tower!", 100, {"Selamat", "datang di", "LUMO.", "Tower!"}},
        {"exact fit stays", "aaaa bbbbb", 100, {"aaaa bbbbb"}},
        {"one pixel over wraps", "aaaa bbbbbb", 100, {"aaaa", "bbbbbb"}},
        {"after a hyphen", "profit-tinggi sekali", 100, {"profit-", "tinggi", "sekali"}},
        {"hyphenated word that fits", "ab-cd ef", 100, {"ab-cd ef"}},
        {"leading hyphen is no break", "-5000 rupiah", 40, {"-500", "0", "rupi", "ah"}},
        {"long word continues the line", "Supercalifragilistic ok", 60, {"Superc", "alifra", "gilist", "ic ok"}},
        {"long word starts a new line", "ab Supercalifragilistic", 60, {"ab", "Superc", "alifra", "gilist", "ic"}},
        {"spaces at a wrap vanish", "aaa   bbb", 50, {"aaa", "bbb"}},
        {"a word across styles stays whole", "ab Hel<b>lo</b>", 60, {"ab", "Hello"}},
        {"never inside a character", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 30,
         {"\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"hard break then wrap", "a\nbb cc", 40, {"a", "bb", "cc"}},
        {"sprite between words", "Dapatkan <sprite name=rating_star> 50", 100, {"Dapatkan", "[rating_star] 50"}},
        {"sprite inside a word", "ab<sprite=x>cd ef", 60, {"ab[x]cd", "ef"}},
        {"sprite inside a long word", "ab<sprite=x>cd ef", 50, {"ab[x]c", "d ef"}},
    };
    // The rows differ only in text and width; all other settings stay at the fixture's defaults,
    // so wrapping is on without being asked for.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.boxWidth = c.boxWidth;
        const LaidOutText text = Lay(c.text);
        EXPECT_EQ(LineTexts(text), c.lines);
        for (const TextLine& line : text.lines) {
            ExpectWellFormedLine(line);
            // This can hold for every row because no single character or sprite is wider than its
            // box, and because spaces dropped at a wrap are not counted in the width.
            EXPECT_LE(line.width, c.boxWidth);
        }
    }
}

// The first line has 30 characters, so it measures 300 px in a box of 100: the reported width is
// that of the text and is not clamped to the box. The height is two lines of 24.
TEST_F(TextLayoutTest, WithoutWrappingOnlyLineBreaksEndLines) {
    settings.wordWrap = false;
    settings.boxWidth = 100.0f;
    const LaidOutText text = Lay("Selamat datang di LUMO. Tower!\nSampai jumpa");
    EXPECT_EQ(LineTexts(text), (std::vector<std::string>{"Selamat datang di LUMO. Tower!", "Sampai jumpa"}));
    EXPECT_FLOAT_EQ(text.width, 300.0f);
    EXPECT_FLOAT_EQ(text.height, 48.0f);
}

// "abc" is 30 px wide and one line is 24 high, in a box of 200 by 100. Centring gives (200 - 30) /
// 2 = 85 and (100 - 24) / 2 = 38; right and bottom give 200 - 30 = 170 and 100 - 24 = 76.
TEST_F(TextLayoutTest, AlignsTheBlockInTheBox) {
    const struct {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        float x;
        float top;
    } cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0.0f, 0.0f},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, 85.0f, 38.0f},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 170.0f, 76.0f},
    };
    for (const auto& c : cases) {
        // The expected x differs in every row, so it is enough to tell which one failed.
        SCOPED_TRACE(c.x);
        settings.horizontal = c.horizontal;
        settings.vertical = c.vertical;
        const LaidOutText text = Lay("abc");
        // Must be an ASSERT: it leaves the test before lines[0] is read from an empty vector.
        ASSERT_EQ(text.lines.size(), 1u);
        const TextLine& line = text.lines[0];
        EXPECT_FLOAT_EQ(line.x, c.x);
        EXPECT_FLOAT_EQ(line.pieces[0].x, c.x);
        EXPECT_FLOAT_EQ(line.top, c.top);
        // The baseline lies one ascent below the line's top. Ascent and descent fill only 20 of
        // the 24 px, so the spare 4 px end up below the descent.
        EXPECT_FLOAT_EQ(line.baseline, c.top + 16.0f);
        EXPECT_FLOAT_EQ(text.width, 30.0f);
        EXPECT_FLOAT_EQ(text.height, 24.0f);
    }
}

TEST_F(TextLayoutTest, SpacesAtALineEndDoNotShiftAlignment) {
    settings.boxWidth = 100.0f;
    settings.horizontal = HorizontalAlignment::Center;
    // All 12 characters need 120 px, so the text wraps at its space. Without that space the first
    // line is 40 wide and starts at (100 - 40) / 2 = 30; counting it would give 25.
    LaidOutText text = Lay("aaaa bbbbbbb");
    ASSERT_EQ(text.lines.size(), 2u);
    EXPECT_FLOAT_EQ(text.lines[0].width, 40.0f);
    EXPECT_FLOAT_EQ(text.lines[0].x, 30.0f);
    EXPECT_FLOAT_EQ(text.lines[1].x, 15.0f);

    settings.horizontal = HorizontalAlignment::Right;
    // Spaces are dropped before a written line break and at the end of the text too, not just
    // where a line wraps. Both lines are then 20 px wide and start at 100 - 20 = 80.
    text = Lay("ab   \ncd  ");
    ASSERT_EQ(text.lines.size(), 2u);
    // The spaces are gone from the piece's text as well, not merely left out of the width.
    EXPECT_EQ(text.lines[0].pieces[0].text, "ab");
    EXPECT_FLOAT_EQ(text.lines[0].x, 80.0f);
    EXPECT_FLOAT_EQ(text.lines[1].x, 80.0f);

    // Spaces that start a line the author broke are indentation, and count.
    settings.horizontal = HorizontalAlignment::Left;
    text = Lay("x\n  ab");
    ASSERT_EQ(text.lines.size(), 2u);
    EXPECT_EQ(text.lines[1].pieces[0].text, "  ab");
    EXPECT_FLOAT_EQ(text.lines[1].width, 40.0f);
}

TEST_F(TextLayoutTest, MixedSizesShareTheTallestLineAndOneBaseline) {
    // The middle piece is laid out at 40 px, twice the label's size, so its ascent of 32 and line
    // height of 48 set the whole line. The small pieces move down to that baseline instead of
    // keeping their own at 16.
    LaidOutText text = Lay("a<size=200%>B</size>c\nd");
    ASSERT_EQ(text.lines.size(), 2u);
    const TextLine& first = text.lines[0];
    ExpectWellFormedLine(first);
    ASSERT_EQ(first.pieces.size(), 3u);
    EXPECT_FLOAT_EQ(first.height, 48.0f);
    EXPECT_FLOAT_EQ(first.baseline, 32.0f);
    EXPECT_FLOAT_EQ(first.pieces[0].width, 10.0f);
    // A piece's height is ascent plus descent (16 + 4), without the spacing that brings the line
    // to 24.
    EXPECT_FLOAT_EQ(first.pieces[0].height, 20.0f);
    EXPECT_FLOAT_EQ(first.pieces[1].width, 20.0f);
    EXPECT_FLOAT_EQ(first.pieces[1].height, 40.0f);
    EXPECT_FLOAT_EQ(first.pieces[1].pixelSize, 40.0f);
    EXPECT_FLOAT_EQ(first.pieces[2].x, 30.0f);
    // The next line is back at the label's size, below the tall one.
    EXPECT_FLOAT_EQ(text.lines[1].top, 48.0f);
    // The second line's top at 48 plus its own ascent of 16.
    EXPECT_FLOAT_EQ(text.lines[1].baseline, 64.0f);
    EXPECT_FLOAT_EQ(text.height, 72.0f);
    // The text is as wide as its widest line: 10 + 20 + 10 on the first against 10 on the second.
    EXPECT_FLOAT_EQ(text.width, 40.0f);

    // A line holding only smaller text shrinks with it and does not keep the label's 24. At 10 px
    // a character is 5 wide, so five of them make 25.
    text = Lay("<size=50%>kecil");
    ASSERT_EQ(text.lines.size(), 1u);
    EXPECT_FLOAT_EQ(text.lines[0].height, 12.0f);
    EXPECT_FLOAT_EQ(text.lines[0].baseline, 8.0f);
    EXPECT_FLOAT_EQ(text.width, 25.0f);

    // Absolute sizes are in units; the label says how many pixels a unit is.
    settings.pixelsPerUnit = 2.0f;
    text = Lay("<size=30>x");
    ASSERT_EQ(text.lines.size(), 1u);
    EXPECT_FLOAT_EQ(text.lines[0].pieces[0].pixelSize, 60.0f);
    EXPECT_FLOAT_EQ(text.lines[0].pieces[0].width, 30.0f);
    EXPECT_FLOAT_EQ(text.lines[0].height, 72.0f);
}

TEST_F(TextLayoutTest, SpritesAreAsTallAsTheirSizeAndAsWideAsTheirAspect) {
    // Red, green and blue all differ from 1, so a sprite tinted with the label's colour would show
    // in the check below.
    settings.color = Color{0.2f, 0.4f, 0.6f, 0.5f};
    // The callback returns width divided by height. Zero, NaN and negative answers cannot give a
    // usable width, and the layout takes them as 1, a square. Every branch returns a float because
    // the lambda has a single deduced return type.
    settings.spriteAspect = [](std::string_view name) {
        if (name == "wide") return 2.0f;
        if (name == "broken") return std::nanf("");
        if (name == "negative") return -3.0f;
        return 0.0f;
    };
    LaidOutText text = Lay("a<sprite=wide>b<sprite=unknown><sprite=broken><sprite=negative>");
    ASSERT_EQ(text.lines.size(), 1u);
    const TextLine& line = text.lines[0];
    ExpectWellFormedLine(line);
    // The three sprites in a row stay three pieces; they are not joined the way neighbouring text
    // of one style is.
    ASSERT_EQ(line.pieces.size(), 6u);
    const PlacedPiece& wide = line.pieces[1];
    EXPECT_EQ(wide.kind, RunKind::Sprite);
    EXPECT_EQ(wide.text, "wide");
    EXPECT_FLOAT_EQ(wide.x, 10.0f);
    // Aspect 2 times the height of 20.
    EXPECT_FLOAT_EQ(wide.width, 40.0f);
    EXPECT_FLOAT_EQ(wide.height, 20.0f);
    EXPECT_FLOAT_EQ(wide.baseline, 16.0f);
    // A sprite is drawn in white, so it keeps its own colours, and takes only the alpha from the
    // label, so it fades along with the text.
    EXPECT_EQ(wide.color, (Color{1.0f, 1.0f, 1.0f, 0.5f}));
    for (size_t i = 3; i < 6; ++i) EXPECT_FLOAT_EQ(line.pieces[i].width, 20.0f) << line.pieces[i].text;
    // Sprites as tall as the text leave the line height unchanged.
    EXPECT_FLOAT_EQ(line.height, 24.0f);

    // The size tag scales sprites as it does letters: 40 high, and 2 * 40 = 80 wide.
    text = Lay("<size=200%><sprite=wide>");
    ASSERT_EQ(text.lines.size(), 1u);
    EXPECT_FLOAT_EQ(text.lines[0].pieces[0].width, 80.0f);
    EXPECT_FLOAT_EQ(text.lines[0].pieces[0].height, 40.0f);

    // With no callback set, every sprite is square.
    settings.spriteAspect = nullptr;
    text = Lay("<sprite=wide>");
    ASSERT_EQ(text.lines.size(), 1u);
    EXPECT_FLOAT_EQ(text.lines[0].pieces[0].width, 20.0f);
}

TEST_F(TextLayoutTest, EmptyTextAndLoneBreaksGiveEmptyLinesOfTheirSize) {
    // Empty text has no lines at all, unlike a lone line break, which has two.
    LaidOutText text = Lay("");
    EXPECT_TRUE(text.lines.empty());
    EXPECT_FLOAT_EQ(text.width, 0.0f);
    EXPECT_FLOAT_EQ(text.height, 0.0f);
    EXPECT_TRUE(TextLayout::Layout(std::vector<TextRun>{}, metrics, settings).lines.empty());

    // The two empty lines still take up 2 * 24 = 48 px, so the block starts at (100 - 48) / 2 = 26
    // and the second line at 50.
    settings.vertical = VerticalAlignment::Middle;
    text = Lay("\n");
    ASSERT_EQ(text.lines.size(), 2u);
    EXPECT_TRUE(text.lines[0].pieces.empty());
    EXPECT_TRUE(text.lines[1].pieces.empty());
    EXPECT_FLOAT_EQ(text.height, 48.0f);
    EXPECT_FLOAT_EQ(text.width, 0.0f);
    EXPECT_FLOAT_EQ(text.lines[0].top, 26.0f);
    EXPECT_FLOAT_EQ(text.lines[1].top, 50.0f);

    settings.vertical = VerticalAlignment::Top;
    // An empty line takes its height from the size in force where it stands. The tag is never
    // closed, so the lines on both sides of the break are 48 high.
    text = Lay("<size=200%>\n");
    ASSERT_EQ(text.lines.size(), 2u);
    EXPECT_FLOAT_EQ(text.lines[0].height, 48.0f);
    EXPECT_FLOAT_EQ(text.lines[1].height, 48.0f);

    // Text of nothing but spaces keeps its line and the line's height, but the trimmed spaces
    // leave no piece, so code reading pieces[0] must check first.
    text = Lay("   ");
    ASSERT_EQ(text.lines.size(), 1u);
    EXPECT_TRUE(text.lines[0].pieces.empty());
    EXPECT_FLOAT_EQ(text.lines[0].height, 24.0f);
}

// Three lines of 24 need 72 px. A box of 50 keeps two (48), a box of exactly 72 keeps all three,
// and a box of 10 keeps none. Alignment uses what is left: two lines centred in 60 start at (60 -
// 48) / 2 = 6. With overflow nothing is dropped, so bottom alignment puts the first line above the
// box, at 50 - 72 = -22.
TEST_F(TextLayoutTest, TruncateDropsLinesPastTheBottom) {
    const struct {
        const char* name;
        TextOverflow overflow;
        float boxHeight;
        VerticalAlignment vertical;
        size_t lines;
        bool truncated;
        float firstTop;
    } cases[] = {
        {"two of three fit", TextOverflow::Truncate, 50.0f, VerticalAlignment::Top, 2, true, 0.0f},
        {"exactly three fit", TextOverflow::Truncate, 72.0f, VerticalAlignment::Top, 3, false, 0.0f},
        {"not even one fits", TextOverflow::Truncate, 10.0f, VerticalAlignment::Top, 0, true, 0.0f},
        {"kept lines are centred", TextOverflow::Truncate, 60.0f, VerticalAlignment::Middle, 2, true, 6.0f},
        {"overflow keeps all", TextOverflow::Overflow, 50.0f, VerticalAlignment::Bottom, 3, false, -22.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.overflow = c.overflow;
        settings.boxHeight = c.boxHeight;
        settings.vertical = c.vertical;
        const LaidOutText text = Lay("a\nb\nc");
        ASSERT_EQ(text.lines.size(), c.lines);
        EXPECT_EQ(text.truncated, c.truncated);
        // The height covers only the kept lines, so it is 0 when none fit.
        EXPECT_FLOAT_EQ(text.height, 24.0f * static_cast<float>(c.lines));
        // With no lines kept there is no first top to read, and that row's firstTop goes unused.
        if (c.lines > 0) {
            EXPECT_FLOAT_EQ(text.lines[0].top, c.firstTop);
        }
    }
}

TEST_F(TextLayoutTest, PiecesCarryColourAndBoldness) {
    settings.color = Color{0.1f, 0.2f, 0.3f, 0.5f};
    // Bold characters become 0.6 * 20 = 12 px wide against 10 for regular ones, so the widths
    // below show which metrics were used.
    metrics.boldWidthPerPixel = 0.6f;
    LaidOutText text = Lay("x<color=#FF0000>y</color><b>z</b> w");
    ASSERT_EQ(text.lines.size(), 1u);
    const std::vector<PlacedPiece>& pieces = text.lines[0].pieces;
    // Each change of style starts a new piece. The space after the bold tag belongs to the last
    // one, " w".
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].color, settings.color);
    // A tag's colour keeps the label's alpha, so fading the label fades it too.
    EXPECT_EQ(pieces[1].color, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_TRUE(pieces[2].bold);
    EXPECT_FALSE(pieces[3].bold);
    EXPECT_FLOAT_EQ(pieces[2].width, 12.0f);
    // 10 for "x", 10 for "y" and 12 for the bold "z".
    EXPECT_FLOAT_EQ(pieces[3].x, 32.0f);
    ExpectWellFormedLine(text.lines[0]);

    // The label's own bold setting applies without any tag: two characters at 12 px.
    settings.bold = true;
    text = Lay("ab");
    ASSERT_EQ(text.lines.size(), 1u);
    EXPECT_TRUE(text.lines[0].pieces[0].bold);
    EXPECT_FLOAT_EQ(text.width, 24.0f);
}

// The text is wrapped word by word, yet words and spaces of one style come back joined in a single
// piece. "a b c d" is seven characters and fills the 70 px exactly, which leaves "e" for the next
// line.
TEST_F(TextLayoutTest, OneStyleOnALineIsOnePiece) {
    settings.boxWidth = 70.0f;
    const LaidOutText text = Lay("a b c d e");
    ASSERT_EQ(text.lines.size(), 2u);
    ASSERT_EQ(text.lines[0].pieces.size(), 1u);
    EXPECT_EQ(text.lines[0].pieces[0].text, "a b c d");
    EXPECT_FLOAT_EQ(text.lines[0].pieces[0].width, 70.0f);
    ASSERT_EQ(text.lines[1].pieces.size(), 1u);
    EXPECT_EQ(text.lines[1].pieces[0].text, "e");
}

TEST_F(TextLayoutTest, RunsWithBrokenBytesLayOutWithoutSplittingThem) {
    // Room for one character a line, so every place where a cut is allowed becomes a line end.
    // Each broken byte counts as one character 10 px wide, and the space vanishes at the wrap.
    settings.boxWidth = 10.0f;
    // The run is built by hand and handed straight to the layout, so these bytes reach it without
    // going through rich text.
    const std::vector<TextRun> runs{TextRun{RunKind::Text, "\xFF\xFE ab", {}, {}, false}};
    const LaidOutText text = TextLayout::Layout(runs, metrics, settings);
    EXPECT_EQ(LineTexts(text), (std::vector<std::string>{"\xFF", "\xFE", "a", "b"}));
}

TEST_F(TextLayoutTest, BadSettingsAreLoggedAndFallBack) {
    // Has to exist before the layouts whose messages it checks. One capture covers all three, so
    // each check looks for words of its own.
    LogCapture log;
    settings.fontSize = 0.0f;
    EXPECT_TRUE(Lay("abc").lines.empty());
    EXPECT_TRUE(log.Contains("font size"));

    // Put back to a valid size, so that the NaN height is the only bad setting in the next layout.
    settings.fontSize = 20.0f;
    settings.boxHeight = std::nanf("");
    EXPECT_TRUE(Lay("abc").lines.empty());
    EXPECT_TRUE(log.Contains("finite"));

    // Wrapping needs a width; without one the text stays on its authored lines.
    settings.boxHeight = 100.0f;
    // Unlike the two cases above, a zero width does not empty the result: wrapping is given up,
    // the message is logged and only the written break ends a line.
    settings.boxWidth = 0.0f;
    EXPECT_EQ(LineTexts(Lay("aa bb\ncc")), (std::vector<std::string>{"aa bb", "cc"}));
    EXPECT_TRUE(log.Contains("word wrap"));
}

} // namespace
} // namespace lumo
