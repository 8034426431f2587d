// The renovation as the player meets it on the real play scene, built headless from data/ with the
// shipped settings and the built-in test ad network: the footer's tab and the screen it refreshes,
// the markers and bars of the track, the texts and the profit-speed colours for saves whose stars
// and money give known values, the guide's low-gain warning, renovations by the plain confirm and
// through an advertisement (what they reset and what they keep, the skin, the scene's timing, the
// stars received), the back key, and stars bought with diamonds: the screen's offer, its price from
// the record, and the run summary.
#include "AdsPlayRun.h"

#include "economy/LocalSave.h"
#include "economy/PreferenceKeys.h"
#include "notation/NotationExtension.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/DeviceStatus.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "presentation/BackButtonManager.h"
#include "renovation/PrestigeDebug.h"
#include "renovation/PrestigeMarker.h"
#include "rewards/DroneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace lumo {
namespace {

const std::string kScreen = "play/footerTabPopUp/renovationPanel";
// The guide's small phone, where the warning that a renovation would bring few stars shows.
const std::string kWarningPhone = "play/tutorial/phoneSmall";
const std::string kConfirm = kScreen + "/confirmPanel";
const std::string kMarkers = kScreen + "/track/content/marker-";
const std::string kOffer = kScreen + "/buyRating";
const std::string kBought = "play/childPopUp/ratingBought";

// Lifetime money that makes a renovation now worth `stars` for a save holding `held` stars, none
// of them a bonus: 150 x sqrt(S / 10^15) - held = stars.
// A hair more money than the square root needs, so that "one star to come" is never 0.9999999.
double LifetimeMoneyFor(double stars, double held) {
    const double root = (stars + held) / 150.0;
    return root * root * 1e15 * (1.0 + 1e-12);
}

// A launch with the test advertisement network, and what the renovation's tests read of it.
class RenovationRun : public AdsPlayRun {
public:
    using AdsPlayRun::AdsPlayRun;

    bool OpenScreen() {
        if (!Tap("play/footer/renovation")) return false;
        Wait(0.3);
        return Shown(kScreen);
    }
    // What a label shows with its tags, for the colours.
    std::string RichText(const std::string& path) const {
        const SceneObject* o = Find(path);
        const Label* label = o != nullptr ? o->GetComponent<Label>() : nullptr;
        return label != nullptr ? label->text() : "<no label at " + path + ">";
    }
    PrestigeMarker& Marker(int index) const {
        return ComponentAt<PrestigeMarker>(kMarkers + std::to_string(index));
    }
    float Fill(const std::string& which) const {
        return ComponentAt<Image>(kScreen + "/track/content/bar/" + which).fillAmount();
    }
    float TowerPosition() const { return ComponentAt<ScrollView>("play/tower").verticalNormalizedPosition(); }
    bool Usable(const std::string& path) const {
        const SceneObject* o = Find(path);
        const Button* button = o != nullptr ? o->GetComponent<Button>() : nullptr;
        return button != nullptr && button->IsInteractable();
    }
    PrestigeDebug& Action() const { return ComponentAt<PrestigeDebug>("play/services"); }
    // The whole stars a read-out shows ("RATING\n51", " 52", "+52"): the number after the last
    // space, line break or plus.
    int WholeStarsIn(const std::string& path) const {
        const std::string text = Text(path);
        const size_t from = text.find_last_of(" \n+");
        const std::string digits = from == std::string::npos ? text : text.substr(from + 1);
        return digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ? -1 : std::stoi(digits);
    }
    int HeaderStars() const { return WholeStarsIn("play/header/rating"); }
};

class PlayRenovationTest : public ::testing::Test {
protected:
    void TearDown() override { run.reset(); }

    // A first launch that `edit` shapes and saves, then the launch under test.
    void Launch(const std::function<void(DataManager&)>& edit, TestAdFill fill = TestAdFill::Fills,
                bool closableEarly = false, const std::filesystem::path& dataFolder = LUMO_TEST_DATA_DIR) {
        {
            RenovationRun first(folder.Path(), ShippedSettings(fill, closableEarly), kNow, dataFolder);
            if (edit) edit(first.Data());
            first.Data().SaveLocalData();
        }
        run.emplace(folder.Path(), ShippedSettings(fill, closableEarly), kNow + 5, dataFolder);
    }
    // A save holding `held` stars (none a bonus) whose renovation now brings `stars`, the money
    // all earned in this run.
    static std::function<void(DataManager&)> Stars(double held, double stars) {
        return [held, stars](DataManager& data) {
            data.localSave.currentRatings = held;
            data.localSave.lifetimeRatingsEarned = held;
            data.localSave.primaryCurrency->totalAmount = LifetimeMoneyFor(stars, held);
            data.localSave.primaryCurrency->amount = 1e6;
        };
    }
    // A tower at work: floors 1 to 3 owned with their hosts, diamonds, a paid multiplier, the boost
    // and the wheel resting, and lifetime money worth 51.96 stars (1.2 x 10^14).
    static void BusyTower(DataManager& data) {
        for (Floor* floor : data.localSave.floors) {
            if (floor->order > 3) continue;
            floor->owned = 40 - 10 * floor->order;
            floor->host->level = 1;
            floor->host->working = true;
        }
        data.localSave.globalHost->level = 2;
        data.localSave.ownedDiamond = 25;
        data.localSave.paidMultiplier = 2.0;
        data.localSave.multiplierTimeTotals = 7200;
        data.localSave.multiplierTimeRemainings = 3600;
        data.localSave.spinnerTimeTotals = 3600;
        data.localSave.spinnerTimeRemainings = 1800;
        data.localSave.primaryCurrency->totalAmount = 1.2e14;
        data.localSave.primaryCurrency->amount = 5e9;
    }
    // Open the screen, ask to renovate and confirm plainly.
    void RenovatePlainly() {
        ASSERT_TRUE(run->OpenScreen());
        ASSERT_TRUE(run->Tap(kScreen + "/renovate"));
        ASSERT_TRUE(run->Shown(kConfirm)) << "the gain is not low: the panel opens at once";
        ASSERT_TRUE(run->Tap(kConfirm + "/confirm"));
    }

