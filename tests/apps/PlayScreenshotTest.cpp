// The play scene in a real window under Xvfb: scripts take screenshots (kept as test artefacts in
// test-artifacts/play-*.png) of the first play frame, a tower whose hosts work, the information
// panel and its statistics tab; each is checked for what it must show at known places.
#include "CanvasShot.h"
#include "WindowRun.h"

namespace lumo::test {
namespace {

// The canvas's bands: the header (money well in the middle), the tower between header and footer.
constexpr Area kMoneyWell{0.0f, 587.0f, 300.0f, 56.0f};
constexpr Area kTowerBand{0.0f, 0.0f, 700.0f, 900.0f};
constexpr Area kPanelBody{0.0f, 0.0f, 560.0f, 700.0f};

using PlayScreenshotTest = WindowRun;

TEST_F(PlayScreenshotTest, TheFirstPlayFrameShowsTheHeaderAndTheTower) {
    std::string err;
    ASSERT_EQ(PlayInWindow("screenshot play-first-frame.png\n", kStart, &err), 0) << err;
    const CanvasShot shot(artefacts / "play-first-frame.png");
    ASSERT_TRUE(shot.ok()) << "screenshot missing or of the wrong size, see " << artefacts;
    // "Rp0" in gold on the dark well of the header.
    EXPECT_GT(shot.Count(kMoneyWell, Gold), 40) << "the money text";
    EXPECT_GT(shot.Count(kMoneyWell, Dark), 400) << "the money well";
    // The tower is drawn: many colours, not a flat background.
    EXPECT_GE(shot.Colours(kTowerBand), 12);
    EXPECT_LT(shot.Count(kTowerBand, Dark), shot.Count(kTowerBand, [](Rgb) { return true; }) / 2);
}

TEST_F(PlayScreenshotTest, ATowerWithAWorkingHostMovesOnItsOwn) {
    // Floor 1 at level 12 with its host at work; floor 2 still closed.
    StoreSave(std::filesystem::path(LUMO_TEST_FIXTURE_DIR) / "golden-save.json");
    std::string err;
    ASSERT_EQ(PlayInWindow("expect-text play/tower/floor-1/level 12\n"
                           "expect-shown play/tower/floor-2/door/firstBuy\n"
                           // The save is 100 s old: the welcome back comes first; its coins fly out.
                           "expect-shown play/welcomePopUp/welcomePanel\n"
                           "key back\n"
                           "wait 1.5\n"
                           "screenshot play-host-1.png\n"
                           "wait 0.4\n"
                           "screenshot play-host-2.png\n",
                           1700000100, &err),
              0)
        << err;
    const CanvasShot first(artefacts / "play-host-1.png");
    const CanvasShot second(artefacts / "play-host-2.png");
    ASSERT_TRUE(first.ok() && second.ok()) << "screenshots missing or of the wrong size, see " << artefacts;
    EXPECT_GE(first.Colours(kTowerBand), 12);
    EXPECT_GT(first.Count(kMoneyWell, Gold), 40) << "the money text";
    // Nobody taps, yet the working floor's bars and figures move between the two shots.
    EXPECT_GT(first.Differences(second, kTowerBand), 30) << "nothing moved: the host does not work";
    // Green buy buttons: the player has money to spend.
    EXPECT_GT(first.Count(kTowerBand, Green), 200);
}

TEST_F(PlayScreenshotTest, TheInformationPanelAndItsStatisticsTab) {
    std::string err;
    ASSERT_EQ(PlayInWindow("tap play/tower/floor-1/door/firstBuy\n"
                           "tap play/tower/floor-1/generate\n"
                           "wait 1.3\n"
                           "tap play/footer/info\n"
                           "wait 1\n"
                           "expect-text play/footerTabPopUp/infoPanel/title INFORMASI\n"
                           "screenshot play-info.png\n"
                           "tap play/footerTabPopUp/infoPanel/tabs/statistik\n"
                           "wait 0.5\n"
                           "expect-text play/footerTabPopUp/infoPanel/pages/statistik/money/value Rp40\n"
                           "expect-text play/footerTabPopUp/infoPanel/pages/statistik/floorLevelTotal/value 1\n"
                           "screenshot play-statistics.png\n",
                           kStart, &err),
              0)
        << err;
    const CanvasShot info(artefacts / "play-info.png");
    const CanvasShot statistics(artefacts / "play-statistics.png");
    ASSERT_TRUE(info.ok() && statistics.ok()) << "screenshots missing or of the wrong size, see " << artefacts;
    // The panel's light body covers the middle of the screen.
    const int all = info.Count(kPanelBody, [](Rgb) { return true; });
    EXPECT_GT(info.Count(kPanelBody, Light), all / 3) << "the panel";
    EXPECT_GT(statistics.Count(kPanelBody, Light), all / 3) << "the panel on its statistics tab";
    // The gold title on the panel's top bar.
    EXPECT_GT(info.Count({0.0f, 447.0f, 300.0f, 50.0f}, Gold), 40) << "INFORMASI";
    // The statistics rows' values are gold on the right; the tab switch changed the page.
    EXPECT_GT(statistics.Count({250.0f, 150.0f, 200.0f, 500.0f}, Gold), 60) << "the statistics values";
    EXPECT_GT(info.Differences(statistics, {0.0f, 100.0f, 600.0f, 600.0f}), 300) << "the page did not change";
}

} // namespace
} // namespace lumo::test
