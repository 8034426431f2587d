// Reading a picture's own size from its bytes: the SVG root's width/height (viewBox fallback)
// and a PNG's header, and telling the two apart.
#include "platform/sdl/PictureFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lumo {
namespace {

// Hands SVG text and PNG bytes to PictureFormat and compares the sizes it reads. The SVG cases are
// a table: each SvgCase runs through SvgSizeTable as a test of its own, and an absent size means
// that none may be reported. The PNG cases start from the bytes PngHeader builds and then cut or
// alter them. Detect chooses a kind from path and bytes, and Size uses a kind to choose the
// parser.
struct SvgCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    std::string svg;
    std::optional<Vector2> size;
};

class SvgSizeTable : public ::testing::TestWithParam<SvgCase> {};

TEST_P(SvgSizeTable, ReadsTheRootSize) {
    const SvgCase& c = GetParam();
    const std::optional<Vector2> size = PictureFormat::SvgSize(c.svg);
    // Has to stop the test on a mismatch, since the lines below dereference both sizes.
    ASSERT_EQ(size.has_value(), c.size.has_value());
    if (!size) return;
    EXPECT_NEAR(size->x, c.size->x, 1e-3f);
    EXPECT_NEAR(size->y, c.size->y, 1e-3f);
}

// Absolute units convert at 96 pixels to the inch, so 1in, 72pt, 25.4mm and 2.54cm all give 96. A
// missing side follows the viewBox shape: width 200 with a 100 x 50 box gives 200 x 50 / 100 =
// 100. Percentages count as missing. The first two viewBox numbers are its origin and do not
// affect the size.
INSTANTIATE_TEST_SUITE_P(
    Svgs, SvgSizeTable,
    ::testing::Values(
        SvgCase{"plainNumbers", R"(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="200"></svg>)",
                Vector2{720, 200}},
        SvgCase{"pxUnits", R"(<svg width="64px" height="32px" viewBox="0 0 8 4"/>)", Vector2{64, 32}},
        SvgCase{"singleQuotesAndSpaces", "<svg   width = '12.5'\n height='7' >", Vector2{12.5f, 7}},
        SvgCase{"absoluteUnits", R"(<svg width="1in" height="72pt">)", Vector2{96, 96}},
        SvgCase{"millimetres", R"(<svg width="25.4mm" height="2.54cm">)", Vector2{96, 96}},
        SvgCase{"viewBoxWhenNoSize", R"(<svg viewBox="0 0 300 150">)", Vector2{300, 150}},
        SvgCase{"viewBoxWithCommas", R"(<svg viewBox="-10,-10, 40 ,20">)", Vector2{40, 20}},
        SvgCase{"percentFallsBackToViewBox", R"(<svg width="100%" height="100%" viewBox="0 0 50 80">)",
                Vector2{50, 80}},
        SvgCase{"widthOnlyKeepsViewBoxShape", R"(<svg width="200" viewBox="0 0 100 50">)", Vector2{200, 100}},
        SvgCase{"heightOnlyKeepsViewBoxShape", R"(<svg height="30" viewBox="0 0 100 50">)", Vector2{60, 30}},
        // "stroke-width" must not be read as the width.
        SvgCase{"otherAttributesEndingInWidth", R"(<svg stroke-width="3" data-height="9" width="10" height="20">)",
                Vector2{10, 20}},
        SvgCase{"prologCommentDoctype",
                "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n<!DOCTYPE svg>\n"
                "<svg width=\"40\" height=\"30\">",
                Vector2{40, 30}},
        SvgCase{"namespacePrefix", R"(<svg:svg width="5" height="6">)", Vector2{5, 6}},
        SvgCase{"noSizeAtAll", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)", std::nullopt},
        SvgCase{"zeroSize", R"(<svg width="0" height="10">)", std::nullopt},
        SvgCase{"negativeViewBox", R"(<svg viewBox="0 0 -5 10">)", std::nullopt},
        SvgCase{"garbageNumbers", R"(<svg width="abc" height="1e999">)", std::nullopt},
        SvgCase{"unclosedTag", R"(<svg width="10" height="10")", std::nullopt},
        SvgCase{"notAnSvgRoot", R"(<html><svg width="10" height="10"></svg></html>)", std::nullopt},
        SvgCase{"svgLookalikeName", R"(<svgx width="10" height="10">)", std::nullopt},
        SvgCase{"empty", "", std::nullopt}),
    [](const ::testing::TestParamInfo<SvgCase>& param) { return std::string(param.param.name); });

std::string PngHeader(uint32_t width, uint32_t height) {
    // The length is given because the literal holds zero bytes, which would otherwise end the
    // string early.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const uint32_t v : {width, height}) {
        // PNG stores its integers with the high byte first: 300 is written as 00 00 01 2c.
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xffu));
    }
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

TEST(PictureFormat, PngSizeFromHeader) {
    // 70000 does not fit in 16 bits; a reader that used only the two low bytes would get 4464.
    const std::optional<Vector2> size = PictureFormat::PngSize(PngHeader(300, 70000));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->x, 300.0f);
    EXPECT_EQ(size->y, 70000.0f);
}

TEST(PictureFormat, BrokenPngHeadersHaveNoSize) {
    EXPECT_FALSE(PictureFormat::PngSize(PngHeader(0, 10)));
    // Twenty bytes end right after the width, so the height is missing.
    EXPECT_FALSE(PictureFormat::PngSize(PngHeader(10, 10).substr(0, 20)));
    std::string notIhdr = PngHeader(10, 10);
    // Byte 12 is the first letter of the chunk type, after the 8 signature bytes and the 4 length
    // bytes.
    notIhdr[12] = 'X';
    EXPECT_FALSE(PictureFormat::PngSize(notIhdr));
    EXPECT_FALSE(PictureFormat::PngSize("not a png at all, long enough to read"));
}

TEST(PictureFormat, DetectsByContentBeforeExtension) {
    EXPECT_EQ(PictureFormat::Detect("a.svg", PngHeader(1, 1)), PictureKind::Png);
    EXPECT_EQ(PictureFormat::Detect("a.png", "<svg width='1' height='1'/>"), PictureKind::Svg);
    // The bytes say nothing here, so the extension decides, in upper or lower case.
    EXPECT_EQ(PictureFormat::Detect("art/A.SVG", "junk"), PictureKind::Svg);
    EXPECT_EQ(PictureFormat::Detect("art/a.Png", "junk"), PictureKind::Png);
    EXPECT_EQ(PictureFormat::Detect("art/a.txt", "junk"), PictureKind::Unknown);
}

TEST(PictureFormat, SizeDispatchesOnKind) {
    EXPECT_EQ(PictureFormat::Size(PictureKind::Png, PngHeader(4, 5)), (Vector2{4, 5}));
    EXPECT_EQ(PictureFormat::Size(PictureKind::Svg, "<svg width='4' height='5'>"), (Vector2{4, 5}));
    // Size trusts the kind it is given and does not look at the content to find a better one.
    EXPECT_FALSE(PictureFormat::Size(PictureKind::Unknown, "<svg width='4' height='5'>"));
}

} // namespace
} // namespace lumo