    TempFolder folder;
    std::optional<RenovationRun> run;
};

TEST_F(PlayRenovationTest, TheFooterTabOpensTheScreenFreshEachTimeAndClosesIt) {
    Launch(Stars(10.0, 30.0));
    EXPECT_EQ(run->Text("play/header/rating"), "RATING\n10");
    ASSERT_TRUE(run->OpenScreen());
    // 10 stars at the base share of 2 % each: 20 % more revenue.
    EXPECT_EQ(run->Text(kScreen + "/currentRating"), " 10\n20 % ");
    EXPECT_EQ(run->Text(kScreen + "/upcomingRating"), "Dapatkan  30");
    EXPECT_FALSE(run->Shown(kConfirm));

    // The tab again closes it; money earned meanwhile shows when it opens next.
    ASSERT_TRUE(run->Tap("play/footer/renovation"));
    run->Wait(0.3);
    EXPECT_FALSE(run->Shown(kScreen));
    run->Data().localSave.primaryCurrency->totalAmount = LifetimeMoneyFor(50.0, 10.0);
    ASSERT_TRUE(run->OpenScreen());
    EXPECT_EQ(run->Text(kScreen + "/upcomingRating"), "Dapatkan  50");
    ASSERT_TRUE(run->Tap(kScreen + "/close"));
    run->Wait(0.3);
    EXPECT_FALSE(run->Shown(kScreen));
}

// One marker per rating row after the origin; 10, 25, 50 (LUMO. 2.0), 50, 75, 100, ... stars.
TEST_F(PlayRenovationTest, MarkersAndBarsFollowTheStarsHeldAndAfterRenovating) {
    struct Case {
        const char* what;
        double held;
        double stars;
        std::vector<int16_t> states; // markers 0 to 6
        float current;               // fills, in shares of one bonus marker's stretch
        float upcoming;
    };
    const Case cases[] = {
        // No stars: the bars count one held star; 0.5 more to come.
        {"no stars", 0.0, 0.5, {0, 2, 2, 2, 2, 2, 2}, 0.1f, 0.15f},
        // 60 held, 80 after: the 75 marker is reached only by renovating.
        {"60 held, 20 to come", 60.0, 20.0, {0, 0, 0, 0, 0, 1, 2}, 4.4f, 5.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.reset();
        Launch(Stars(c.held, c.stars));
        ASSERT_TRUE(run->OpenScreen());
        ASSERT_TRUE(run->Find(kMarkers + "22") != nullptr && run->Find(kMarkers + "23") == nullptr)
            << "the origin and one marker per rating row";
        for (size_t i = 0; i < c.states.size(); ++i) {
            const PrestigeMarker& marker = run->Marker(static_cast<int>(i));
            EXPECT_EQ(marker.markerState(), c.states[i]) << "marker " << i;
            EXPECT_EQ(marker.milestoneMarker->isOn(), c.states[i] == 0) << "the dot of marker " << i;
        }
        const float share = 1.0f / 22.0f;
        EXPECT_NEAR(run->Fill("current"), c.current * share, 1e-5f);
        EXPECT_NEAR(run->Fill("upcoming"), c.upcoming * share, 1e-5f);
    }
    // The version marker of LUMO. 2.0 shows its picture, lit once reached.
    EXPECT_EQ(run->Text(kMarkers + "3/name"), "LUMO. 2.0");
    EXPECT_EQ(run->ComponentAt<Image>(kMarkers + "3/tower").sprite(), "art/renovation/tower-2.svg");
    EXPECT_EQ(run->Text(kMarkers + "5/name"), "Masak");
    EXPECT_EQ(run->ComponentAt<Image>(kMarkers + "5/icon").sprite(), "art/icons/floor-3-grey.svg")
        << "75 stars are not held yet";
}

TEST_F(PlayRenovationTest, TheScreenAsksForTheMoneyToTheFirstStar) {
    Launch(nullptr);
    ASSERT_TRUE(run->OpenScreen());
    // (1 / 150)^2 x 10^15: Rp44,444 Miliar before the first star.
    EXPECT_EQ(run->Text(kScreen + "/upcomingRating"), "Kumpulkan  Rp44,444 Miliar untuk mulai mendapatkan ");
    EXPECT_EQ(run->Text(kScreen + "/currentRating"), " 0\n0 % ");
}

// The factor (stars after over stars held) in red below 1.5, yellow from 1.5, green from 2. A gain
// below half the stars held meets the guide's warning first.
TEST_F(PlayRenovationTest, TheConfirmationColoursTheProfitSpeedByItsThresholds) {
    struct Case {
        double stars; // with 100 held
        const char* text;
    };
    const Case cases[] = {
        {40.0, "<color=#FE483D>1.4X"},
        {50.0, "<color=#FED845>1.5X"},
        {99.0, "<color=#02C802>2X"}, // 1.99 is written rounded, 2, and coloured as written
        {100.0, "<color=#02C802>2X"},
        {1134.0, "<color=#02C802>12.3X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        run.reset();
        Launch(Stars(100.0, c.stars));
        ASSERT_TRUE(run->OpenScreen());
        ASSERT_TRUE(run->Tap(kScreen + "/renovate"));
        if (c.stars < 50.0) {
            // The guide's warning first; a tap anywhere once its line is out closes it.
            run->Wait(0.8);
            ASSERT_TRUE(run->TapOver(kWarningPhone));
            run->Wait(0.8);
            ASSERT_TRUE(run->Tap(kScreen + "/renovate"));
        }
        ASSERT_TRUE(run->Shown(kConfirm));
        EXPECT_EQ(run->RichText(kConfirm + "/profitSpeed"), c.text);
        EXPECT_EQ(run->Text(kConfirm + "/upcomingRating"),
                  " " + NotationExtension::LUMOTowerRatingFormat(c.stars));
    }
}

TEST_F(PlayRenovationTest, ALowGainMeetsTheWarningOnceWhetherOkOrTheBackKeyClosesIt) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "ok");
        run.reset();
        Launch(Stars(100.0, 20.0));
        ASSERT_TRUE(run->OpenScreen());
        ASSERT_TRUE(run->Tap(kScreen + "/renovate"));
        // The pop and the half second after it, before a tap or the back key counts.
        run->Wait(0.8);
        EXPECT_TRUE(run->Shown(kWarningPhone));
        EXPECT_NE(run->Text(kWarningPhone + "/bubbleSmall2/label").find("masih rendah"), std::string::npos);
        EXPECT_FALSE(run->Shown(kConfirm)) << "the warning comes instead of the panel";
        if (byBackKey) {
            run->PressBack();
        } else {
            ASSERT_TRUE(run->TapOver(kWarningPhone));
        }
        run->Wait(0.8);
        EXPECT_FALSE(run->Shown(kWarningPhone));
        EXPECT_FALSE(run->Shown("play/tutorial"));
        EXPECT_TRUE(run->Shown(kScreen)) << "the warning leaves the screen open";
        ASSERT_TRUE(run->Tap(kScreen + "/renovate"));
        run->Wait(0.3);
        EXPECT_TRUE(run->Shown(kConfirm)) << "the second request opens the panel";
        EXPECT_FALSE(run->Shown(kWarningPhone));
    }
}

