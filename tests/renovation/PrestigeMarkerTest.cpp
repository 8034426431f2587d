/*
 * Checks how a single marker turns held and upcoming stars into its state, sprites, text colours
 * and dot, and how the rating display splits a number into digits and a word. Both components are
 * built by hand on a bare SceneObject, without the manager or a track. The cases first drive the
 * component into the opposite condition and then into the tested one, so a part that is never
 * written shows up as a failure. Separate tests leave out the optional parts.
 */
#include "renovation/PrestigeMarker.h"

#include "notation/NotationExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilders.h"
#include "renovation/RatingDisplay.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace lumo::test {
namespace {

// Takes channels from 0 to 255 and gives the 0 to 1 floats of Color at full opacity, so 148
// becomes about 0.58.
constexpr Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

// A marker with every part, goal 100.
class MarkerTest : public ::testing::Test {
protected:
    // Reached and unreached sprites get different names and the images start empty, so a mix-up or
    // a missed write is visible.
    MarkerTest() {
        marker = holder.AddComponent<PrestigeMarker>();
        marker->ratingGoal = 100.0;
        marker->backround = "bg.svg";
        marker->disabledBackround = "bg-off.svg";
        marker->markerIcon = "icon.svg";
        marker->disabledMarkerIcon = "icon-off.svg";
        marker->iconBackground = AddImage(*holder.AddChild("bg"), "");
        marker->icon = AddImage(*holder.AddChild("icon"), "");
        marker->iconName = AddLabel(*holder.AddChild("name"), "", 18.0f);
        marker->iconText = AddLabel(*holder.AddChild("effect"), "", 18.0f);
        marker->milestoneMarker = holder.AddChild("dot")->AddComponent<Toggle>();
    }

    SceneObject holder{"marker"};
    // Borrowed from holder, which must outlive it.
    PrestigeMarker* marker = nullptr;
};

struct LookCase {
    double current;
    // The total after renovating, not the gain: with 50 held and 99.9 here the goal of 100 is
    // still out of reach.
    double upcoming;
    int16_t state;
    bool reached;
};

void PrintTo(const LookCase& c, std::ostream* out) { *out << "held " << c.current << ", after " << c.upcoming; }

class MarkerLookTest : public MarkerTest, public ::testing::WithParamInterface<LookCase> {};

// States 1 and 2 share every visible part, the grey look and the dark dot; just markerState tells
// them apart.
TEST_P(MarkerLookTest, StateDecidesBackgroundIconColoursAndDot) {
    const LookCase& c = GetParam();
    // Start from the opposite look, so every part must be written.
    marker->UpdateDisplay(c.reached ? 0.0 : 1000.0, c.reached ? 0.0 : 1000.0);
    marker->UpdateDisplay(c.current, c.upcoming);
    EXPECT_EQ(marker->markerState(), c.state);
    EXPECT_EQ(marker->iconState(), c.reached ? 0 : 1);
    EXPECT_EQ(marker->milestoneMarker->isOn(), c.state == 0);
    EXPECT_EQ(marker->iconBackground->sprite(), c.reached ? "bg.svg" : "bg-off.svg");
    EXPECT_EQ(marker->icon->sprite(), c.reached ? "icon.svg" : "icon-off.svg");
    EXPECT_EQ(marker->iconName->color(), c.reached ? Rgb(80, 68, 90) : Rgb(148, 148, 148));
    EXPECT_EQ(marker->iconText->color(), c.reached ? Rgb(255, 108, 100) : Rgb(148, 148, 148));
}

// Both comparisons include the goal itself: 100 held gives state 0, and 99 held with 100 after
// gives state 1, while 99.9 after stays at 2.
INSTANTIATE_TEST_SUITE_P(Goals, MarkerLookTest,
                         ::testing::Values(LookCase{150.0, 200.0, 0, true}, LookCase{100.0, 100.0, 0, true},
                                           LookCase{99.0, 100.0, 1, false}, LookCase{50.0, 150.0, 1, false},
                                           LookCase{50.0, 99.9, 2, false}, LookCase{0.0, 0.0, 2, false}));

// Images, labels and dot are all left null. The state must still be worked out, first 1 for a goal
// of 10 between 5 and 20, then 0 once 10 are held.
TEST(MarkerPartsTest, AbsentPartsAreSkipped) {
    SceneObject holder("marker");
    auto* marker = holder.AddComponent<PrestigeMarker>();
    marker->ratingGoal = 10.0;
    marker->UpdateDisplay(5.0, 20.0);
    EXPECT_EQ(marker->markerState(), 1);
    EXPECT_EQ(marker->iconState(), 1);
    marker->UpdateDisplay(10.0, 20.0);
    EXPECT_EQ(marker->markerState(), 0);
}

struct RatingCase {
    double number;
    // Whether the number is large enough for a notation word, and so whether the second label
    // should be active.
    bool hasWord;
};

void PrintTo(const RatingCase& c, std::ostream* out) { *out << c.number; }

class RatingDisplayTest : public ::testing::TestWithParam<RatingCase> {};

// Expected texts come from NotationExtension itself, so this checks the wiring and the visibility,
// not the number format.
TEST_P(RatingDisplayTest, WritesNumberAndShowsTheWordOnlyWhenThereIsOne) {
    const RatingCase& c = GetParam();
    SceneObject holder("rating");
    auto* display = holder.AddComponent<RatingDisplay>();
    display->mainText = AddLabel(*holder.AddChild("main"), "old", 16.0f);
    display->notationText = AddLabel(*holder.AddChild("word"), "old", 16.0f);
    // From the other case first, so the word's visibility must change.
    display->SetDisplay(c.hasWord ? 5.0 : 5e9);
    display->SetDisplay(c.number);
    EXPECT_EQ(display->rating, c.number);
    EXPECT_EQ(display->mainText->text(), NotationExtension::CurrencyNumber(c.number));
    EXPECT_EQ(display->notationText->text(), NotationExtension::LongNotation(c.number));
    EXPECT_EQ(display->notationText->object().activeSelf(), c.hasWord);
}

// 999999 has no word and 1500000 has one, so these two enclose the point where words begin.
INSTANTIATE_TEST_SUITE_P(Numbers, RatingDisplayTest,
                         ::testing::Values(RatingCase{0.0, false}, RatingCase{999999.0, false},
                                           RatingCase{1500000.0, true}, RatingCase{2.5e15, true}));

// Both labels are null here, and the rating must be stored regardless.
TEST(RatingDisplayPartsTest, WithoutLabelsOnlyTheNumberIsKept) {
    SceneObject holder("rating");
    auto* display = holder.AddComponent<RatingDisplay>();
    display->SetDisplay(42.0);
    EXPECT_EQ(display->rating, 42.0);
}

} // namespace
} // namespace lumo::test
