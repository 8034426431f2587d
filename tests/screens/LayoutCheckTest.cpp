// The layout check of `make screens`: which texts count as drawn over each other or out of their
// box, the pairs allowed on purpose and the list of faults known today.
#include "screens/LayoutCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo::screens {
namespace {

// The default box is a 720 x 1280 canvas centred on the origin, so a text given only a path and a
// rectangle must stay within x -360 to 360 and y -640 to 640. The drawn string is a fixed "x", as
// Check looks only at paths, rectangles and order.
DrawnText Text(std::string path, CanvasRect rect, CanvasRect box = {-360, -640, 720, 1280}, std::string boxPath = "",
               int order = 0) {
    return {std::move(path), "x", rect, std::move(boxPath), box, order};
}

ScreenTexts Screen(std::vector<DrawnText> texts, std::vector<Plate> plates = {}) { return {std::move(texts), std::move(plates)}; }

// Keeps the order in which Check reports, so the expected lists below pin that order as well.
std::vector<std::string> Keys(const std::vector<LayoutFault>& faults) {
    std::vector<std::string> keys;
    for (const LayoutFault& f : faults) keys.push_back(f.Key());
    return keys;
}

struct FaultCase {
    const char* what;
    ScreenTexts screen;
    std::vector<std::string> faults;
};

class LayoutCheckFaults : public testing::TestWithParam<FaultCase> {};

// No rules are read, so no pair is allowed and only a plate can hide an overlap. The screen name
// "s" is the first word of each expected key.
TEST_P(LayoutCheckFaults, FindsWhatThePlayerWouldSee) {
    const LayoutCheck check;
    EXPECT_EQ(Keys(check.Check("s", GetParam().screen)), GetParam().faults) << GetParam().what;
}

// Its top is at y 40 and its right side at x 100: a caption from y 30 to 50 sticks out by 10, and
// one from x 0.5 to 100 just fits.
const CanvasRect kPlate{0, 0, 100, 40};

// In the sliver case the shared strips are 0.5 wide or high, under the tolerance of 1. In "both
// faults", p/plate/a runs from x 90 to 120 and shares 90 to 95 with its neighbour; its outside
// fault comes first because Check tests a text's own box before its pairs. In the last two cases
// the texts meet at x 40 to 50, y 10 to 20. A plate of order 3 hides that between orders 1 and 5,
// but not beneath 4 and 5, and the plate of order 6 starts at x 45, leaving 40 to 45 in view.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutCheckFaults,
    testing::Values(
        FaultCase{"a text over another, named in path order",
                  Screen({Text("p/b", {0, 0, 50, 20}), Text("p/a", {40, 10, 50, 20})}),
                  {"s overlap p/a p/b"}},
        FaultCase{"stacked lines that share an edge or a sliver under a unit",
                  Screen({Text("p/a", {0, 0, 50, 20}), Text("p/b", {0, 19.5f, 50, 20}), Text("p/c", {49.5f, 0, 20, 20})}),
                  {}},
        FaultCase{"a text above the top of its plate",
                  Screen({Text("p/plate/caption", {10, 30, 60, 20}, kPlate, "p/plate")}),
                  {"s outside p/plate/caption"}},
        FaultCase{"a text inside its plate, however close to the edge",
                  Screen({Text("p/plate/caption", {0.5f, 0.5f, 99.5f, 39}, kPlate, "p/plate")}),
                  {}},
        FaultCase{"a text off the canvas's side",
                  Screen({Text("p/timer", {340, 0, 40, 20})}),
                  {"s outside p/timer"}},
        FaultCase{"both faults of one text",
                  Screen({Text("p/plate/a", {90, 10, 30, 20}, kPlate, "p/plate"), Text("p/plate/b", {80, 10, 15, 20}, kPlate, "p/plate")}),
                  {"s outside p/plate/a", "s overlap p/plate/a p/plate/b"}},
        FaultCase{"a panel drawn between them hides where the texts meet",
                  Screen({Text("tower/name", {0, 0, 50, 20}, {-360, -640, 720, 1280}, "", 1),
                          Text("panel/title", {40, 10, 50, 20}, {-360, -640, 720, 1280}, "", 5)},
                         {{{30, 5, 100, 40}, 3}}),
                  {}},
        FaultCase{"a plate under both, or one that covers only part of where they meet, hides nothing",
                  Screen({Text("tower/name", {0, 0, 50, 20}, {-360, -640, 720, 1280}, "", 4),
                          Text("panel/title", {40, 10, 50, 20}, {-360, -640, 720, 1280}, "", 5)},
                         {{{30, 5, 100, 40}, 3}, {{45, 5, 100, 40}, 6}}),
                  {"s overlap panel/title tower/name"}}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

// The caption ends at y 32 + 20 = 52 and its plate at 40, hence 12.0 upwards and 0.0 sideways. `q`
// lies wholly within the caption, so the shared area is its full 5 x 4.
TEST(LayoutCheck, SaysByHowMuch) {
    const LayoutCheck check;
    const std::vector<LayoutFault> faults =
        check.Check("shop", Screen({Text("p/plate/caption", {10, 32, 60, 20}, kPlate, "p/plate"), Text("q", {10, 32, 5, 4})}));
    // An ASSERT and not an EXPECT, since the lines below index into the list.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].Describe(), "shop outside p/plate/caption (sticks out of p/plate by 0.0 x 12.0 canvas units)");
    EXPECT_EQ(faults[1].Describe(), "shop overlap p/plate/caption q (overlap 5.0 x 4.0 canvas units)");
}

TEST(LayoutCheck, AllowedPairsNeedTheirWhyAndMatchEitherWay) {
    LayoutCheck check;
    std::string error;
    // Refused for the missing why alone. The refused texts go to temporaries, so `check` starts
    // with no rules.
    EXPECT_FALSE(LayoutCheck().ReadRules("play/a play/b\n", "", &error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    // Has its why, but a third path.
    EXPECT_FALSE(LayoutCheck().ReadRules("play/a play/b play/c # three\n", "", &error));
    // The first line holds only a comment and is skipped, not refused for having no pair. The
    // stars let one rule serve each floor.
    ASSERT_TRUE(check.ReadRules("# a comment line\nplay/tower/floor-*/badge play/tower/floor-*/level # the badge sits on the level on purpose\n",
                                "", &error))
        << error;
    // All three overlap one another. The level is listed before the badge, the reverse of the
    // rule, and that pair must still be let through; the two pairs with the money remain.
    const std::vector<DrawnText> texts{Text("play/tower/floor-2/level", {0, 0, 20, 20}),
                                       Text("play/tower/floor-2/badge", {5, 5, 20, 20}),
                                       Text("play/header/money", {5, 5, 20, 20})};
    EXPECT_EQ(Keys(check.Check("s", Screen(texts))),
              (std::vector<std::string>{"s overlap play/header/money play/tower/floor-2/level",
                                        "s overlap play/header/money play/tower/floor-2/badge"}));
}

TEST(LayoutCheck, KnownFaultsAreExpectedAndMendedOnesReported) {
    LayoutCheck check;
    std::string error;
    ASSERT_TRUE(check.ReadRules(
        "", "drone* outside play/drone/amount  # mended elsewhere\nshop overlap a b\nwheel overlap c d\n", &error));
    // The text runs from x 350 to 390, 30 past the canvas's right side.
    const std::vector<LayoutFault> found = check.Check("drone-skin2", Screen({Text("play/drone/amount", {350, 0, 40, 20})}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(check.Expected(found[0]));
    // The same fault on another screen is not covered: the pattern "drone*" does not match
    // "wheel".
    EXPECT_FALSE(check.Expected(check.Check("wheel", Screen({Text("play/drone/amount", {350, 0, 40, 20})}))[0]));
    // The wheel was not looked at this time: its line is not judged.
    EXPECT_EQ(check.Unmatched(found, {"drone-skin2", "shop"}), std::vector<std::string>{"shop overlap a b"});
}

// Checks each kind of field once on a good dump, then that malformed ones are refused without an
// exception.
TEST(LayoutCheck, ReadsTheDumpsTexts) {
    std::string error;
    const auto texts = LayoutCheck::ReadDump(
        R"({"state":null,"textBoxes":{"texts":[{"path":"play/a","text":"Rp1","rect":[1,2,3,4],"box":"play",)"
        R"("boxRect":[0,0,10,10],"order":7}],"plates":[{"rect":[5,6,7,8],"order":9}]}})", &error);
    ASSERT_TRUE(texts) << error;
    ASSERT_EQ(texts->texts.size(), 1u);
    const DrawnText& a = texts->texts[0];
    EXPECT_EQ(a.path, "play/a");
    EXPECT_EQ(a.box, "play");
    EXPECT_FLOAT_EQ(a.rect.h, 4.0f);
    EXPECT_FLOAT_EQ(a.boxRect.w, 10.0f);
    EXPECT_EQ(a.order, 7);
    ASSERT_EQ(texts->plates.size(), 1u);
    EXPECT_FLOAT_EQ(texts->plates[0].rect.x, 5.0f);
    EXPECT_EQ(texts->plates[0].order, 9);
    // In turn: no textBoxes, no JSON at all, textBoxes that is no object, a text without
    // rectangles, and a plate without one.
    for (const char* bad : {"{\"texts\":{}}", "not json", R"({"textBoxes":[]})", R"({"textBoxes":{"texts":[{"path":"a"}]}})",
                            R"({"textBoxes":{"texts":[],"plates":[{}]}})"}) {
        EXPECT_FALSE(LayoutCheck::ReadDump(bad, &error)) << bad;
    }
}

TEST(GlobMatch, StarsMatchAnyRun) {
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    // "abcd" and "levels" check that the pattern must reach the text's end. For the empty text the
    // matching loop never runs, and only the skipping of trailing stars makes "*" fit. In
    // "aXbYbZc" the second star takes "YbZ".
    for (const Case c : {Case{"a*c", "abbbc", true}, Case{"a*c", "ac", true}, Case{"a*c", "abcd", false},
                         Case{"*", "", true}, Case{"floor-*/level", "floor-12/level", true},
                         Case{"floor-*/level", "floor-12/levels", false}, Case{"a*b*c", "aXbYbZc", true},
                         Case{"abc", "abd", false}}) {
        EXPECT_EQ(GlobMatch(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
    }
}

} // namespace
} // namespace lumo::screens