TEST_F(PlayRenovationTest, TheBackKeyHidesTheConfirmationThenTheScreen) {
    Launch(Stars(10.0, 30.0));
    ASSERT_TRUE(run->OpenScreen());
    ASSERT_TRUE(run->Tap(kScreen + "/renovate"));
    ASSERT_TRUE(run->Shown(kConfirm));
    run->PressBack();
    EXPECT_FALSE(run->Shown(kConfirm));
    EXPECT_TRUE(run->Shown(kScreen));
    run->PressBack();
    EXPECT_FALSE(run->Shown(kScreen));
    // Cancel closes the panel alone, too.
    ASSERT_TRUE(run->OpenScreen());
    ASSERT_TRUE(run->Tap(kScreen + "/renovate"));
    ASSERT_TRUE(run->Tap(kConfirm + "/cancel"));
    EXPECT_FALSE(run->Shown(kConfirm));
    EXPECT_TRUE(run->Shown(kScreen));
}

// 1.2 x 10^14 lifetime money: 150 x sqrt(0.12) = 51.96 stars, past the 50-star LUMO. 2.0.
TEST_F(PlayRenovationTest, APlainRenovationResetsTheRunKeepsWhatWasBoughtAndPlaysItsScene) {
    Launch(BusyTower);
    run->ComponentAt<DroneManager>("play/drones").elapsedTime = 20.0f;
    const LocalSave& save = run->Data().localSave;
    // The hosts have earned a little more since the save.
    const double stars = run->Data().GetNextPrestigeRatings();
    ASSERT_NEAR(stars, 150.0 * std::sqrt(0.12), 1e-3);
    RenovatePlainly();

    // The screens go at once, but the tower stays as it was while the overlay is still
    // see-through: nobody sees it snap back to level 0.
    EXPECT_FALSE(run->Shown(kConfirm));
    run->Wait(0.25);
    EXPECT_EQ(save.totalPrestige, 0) << "nothing changes under an overlay still see-through";
    EXPECT_EQ(run->Text("play/tower/floor-1/level"), "30");
    // Covered (0.3 s): the run is reset, the stars granted (no bonus: the plain factor is 0) and saved.
    run->Wait(0.1);
    EXPECT_NEAR(save.currentRatings, stars, 1e-5);
    EXPECT_DOUBLE_EQ(save.lifetimeRatingBonus, 0.0);
    EXPECT_EQ(save.totalPrestige, 1);
    for (const Floor* floor : save.floors) {
        EXPECT_EQ(floor->owned, 0) << "floor " << floor->order;
        EXPECT_EQ(floor->host->level, 0) << "floor " << floor->order;
        EXPECT_FALSE(floor->host->working) << "floor " << floor->order;
    }
    EXPECT_EQ(save.globalHost->level, 0);
    EXPECT_DOUBLE_EQ(save.primaryCurrency->amount, 0.0);
    EXPECT_EQ(save.ownedDiamond, 25);
    EXPECT_DOUBLE_EQ(save.paidMultiplier, 2.0);
    EXPECT_NEAR(save.multiplierTimeRemainings, 3600, 10);
    EXPECT_NEAR(save.spinnerTimeRemainings, 1800, 10);
    EXPECT_LT(run->ComponentAt<DroneManager>("play/drones").elapsedTime, 0.1f)
        << "restarted by the renovation a few frames ago: the next drone is a full interval away";
    for (const char* floor : {"play/tower/floor-1", "play/tower/floor-3"}) {
        EXPECT_EQ(run->Text(std::string(floor) + "/level"), "0") << floor << " shows the reset level";
    }
    EXPECT_EQ(run->Text("play/header/money/main"), "Rp0");
    EXPECT_EQ(run->Text("play/header/rating"), "RATING\n51");
    EXPECT_FALSE(run->Shown(kScreen));
    EXPECT_EQ(run->store->GetInt(PreferenceKeys::PREF_ACTIVE_SKIN, -1), 1) << "LUMO. 2.0 applied and stored";

    // The scene: the view of the tower under renovation after the first fade, the crews on it;
    // the tower's opening scroll 2.15 s after the confirm; then the stars received.
    EXPECT_TRUE(run->Shown("play/renovation/view/gondola/redCrew"));
    EXPECT_TRUE(run->Shown("play/renovation/view/gondola/whiteCrew"));
    run->Wait(2.05 - 0.35);
    EXPECT_TRUE(run->Shown("play/renovation"));
    EXPECT_LT(run->TowerPosition(), 0.5f) << "the opening scroll has not begun";
    EXPECT_FALSE(run->Shown("play/childPopUp/ratingReceived"));
    run->Wait(0.15);
    EXPECT_FALSE(run->Shown("play/renovation"));
    EXPECT_GT(run->TowerPosition(), 0.99f) << "the tower opens at its roof";
    run->Wait(0.3);
    EXPECT_TRUE(run->Shown("play/childPopUp/ratingReceived"));
    EXPECT_EQ(run->Text("play/childPopUp/ratingReceived/stars"), "+51") << "whole stars, as the read-out counts them";
    EXPECT_EQ(run->Text("play/tower/lobby/version"), "LUMO. 2.0");
    // The back key on the stars received closes it and leaves the tower.
    run->PressBack();
    EXPECT_FALSE(run->Shown("play/childPopUp/ratingReceived"));
    EXPECT_FALSE(run->Shown(kScreen));
}

