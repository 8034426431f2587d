#include "renovation/PrestigeManager.h"

#include "notation/NotationExtension.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilders.h"
#include "support/FakeTutorial.h"
#include "presentation/PopUpItem.h"
#include "renovation/RatingDisplay.h"
#include "renovation/ScreenFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace lumo::test {
namespace {

// Inline sprite tag that the labels carry in their text, so comparisons must include it literally.
const std::string kStar = "<sprite name=\"rating_star\">";

// Goals 10, 50, 100 and 200 after the origin: each bonus marker owns a quarter of the bar.
class TrackTest : public ScreenTest {
protected:
    void BuildFourBonuses() {
        Build({RatingRow(10, 1, 1, 2), RatingRow(50, 2, 0, 0.005), RatingRow(100, 3, 0, 10), RatingRow(200, 4, 0, 2)});
    }
    float CurrentFill() const { return manager->currentPrestigeBar->fillAmount(); }
    float UpcomingFill() const { return manager->upcomingPrestigeBar->fillAmount(); }
    // The box the screen centres the track in: what the track's view sits in (in the game's
    // layout the screen's panel, wider than the view's own kTrackSize).
    float TrackBoxWidth() const { return track->object().parent()->RectSize().x; }
    // The four bonuses' content (the origin and four markers) and the bar (all but the origin).
    static constexpr float kContentWidth = 5 * kMarkerWidth;
    static constexpr float kBarWidth = 4 * kMarkerWidth;
};

TEST_F(TrackTest, BuildMakesTheOriginThenOneMarkerPerRowAndHidesThePanelAgain) {
    BuildFourBonuses();
    ASSERT_EQ(manager->markerList().size(), 5u);
    EXPECT_EQ(Marker(0).type, PrestigeMarkerType::Tower);
    EXPECT_EQ(Marker(0).ratingGoal, 0.0);
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(Marker(i).type, PrestigeMarkerType::RatingBonus) << i;
    EXPECT_EQ(Marker(4).ratingGoal, 200.0);
    EXPECT_EQ(track->content->Find("marker-4"), &Marker(4).object());
    // Only the origin and the version row come from the tower template: they are the markers
    // with the tower's picture, which the builder gives version markers alone.
    EXPECT_NE(Marker(0).object().FindChild(kTowerPicture), nullptr);
    EXPECT_EQ(Marker(1).object().FindChild(kTowerPicture), nullptr);
    EXPECT_NE(Marker(4).object().FindChild(kTowerPicture), nullptr);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(tabLayer->activeSelf());
    // A second start does not make a second track.
    manager->InitDisplay();
    EXPECT_EQ(manager->markerList().size(), 5u);
}

// Ties the bar's geometry to the markers. Each marker is kMarkerWidth wide with its dot in the
// middle, so a bar from first dot to last loses half a marker at both ends: five widths of content
// leave four of bar.
TEST_F(TrackTest, BarRunsFromTheOriginDotToTheLastMarker) {
    BuildFourBonuses();
    const SceneObject& bar = manager->prestigeBar->object();
    const float contentWidth = track->content->RectSize().x;
    ASSERT_FLOAT_EQ(contentWidth, 5 * kMarkerWidth);
    EXPECT_FLOAT_EQ(bar.RectSize().x, contentWidth - kMarkerWidth);
    const auto barCorners = bar.WorldCorners();
    const auto dotCorners = Marker(0).milestoneMarker->object().WorldCorners();
    // Corners 0 and 2 are diagonal, so the mean of their x is the dot's centre, where the bar's
    // left edge must lie.
    EXPECT_NEAR(barCorners[0].x, (dotCorners[0].x + dotCorners[2].x) * 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(track->horizontalNormalizedPosition(), 0.0f);
}

struct FillCase {
    const char* name;
    double held;
    // Stars gained by renovating, not the total afterwards. The upcoming bar and the marker states
    // work with held plus next.
    double next;
    float currentFill;
    float upcomingFill;
    std::vector<int16_t> states; // per marker, origin first
};

class TrackFillTest : public TrackTest, public ::testing::WithParamInterface<FillCase> {};

// A marker's state is 0 when the held stars reach its goal, 1 when only held plus gain does, and 2
// otherwise. Its dot is lit for state 0 alone, so a goal merely within reach stays dark.
TEST_P(TrackFillTest, MarkersAndBarsFollowHeldAndUpcomingStars) {
    const FillCase& c = GetParam();
    BuildFourBonuses();
    SetRatings(c.held, c.next);
    manager->UpdateDisplay();
    EXPECT_FLOAT_EQ(CurrentFill(), c.currentFill);
    EXPECT_FLOAT_EQ(UpcomingFill(), c.upcomingFill);
    for (size_t i = 0; i < c.states.size(); ++i) {
        EXPECT_EQ(Marker(i).markerState(), c.states[i]) << "marker " << i;
        EXPECT_EQ(Marker(i).milestoneMarker->isOn(), c.states[i] == 0) << "marker " << i;
    }
}

// Fill is the number of quarters passed plus the fraction of the current one. With 75 held, two
// quarters are passed and (75 - 50) / (100 - 50) is half of the third, giving 0.625. The noStars
// upcoming value starts from the counted star as well: 1 + 37.5 = 38.5, and 38.5 - 10 = 28.5 of
// the 40 between the goals 10 and 50.
INSTANTIATE_TEST_SUITE_P(
    Ratings, TrackFillTest,
    ::testing::Values(
        // No stars: counted as one, so the first stretch shows a tenth.
        FillCase{"noStars", 0.0, 37.5, 0.25f * 0.1f, 0.25f + 0.25f * (28.5f / 40.0f), {0, 1, 2, 2, 2}},
        // 100 lies between the 75 held and the 150 after renovating.
        FillCase{"goalBetween", 75.0, 75.0, 0.5f + 0.25f * 0.5f, 0.75f + 0.25f * 0.5f, {0, 0, 0, 1, 2}},
        FillCase{"allReached", 300.0, 150.0, 1.0f, 1.0f, {0, 0, 0, 0, 0}},
        // Exactly on a goal counts as reached.
        FillCase{"onAGoal", 50.0, 50.0, 0.5f, 0.75f, {0, 0, 0, 1, 2}}),
    [](const ::testing::TestParamInfo<FillCase>& param) { return std::string(param.param.name); });

// Looks at one marker in state 1 closely. The goal of 100 sits at 0.75 of the bar; 75 held fills
// 0.625 and the 150 after renovating fills 0.875, so only the upcoming bar covers it.
TEST_F(TrackTest, GoalBetweenHeldAndAfterRenovatingIsGreyAndOnlyUnderTheUpcomingBar) {
    BuildFourBonuses();
    SetRatings(75.0, 75.0);
    manager->UpdateDisplay();
    const PrestigeMarker& between = Marker(3); // goal 100, the third quarter of the bar
    // The icon has just two looks, reached or not, so it is 1 here exactly as it would be for a
    // goal out of reach.
    EXPECT_EQ(between.iconState(), 1);
    EXPECT_FALSE(between.milestoneMarker->isOn());
    EXPECT_EQ(between.iconBackground->sprite(), between.disabledBackround);
    EXPECT_EQ(between.icon->sprite(), "art/renovation/bonus-level-off.svg");
    EXPECT_GE(UpcomingFill(), 0.75f);
    EXPECT_LT(CurrentFill(), 0.75f);
    EXPECT_GT(CurrentFill(), 0.5f);
}

// With no rows there is no goal to measure against, so both fills must be plain zero although
// stars are held. One marker of content minus one marker width also leaves a bar of zero width.
TEST_F(TrackTest, EmptyTableGivesOnlyTheOriginAndEmptyBars) {
    Build({});
    SetRatings(100.0, 150.0);
    manager->UpdateDisplay();
    ASSERT_EQ(manager->markerList().size(), 1u);
    EXPECT_EQ(Marker(0).type, PrestigeMarkerType::Tower);
    EXPECT_EQ(CurrentFill(), 0.0f);
    EXPECT_EQ(UpcomingFill(), 0.0f);
    EXPECT_FLOAT_EQ(manager->prestigeBar->object().RectSize().x, 0.0f);
}

// The round badge the builder gives a bonus marker; a bonus row keeps it.
const std::string kBadge = "art/renovation/marker-bg.svg";

// What a row of each kind puts on its marker.
struct KindCase {
    const char* name;
    std::string row;
    std::string iconName;
    std::optional<std::string> iconText; // empty: the marker shows no effect text
    std::string icon;           // reached
    std::string disabledIcon;   // not reached
    std::string background;     // the builder's when the row chooses none
};

class MarkerKindTest : public ScreenTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(MarkerKindTest, RowKindSetsNameEffectAndIcons) {
    const KindCase& c = GetParam();
    Build({c.row});
    const PrestigeMarker& marker = Marker(1);
    EXPECT_EQ(marker.iconName->text(), c.iconName);
    if (c.iconText) {
        ASSERT_NE(marker.iconText, nullptr);
        EXPECT_EQ(marker.iconText->text(), *c.iconText);
    } else {
        EXPECT_EQ(marker.iconText, nullptr);
    }
    EXPECT_EQ(marker.markerIcon, c.icon);
    EXPECT_EQ(marker.disabledMarkerIcon, c.disabledIcon);
    EXPECT_EQ(marker.backround, c.background);
    EXPECT_EQ(marker.type, PrestigeMarkerType::RatingBonus);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MarkerKindTest,
    ::testing::Values(
        KindCase{"profitOneFloor", RatingRow(10, 1, 2, 2), "Studio 2", "PROFIT X2", "art/icons/floor-2.svg",
                 "art/icons/floor-2-grey.svg", kBadge},
        KindCase{"profitAllFloors", RatingRow(150, 1, 0, 1.5), "SEMUA", "PROFIT X1.5",
                 "art/renovation/bonus-profit.svg", "art/renovation/bonus-profit-off.svg", kBadge},
        KindCase{"perStar", RatingRow(50, 2, 0, 0.005), "Pengganda tiap " + kStar, "+0.5%",
                 "art/renovation/bonus-star.svg", "art/renovation/bonus-star-off.svg", kBadge},
        KindCase{"levelsOneFloor", RatingRow(100, 3, 3, 10), "Studio 3", "+10 LEVEL", "art/icons/floor-3.svg",
                 "art/icons/floor-3-grey.svg", kBadge},
        KindCase{"levelsAllFloors", RatingRow(100, 3, 0, 25), "SEMUA", "+25 LEVEL",
                 "art/renovation/bonus-level.svg", "art/renovation/bonus-level-off.svg", kBadge},
        // A version is given no effect: the version marker the builder makes has no effect text,
        // only the version's picture (none when the row names a floor instead).
        KindCase{"version", RatingRow(500, 4, 0, 3), "LUMO. 3.0", std::nullopt, "", "",
                 "art/renovation/tower-3.svg"},
        KindCase{"versionNamingAFloor", RatingRow(500, 4, 1, 2), "Studio 1", std::nullopt, "art/icons/floor-1.svg",
                 "art/icons/floor-1-grey.svg", ""}),
    [](const ::testing::TestParamInfo<KindCase>& param) { return std::string(param.param.name); });

// The row's value chooses the version's picture, so 2 gives tower-2, while the origin stands for
// version 1 without having a row.
TEST_F(ScreenTest, VersionMarkerTakesTheVersionsGreyPictureAndTheOriginTheFirst) {
    Build({RatingRow(500, 4, 0, 2)});
    EXPECT_EQ(Marker(1).disabledBackround, "art/renovation/tower-2-off.svg");
    EXPECT_EQ(Marker(0).backround, "art/renovation/tower-1.svg");
    EXPECT_EQ(Marker(0).disabledBackround, "art/renovation/tower-1-off.svg");
    EXPECT_EQ(Marker(0).iconName->text(), "LUMO. 1.0");
    // Not reached: the grey picture is what shows.
    EXPECT_EQ(Marker(1).iconBackground->sprite(), "art/renovation/tower-2-off.svg");
}

// The game's bonus marker with a goal read-out in two parts (number and notation word) added. The
// builder's markers show their goal in one line only, so the two-part form the screen also writes
// is checked on this template of the test's own.
PrestigeMarker* BonusMarkerWithGoalDisplay(SceneObject& content) {
    PrestigeMarker* marker = RenovationBuilder::BuildMarker(content, false);
    SceneObject* goal = MakeRectObject(marker->object(), "goalDisplay", {0.0f, -150.0f}, {120.0f, 20.0f});
    marker->ratingText = goal->AddComponent<RatingDisplay>();
    marker->ratingText->mainText = AddLabel(*MakeRectObject(*goal, "main", {-20.0f, 0.0f}, {80.0f, 20.0f}), "", 16.0f);
    marker->ratingText->notationText = AddLabel(*MakeRectObject(*goal, "word", {40.0f, 0.0f}, {40.0f, 20.0f}), "", 14.0f);
    return marker;
}

TEST_F(ScreenTest, MarkerGoalsAreWrittenInBothForms) {
    Lay({RatingRow(25, 1, 1, 2), RatingRow(2500000, 1, 0, 3)});
    manager->ratingMarkerTemplate.build = BonusMarkerWithGoalDisplay;
    Frame();
    EXPECT_EQ(Marker(0).simpleRatingText->text(), kStar + " 0 ");
    EXPECT_EQ(Marker(1).simpleRatingText->text(), kStar + " 25 ");
    EXPECT_EQ(Marker(1).ratingText->mainText->text(), "25");
    EXPECT_FALSE(Marker(1).ratingText->notationText->object().activeSelf());
    const std::string mantissa = NotationExtension::CurrencyNumber(2500000.0);
    EXPECT_EQ(Marker(2).simpleRatingText->text(), kStar + " " + mantissa + " Juta");
    EXPECT_EQ(Marker(2).ratingText->notationText->text(), "Juta");
    EXPECT_TRUE(Marker(2).ratingText->notationText->object().activeSelf());
    EXPECT_EQ(Marker(2).ratingText->rating, 2500000.0);
}

// Texts of the screen and of the confirmation panel.
class ScreenTextTest : public ScreenTest {
protected:
    // One row is enough, as the texts tested here do not depend on the goals. Tests that need
    // other ratings set them before refreshing.
    void SetUp() override { Build({RatingRow(10, 1, 1, 2)}); }
    std::string Upcoming() const { return manager->upcomingRatingText->text(); }
};

// The bonus is stars times the multiplier as a percentage: 100 * 0.02 = 2, written as 200 %.
TEST_F(ScreenTextTest, HeldStarsAndTheirRevenueBonus) {
    SetRatings(100.0, 50.0);
    dm->ratingMultiplier = 0.02;
    manager->UpdateDisplay();
    EXPECT_EQ(manager->currentRatingText->text(), kStar + " 100\n200 % ");
}

// The promise appears from a gain of one star upwards and names the gain alone, not the total:
// with 149 held and 1 to come it says 1, not 150.
TEST_F(ScreenTextTest, OneStarOrMoreIsPromised) {
    const std::string promise = "<color=#fffdfa>Dapatkan <color=#FED845>" + kStar + " ";
    SetRatings(0.0, 150.0);
    manager->UpdateDisplay();
    EXPECT_EQ(Upcoming(), promise + "150");
    EXPECT_EQ(manager->confirmUpcomingRatingText->text(), kStar + " <color=#FED845>150");
    EXPECT_EQ(manager->nextPrestigeRatings, 150.0);
    // Exactly one star is still a promise.
    SetRatings(149.0, 1.0);
    manager->UpdateDisplay();
    EXPECT_EQ(Upcoming(), promise + "1");
}

TEST_F(ScreenTextTest, LessThanOneStarAsksForTheMissingMoney) {
    SetRatings(0.0, 0.0);
    dm->localSave.primaryCurrency->totalAmount = 1e9;
    manager->UpdateDisplay();
    const double missing = dm->GetMinimumRevenueToGetRating();
    ASSERT_GT(missing, 0.0);
    EXPECT_EQ(Upcoming(), "<color=#fffdfa>Kumpulkan <color=#FED845> " + NotationExtension::LUMOTowerFormat(missing) +
                              "<color=#fffdfa> untuk mulai mendapatkan " + kStar);
    EXPECT_LT(manager->nextPrestigeRatings, 1.0);
    // Nothing to renovate for: the button is grey with its reason, and neither confirm promises a star.
    EXPECT_FALSE(manager->RenovationAvailable());
    EXPECT_FALSE(manager->renovateButton->IsInteractable());
    EXPECT_TRUE(manager->renovateReason->object().activeSelf());
    EXPECT_EQ(manager->confirmUpcomingRatingText->text(), kStar + " <color=#FED845>0");
    EXPECT_EQ(manager->confirmAdRatingText->text(), kStar + " <color=#FED845>0");
    manager->ShowConfirmPanel();
    EXPECT_FALSE(manager->confirmPanel->activeSelf()) << "a tap that reached it opens nothing";
}

struct TutorialCase {
    bool running;
    int32_t state;
    bool promisesFifty;
};

// GoogleTest finds this overload by argument type and uses it to print a failing case; without it
// the struct would appear as raw bytes.
void PrintTo(const TutorialCase& c, std::ostream* out) {
    *out << (c.running ? "running" : "not running") << " at step " << c.state;
}

class TutorialPromiseTest : public ScreenTextTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialPromiseTest, TutorialUpToStep33PromisesFiftyStars) {
    const TutorialCase& c = GetParam();
    lumo::test::FakeTutorial tutorial;
    tutorial.running = c.running;
    tutorial.state = c.state;
    SetRatings(0.0, 0.0);
    manager->UpdateDisplay();
    if (c.promisesFifty) {
        EXPECT_EQ(Upcoming(), "<color=#fffdfa>Dapatkan <color=#FED845>" + kStar + " 50");
        EXPECT_EQ(manager->nextPrestigeRatings, 50.0);
    } else {
        EXPECT_EQ(Upcoming().rfind("<color=#fffdfa>Kumpulkan", 0), 0u) << Upcoming();
        EXPECT_EQ(manager->nextPrestigeRatings, 0.0);
    }
}

// Steps 33 and 34 are the two sides of the limit. The last case has a step within it but no
// running tutorial, so the step alone must not bring the promise.
INSTANTIATE_TEST_SUITE_P(Steps, TutorialPromiseTest,
                         ::testing::Values(TutorialCase{true, 0, true}, TutorialCase{true, 33, true},
                                           TutorialCase{true, 34, false}, TutorialCase{false, 10, false}));

// The factor is gain over held stars, plus one: 75 / 75 + 1 = 2.
TEST_F(ScreenTextTest, ConfirmPanelShowsTheProfitSpeedFactor) {
    SetRatings(75.0, 75.0);
    manager->UpdateDisplay();
    EXPECT_EQ(manager->confirmProfitSpeedText->text(), "<color=#02C802>2X");
    // Without stars the factor is the gain plus one.
    SetRatings(0.0, 37.5);
    manager->UpdateDisplay();
    EXPECT_EQ(manager->confirmProfitSpeedText->text(), "<color=#02C802>38.5X");
}

struct FactorCase {
    double upcoming;
    double held;
    double factor;
    std::string text;
};

void PrintTo(const FactorCase& c, std::ostream* out) { *out << c.upcoming << " over " << c.held; }

class ProfitSpeedTest : public ::testing::TestWithParam<FactorCase> {};

// Calls the two functions in the order the panel needs them: the factor is rounded first, and its
// text and colour follow from the rounded value.
TEST_P(ProfitSpeedTest, RoundsToATenthWithHalvesToEvenThenColours) {
    const FactorCase& c = GetParam();
    const double factor = PrestigeManager::ProfitSpeedFactor(c.upcoming, c.held);
    EXPECT_DOUBLE_EQ(factor, c.factor);
    EXPECT_EQ(PrestigeManager::ProfitSpeedText(factor), c.text);
}

// Worked through: 0.55 / 1 + 1 = 1.55 lies between 1.5 and 1.6 and goes to 1.6, whose last digit
// is even, while 1.45 goes down to 1.4. 0.49 gives 1.49, which would have the lowest colour
// unrounded but becomes 1.5 and takes the middle one. In the loss case -1.04 + 1 = -0.04 rounds to
// zero; only the text comparison can catch a minus sign, since the numeric check treats both zeros
// as equal.
INSTANTIATE_TEST_SUITE_P(
    Factors, ProfitSpeedTest,
    ::testing::Values(FactorCase{0.44, 1.0, 1.4, "<color=#FE483D>1.4X"},
                      // Halves go to the even tenth, though 1.45 and 2.25 are stored a hair below.
                      FactorCase{0.45, 1.0, 1.4, "<color=#FE483D>1.4X"},
                      FactorCase{0.55, 1.0, 1.6, "<color=#FED845>1.6X"},
                      FactorCase{1.25, 1.0, 2.2, "<color=#02C802>2.2X"},
                      FactorCase{3.0, 2.0, 2.5, "<color=#02C802>2.5X"},
                      // The colour is taken from the rounded factor.
                      FactorCase{0.49, 1.0, 1.5, "<color=#FED845>1.5X"},
                      FactorCase{0.5, 1.0, 1.5, "<color=#FED845>1.5X"},
                      FactorCase{0.95, 1.0, 2.0, "<color=#02C802>2X"},
                      FactorCase{50.0, 50.0, 2.0, "<color=#02C802>2X"},
                      FactorCase{11.34, 1.0, 12.3, "<color=#02C802>12.3X"},
                      // No stars held count as one.
                      FactorCase{0.5, 0.0, 1.5, "<color=#FED845>1.5X"},
                      // A loss rounds to nothing, not to a negative zero.
                      FactorCase{-1.04, 1.0, 0.0, "<color=#FE483D>0X"},
                      FactorCase{1e20, 1.0, 1e20, "<color=#02C802>100000000000000000000X"}));

// Both limits belong to the higher band: 1.5 already has the middle colour and 2.0 the top one.
TEST(ProfitSpeedColourTest, ThresholdsAreOneAndAHalfAndTwo) {
    EXPECT_EQ(PrestigeManager::ProfitSpeedText(1.4), "<color=#FE483D>1.4X");
    EXPECT_EQ(PrestigeManager::ProfitSpeedText(1.5), "<color=#FED845>1.5X");
    EXPECT_EQ(PrestigeManager::ProfitSpeedText(1.9), "<color=#FED845>1.9X");
    EXPECT_EQ(PrestigeManager::ProfitSpeedText(2.0), "<color=#02C802>2X");
}

TEST_F(TrackTest, SetBarToCurrentCentresTheUpcomingEndAfterTheFrame) {
    BuildFourBonuses();
    SetRatings(0.0, 37.5);
    manager->UpdateDisplay();
    manager->SetBarToCurrent();
    // Content W, box V, bar B: ((W - V - B) / 2 + B f) / (W - V).
    const float scrollable = kContentWidth - TrackBoxWidth();
    ASSERT_GT(scrollable, 0.0f) << "the four bonuses overflow the box";
    const float expected = ((scrollable - kBarWidth) * 0.5f + kBarWidth * UpcomingFill()) / scrollable;
    EXPECT_NEAR(manager->requestedPosition(), expected, 1e-5f);
    EXPECT_FLOAT_EQ(track->horizontalNormalizedPosition(), 0.0f); // waits for the end of the frame
    Frame();
    EXPECT_NEAR(track->horizontalNormalizedPosition(), expected, 1e-4f);
}

TEST_F(TrackTest, SetBarToCurrentBeyondTheEndIsClampedByTheTrack) {
    BuildFourBonuses();
    SetRatings(300.0, 150.0);
    manager->UpdateDisplay();
    manager->SetBarToCurrent();
    // The bar's end (f = 1) centred lies past the track's end: (W - V + B) / (2 (W - V)) > 1.
    const float scrollable = kContentWidth - TrackBoxWidth();
    const float pastTheEnd = (scrollable + kBarWidth) / (2.0f * scrollable);
    ASSERT_GT(pastTheEnd, 1.0f);
    EXPECT_NEAR(manager->requestedPosition(), pastTheEnd, 1e-5f);
    Frame();
    EXPECT_FLOAT_EQ(track->horizontalNormalizedPosition(), 1.0f);
}

TEST_F(ScreenTest, SetBarToCurrentOnATrackThatFitsItsBoxStaysAtTheLeft) {
    Build({RatingRow(10, 1, 1, 2), RatingRow(50, 1, 2, 2)});
    // The builder's track sits in the screen's panel, the box the screen measures; widened here to
    // 800 so its three markers fit with room to spare.
    SceneObject& box = *track->object().parent();
    box.MakeRect().sizeDelta.x += 800.0f - box.RectSize().x;
    ASSERT_FLOAT_EQ(box.RectSize().x, 800.0f);
    ASSERT_FLOAT_EQ(track->content->RectSize().x, 3 * kMarkerWidth);
    SetRatings(75.0, 75.0);
    manager->UpdateDisplay();
    manager->SetBarToCurrent();
    EXPECT_EQ(manager->requestedPosition(), 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(track->horizontalNormalizedPosition(), 0.0f);
}

// The renovate button with the tutorial's warning behind it.
class ConfirmPanelTest : public ScreenTest {
protected:
    void SetUp() override {
        Build({RatingRow(10, 1, 1, 2)});
        ASSERT_EQ(manager->specialTutorial, &warning);
    }
    void Refresh(double held, double next) {
        SetRatings(held, next);
        manager->UpdateDisplay();
    }
    bool PanelShown() const { return manager->confirmPanel->activeSelf(); }
    bool WarningShown() const { return warning.presented == std::vector<int32_t>{1}; }
};

TEST_F(ConfirmPanelTest, LowGainWarnsOnceThenOpensThePanel) {
    Refresh(300.0, 37.5); // less than half of the 300 held
    manager->ShowConfirmPanel();
    EXPECT_TRUE(WarningShown());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(warning.state, 1);
    // The player dismisses it (the tutorial moves it on to 2); the next request opens the panel.
    warning.state = 2;
    manager->ShowConfirmPanel();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(warning.presented, std::vector<int32_t>{1});
    EXPECT_EQ(manager->confirmProfitSpeedText->text(), "<color=#FE483D>1.1X");
}

TEST_F(ConfirmPanelTest, EnoughGainOpensThePanelWithoutWarning) {
    Refresh(300.0, 150.0); // exactly half counts as enough
    manager->ShowConfirmPanel();
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(WarningShown());
    EXPECT_EQ(warning.state, 0);
}

TEST_F(ConfirmPanelTest, RunningOrPlayingTutorialShowsNeitherWarningNorPanel) {
    for (const bool playing : {false, true}) {
        lumo::test::FakeTutorial tutorial;
        tutorial.running = !playing;
        tutorial.playing = playing;
        tutorial.state = 40; // past the promised fifty, so the real gain shows
        Refresh(300.0, 37.5);
        manager->ShowConfirmPanel();
        EXPECT_FALSE(WarningShown()) << playing;
        EXPECT_FALSE(PanelShown()) << playing;
        EXPECT_EQ(warning.state, 0) << playing;
    }
}

// The warning target is optional: with null the low-gain check must not keep the player from the
// panel.
TEST_F(ConfirmPanelTest, WithoutAWarningTargetTheLowGainPanelOpens) {
    manager->specialTutorial = nullptr;
    Refresh(300.0, 37.5);
    manager->ShowConfirmPanel();
    EXPECT_TRUE(PanelShown());
}

// The renovate button by stars held and stars to come, in the tutorial's renovation step and in
// free play: offered for a whole star or more (the tutorial's always, for its 50 by rule), the
// low-gain warning only for an offered renovation below half the stars held, and the stars held
// once the offered renovation is carried out.
struct RenovateCase {
    double held;
    double gain;
    bool tutorial;
};

void PrintTo(const RenovateCase& c, std::ostream* out) {
    *out << c.held << " held, " << c.gain << " to come" << (c.tutorial ? ", tutorial" : ", free play");
}

class RenovateOfferTest : public ConfirmPanelTest, public ::testing::WithParamInterface<RenovateCase> {
protected:
    // The economy's side of the tutorial: its renovation brings the fixed stars.
    struct TutorialRunning final : TutorialQuery {
        bool isTutorial() const override { return true; }
    };
    TutorialRunning economyTutorial;
};

TEST_P(RenovateOfferTest, OfferedForAWholeStarWarnedBelowHalfTheStarsHeld) {
    const RenovateCase& c = GetParam();
    std::optional<lumo::test::FakeTutorial> tutorial;
    if (c.tutorial) {
        tutorial.emplace();
        tutorial->running = true;
        tutorial->state = 32; // the step of the renovate button
        dm->services.tutorial = &economyTutorial;
    }
    const double brings = c.tutorial ? 50.0 : c.gain;
    const bool available = brings >= 1.0;
    Refresh(c.held, c.gain + 1e-9); // a square root's last bit never takes "1" below one
    EXPECT_EQ(manager->RenovationAvailable(), available);
    EXPECT_EQ(manager->renovateButton->IsInteractable(), available);
    EXPECT_EQ(manager->renovateReason->object().activeSelf(), !available);

    manager->ShowConfirmPanel();
    // A running tutorial is never interrupted by the warning.
    EXPECT_EQ(WarningShown(), !c.tutorial && available && brings < c.held * 0.5);
    if (WarningShown()) {
        warning.state = 2;
        manager->ShowConfirmPanel();
    }
    ASSERT_EQ(PanelShown(), available);
    if (available) dm->Prestige(manager->plainBonusMultiplier);
    EXPECT_NEAR(dm->localSave.currentRatings, c.held + (available ? brings : 0.0), 1e-6);
    dm->services.tutorial = nullptr;
}

std::vector<RenovateCase> RenovateCases() {
    std::vector<RenovateCase> cases;
    for (const bool tutorial : {false, true}) {
        for (const double held : {0.0, 10.0, 100.0}) {
            for (const double gain : {0.4, 1.0, 4.0, 60.0}) cases.push_back({held, gain, tutorial});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(HeldGainTutorial, RenovateOfferTest, ::testing::ValuesIn(RenovateCases()));

// The advertisement before renovating.
class AdFlowTest : public ::testing::Test {
protected:
    AdFlowTest() {
        // Each signal appends one word, so comparing the vector checks the order and the number of
        // signals together.
        manager.onBeginWatchAd.Connect([this] { calls.emplace_back("begin"); });
        manager.onGetRewardFromAd.Connect([this] { calls.emplace_back("reward"); });
        manager.onNotFinishWatchAd.Connect([this] { calls.emplace_back("notFinished"); });
    }
    PrestigeManager manager;
    std::vector<std::string> calls;
};

// Covers both ways of having nothing to show: an unset callback, which must not be called, and one
// that answers false.
TEST_F(AdFlowTest, NoLoadedAdvertisementDoesNothing) {
    manager.ShowAdBeforePrestige(); // never told whether one is loaded
    manager.isRewardedAdLoaded = [] { return false; };
    manager.ShowAdBeforePrestige();
    EXPECT_TRUE(calls.empty());
}

// Closing comes after the reward, so it must add no notFinished entry. The flag stays set after
// closing.
TEST_F(AdFlowTest, PaidThenClosedRenovatesWithoutComplaint) {
    manager.isRewardedAdLoaded = [] { return true; };
    manager.ShowAdBeforePrestige();
    manager.GetRewardFromAd();
    manager.CloseAdForPrestige();
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "reward"}));
    EXPECT_TRUE(manager.watchedAdFlag());
}

// Starting must clear the watched flag; left over from the first round, it would make the second
// close look paid.
TEST_F(AdFlowTest, ClosedBeforePayingReportsItEvenAfterAnEarlierReward) {
    manager.isRewardedAdLoaded = [] { return true; };
    manager.ShowAdBeforePrestige();
    manager.GetRewardFromAd();
    manager.CloseAdForPrestige();
    calls.clear();
    manager.ShowAdBeforePrestige(); // a new advertisement forgets the last one's reward
    manager.CloseAdForPrestige();
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "notFinished"}));
}

// The reward arrives from inside the begin signal, so the flag has to be cleared before that
// signal is sent. Clearing it afterwards would wipe the reward and closing would report
// notFinished.
TEST_F(AdFlowTest, RewardPaidWhileStartingIsKept) {
    manager.isRewardedAdLoaded = [] { return true; };
    manager.onBeginWatchAd.Connect([this] { manager.GetRewardFromAd(); });
    manager.ShowAdBeforePrestige();
    manager.CloseAdForPrestige();
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "reward"}));
}

} // namespace
} // namespace lumo::test
