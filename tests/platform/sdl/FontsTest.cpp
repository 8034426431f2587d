// Finding Noto Sans through fontconfig (and the message when it is missing), and measuring text
// with it in canvas units.
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace lumo {
namespace {

// Tests the font lookup with made-up query functions and with the real fontconfig, then measures
// and renders text with whatever font was found. A query takes a family and a bold flag and
// returns a path or nothing; FindsNothing stands for a machine without the font, so the error path
// runs anywhere. Tests that need the real font skip themselves when it is not installed.
std::optional<std::string> FindsNothing(const std::string&, bool) { return std::nullopt; }

TEST(FontLocator, NoFontGivesTheMessageNamingThePackage) {
    const FontLookup lookup = FontLocator::Find(FindsNothing);
    EXPECT_FALSE(lookup.files);
    EXPECT_EQ(lookup.error, "No font found: install the Debian package fonts-noto-core");
}

TEST(FontLocator, AsksForTheFamilyInBothWeightsAndFallsBackToRegular) {
    std::vector<std::pair<std::string, bool>> asked;
    const FontLookup lookup = FontLocator::Find([&](const std::string& family, bool bold) -> std::optional<std::string> {
        asked.emplace_back(family, bold);
        // Only the bold query fails here, which must not fail the lookup: the regular file is used
        // for both weights, so bold text still shows.
        if (bold) return std::nullopt;
        return std::string("/fonts/Regular.ttf");
    });
    ASSERT_TRUE(lookup.files);
    EXPECT_EQ(lookup.files->regular, "/fonts/Regular.ttf");
    EXPECT_EQ(lookup.files->bold, "/fonts/Regular.ttf");
    // Exactly two queries, regular first; no other family is tried in between.
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, bool>>{{"Noto Sans", false}, {"Noto Sans", true}}));
}

TEST(FontLocator, FontconfigRejectsAFamilyThatIsNotInstalled) {
    // fontconfig always offers some fallback; a family that does not exist must not be taken for it.
    EXPECT_FALSE(FontLocator::FontconfigQuery("Lumo Font That Does Not Exist", false));
}

TEST(FontLocator, FontconfigFindsNotoSansFiles) {
    const std::optional<std::string> regular = FontLocator::FontconfigQuery("Noto Sans", false);
    // A missing font is a matter of the machine, not a failure. Once the regular file is there,
    // though, the bold one is required, and it must be a file of its own.
    if (!regular) GTEST_SKIP() << "Noto Sans is not installed here (fonts-noto-core)";
    EXPECT_TRUE(std::filesystem::exists(*regular));
    const std::optional<std::string> bold = FontLocator::FontconfigQuery("Noto Sans", true);
    ASSERT_TRUE(bold);
    EXPECT_NE(*bold, *regular);
}

TEST(SdlFonts, OpenDefaultReportsAMissingFontAsAnError) {
    std::string error;
    EXPECT_EQ(SdlFonts::OpenDefault(error, FindsNothing), nullptr);
    // The locator's message has to arrive unchanged, because the caller gets only a null pointer
    // besides it.
    EXPECT_EQ(error, FontLocator::kMissingMessage);
}

TEST(SdlFonts, UnreadableFontFileIsAnError) {
    std::string error;
    EXPECT_EQ(SdlFonts::Open({"/nonexistent/font.ttf", "/nonexistent/font.ttf"}, error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

// Opens the default font for each test. A skip in SetUp also keeps the test body from running, so
// the tests may use fonts without checking it for null.
class SdlFontsMetrics : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        fonts = SdlFonts::OpenDefault(error);
        if (!fonts) GTEST_SKIP() << error;
    }
    std::unique_ptr<SdlFonts> fonts;
};

TEST_F(SdlFontsMetrics, WidthGrowsWithTextAndSizeInProportion) {
    const float w20 = fonts->MeasureWidth("Rp1,235 Juta", 20.0f, false);
    const float w40 = fonts->MeasureWidth("Rp1,235 Juta", 40.0f, false);
    EXPECT_GT(w20, 20.0f);
    // Not exactly 2, since glyph widths can round differently at the two pixel sizes.
    EXPECT_NEAR(w40 / w20, 2.0f, 0.05f);
    EXPECT_GT(fonts->MeasureWidth("Rp1,235 Juta!", 20.0f, false), w20);
    EXPECT_GT(fonts->MeasureWidth("WWWW", 20.0f, true), fonts->MeasureWidth("WWWW", 20.0f, false));
}

TEST_F(SdlFontsMetrics, SizesBetweenWholePixelsScaleTheNearest) {
    const float w20 = fonts->MeasureWidth("Dapatkan", 20.0f, false);
    // 20.2 is measured at 20, the nearest whole size, and the width multiplied by 1.01. Both sides
    // rest on the same measurement, so the tolerance can be far tighter than between two real
    // sizes.
    EXPECT_NEAR(fonts->MeasureWidth("Dapatkan", 20.2f, false), w20 * 20.2f / 20.0f, 1e-3f);
}

TEST_F(SdlFontsMetrics, VerticalMetricsFitInTheLine) {
    const float ascent = fonts->Ascent(30.0f);
    // Descent is a positive distance below the baseline, so it is added to the ascent and not
    // subtracted. The half unit below leaves room for rounding.
    const float descent = fonts->Descent(30.0f);
    EXPECT_GT(ascent, 15.0f);
    EXPECT_GT(descent, 0.0f);
    EXPECT_GE(fonts->LineHeight(30.0f) + 0.5f, ascent + descent);
}

TEST_F(SdlFontsMetrics, DegenerateInputMeasuresZero) {
    EXPECT_EQ(fonts->MeasureWidth("", 20.0f, false), 0.0f);
    EXPECT_EQ(fonts->MeasureWidth("abc", 0.0f, false), 0.0f);
    EXPECT_EQ(fonts->MeasureWidth("abc", -5.0f, false), 0.0f);
    // NaN is neither above nor below zero, so a plain test for sizes of zero or less would let it
    // through.
    EXPECT_EQ(fonts->MeasureWidth("abc", NAN, false), 0.0f);
    EXPECT_EQ(fonts->Ascent(0.0f), 0.0f);
    // Bytes that are not UTF-8 are measured as something, not a crash.
    EXPECT_GE(fonts->MeasureWidth("\xff\xfe\x80", 20.0f, false), 0.0f);
}

TEST_F(SdlFontsMetrics, RendersARunWithTheBaselineAtTheAscent) {
    const SurfacePtr run = fonts->Render("Hi", 32, true, {255, 255, 255, 255});
    ASSERT_TRUE(run);
    EXPECT_GT(run->w, 10);
    EXPECT_GT(run->h, 32);
    // The ascent is the baseline's distance from the top of the surface, so it has to lie inside
    // the picture with rows left below it for descenders.
    EXPECT_LT(fonts->AscentPixels(32, true), run->h);
    EXPECT_FALSE(fonts->Render("", 32, false, {255, 255, 255, 255}));
}

} // namespace
} // namespace lumo