// 120 stars: past the 100-star row that gives floor 1 ten levels at the start of every run.
TEST_F(PlayRenovationTest, AReachedLevelBonusGivesItsFloorFreeLevelsAfterTheRenovation) {
    Launch(Stars(0.0, 120.0));
    RenovatePlainly();
    run->Wait(0.35); // the renovation runs once the scene's overlay covers the screen
    EXPECT_EQ(run->FloorOfOrder(1).owned, 10);
    EXPECT_EQ(run->FloorOfOrder(2).owned, 0) << "its 200-star row is not reached";
    run->Wait(3.5);
    EXPECT_EQ(run->FloorOfOrder(1).owned, 10) << "kept through the reload and the scene";
}

// Two in a row: plainly at 51.96 stars, then through the advertisement after 3.5 x 10^15 more money:
// 150 x sqrt(3.62) - 51.96 = 233.43 stars, twice that with the advertisement's factor 1: 518.82
// in all, past LUMO. 3.0 (500) and the level rows of floors 1 (100) and 2 (200).
TEST_F(PlayRenovationTest, TwoRenovationsInARowTheSecondThroughAnAdvertisement) {
    Launch(BusyTower);
    RenovatePlainly();
    run->Wait(2.2);
    const float viewAt = run->ComponentAt<ScrollView>("play/renovation/view").verticalNormalizedPosition();
    ASSERT_TRUE(run->Tap("play/childPopUp/ratingReceived/ok"));
    run->Wait(0.3);

    run->Data().localSave.primaryCurrency->totalAmount += 3.5e15;
    const double held = run->Data().localSave.currentRatings;
    const double gain = 150.0 * std::sqrt(3.62) - held;
    run->Wait(static_cast<double>(run->settings.testAds.loadDelaySeconds));
    ASSERT_TRUE(run->OpenScreen());
    ASSERT_TRUE(run->Tap(kScreen + "/renovate"));
    ASSERT_TRUE(run->Tap(kConfirm + "/watchAd"));
    ASSERT_TRUE(run->WatchAdvertisement());
    EXPECT_NEAR(run->Data().localSave.currentRatings, held + 2.0 * gain, 1e-6);
    EXPECT_NEAR(run->Data().localSave.lifetimeRatingBonus, gain, 1e-6) << "the advertisement's half is a bonus";
    EXPECT_EQ(run->store->GetInt(PreferenceKeys::PREF_ACTIVE_SKIN, -1), 2);
    EXPECT_EQ(run->FloorOfOrder(1).owned, 10);
    EXPECT_EQ(run->FloorOfOrder(2).owned, 10);
    EXPECT_EQ(run->FloorOfOrder(3).owned, 0);

    // The scene plays in full once the advertisement has closed, from where the first started.
    EXPECT_TRUE(run->Shown("play/renovation"));
    run->Wait(0.35);
    EXPECT_TRUE(run->Shown("play/renovation/view"));
    EXPECT_NEAR(run->ComponentAt<ScrollView>("play/renovation/view").verticalNormalizedPosition(), viewAt,
                0.05f)
        << "the view starts again from its place";
    run->Wait(2.2);
    EXPECT_FALSE(run->Shown("play/renovation"));
    EXPECT_TRUE(run->Shown("play/childPopUp/ratingReceived"));
    EXPECT_EQ(run->Text("play/childPopUp/ratingReceived/stars"),
              "+" + NotationExtension::LUMOTowerRatingFormat(2.0 * gain));
    EXPECT_EQ(run->Text("play/tower/lobby/version"), "LUMO. 3.0");
}

