// Labels: where runs and inline sprites are drawn, when the layout is rebuilt, what scripts read
// as the plain text, and the sizes a label asks a layout for.
#include "platform/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "support/UiFixture.h"

#include <functional>

namespace lumo::testing {
namespace {

// The tests drive a label through its setters or its parent's rect, run Frame(), and compare the
// draw calls the fixture's renderer recorded with positions worked out by hand. MakeLabel builds a
// sized holder with the label stretched over it, so a test resizes or moves the label through
// object().parent(). Texts() picks the text runs out of the recorded calls, in drawing order.
// Plain text, layout sizes and the font size are read straight from the label, with no frame in
// between.
class LabelTest : public UiFixture {
protected:
    // A 200 x 100 label centred on the canvas (its rect runs -100..100, -50..50), size 20: each
    // character is 10 wide, ascent 16, line height 20.
    Label* MakeLabel(std::string text, HorizontalAlignment h = HorizontalAlignment::Left,
                     VerticalAlignment v = VerticalAlignment::Top) {
        SceneObject* holder = MakeRectObject(root(), "holder", {0.0f, 0.0f}, {200.0f, 100.0f});
        return AddLabel(*MakeStretchedObject(*holder, "label"), std::move(text), 20.0f, Color{}, h, v);
    }

    std::vector<DrawCall> Texts() const { return renderer.Of(DrawCall::Kind::Text); }
};

TEST_F(LabelTest, RunsAreDrawnAtTheirAlignedBaselines) {
    struct Case {
        const char* name;
        HorizontalAlignment h;
        VerticalAlignment v;
        Vector2 origin; // world start of the baseline of "Hello" (50 wide, 20 tall)
    };
    // The baseline is the top of the text block less the ascent: 50 - 16 = 34 at the top, 10 - 16
    // = -6 in the middle, and -50 + 20 - 16 = -46 at the bottom. Across, centring starts at -50 /
    // 2 = -25 and right alignment at 100 - 50 = 50.
    const Case cases[] = {
        {"top left", HorizontalAlignment::Left, VerticalAlignment::Top, {-100.0f, 34.0f}},
        {"centred", HorizontalAlignment::Center, VerticalAlignment::Middle, {-25.0f, -6.0f}},
        {"bottom right", HorizontalAlignment::Right, VerticalAlignment::Bottom, {50.0f, -46.0f}},
    };
    Label* label = MakeLabel("Hello");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One label goes through all the cases, so this also shows that a new alignment replaces a
        // layout already drawn.
        label->SetAlignment(c.h, c.v);
        Frame();
        const auto texts = Texts();
        // A single run on the later passes too means the recorded calls are those of the latest
        // frame, not a running total.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].name, "Hello");
        EXPECT_EQ(texts[0].pixelSize, 20.0f);
        ExpectNear({texts[0].toWorld.tx, texts[0].toWorld.ty}, c.origin);
    }
}

TEST_F(LabelTest, WrapsAtTheRectWidthUnlessWrappingIsOff) {
    Label* label = MakeLabel("aaa bbb ccc");
    // The label is stretched over its parent, so narrowing the parent to 80 leaves room for 8
    // characters. "aaa bbb" takes 70, and adding " ccc" would make it 110.
    RectOf(*label->object().parent()).sizeDelta = {80.0f, 100.0f};
    Frame();
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    // The space at the break belongs to neither run.
    EXPECT_EQ(texts[0].name, "aaa bbb");
    EXPECT_EQ(texts[1].name, "ccc");
    // World y points up, so the second line's baseline is one line height lower.
    EXPECT_NEAR(texts[0].toWorld.ty - texts[1].toWorld.ty, 20.0f, 1e-3f);

    label->SetWordWrap(false);
    Frame();
    texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].name, "aaa bbb ccc");
}

