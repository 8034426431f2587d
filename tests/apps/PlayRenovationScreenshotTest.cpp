// The renovation in a real window under Xvfb: scripts take screenshots (kept as test artefacts in
// test-artifacts/renovation-*.png and tower-skin-*.png) of the renovation screen with its offer of
// stars for diamonds and its run summary, before and after a renovation, its confirmation, the
// renovation scene in the middle of its pan, the stars bought with diamonds and the tower in each
// of its three looks; each is checked for what it must show at known places.
#include "CanvasShot.h"
#include "WindowRun.h"

#include "platform/FileSystem.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

namespace lumo::test {
namespace {

// The golden save was written at 1,700,000,000; the runs start then, so nothing waits to be
// welcomed back.
constexpr int64_t kSavedAt = 1'700'000'000;
// The renovation screen's panel and its parts, in canvas units from the centre.
constexpr Area kPanel{0.0f, 10.0f, 620.0f, 1000.0f};
constexpr Area kTrack{0.0f, 113.0f, 600.0f, 300.0f};
constexpr Area kRenovateButton{-150.0f, -212.0f, 240.0f, 70.0f};
// The stars-for-diamonds offer beside it, and the run summary at the panel's foot.
constexpr Area kOffer{150.0f, -212.0f, 240.0f, 70.0f};
constexpr Area kSummary{0.0f, -404.0f, 520.0f, 90.0f};
constexpr Area kConfirmFrame{0.0f, 10.0f, 560.0f, 600.0f};
constexpr Area kWholeCanvas{0.0f, 0.0f, 700.0f, 1240.0f};
// The lobby's band at the foot of the tower, with the sign of the version.
constexpr Area kLobby{0.0f, -370.0f, 700.0f, 160.0f};

bool Coral(Rgb c) { return c.r > 200 && c.g < 140 && c.b < 140; }
// The unavailable button's cool grey (#A3A2AE and its shades).
bool Grey(Rgb c) { return c.r > 120 && c.r < 210 && std::abs(c.r - c.g) < 16 && c.b >= c.r && c.b - c.r < 30; }
// The panel's plum text (#50445A, antialiased) on its cream.
bool PlumText(Rgb c) { return c.r < 130 && c.g < 120 && c.b < 140; }

class PlayRenovationScreenshotTest : public WindowRun {
protected:
    // The golden save with `stars` held, lifetime money worth 51.96 stars more (1.2 x 10^14) and
    // `diamonds` owned.
    void StoreStars(double stars, int diamonds = 25) {
        const std::optional<std::string> text =
            FileSystem::ReadTextFile(std::filesystem::path(LUMO_TEST_FIXTURE_DIR) / "golden-save.json");
        ASSERT_TRUE(text);
        nlohmann::json save = nlohmann::json::parse(*text);
        save["currentRatings"] = stars;
        save["lifetimeRatingsEarned"] = stars;
        save["lifetimeRatingBonus"] = 0.0;
        save["moneyTotalsOnLastPrestige"] = 0.0;
        save["primaryCurrency"]["totalAmount"] = 1.2e14;
        save["ownedDiamond"] = diamonds;
        const std::filesystem::path file = folder / "save.json";
        WriteFile(file, save.dump());
        StoreSave(file);
    }
    int PlayInWindow(const std::string& script, std::string* err) {
        return WindowRun::PlayInWindow(script, kSavedAt, err);
    }
};

TEST_F(PlayRenovationScreenshotTest, TheScreenTheConfirmationTheSceneAndTheNewLook) {
    StoreStars(0.0);
    std::string err;
    ASSERT_EQ(PlayInWindow("wait 0.5\n"
                           "expect-text play/tower/lobby/version LUMO. 1.0\n"
                           "screenshot tower-skin-1.png\n"
                           "tap play/footer/renovation\n"
                           "wait 0.6\n"
                           "screenshot renovation-screen.png\n"
                           "tap play/footerTabPopUp/renovationPanel/renovate\n"
                           "wait 0.3\n"
                           "screenshot renovation-confirm.png\n"
                           "tap play/footerTabPopUp/renovationPanel/confirmPanel/confirm\n"
                           // The view shows from 0.3 s, the pan runs from 0.5 s to 1.5 s.
                           "wait 0.5\n"
                           "screenshot renovation-scene-0.png\n"
                           "wait 0.4\n"
                           "screenshot renovation-scene-1.png\n"
                           "wait 0.2\n"
                           "screenshot renovation-scene-2.png\n"
                           "wait 1.3\n"
                           "expect-shown play/childPopUp/ratingReceived\n"
                           "screenshot renovation-received.png\n"
                           "tap play/childPopUp/ratingReceived/ok\n"
                           // The tower's opening scroll: 0.5 s, then 2 s from the roof down.
                           "wait 3.0\n"
                           "expect-text play/tower/lobby/version LUMO. 2.0\n"
                           "screenshot tower-skin-2.png\n"
                           // Renovated: nothing more to buy, the offer is grey.
                           "tap play/footer/renovation\n"
                           "wait 0.6\n"
                           "screenshot renovation-screen-after.png\n",
                           &err),
              0)
        << err;
    const CanvasShot first(artefacts / "tower-skin-1.png");
    const CanvasShot screen(artefacts / "renovation-screen.png");
    const CanvasShot confirm(artefacts / "renovation-confirm.png");
    const CanvasShot scene1(artefacts / "renovation-scene-1.png");
    const CanvasShot scene2(artefacts / "renovation-scene-2.png");
    const CanvasShot received(artefacts / "renovation-received.png");
    const CanvasShot second(artefacts / "tower-skin-2.png");
    const CanvasShot after(artefacts / "renovation-screen-after.png");
    ASSERT_TRUE(first.ok() && screen.ok() && confirm.ok() && scene1.ok() && scene2.ok() && received.ok() && second.ok() &&
                after.ok())
        << "screenshots missing or of the wrong size, see " << artefacts;

    // The screen: a picture panel, a track of many-coloured markers, the coral renovate button.
    EXPECT_GE(screen.Colours(kPanel), 12);
    EXPECT_GE(screen.Colours(kTrack), 8) << "the markers' badges and icons";
    EXPECT_GT(screen.Count(kRenovateButton, [](Rgb c) { return Coral(c) || Gold(c); }), 800) << "the renovate button";
    // 52 stars to come: the offer is gold; once renovated it is grey, and the summary is written.
    EXPECT_GT(screen.Count(kOffer, Gold), 2000) << "the offer of stars for diamonds";
    EXPECT_LT(after.Count(kOffer, Gold), 300) << "an offer of no stars is not gold";
    EXPECT_GT(after.Count(kOffer, Grey), 2000) << "an offer of no stars is grey";
    EXPECT_GT(screen.Count(kSummary, PlumText), 300) << "the run summary";
    // The confirmation over it, dimming the screen around its frame; the big green factor.
    EXPECT_GT(confirm.Differences(screen, kConfirmFrame), 8000) << "the confirmation is not shown";
    EXPECT_GT(confirm.Count({0.0f, 122.0f, 240.0f, 70.0f}, Green), 200) << "the profit-speed factor in green";
    EXPECT_GT(confirm.Count({-138.0f, -150.0f, 220.0f, 70.0f}, Green), 800) << "the plain confirm";
    // The scene: the scaffolded tower over the whole screen, moving up between two shots.
    EXPECT_GE(scene1.Colours(kWholeCanvas), 12);
    EXPECT_GT(scene1.Differences(screen, kWholeCanvas), 60000) << "the renovation scene does not cover the screen";
    EXPECT_GT(scene1.Differences(scene2, kWholeCanvas), 4000) << "the view does not pan";
    // The stars received: the big gold star and the count under it.
    EXPECT_GT(received.Count({0.0f, 90.0f, 140.0f, 140.0f}, Gold), 800) << "the star";
    EXPECT_GT(received.Count({0.0f, -20.0f, 200.0f, 60.0f}, Gold), 150) << "the stars received";
    // The new look: the lobby is drawn again in LUMO. 2.0.
    EXPECT_GT(second.Differences(first, kLobby), 3000) << "the lobby keeps the old look";
}

// 450 diamonds buy the 51.96 stars without renovating: the notice over the screen, whose offer
// has turned grey.
TEST_F(PlayRenovationScreenshotTest, TheStarsBoughtWithDiamonds) {
    StoreStars(0.0, 450);
    std::string err;
    ASSERT_EQ(PlayInWindow("wait 0.5\n"
                           "tap play/footer/renovation\n"
                           "wait 0.6\n"
                           "tap play/footerTabPopUp/renovationPanel/buyRating\n"
                           "wait 0.5\n"
                           "expect-shown play/childPopUp/ratingBought\n"
                           "expect-text play/header/diamonds 50\n"
                           "screenshot renovation-bought.png\n",
                           &err),
              0)
        << err;
    const CanvasShot bought(artefacts / "renovation-bought.png");
    ASSERT_TRUE(bought.ok()) << "screenshot missing or of the wrong size, see " << artefacts;
    // The stars in gold under the notice's message.
    EXPECT_GT(bought.Count({0.0f, -20.0f, 200.0f, 50.0f}, Gold), 150) << "the stars bought";
}

// 600 stars reach LUMO. 3.0 (500): the tower wears it from the start.
TEST_F(PlayRenovationScreenshotTest, TheThirdLook) {
    StoreStars(600.0);
    std::string err;
    ASSERT_EQ(PlayInWindow("wait 0.5\n"
                           "expect-text play/tower/lobby/version LUMO. 3.0\n"
                           "screenshot tower-skin-3.png\n",
                           &err),
              0)
        << err;
    const CanvasShot third(artefacts / "tower-skin-3.png");
    ASSERT_TRUE(third.ok()) << "screenshot missing or of the wrong size, see " << artefacts;
    // Glass blue: the look's walls.
    EXPECT_GT(third.Count(kLobby, [](Rgb c) { return c.b > 200 && c.g > 160 && c.r < 160; }), 300);
}

} // namespace
} // namespace lumo::test