TEST_F(PlayRenovationTest, AnAdvertisementClosedEarlyRenovatesNothingAndSaysWhy) {
    Launch(BusyTower, TestAdFill::Fills, true);
    run->Wait(1.5);
    ASSERT_TRUE(run->OpenScreen());
    ASSERT_TRUE(run->Tap(kScreen + "/renovate"));
    ASSERT_TRUE(run->Tap(kConfirm + "/watchAd"));
    run->Frames(2);
    ASSERT_TRUE(run->Tap("play/ad-view/close"));
    run->Wait(0.5);
    EXPECT_TRUE(run->Shown("play/childPopUp/adNotFinished"));
    EXPECT_EQ(run->Data().localSave.totalPrestige, 0);
    EXPECT_FALSE(run->Shown("play/renovation"));
    EXPECT_EQ(run->FloorOfOrder(1).owned, 30);
}

// Stars for diamonds, without a renovation: 20 diamonds for what a renovation would bring now.
TEST_F(PlayRenovationTest, UseDiamondGrantsTheStarsOnlyWithEnoughDiamonds) {
    Launch([](DataManager& data) {
        Stars(10.0, 30.0)(data);
        data.localSave.ownedDiamond = 25;
    });
    int short_ = 0;
    int got = 0;
    run->Action().OnGotRating.Connect([&got] { ++got; });
    run->Action().OnDiamondNotEnough.Connect([&short_] { ++short_; });

    run->Action().UseDiamond(30);
    run->Wait(0.3);
    EXPECT_EQ(short_, 1);
    EXPECT_EQ(got, 0);
    EXPECT_DOUBLE_EQ(run->Data().localSave.currentRatings, 10.0);
    EXPECT_EQ(run->Data().localSave.ownedDiamond, 25);
    EXPECT_TRUE(run->Shown("play/childPopUp/diamondsShort")) << "the scene tells the player";

    run->Action().UseDiamond(20);
    EXPECT_EQ(got, 1);
    EXPECT_EQ(short_, 1);
    EXPECT_NEAR(run->Data().localSave.currentRatings, 40.0, 1e-9);
    EXPECT_EQ(run->Data().localSave.ownedDiamond, 5);
    EXPECT_NEAR(run->Data().GetNextPrestigeRatings(), 0.0, 1e-9) << "those stars count as received for money";
    EXPECT_EQ(run->Data().localSave.floors.front()->owned, 0) << "nothing is reset";
}

// The offer beside the renovate button sells what renovating now would bring (51.96 stars for the
// busy tower) for 400 diamonds. 25 diamonds are not enough: the scene's notice, and nothing else.
TEST_F(PlayRenovationTest, TheStarsOfferShortOfDiamondsShowsTheNoticeAndChangesNothing) {
    Launch(BusyTower);
    ASSERT_TRUE(run->OpenScreen());
    EXPECT_EQ(run->Text(kOffer + "/price"), " 400");
    EXPECT_EQ(run->Text(kOffer + "/stars"), " 51") << "what buying adds to the header's whole stars";
    ASSERT_TRUE(run->Usable(kOffer));
    ASSERT_TRUE(run->Tap(kOffer));
    run->Wait(0.3);
    EXPECT_TRUE(run->Shown("play/childPopUp/diamondsShort"));
    EXPECT_FALSE(run->Shown(kBought));
    const LocalSave& save = run->Data().localSave;
    EXPECT_DOUBLE_EQ(save.currentRatings, 0.0);
    EXPECT_DOUBLE_EQ(save.lifetimeRatingsEarned, 0.0);
    EXPECT_EQ(save.ownedDiamond, 25);
    EXPECT_EQ(run->Text("play/header/rating"), "RATING\n0");
    EXPECT_EQ(run->Text("play/header/diamonds"), "25");
    EXPECT_TRUE(run->Usable(kOffer)) << "still on offer for when the diamonds are there";
}