TEST_F(LabelTest, TheLayoutIsRebuiltOnlyWhenSomethingItDependsOnChanges) {
    struct Case {
        const char* name;
        std::function<void(Label&)> change;
        bool rebuilds;
    };
    // A case rebuilds when it touches what the runs are made from. Moving, fading and tinting can
    // be applied while drawing, so they must leave the measured runs alone.
    const Case cases[] = {
        {"nothing", [](Label&) {}, false},
        {"the same text again", [](Label& l) { l.SetText("Rp1.000"); }, false},
        {"moving the label", [](Label& l) { RectOf(*l.object().parent()).anchoredPosition = {30.0f, 40.0f}; }, false},
        {"fading its group", [](Label& l) { l.object().parent()->GetComponent<CanvasGroup>()->SetAlpha(0.5f); }, false},
        {"a state tint", [](Label& l) { l.SetStateTint({0.5f, 0.5f, 0.5f, 1.0f}); }, false},
        {"new text", [](Label& l) { l.SetText("Rp2.000"); }, true},
        {"font size", [](Label& l) { l.SetFontSize(24.0f); }, true},
        {"colour", [](Label& l) { l.SetColor({1.0f, 0.0f, 0.0f, 1.0f}); }, true},
        {"bold", [](Label& l) { l.SetBold(!l.bold()); }, true},
        {"alignment", [](Label& l) { l.SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Bottom); }, true},
        {"wrapping", [](Label& l) { l.SetWordWrap(!l.wordWrap()); }, true},
        {"the rect's size", [](Label& l) { RectOf(*l.object().parent()).sizeDelta.x += 10.0f; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh label for every case keeps one case's changes out of the next one's count.
        Label* label = MakeLabel("Rp1.000");
        label->object().parent()->AddComponent<CanvasGroup>();
        Frame();
        Frame();
        // The count of width measurements stands in for rebuilds: laying out text has to measure
        // it. It is read after two frames, when the first layout is done.
        const int before = renderer.measurer.widthCalls;
        Frame();
        ASSERT_EQ(renderer.measurer.widthCalls, before) << "an unchanged label was laid out again";
        c.change(*label);
        Frame();
        EXPECT_EQ(renderer.measurer.widthCalls > before, c.rebuilds);
        // A label that was not drawn would also measure nothing, so the cases expecting no rebuild
        // need this check to mean anything.
        ASSERT_FALSE(Texts().empty());
        // The old label must be gone before the next case, or its measurements would land in the
        // same counter.
        label->object().parent()->Destroy();
        Frame();
    }
}

TEST_F(LabelTest, PlainTextDropsTags) {
    struct Case {
        const char* rich;
        const char* plain;
    };
    // In the fourth case a typed backslash followed by n, two characters, becomes one line break.
    const Case cases[] = {
        {"<color=#FED845>Rp</color>1,2 <size=80%>Juta</size>", "Rp1,2 Juta"},
        {"<sprite name=diamond> 25", " 25"},
        {"Level<br>10", "Level<br>10"}, // not one of ours: stays as typed
        {"two\\nlines", "two\nlines"},
        {"<b>MAKS</b>", "MAKS"},
    };
    Label* label = MakeLabel("");
    for (const Case& c : cases) {
        label->SetText(c.rich);
        EXPECT_EQ(label->PlainText(), c.plain) << c.rich;
        // The rich text is kept as given; dropping the tags must not write back into it.
        EXPECT_EQ(label->text(), c.rich);
    }
}

TEST_F(LabelTest, InlineSpritesAreDrawnAsPicturesBesideTheRuns) {
    // The picture's proportions decide how much room it takes in the line, so its size is
    // registered before the first layout: 20 high gives 20 * 40 / 20 = 40 wide.
    renderer.imageSizes["art/ui/sprites/coin.svg"] = {40.0f, 20.0f};
    Label* label = MakeLabel("<sprite name=coin>5");
    Frame();
    const auto pictures = renderer.Of(DrawCall::Kind::Image);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].name, "art/ui/sprites/coin.svg");
    // Twice as wide as tall at the text's size, standing on the baseline (y = 34).
    ExpectNear(pictures[0].corners[0], {-100.0f, 34.0f});
    // The top reaches y = 54, above the rect's own top edge at 50, because the picture stands on
    // the baseline and is taller than the ascent.
    ExpectNear(pictures[0].corners[2], {-60.0f, 54.0f});
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    ExpectNear({texts[0].toWorld.tx, texts[0].toWorld.ty}, {-60.0f, 34.0f});

    // A name with a dot in it is a path of its own.
    label->SetText("<sprite name=\"art/icons/star.svg\">");
    Frame();
    ASSERT_EQ(renderer.Of(DrawCall::Kind::Image).size(), 1u);
    EXPECT_EQ(renderer.Of(DrawCall::Kind::Image)[0].name, "art/icons/star.svg");
}

TEST_F(LabelTest, ColoursComeFromTagsTheLabelItsTintAndItsGroups) {
    Label* label = MakeLabel("a<color=#FF000080>b</color>");
    label->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    label->SetStateTint({0.5f, 0.5f, 0.5f, 1.0f});
    label->object().parent()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Frame();
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    // Green 1 times the tint's 0.5 gives 0.5, and alpha is 1 * 1 * 0.5 from the group.
    EXPECT_EQ(texts[0].color, (Color{0.0f, 0.5f, 0.0f, 0.5f}));
    // The tag's colour replaces the label's green instead of multiplying with it, which would
    // leave red at 0. The tint and the group's alpha still apply on top.
    EXPECT_NEAR(texts[1].color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(texts[1].color.a, 128.0f / 255.0f * 0.5f, 1e-3f);
}

TEST_F(LabelTest, AShadowIsDrawnFirstOffsetInItsColour) {
    Label* label = MakeLabel("Rp5");
    label->shadowColor = Color{0.0f, 0.0f, 0.0f, 0.5f};
    Frame();
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].color, (Color{0.0f, 0.0f, 0.0f, 0.5f}));
    // Setting the colour alone is enough to get a shadow; the offset of 2 right and 2 down is the
    // default.
    ExpectNear({texts[0].toWorld.tx - texts[1].toWorld.tx, texts[0].toWorld.ty - texts[1].toWorld.ty}, {2.0f, -2.0f});
    EXPECT_EQ(texts[1].color, Color{});
}

TEST_F(LabelTest, AsksLayoutsForItsTextsSize) {
    Label* label = MakeLabel("aaa bbb ccc");
    RectOf(*label->object().parent()).sizeDelta = {80.0f, 100.0f};
    EXPECT_EQ(label->LayoutSizesAlong(Axis::Horizontal).preferred, 110.0f); // on one line
    // The height depends on the rect's current width, so a layout has to settle widths before it
    // asks for heights.
    EXPECT_EQ(label->LayoutSizesAlong(Axis::Vertical).preferred, 40.0f);    // two lines at width 80
    label->SetWordWrap(false);
    EXPECT_EQ(label->LayoutSizesAlong(Axis::Vertical).preferred, 20.0f);
}

TEST_F(LabelTest, RejectsFontSizesThatAreNotPositive) {
    Label* label = MakeLabel("x");
    // Capturing starts after the label is made, so the two lines counted below come from the two
    // refused calls.
    LogCapture log;
    label->SetFontSize(0.0f);
    label->SetFontSize(-3.0f);
    EXPECT_EQ(label->fontSize(), 20.0f);
    EXPECT_EQ(log.lines.size(), 2u);
}

} // namespace
} // namespace lumo::testing
