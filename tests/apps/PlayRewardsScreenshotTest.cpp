// The rewards in a real window under Xvfb: scripts take screenshots (kept as test artefacts in
// test-artifacts/rewards-*.png) of the welcome back two hours after the golden save, the shop,
// the test network's advertisement and the lucky wheel turning; each is checked for what it
// must show at known places.
#include "CanvasShot.h"
#include "WindowRun.h"

namespace lumo::test {
namespace {

// The golden save was written at 1,700,000,000: floor 1 at level 12 with its host, 25 diamonds.
constexpr int64_t kTwoHoursLater = 1'700'000'000 + 7200;
// A panel of the information screen's size covers the middle of the canvas.
constexpr Area kWidePanel{0.0f, -20.0f, 600.0f, 800.0f};
constexpr Area kMoneyWell{0.0f, 587.0f, 300.0f, 56.0f};
constexpr Area kWheel{0.0f, 70.0f, 440.0f, 440.0f};

class PlayRewardsScreenshotTest : public WindowRun {
protected:
    void SetUp() override {
        WindowRun::SetUp();
        if (IsSkipped()) return;
        StoreSave(std::filesystem::path(LUMO_TEST_FIXTURE_DIR) / "golden-save.json");
    }
    int PlayInWindow(const std::string& script, std::string* err) {
        return WindowRun::PlayInWindow(script, kTwoHoursLater, err);
    }
    static int All(const CanvasShot& shot, Area a) { return shot.Count(a, [](Rgb) { return true; }); }
};

TEST_F(PlayRewardsScreenshotTest, TheWelcomeBackAndTheShop) {
    std::string err;
    // Two hours after the save, and the 3 s the logo and the loading screen take.
    ASSERT_EQ(PlayInWindow("wait 0.5\n"
                           "expect-text play/welcomePopUp/welcomePanel/time 2 Jam 3 Detik\n"
                           "screenshot rewards-welcome.png\n"
                           "tap play/welcomePopUp/welcomePanel/claim\n"
                           "wait 1.5\n"
                           "tap play/footer/shop\n"
                           "wait 0.5\n"
                           "expect-text play/footerTabPopUp/shopPanel/diamonds/text 25\n"
                           "screenshot rewards-shop.png\n",
                           &err),
              0)
        << err;
    const CanvasShot welcome(artefacts / "rewards-welcome.png");
    const CanvasShot shop(artefacts / "rewards-shop.png");
    ASSERT_TRUE(welcome.ok() && shop.ok()) << "screenshots missing or of the wrong size, see " << artefacts;
    // The welcome back: the gold amount in the dark well under its picture, the gold x2 offer, the
    // green x5 and claim buttons, over a dimmed screen.
    EXPECT_GT(welcome.Count({0.0f, -2.0f, 440.0f, 60.0f}, Gold), 150) << "the amount earned while away, in its well";
    EXPECT_GT(welcome.Count({0.0f, -110.0f, 300.0f, 90.0f}, Gold), 800) << "the x2 offer";
    EXPECT_GT(welcome.Count({0.0f, -222.0f, 300.0f, 90.0f}, Green), 800) << "the x5 offer";
    EXPECT_GT(welcome.Count({0.0f, 587.0f, 200.0f, 50.0f}, Dark), 600) << "the dim over the header";
    // The shop: its light body, five offer cards with green buy buttons, gold amounts on them.
    const int all = All(shop, kWidePanel);
    EXPECT_GT(shop.Count(kWidePanel, Light), all / 6) << "the panel";
    EXPECT_GT(shop.Count({0.0f, 73.0f, 640.0f, 40.0f}, Green), 900) << "the profit offers' buy buttons";
    EXPECT_GT(shop.Count({0.0f, -297.0f, 420.0f, 40.0f}, Green), 600) << "the multipliers' buy buttons";
    EXPECT_GT(shop.Count({0.0f, 117.0f, 640.0f, 30.0f}, Gold), 120) << "the profit amounts";
    EXPECT_GE(shop.Colours(kWidePanel), 12) << "cards with pictures, not flat boxes";
}

TEST_F(PlayRewardsScreenshotTest, TheAdvertisementAndTheWheelTurning) {
    std::string err;
    ASSERT_EQ(PlayInWindow("tap play/welcomePopUp/welcomePanel/claim\n"
                           "wait 1.5\n"
                           "tap play/header/wheel\n"
                           "wait 0.5\n"
                           "screenshot rewards-wheel-rest.png\n"
                           "tap play/globalPopUp/spinnerPanel/buttons/watch\n"
                           "wait 1\n"
                           "expect-text play/ad-view/title Iklan\n"
                           "screenshot rewards-ad.png\n"
                           "wait 4.5\n"
                           "tap play/ad-view/close\n"
                           "wait 0.2\n"
                           "tap play/globalPopUp/spinnerPanel/buttons/spin\n"
                           // Mid-turn: at full speed a whole second would be a whole turn.
                           "wait 0.9\n"
                           "screenshot rewards-wheel-spin-1.png\n"
                           "wait 0.05\n"
                           "screenshot rewards-wheel-spin-2.png\n",
                           &err),
              0)
        << err;
    const CanvasShot rest(artefacts / "rewards-wheel-rest.png");
    const CanvasShot ad(artefacts / "rewards-ad.png");
    const CanvasShot spin1(artefacts / "rewards-wheel-spin-1.png");
    const CanvasShot spin2(artefacts / "rewards-wheel-spin-2.png");
    ASSERT_TRUE(rest.ok() && ad.ok() && spin1.ok() && spin2.ok())
        << "screenshots missing or of the wrong size, see " << artefacts;
    // The advertisement covers everything, the header's money too, with a bright picture.
    EXPECT_EQ(ad.Count(kMoneyWell, Gold), 0) << "the header shows through the advertisement";
    EXPECT_GE(ad.Colours({0.0f, 0.0f, 700.0f, 1200.0f}), 12);
    EXPECT_GT(ad.Differences(rest, {0.0f, 0.0f, 700.0f, 1200.0f}), 40000) << "the advertisement is not on top";
    // The wheel: many colours (eight slices and their pictures), and it turns between two shots
    // 50 ms apart while the screen around it stays put.
    EXPECT_GE(spin1.Colours(kWheel), 16);
    EXPECT_GT(spin1.Differences(spin2, kWheel), 2000) << "the wheel does not turn";
    EXPECT_LT(spin1.Differences(spin2, {0.0f, -340.0f, 300.0f, 90.0f}), 50) << "the buttons under the wheel move";
    // The hub stands still over the turning wheel (its middle, well inside its 54-unit radius).
    EXPECT_LT(rest.Differences(spin1, {0.0f, 40.0f, 40.0f, 40.0f}), 20) << "the hub turns with the wheel";
}

// The boost's bar is a lit fill in its track's dark well, as long as the share of the boost still
// to run: full from the start, a quarter when a quarter is left.
TEST_F(PlayRewardsScreenshotTest, TheBoostBarShowsTheTimeLeftAsALitFill) {
    // The fixture was saved at 1000 with 600 of 600 seconds to run; the start takes about 3 s of it.
    const std::optional<std::string> save =
        FileSystem::ReadTextFile(std::filesystem::path(LUMO_TEST_FIXTURE_DIR) / "saves" / "boost-600.json");
    ASSERT_TRUE(save);
    // The bar's middle band, left and right of the point a quarter of the well along (x -73.5).
    constexpr Area kLeft{-115.0f, 5.0f, 50.0f, 4.0f};
    constexpr Area kRight{95.0f, 5.0f, 90.0f, 4.0f};
    struct Case {
        int remaining;
        bool rightLit;
    };
    for (const Case c : {Case{600, true}, Case{150, false}}) {
        SCOPED_TRACE(c.remaining);
        std::string text = *save;
        const std::string full = "\"multiplierTimeRemainings\":600";
        ASSERT_NE(text.find(full), std::string::npos);
        text.replace(text.find(full), full.size(), "\"multiplierTimeRemainings\":" + std::to_string(c.remaining));
        WriteFile(folder / "boost.json", text);
        StoreSave(folder / "boost.json");
        const std::string shot = "rewards-boost-" + std::to_string(c.remaining) + ".png";
        std::string err;
        ASSERT_EQ(WindowRun::PlayInWindow("tap play/header/boost\nwait 0.6\nscreenshot " + shot + "\n", 1000, &err), 0)
            << err;
        const CanvasShot boost(artefacts / shot);
        ASSERT_TRUE(boost.ok()) << "screenshot missing or of the wrong size, see " << artefacts;
        const int left = boost.Count(kLeft, Green), right = boost.Count(kRight, Green);
        EXPECT_GT(left, 60) << "the time left is not lit";
        if (c.rightLit) {
            EXPECT_GT(right, 100) << "a boost just begun shows a full bar";
        } else {
            EXPECT_EQ(right, 0) << "the bar does not empty as the time runs out";
        }
    }
}

} // namespace
} // namespace lumo::test