// 450 diamonds: 400 go, the 51.96 stars come without a renovation, and with them nothing is left
// for the next renovation to bring, so the offer turns unavailable and a tap on it does nothing.
TEST_F(PlayRenovationTest, TheStarsOfferWithEnoughDiamondsGrantsTheStarsAndKeepsTheRun) {
    Launch([](DataManager& data) {
        BusyTower(data);
        data.localSave.ownedDiamond = 450;
    });
    ASSERT_TRUE(run->OpenScreen());
    const double stars = run->Data().GetNextPrestigeRatings();
    ASSERT_NEAR(stars, 150.0 * std::sqrt(0.12), 1e-3);
    ASSERT_TRUE(run->Tap(kOffer));
    run->Wait(0.3);

    const LocalSave& save = run->Data().localSave;
    EXPECT_EQ(save.ownedDiamond, 50);
    EXPECT_NEAR(save.currentRatings, stars, 1e-3);
    EXPECT_NEAR(save.lifetimeRatingsEarned, stars, 1e-3);
    EXPECT_DOUBLE_EQ(save.lifetimeRatingBonus, 0.0);
    EXPECT_EQ(save.totalPrestige, 0) << "no renovation";
    EXPECT_EQ(run->FloorOfOrder(1).owned, 30) << "the floors are not reset";
    EXPECT_EQ(run->FloorOfOrder(3).owned, 10);
    EXPECT_TRUE(run->FloorOfOrder(1).host->working);
    EXPECT_GT(save.primaryCurrency->amount, 5e9 - 1.0) << "the money stays";
    EXPECT_FALSE(run->Shown("play/renovation")) << "no renovation scene";
    EXPECT_FALSE(run->Shown("play/childPopUp/diamondsShort"));

    // The notice, the header's stars and both diamond counters show the purchase.
    EXPECT_TRUE(run->Shown(kBought));
    EXPECT_EQ(run->RichText(kBought + "/stars"), "<sprite name=\"rating_star\"> 51!");
    EXPECT_EQ(run->Text("play/header/rating"), "RATING\n51");
    EXPECT_EQ(run->Text("play/header/diamonds"), "50");
    EXPECT_EQ(run->Text("play/footerTabPopUp/shopPanel/diamonds/text"), "50");
    // The screen behind the notice: the stars held, nothing more to come, the offer unavailable.
    EXPECT_TRUE(run->Shown(kScreen));
    EXPECT_EQ(run->Text(kScreen + "/currentRating").substr(0, 4), " 51\n") << "whole stars, as the header";
    EXPECT_EQ(run->Text(kScreen + "/upcomingRating").substr(0, 10), "Kumpulkan ");
    EXPECT_NEAR(run->Data().GetNextPrestigeRatings(), 0.0, 1e-3);
    EXPECT_EQ(run->Text(kOffer + "/stars"), " 0");
    EXPECT_FALSE(run->Usable(kOffer));

    ASSERT_TRUE(run->Tap(kBought + "/ok"));
    run->Wait(0.3);
    run->Tap(kOffer);
    run->Wait(0.3);
    EXPECT_EQ(save.ownedDiamond, 50) << "an unavailable offer takes no diamonds";
    EXPECT_NEAR(save.currentRatings, stars, 1e-3);
    EXPECT_FALSE(run->Shown(kBought));
    EXPECT_FALSE(run->Shown("play/childPopUp/diamondsShort"));
}

// Under one star to come the offer is grey and a tap does nothing; it is worked out again each
// time the screen opens, so the money that brings a second star makes it available.
TEST_F(PlayRenovationTest, AStarsOfferOfLessThanOneStarIsUnavailable) {
    Launch([](DataManager& data) {
        Stars(10.0, 0.6)(data);
        data.localSave.ownedDiamond = 1000;
    });
    ASSERT_TRUE(run->OpenScreen());
    EXPECT_FALSE(run->Usable(kOffer));
    run->Tap(kOffer);
    run->Wait(0.3);
    EXPECT_EQ(run->Data().localSave.ownedDiamond, 1000);
    EXPECT_DOUBLE_EQ(run->Data().localSave.currentRatings, 10.0);
    EXPECT_FALSE(run->Shown(kBought));
    EXPECT_FALSE(run->Shown("play/childPopUp/diamondsShort"));

    ASSERT_TRUE(run->Tap(kScreen + "/close"));
    run->Wait(0.3);
    run->Data().localSave.primaryCurrency->totalAmount = LifetimeMoneyFor(1.5, 10.0);
    ASSERT_TRUE(run->OpenScreen());
    EXPECT_TRUE(run->Usable(kOffer));
    ASSERT_TRUE(run->Tap(kOffer));
    EXPECT_EQ(run->Data().localSave.ownedDiamond, 600);
    EXPECT_NEAR(run->Data().localSave.currentRatings, 11.5, 1e-9);
}

// All money ever earned is the last renovations' plus this run's: 1.6 x 10^14 + 2 x 10^14 =
// 3.6 x 10^14, worth 150 x 0.6 = 90 stars, 70 of them still to come with 20 held. 4.5 x 10^14 more
// makes 8.1 x 10^14: 150 x 0.9 - 20 = 115.
TEST_F(PlayRenovationTest, TheRunSummaryIsWrittenEachTimeTheScreenOpens) {
    Launch([](DataManager& data) {
        data.localSave.currentRatings = 20.0;
        data.localSave.lifetimeRatingsEarned = 20.0;
        data.localSave.totalPrestige = 1;
        data.localSave.moneyTotalsOnLastPrestige = 1.6e14;
        data.localSave.primaryCurrency->totalAmount = 2e14;
    });
    ASSERT_TRUE(run->OpenScreen());
    EXPECT_EQ(run->Text(kScreen + "/summary"),
              "Total Revenue selama bermain:\nRp360 Triliun\nSaat reset akan mendapatkan:\n70 Rating");
    ASSERT_TRUE(run->Tap(kScreen + "/close"));
    run->Wait(0.3);
    run->Data().localSave.primaryCurrency->totalAmount += 4.5e14;
    ASSERT_TRUE(run->OpenScreen());
    EXPECT_EQ(run->Text(kScreen + "/summary"),
              "Total Revenue selama bermain:\nRp810 Triliun\nSaat reset akan mendapatkan:\n115 Rating");
}

// A data folder that is the shipped one but for records/renovation.json.
class RenovationRecordFolder {
public:
    explicit RenovationRecordFolder(const std::string& record) {
        const std::filesystem::path shipped = LUMO_TEST_DATA_DIR;
        for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
            if (entry.path().filename() != "records") {
                std::filesystem::create_directory_symlink(entry.path(), folder.Path() / entry.path().filename());
            }
        }
        std::filesystem::create_directory(folder.Path() / "records");
        for (const auto& entry : std::filesystem::directory_iterator(shipped / "records")) {
            if (entry.path().filename() == "renovation.json") continue;
            std::filesystem::create_symlink(entry.path(), folder.Path() / "records" / entry.path().filename());
        }
        std::ofstream(folder.Path() / "records" / "renovation.json") << record;
    }
    std::filesystem::path Path() const { return folder.Path(); }

private:
    TempFolder folder;
};

