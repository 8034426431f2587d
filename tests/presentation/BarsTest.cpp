// The three-piece split bar and the bar that fills by sliding inside its mask.
#include "platform/ui/Image.h"
#include "support/UiFixture.h"
#include "presentation/SlidingImageFilledBar.h"
#include "presentation/SplitBar.h"

namespace lumo::testing {
namespace {

class BarsTest : public UiFixture {
protected:
    // Caps of 10 and a middle of 80: 100 in all.
    SplitBar* MakeSplitBar() {
        SceneObject* holder = MakeRectObject(root(), "bar", {0.0f, 0.0f}, {100.0f, 24.0f});
        auto* bar = holder->AddComponent<SplitBar>();
        bar->leftImage = AddImage(*MakeRectObject(*holder, "left", {-45.0f, 0.0f}, {10.0f, 24.0f}), "");
        bar->midImage = AddImage(*MakeRectObject(*holder, "mid", {0.0f, 0.0f}, {80.0f, 24.0f}), "");
        bar->rightImage = AddImage(*MakeRectObject(*holder, "right", {45.0f, 0.0f}, {10.0f, 24.0f}), "");
        return bar;
    }

    static Vector2 Size(const Image* image) { return image->object().RectSize(); }
};

TEST_F(BarsTest, TheSplitBarsPiecesFollowItsFill) {
    struct Case {
        float fill;
        float cap;    // each cap's width
        float middle; // the middle's width
    };
    // Played in turn on one bar: each width comes from the bar's first sizes, not the last ones.
    const Case cases[] = {
        {0.5f, 10.0f, 30.0f}, {0.1f, 5.0f, 0.0f}, {0.0f, 0.0f, 0.0f},   {1.0f, 10.0f, 80.0f},
        {0.2f, 10.0f, 0.0f},  {0.3f, 10.0f, 10.0f}, {0.05f, 2.5f, 0.0f},
    };
    SplitBar* bar = MakeSplitBar();
    bar->color = Color{0.2f, 0.8f, 0.4f, 1.0f};
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        bar->fillAmount = c.fill;
        Frame();
        EXPECT_FLOAT_EQ(Size(bar->leftImage).x, c.cap);
        EXPECT_FLOAT_EQ(Size(bar->midImage).x, c.middle);
        EXPECT_FLOAT_EQ(Size(bar->rightImage).x, c.cap);
        EXPECT_FLOAT_EQ(Size(bar->midImage).y, 24.0f) << "heights stay";
    }
    for (const Image* piece : {bar->leftImage, bar->midImage, bar->rightImage}) {
        EXPECT_EQ(piece->color(), (Color{0.2f, 0.8f, 0.4f, 1.0f}));
    }
}

TEST_F(BarsTest, ASplitBarOfStretchedPiecesSizesThemAllTheSame) {
    // A middle stretched over its parent less the caps: its width still comes out as asked.
    SplitBar* bar = MakeSplitBar();
    RectTransform& mid = RectOf(bar->midImage->object());
    mid.anchorMin = {0.0f, 0.5f};
    mid.anchorMax = {1.0f, 0.5f};
    mid.sizeDelta = {-20.0f, 24.0f};
    bar->fillAmount = 0.5f;
    bar->Refresh();
    EXPECT_FLOAT_EQ(Size(bar->midImage).x, 30.0f);
}

TEST_F(BarsTest, TheSlidingBarSitsOneWidthLeftWhenEmptyAndHomeWhenFull) {
    SceneObject* mask = MakeRectObject(root(), "mask", {0.0f, 0.0f}, {200.0f, 16.0f});
    SceneObject* fill = MakeRectObject(*mask, "fill", {0.0f, 0.0f}, {200.0f, 16.0f});
    fill->SetLocalPosition({0.0f, 3.0f, 2.0f});
    auto* bar = fill->AddComponent<SlidingImageFilledBar>();
    const struct {
        float fill;
        float x;
    } cases[] = {{1.0f, 0.0f}, {0.0f, -200.0f}, {0.25f, -150.0f}, {0.5f, -100.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        bar->UpdateBar(c.fill);
        EXPECT_FLOAT_EQ(bar->FillAmount(), c.fill);
        EXPECT_FLOAT_EQ(fill->localPosition().x, c.x);
        EXPECT_FLOAT_EQ(fill->localPosition().y, 3.0f);
        EXPECT_FLOAT_EQ(fill->localPosition().z, 2.0f);
    }
}

} // namespace
} // namespace lumo::testing
