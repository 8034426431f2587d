// Where the play scene puts what a player reads, checked on the real scene built headless with the
// real font's measures: texts inside the boxes their art draws for them, the roof's host on its
// stage, and the wheel's prizes laid out the same way on every slice.
#include "PlayRun.h"

#include "platform/scene/SceneObject.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace lumo {
namespace {

// An axis-aligned box in world units by its edges.
struct Box {
    float left = 0, right = 0, bottom = 0, top = 0;
};

Box WorldBox(const SceneObject& o) {
    Box b{1e9f, -1e9f, 1e9f, -1e9f};
    for (const Vector2 c : o.WorldCorners()) {
        b.left = std::min(b.left, c.x);
        b.right = std::max(b.right, c.x);
        b.bottom = std::min(b.bottom, c.y);
        b.top = std::max(b.top, c.y);
    }
    return b;
}

// A box drawn in a picture's art, by its edges from the picture's centre (y up).
Box InPicture(const SceneObject& picture, Box art) {
    const Box p = WorldBox(picture);
    const float cx = (p.left + p.right) / 2.0f, cy = (p.bottom + p.top) / 2.0f;
    return {cx + art.left, cx + art.right, cy + art.bottom, cy + art.top};
}

::testing::AssertionResult Inside(const Box& inner, const Box& outer) {
    constexpr float kSlack = 0.5f;
    if (inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
        inner.bottom >= outer.bottom - kSlack && inner.top <= outer.top + kSlack) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "box x " << inner.left << ".." << inner.right << " y " << inner.bottom
                                         << ".." << inner.top << " is not inside x " << outer.left << ".."
                                         << outer.right << " y " << outer.bottom << ".." << outer.top;
}

// Every line the label lays out stays inside the label's own rect.
::testing::AssertionResult TextFits(Label& label) {
    const Vector2 size = label.object().RectSize();
    const LaidOutText& text = label.CurrentLayout();
    if (text.truncated) return ::testing::AssertionFailure() << "'" << label.PlainText() << "' lost lines";
    for (const TextLine& line : text.lines) {
        if (line.x < -0.5f || line.x + line.width > size.x + 0.5f || line.top < -0.5f ||
            line.top + line.height > size.y + 0.5f) {
            return ::testing::AssertionFailure()
                   << "'" << label.PlainText() << "': a line " << line.width << " x " << line.height << " at "
                   << line.x << ", " << line.top << " leaves its " << size.x << " x " << size.y << " box";
        }
    }
    return ::testing::AssertionSuccess();
}

class PlayLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        run.emplace(folder.Path());
        run->Frames(3);
    }
    SceneObject& At(const std::string& path) {
        SceneObject* o = run->Find(path);
        if (o == nullptr) throw std::runtime_error("missing " + path);
        return *o;
    }
    Label& LabelAt(const std::string& path) { return run->ComponentAt<Label>(path); }

    TempFolder folder;
    std::optional<PlayRun> run;
};