// The price is read from the record; a missing or wrong one is the shipped 400, and a fault in
// the bonus factors does not cost the price its value. The price shown is the price charged.
TEST_F(PlayRenovationTest, TheStarsOfferCostsTheRecordsPriceOr400) {
    struct Case {
        const char* what;
        const char* record;
        int32_t cost;
    };
    const Case cases[] = {
        {"authored", R"({"plainBonusMultiplier": 0, "adBonusMultiplier": 1, "diamondRatingCost": 250})", 250},
        {"wrong factors", R"({"plainBonusMultiplier": 2, "adBonusMultiplier": 1, "diamondRatingCost": 250})", 250},
        {"missing", R"({"plainBonusMultiplier": 0, "adBonusMultiplier": 1})", 400},
        {"zero", R"({"plainBonusMultiplier": 0, "adBonusMultiplier": 1, "diamondRatingCost": 0})", 400},
        {"negative", R"({"plainBonusMultiplier": 0, "adBonusMultiplier": 1, "diamondRatingCost": -50})", 400},
        {"not whole", R"({"plainBonusMultiplier": 0, "adBonusMultiplier": 1, "diamondRatingCost": 12.5})", 400},
        {"not a number", R"({"diamondRatingCost": "cheap"})", 400},
        {"not JSON", "{", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run.reset();
        const RenovationRecordFolder data(c.record);
        Launch(
            [](DataManager& d) {
                Stars(10.0, 30.0)(d);
                d.localSave.ownedDiamond = 1000;
            },
            TestAdFill::Fills, false, data.Path());
        ASSERT_TRUE(run->OpenScreen());
        EXPECT_EQ(run->Text(kOffer + "/price"), " " + std::to_string(c.cost));
        ASSERT_TRUE(run->Tap(kOffer));
        EXPECT_EQ(run->Data().localSave.ownedDiamond, 1000 - c.cost);
        run.reset();
    }
}

// Whether RENOVASI can be used, whether the guide's low-gain warning comes first, and the stars
// held afterwards, outside the tutorial: a renovation is offered only while it brings one star or
// more, and the warning is for one that brings less than half the stars held. (The tutorial's
// renovation, offered whatever the money, is played through by the tutorial's scenario.)
struct OfferCase {
    double held;
    double gain; // what a renovation now would bring
};

void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.held << " held, " << c.gain << " to come"; }

class RenovationOfferTest : public PlayRenovationTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(RenovationOfferTest, RenovateIsOfferedForAWholeStarAndWarnsBelowHalfTheStarsHeld) {
    const OfferCase& c = GetParam();
    const bool available = c.gain >= 1.0;
    const bool warns = available && c.gain < c.held * 0.5;
    Launch(Stars(c.held, c.gain));
    ASSERT_TRUE(run->OpenScreen());
    ASSERT_EQ(run->HeaderStars(), static_cast<int>(c.held));
    EXPECT_EQ(run->Usable(kScreen + "/renovate"), available);
    EXPECT_EQ(run->Shown(kScreen + "/renovateReason"), !available);
    if (!available) {
        EXPECT_EQ(run->Text(kScreen + "/renovateReason"), "Minimal 1  untuk renovasi");
        EXPECT_EQ(run->Text(kConfirm + "/upcomingRating"), " 0") << "nothing would be added";
    }

    ASSERT_TRUE(run->TapOver(kScreen + "/renovate"));
    run->Wait(0.8);
    EXPECT_EQ(run->Shown(kWarningPhone), warns);
    if (warns) {
        ASSERT_TRUE(run->TapOver(kWarningPhone));
        run->Wait(0.8);
        ASSERT_TRUE(run->Tap(kScreen + "/renovate"));
        run->Wait(0.3);
    }
    ASSERT_EQ(run->Shown(kConfirm), available);
    if (available) {
        ASSERT_TRUE(run->Tap(kConfirm + "/confirm"));
        run->Wait(3.0);
        EXPECT_EQ(run->Data().localSave.totalPrestige, 1);
    } else {
        run->Wait(3.0);
        EXPECT_EQ(run->Data().localSave.totalPrestige, 0) << "the run is kept";
        EXPECT_GT(run->Data().localSave.primaryCurrency->totalAmount, 0.0);
    }
    const double after = c.held + (available ? c.gain : 0.0);
    EXPECT_NEAR(run->Data().localSave.currentRatings, after, 1e-6);
    EXPECT_EQ(run->HeaderStars(), static_cast<int>(std::floor(after + 1e-9)));
}

