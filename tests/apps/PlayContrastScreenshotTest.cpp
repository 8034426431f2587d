// Texts read on what is behind them, in a real window under Xvfb: for each listed text its colour
// is measured against the darkest-contrast 5 % of the background pixels in its box, and must
// reach 4.5:1 (3:1 for large text: 24 units, or 18.66 bold). The shots stay in test-artifacts/
// (contrast-*.png).
#include "CanvasShot.h"
#include "WindowRun.h"

#include "platform/FileSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace lumo::test {
namespace {

// What stands between a text and the picture behind it.
enum class Backing {
    Plate,   // a plate under the whole box: every background pixel of the box counts
    Outline, // an edge round each letter: the pixels just outside the letters count
};

struct TextCase {
    const char* what;
    const char* shot;
    Area box;       // the text's line, in canvas units
    Rgb colour;     // the text's own colour
    bool large;
    Backing backing;
};

constexpr Rgb kGold{0xFE, 0xD8, 0x45};
constexpr Rgb kWarmWhite{0xFF, 0xFD, 0xFA};
constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr Rgb kPlum{0x50, 0x44, 0x5A};
constexpr Rgb kCoral{0xFF, 0x6C, 0x64};

double Channel(int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Rgb c) { return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b); }
double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
bool Near(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 40; }

struct Measure {
    int textPixels = 0;
    int backgroundPixels = 0;
    double worst = 0.0; // the contrast that 95 % of the background pixels reach
};

// The text's pixels are those of its colour, and the blends of it beside them (small letters are
// mostly edge); a pixel within two of them is the anti-aliased rim and belongs to neither. With a
// plate every other pixel of the box is background; with an outline the background is the ring
// just beyond the rim, where the outline must lie.
Measure MeasureText(const CanvasShot& shot, const TextCase& c) {
    const CanvasShot::PixelBox box = CanvasShot::PixelsOf(c.box);
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    const auto at = [&](int x, int y) { return shot.Pixel(box.x0 + x, box.y0 + y); };
    const auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; };
    std::vector<char> core(static_cast<size_t>(w * h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) core[static_cast<size_t>(y * w + x)] = Near(at(x, y), c.colour) ? 1 : 0;
    }
    const auto besideCore = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (inside(x + dx, y + dy) && core[static_cast<size_t>((y + dy) * w + x + dx)] != 0) return true;
            }
        }
        return false;
    };
    std::vector<int> near(static_cast<size_t>(w * h), 99); // Chebyshev distance to a text pixel, up to 2
    Measure m;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool text = core[static_cast<size_t>(y * w + x)] != 0 ||
                              (besideCore(x, y) && Contrast(at(x, y), c.colour) < 1.6);
            if (!text) continue;
            m.textPixels += core[static_cast<size_t>(y * w + x)];
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    if (!inside(x + dx, y + dy)) continue;
                    int& d = near[static_cast<size_t>((y + dy) * w + x + dx)];
                    d = std::min(d, std::max(std::abs(dx), std::abs(dy)));
                }
            }
        }
    }
    std::vector<double> contrasts;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int d = near[static_cast<size_t>(y * w + x)];
            const bool counted = c.backing == Backing::Plate ? d > 2 : d == 2;
            if (counted) contrasts.push_back(Contrast(shot.Pixel(box.x0 + x, box.y0 + y), c.colour));
        }
    }
    m.backgroundPixels = static_cast<int>(contrasts.size());
    if (contrasts.empty()) return m;
    std::sort(contrasts.begin(), contrasts.end());
    m.worst = contrasts[contrasts.size() / 20];
    return m;
}

void ExpectReadable(const TextCase& c, const Measure& m) {
    SCOPED_TRACE(c.what);
    // Too few pixels of its colour: the text is not where the case says, and nothing was measured.
    ASSERT_GT(m.textPixels, 40) << "the text is not in its box";
    ASSERT_GT(m.backgroundPixels, 40);
    EXPECT_GE(m.worst, c.large ? 3.0 : 4.5) << "contrast against the worst 5 % of its background";
}