// Each caption and figure sits inside the row, well or bar its picture draws for it, whole.
TEST_F(PlayLayoutTest, TextsStayInsideTheBoxesTheirArtDraws) {
    const std::string confirm = "play/footerTabPopUp/renovationPanel/confirmPanel";
    // The confirmation's two rows: 496 x 120 each, at 110 and -30 from the art's centre.
    const Box profitRow{-248.0f, 248.0f, 50.0f, 170.0f};
    const Box ratingRow{-248.0f, 248.0f, -90.0f, 30.0f};
    // The welcome back's night window and its dark money well below it.
    const Box window{-284.0f, 284.0f, 86.0f, 306.0f};
    const Box moneyWell{-284.0f, 284.0f, -62.0f, 58.0f};
    const std::string welcome = "play/welcomePopUp/welcomePanel";
    struct Case {
        std::string label;   // the text's object
        std::string picture; // the picture whose art draws the box
        Box box;             // the box, from the picture's centre
    };
    const Case cases[] = {
        {confirm + "/profitCaption", confirm + "/frame", profitRow},
        {confirm + "/profitSpeed", confirm + "/frame", profitRow},
        {confirm + "/upcomingCaption", confirm + "/frame", ratingRow},
        {confirm + "/upcomingRating", confirm + "/frame", ratingRow},
        {welcome + "/away", welcome, window},
        {welcome + "/time", welcome, window},
        {welcome + "/money/main", welcome, moneyWell},
        // The header's clocks on its bar (720 x 150), not on the tower beneath.
        {"play/header/boost/durationOverlay", "play/header", {-360.0f, 360.0f, -75.0f, 75.0f}},
        {"play/header/wheel/durationOverlay", "play/header", {-360.0f, 360.0f, -75.0f, 75.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(Inside(WorldBox(At(c.label)), InPicture(At(c.picture), c.box)));
    }
    // The longest texts those boxes take, laid out in them.
    LabelAt(confirm + "/profitSpeed").SetText("1.234X");
    LabelAt(confirm + "/upcomingRating").SetText("<sprite name=\"rating_star\"> 999.999");
    LabelAt("play/header/boost/durationOverlay").SetText("99:59:59");
    LabelAt(welcome + "/time").SetText("23 Jam 59 Menit 59 Detik");
    for (const char* path : {"/profitCaption", "/profitSpeed", "/upcomingCaption", "/upcomingRating"}) {
        EXPECT_TRUE(TextFits(LabelAt(confirm + path))) << path;
    }
    EXPECT_TRUE(TextFits(LabelAt("play/header/boost/durationOverlay")));
    EXPECT_TRUE(TextFits(LabelAt(welcome + "/time")));
}

// The boost's button: its caption starts right of the art's play mark (which ends 65 left of the
// button's centre at the 300-wide size) and each of its texts stays in the caption's box.
TEST_F(PlayLayoutTest, TheBoostButtonsCaptionKeepsClearOfItsPlayMark) {
    const std::string watch = "play/globalPopUp/boostPanel/watch";
    const Box button = WorldBox(At(watch));
    const float playMarkRight = (button.left + button.right) / 2.0f - 65.0f * (button.right - button.left) / 300.0f;
    Label& caption = LabelAt(watch + "/label");
    EXPECT_GT(WorldBox(caption.object()).left, playMarkRight);
    for (const char* text : {"GRATIS", "TAMBAH DURASI"}) {
        caption.SetText(text);
        EXPECT_TRUE(TextFits(caption)) << text;
    }
    // The bar's fill lies in the track's dark well (x 3.5..295.5, y 3.5..18.5 of its 300 x 24),
    // and is its own picture, not the track's.
    const std::string bar = "play/globalPopUp/boostPanel/timerBar";
    EXPECT_TRUE(Inside(WorldBox(At(bar + "/fill")), InPicture(At(bar), {-146.5f, 145.5f, -6.5f, 8.5f})));
    EXPECT_NE(run->ComponentAt<Image>(bar + "/fill").sprite(), run->ComponentAt<Image>(bar).sprite());
}

// The global host's feet are on its stage's floor line, on the mat below the sign.
TEST_F(PlayLayoutTest, TheRoofHostStandsOnItsStageBelowTheSign) {
    const SceneObject& host = At("play/tower/roof/host");
    const SceneObject& stage = At("play/tower/roof/stage");
    EXPECT_NEAR(host.position().y, stage.position().y, 1.0f);
    EXPECT_LT(host.position().y, WorldBox(At("play/tower/roof/sign")).bottom - 90.0f)
        << "a whole figure's height below the sign";
    const Box deck = WorldBox(At("play/tower/roof"));
    EXPECT_LT(host.position().y, (deck.bottom + deck.top) / 2.0f) << "in the roof's lower half, where the mat is";
}

// On every slice, left half included, the prize text stands like its picture, top to the rim, and
// lies nearer the hub with a gap, so "3X 4 Jam" never touches the picture.
TEST_F(PlayLayoutTest, EverySliceReadsTheSameWayFromTheRimWithItsTextClearOfItsPicture) {
    constexpr float kHubRadius = 60.0f;
    constexpr float kGap = 6.0f;
    const std::string wheel = "play/globalPopUp/spinnerPanel/wheelArea/wheel";
    for (int id = 0; id < 8; ++id) {
        const std::string slice = wheel + "/slice-" + std::to_string(id);
        SCOPED_TRACE(slice);
        const SceneObject& icon = At(slice + "/icon");
        Label& value = LabelAt(slice + "/value");
        value.SetText("3X 4 Jam");
        const Vector2 at = value.object().localPosition().xy();
        const float radius = std::hypot(at.x, at.y);
        // The text's up direction, turned by its rotation, points away from the hub.
        const float turn = value.object().localRotation() * std::numbers::pi_v<float> / 180.0f;
        const Vector2 up{-std::sin(turn), std::cos(turn)};
        EXPECT_GT((up.x * at.x + up.y * at.y) / radius, 0.99f);
        EXPECT_FLOAT_EQ(value.object().localRotation(), icon.localRotation());
        // Along the radius: hub, text, gap, picture.
        const float textHalf = value.object().RectSize().y / 2.0f;
        const Vector2 iconAt = icon.localPosition().xy();
        const float iconInner = std::hypot(iconAt.x, iconAt.y) - icon.RectSize().y / 2.0f;
        EXPECT_LE(radius + textHalf + kGap, iconInner);
        EXPECT_GE(radius - textHalf, kHubRadius);
        EXPECT_TRUE(TextFits(value));
    }
}

// What a drone's tap won rises on a plate of its own over the floors, drawn after (over) the
// banknotes the same tap showers.
TEST_F(PlayLayoutTest, ADronesRewardRisesOnItsPlateOverItsShower) {
    const SceneObject& layer = At("play/particles");
    const auto order = [&layer](const std::string& name) {
        const auto& children = layer.children();
        const auto found = std::find_if(children.begin(), children.end(),
                                        [&name](const auto& child) { return child->name() == name; });
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    };
    ASSERT_GE(order("coins"), 0);
    EXPECT_GT(order("rewardMoney"), order("coins"));
    EXPECT_GT(order("rewardDiamond"), order("coins"));
    const Image* plate = At("play/particles/rewardMoney").GetComponent<Image>();
    ASSERT_NE(plate, nullptr) << "the amount has no plate";
    EXPECT_FALSE(plate->sprite().empty());
    EXPECT_TRUE(Inside(WorldBox(At("play/particles/rewardMoney/main")), WorldBox(At("play/particles/rewardMoney"))));
}

} // namespace
} // namespace lumo