std::vector<OfferCase> OfferCases() {
    std::vector<OfferCase> cases;
    for (const double held : {0.0, 10.0, 100.0}) {
        for (const double gain : {0.4, 1.0, 4.0, 60.0}) cases.push_back({held, gain});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(HeldAndGain, RenovationOfferTest, ::testing::ValuesIn(OfferCases()));

// Every promise is what its button adds to the header's whole stars, fractions on both sides:
// 51.96 from nothing reads 51 (not a rounded 52), 0.6 + 51.5 reads 52 (not the 51 of the gain's
// whole part), 51.96 + 1.05 reads 53 - 51 = 2. The advertisement's factor 1 doubles the gain
// before the whole stars are counted.
struct PromiseCase {
    double held;
    double gain;
    int plain;      // what the plain confirm adds to the read-out
    int withAd;     // and the advertisement's confirm
    bool pressAd;   // the button pressed
};

void PrintTo(const PromiseCase& c, std::ostream* out) {
    *out << c.held << " held, " << c.gain << " to come, " << (c.pressAd ? "advertisement" : "plain");
}

class StarPromiseTest : public PlayRenovationTest, public ::testing::WithParamInterface<PromiseCase> {
protected:
    // The screen and its confirmation, past the guide's warning when it comes.
    void OpenConfirmation() {
        ASSERT_TRUE(run->OpenScreen());
        ASSERT_TRUE(run->Tap(kScreen + "/renovate"));
        run->Wait(0.8);
        if (run->Shown(kConfirm)) return;
        ASSERT_TRUE(run->TapOver(kWarningPhone));
        run->Wait(0.8);
        ASSERT_TRUE(run->Tap(kScreen + "/renovate"));
        ASSERT_TRUE(run->Shown(kConfirm));
    }
};

TEST_P(StarPromiseTest, EachConfirmPromisesWhatItAddsToTheHeader) {
    const PromiseCase& c = GetParam();
    const bool withAd = c.pressAd;
    {
        Launch(Stars(c.held, c.gain));
        const int held = static_cast<int>(std::floor(c.held));
        EXPECT_EQ(run->HeaderStars(), held);
        run->Wait(1.2); // the advertisement loads
        OpenConfirmation();
        EXPECT_EQ(run->WholeStarsIn(kScreen + "/currentRating"), -1) << "the bonus follows on its own line";
        EXPECT_EQ(run->Text(kScreen + "/currentRating").rfind(" " + std::to_string(held) + "\n", 0), 0u);
        EXPECT_EQ(run->WholeStarsIn(kScreen + "/upcomingRating"), c.plain) << "the screen's promise is the plain one";
        const int plain = run->WholeStarsIn(kConfirm + "/upcomingRating");
        const int ad = run->WholeStarsIn(kConfirm + "/upcomingRatingAd");
        EXPECT_EQ(plain, c.plain);
        EXPECT_EQ(ad, c.withAd);
        if (withAd) {
            ASSERT_TRUE(run->Tap(kConfirm + "/watchAd"));
            ASSERT_TRUE(run->WatchAdvertisement());
        } else {
            ASSERT_TRUE(run->Tap(kConfirm + "/confirm"));
        }
        run->Wait(3.0);
        ASSERT_TRUE(run->Shown("play/childPopUp/ratingReceived"));
        const int promised = withAd ? ad : plain;
        EXPECT_EQ(run->HeaderStars() - held, promised);
        EXPECT_EQ(run->WholeStarsIn("play/childPopUp/ratingReceived/stars"), promised);
    }
}

std::vector<PromiseCase> PromiseCases() {
    const PromiseCase pairs[] = {{0.6, 51.5, 52, 103, false}, {0.0, 51.96, 51, 103, false}, {51.96, 1.05, 2, 3, false},
                                 {10.5, 1.99, 2, 4, false},   {0.0, 1.99, 1, 3, false}};
    std::vector<PromiseCase> cases;
    for (const bool pressAd : {false, true}) {
        for (PromiseCase c : pairs) {
            c.pressAd = pressAd;
            cases.push_back(c);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fractions, StarPromiseTest, ::testing::ValuesIn(PromiseCases()));

// Fewer than one star to come: the fraction held is still not shown anywhere, and nothing is
// promised, neither on the screen nor by the offer of stars for diamonds.
TEST_F(PlayRenovationTest, AFractionOfAStarIsNeitherShownNorPromised) {
    Launch(Stars(51.96, 0.02));
    EXPECT_EQ(run->HeaderStars(), 51);
    ASSERT_TRUE(run->OpenScreen());
    EXPECT_EQ(run->Text(kScreen + "/currentRating").rfind(" 51\n", 0), 0u);
    EXPECT_EQ(run->Text(kScreen + "/upcomingRating").rfind("Kumpulkan", 0), 0u);
    EXPECT_FALSE(run->Usable(kScreen + "/renovate"));
    EXPECT_EQ(run->WholeStarsIn(kOffer + "/stars"), 0) << "51.96 + 0.02 is still 51";
    EXPECT_FALSE(run->Usable(kOffer));
}

// Each promise is read as its own button's: centred over it, above its top, and apart from the
// other; the renovate button's reason sits under that button, clear of the note below.
TEST_F(PlayRenovationTest, EachPromiseStandsOverItsOwnButtonAndTheReasonUnderRenovate) {
    Launch(Stars(0.0, 0.4));
    ASSERT_TRUE(run->OpenScreen());
    const auto box = [this](const std::string& path) { return run->Find(path)->WorldCorners(); };
    const auto centreX = [](const auto& corners) { return (corners[0].x + corners[2].x) * 0.5f; };
    for (const auto& [promise, button] : {std::pair{"/upcomingRating", "/confirm"}, {"/upcomingRatingAd", "/watchAd"}}) {
        SCOPED_TRACE(promise);
        const auto label = box(kConfirm + promise);
        const auto under = box(kConfirm + button);
        EXPECT_NEAR(centreX(label), centreX(under), 1.0f);
        EXPECT_GE(label[0].y, under[2].y) << "above the button's top";
    }
    EXPECT_LE(box(kConfirm + "/upcomingRating")[2].x, box(kConfirm + "/upcomingRatingAd")[0].x);
    const auto reason = box(kScreen + "/renovateReason");
    const auto renovate = box(kScreen + "/renovate");
    EXPECT_NEAR(centreX(reason), centreX(renovate), 1.0f);
    EXPECT_LE(reason[2].y, renovate[0].y) << "under the button";
    EXPECT_GE(reason[0].y, box(kScreen + "/note")[2].y) << "above the note";
}

} // namespace
} // namespace lumo