// The area where `after` shows the text's colour and `before` did not: a text that came up. Coins
// and sparkles may come up with it, so it is the band of rows around the densest row of such
// pixels, cut to the columns they fill there.
Area AppearedArea(const CanvasShot& before, const CanvasShot& after, Rgb colour) {
    const auto appeared = [&](int x, int y) { return Near(after.Pixel(x, y), colour) && !Near(before.Pixel(x, y), colour); };
    std::vector<int> rows(CanvasShot::kHeight, 0);
    for (int y = 0; y < CanvasShot::kHeight; ++y) {
        for (int x = 0; x < CanvasShot::kWidth; ++x) rows[static_cast<size_t>(y)] += appeared(x, y) ? 1 : 0;
    }
    const int peak = static_cast<int>(std::max_element(rows.begin(), rows.end()) - rows.begin());
    if (rows[static_cast<size_t>(peak)] == 0) return {};
    // A row with none of the colour ends the band (letters are solid across their height).
    int y0 = peak, y1 = peak;
    while (y0 > 0 && rows[static_cast<size_t>(y0 - 1)] > 0) --y0;
    while (y1 + 1 < CanvasShot::kHeight && rows[static_cast<size_t>(y1 + 1)] > 0) ++y1;
    int x0 = CanvasShot::kWidth, x1 = -1;
    for (int y = y0; y <= y1; ++y) {
        for (int x = 0; x < CanvasShot::kWidth; ++x) {
            if (appeared(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x);
        }
    }
    const float s = CanvasShot::kScale;
    const auto f = [](int v) { return static_cast<float>(v); };
    const float cx = (f(x0 + x1) / 2.0f - CanvasShot::kWidth / 2.0f) / s;
    const float cy = (CanvasShot::kHeight / 2.0f - f(y0 + y1) / 2.0f) / s;
    return {cx, cy, f(x1 - x0 + 8) / s, f(y1 - y0 + 8) / s};
}

class PlayContrastScreenshotTest : public WindowRun {};

// The main screens' titles on their banners, the shop's cards, the settings and the
// advertisement's countdown, all shot from a new game.
TEST_F(PlayContrastScreenshotTest, TitlesCardsAndTheCountdownReadOnTheirBackgrounds) {
    std::string err;
    ASSERT_EQ(PlayInWindow("tap play/header/settings\n"
                           "wait 1\n"
                           "screenshot contrast-settings.png\n"
                           "key back\n"
                           "wait 0.5\n"
                           "tap play/footer/shop\n"
                           "wait 1\n"
                           "screenshot contrast-shop.png\n"
                           "key back\n"
                           "wait 0.5\n"
                           "tap play/footer/renovation\n"
                           "wait 1\n"
                           "screenshot contrast-renovation.png\n"
                           "key back\n"
                           "wait 0.5\n"
                           "tap play/footer/info\n"
                           "wait 1\n"
                           "screenshot contrast-info.png\n"
                           "key back\n"
                           "wait 0.5\n"
                           "tap play/header/wheel\n"
                           "wait 1\n"
                           "screenshot contrast-wheel.png\n"
                           "tap play/globalPopUp/spinnerPanel/buttons/watch\n"
                           "wait 1\n"
                           "expect-text play/ad-view/title Iklan\n"
                           "screenshot contrast-ad.png\n",
                           1'700'000'000, &err),
              0)
        << err;
    const TextCase cases[] = {
        {"the settings' title", "contrast-settings.png", {0.0f, 226.0f, 300.0f, 36.0f}, kGold, true, Backing::Plate},
        {"the sound switch's caption", "contrast-settings.png", {-112.0f, 105.0f, 96.0f, 30.0f}, kWarmWhite, true,
         Backing::Plate},
        {"the settings' version", "contrast-settings.png", {0.0f, -169.0f, 130.0f, 22.0f}, kPlum, false,
         Backing::Plate},
        {"the shop's title", "contrast-shop.png", {0.0f, 448.0f, 300.0f, 40.0f}, kGold, true, Backing::Plate},
        {"a profit card's title", "contrast-shop.png", {-212.0f, 249.0f, 150.0f, 24.0f}, kWarmWhite, true,
         Backing::Plate},
        {"a profit card's no-earnings line", "contrast-shop.png", {-212.0f, 127.0f, 160.0f, 36.0f}, kWarmWhite, false,
         Backing::Plate},
        {"a multiplier card's two-line title", "contrast-shop.png", {-106.0f, -118.0f, 150.0f, 40.0f}, kWarmWhite, false,
         Backing::Plate},
        {"the shop's heading", "contrast-shop.png", {0.0f, 315.0f, 200.0f, 26.0f}, kPlum, true, Backing::Plate},
        {"the renovation's title", "contrast-renovation.png", {0.0f, 476.0f, 200.0f, 40.0f}, kGold, true,
         Backing::Plate},
        {"the information screen's title", "contrast-info.png", {0.0f, 448.0f, 220.0f, 40.0f}, kGold, true,
         Backing::Plate},
        {"the wheel's title", "contrast-wheel.png", {0.0f, 448.0f, 400.0f, 36.0f}, kGold, true, Backing::Plate},
        {"the advertisement's countdown", "contrast-ad.png", {288.0f, 568.0f, 40.0f, 44.0f}, kWhite, true,
         Backing::Plate},
    };
    for (const TextCase& c : cases) {
        const CanvasShot shot(artefacts / c.shot);
        ASSERT_TRUE(shot.ok()) << c.shot << " missing or of the wrong size, see " << artefacts;
        ExpectReadable(c, MeasureText(shot, c));
    }
}

// "Profit x2" comes up over the studio when floor 1 reaches level 10; its outline must part it
// from whatever the studio's picture holds behind it.
TEST_F(PlayContrastScreenshotTest, TheMilestonesProfitTextReadsOverTheStudio) {
    const std::optional<std::string> golden =
        FileSystem::ReadTextFile(std::filesystem::path(LUMO_TEST_FIXTURE_DIR) / "golden-save.json");
    ASSERT_TRUE(golden);
    nlohmann::json save = nlohmann::json::parse(*golden);
    save["floors"][0]["owned"] = 9;
    save["primaryCurrency"]["amount"] = 1e9;
    WriteFile(folder / "save.json", save.dump());
    StoreSave(folder / "save.json");
    std::string err;
    ASSERT_EQ(PlayInWindow("key back\n"
                           "wait 1.5\n"
                           "scroll-to play/tower/floor-1\n"
                           "wait 0.5\n"
                           "screenshot contrast-profit-before.png\n"
                           "tap play/tower/floor-1/buy\n"
                           "wait 0.3\n"
                           "expect-text play/tower/floor-1/multiplierPopUp Profit x2\n"
                           "screenshot contrast-profit.png\n",
                           1'700'000'100, &err),
              0)
        << err;
    const CanvasShot before(artefacts / "contrast-profit-before.png");
    const CanvasShot after(artefacts / "contrast-profit.png");
    ASSERT_TRUE(before.ok() && after.ok()) << "screenshots missing or of the wrong size, see " << artefacts;
    const Area text = AppearedArea(before, after, kCoral);
    ASSERT_GT(text.w, 60.0f) << "no coral text came up";
    ASSERT_LT(text.w, 300.0f) << "coral came up beyond the text: " << text.x << "," << text.y << " " << text.w << "x" << text.h;
    const TextCase profit{"Profit x2", "contrast-profit.png", text, kCoral, true, Backing::Outline};
    ExpectReadable(profit, MeasureText(after, profit));
}

} // namespace
} // namespace lumo::test
