// Tween presets on world objects and interface elements: what each kind of entry animates, the
// longest tween's completion, playing back (at once and after a delay), and the label outline the
// outline colour kind animates.
#include "platform/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outline.h"
#include "support/UiFixture.h"
#include "presentation/AnimateManager.h"
#include "presentation/AnimateUIManager.h"

#include <functional>

namespace lumo::testing {
namespace {

// Builds tween presets from short entry lists, plays them on a world sprite or an interface
// element, steps the engine and compares the outcome with values worked out by hand. World and Ui
// make an entry, the small wrappers after them switch on one option, and the two Make functions
// put the list on a new object whose starting values are known. Entries made this way ease
// linearly, so the value partway through a tween is a plain fraction of the distance. Stepping in
// frames of exactly 1/64 s lets a test stop right at a tween's end.
constexpr double kFrame = 1.0 / 64.0; // a power of two, so the tweens' times land exactly

void ExpectNear3(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

void ExpectNearColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
    EXPECT_NEAR(got.a, want.a, 1e-4f);
}

// The presets it returns live on objects in the fixture's scene. Tests that loop over cases
// destroy the object themselves, so that one case's tweens don't run on into the next.
class TweenPresetsTest : public UiFixture {
protected:
    // A world object (a sprite) at (10, 20, 5) in the scene; nothing plays until asked.
    AnimateManager* MakeWorldPreset(std::vector<AnimasiUIControl> entries) {
        SceneObject* sprite = root().AddChild("sprite");
        // Gives the fade entries a picture to act on; the move, scale and rotate entries work on
        // the object itself.
        AddImage(*sprite, "art/ui/coin.svg");
        sprite->SetLocalPosition({10.0f, 20.0f, 5.0f});
        auto* preset = sprite->AddComponent<AnimateManager>();
        // Set before any frame runs, because a preset left on autoPlay starts by itself when its
        // object first runs, and the test would then play it a second time.
        preset->autoPlay = false;
        preset->animasiControls = std::move(entries);
        return preset;
    }

    // An interface element at anchored (30, 40) with a picture, a canvas group and an outline.
    AnimateUIManager* MakeUiPreset(std::vector<AnimasiControl> entries) {
        SceneObject* element = MakeRectObject(root(), "element", {30.0f, 40.0f}, {100.0f, 50.0f});
        // Starts fully white and opaque, so a fade or colour entry begins at 1 in each channel and
        // the expected results can be read off directly.
        AddImage(*element, "", Color{1.0f, 1.0f, 1.0f, 1.0f});
        element->AddComponent<CanvasGroup>();
        element->AddComponent<Outline>()->effectColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
        auto* preset = element->AddComponent<AnimateUIManager>();
        preset->autoPlay = false;
        preset->animasiControls = std::move(entries);
        return preset;
    }

    // Adding 0.5 before the cut to int rounds to the nearest whole frame: 1.25 s gives 80 frames
    // and 0.75 s gives 48.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
};

AnimasiUIControl World(AnimateTipe tipe, Vector3 value, float duration = 1.0f) {
    AnimasiUIControl entry;
    entry.tipe = tipe;
    entry.animateValue = value;
    entry.duration = duration;
    entry.ease = Ease::Linear;
    return entry;
}

// Leaves colorValue at its default. The colour kinds take their target from that field and not
// from animateValue, so they are wrapped in Coloured.
AnimasiControl Ui(AnimateUITipe tipe, Vector3 value, float duration = 1.0f) {
    AnimasiControl entry;
    entry.tipe = tipe;
    entry.animateValue = value;
    entry.duration = duration;
    entry.ease = Ease::Linear;
    return entry;
}

// The same entry with one of its switches on.
template <typename Entry>
Entry Added(Entry e) {
    // The entry arrives by value and a changed copy goes back, so the wrappers nest, as in
    // Punched(Coloured(Ui(...))), without touching the original.
    e.isValueAsAddition = true;
    return e;
}
template <typename Entry>
Entry Reversed(Entry e) {
    e.isReverse = true;
    return e;
}
template <typename Entry>
Entry Punched(Entry e) {
    e.isPunch = true;
    return e;
}
AnimasiControl Coloured(AnimasiControl e, Color c) {
    e.colorValue = c;
    return e;
}

TEST_F(TweenPresetsTest, WorldEntriesEndWhereTheirKindSays) {
    struct Case {
        const char* name;
        AnimasiUIControl entry;
        std::function<void(const SceneObject&)> check;
    };
    // The sprite starts at (10, 20, 5) with scale 1. Adding (1, 2, 99) gives (11, 22, 5), since a
    // move takes no notice of z, and adding 0.2 to the scale gives 1.2. The kind cast from 9 takes
    // the fallback, the one move here that also changes z.
    const Case cases[] = {
        {"a move keeps the depth whatever z it holds", World(AnimateTipe::move, {30.0f, 40.0f, 99.0f}),
         [](const SceneObject& o) { ExpectNear3(o.position(), {30.0f, 40.0f, 5.0f}); }},
        {"a move by addition", Added(World(AnimateTipe::move, {1.0f, 2.0f, 99.0f})),
         [](const SceneObject& o) { ExpectNear3(o.position(), {11.0f, 22.0f, 5.0f}); }},
        {"a scale by addition", Added(World(AnimateTipe::scale, {0.2f, 0.2f, 0.0f})),
         [](const SceneObject& o) { ExpectNear3(o.localScale(), {1.2f, 1.2f, 1.0f}); }},
        {"a plain scale", World(AnimateTipe::scale, {2.0f, 3.0f, 1.0f}),
         [](const SceneObject& o) { ExpectNear3(o.localScale(), {2.0f, 3.0f, 1.0f}); }},
        {"a rotation", World(AnimateTipe::rotate, {0.0f, 0.0f, 90.0f}),
         [](const SceneObject& o) { EXPECT_NEAR(o.localRotation(), 90.0f, 1e-4f); }},
        {"a fade of the picture", World(AnimateTipe::fade, {0.25f, 0.0f, 0.0f}),
         [](const SceneObject& o) { EXPECT_NEAR(ComponentOf<Image>(o).color().a, 0.25f, 1e-4f); }},
        {"a reversed move comes back to where it was",
         Reversed(World(AnimateTipe::move, {30.0f, 40.0f, 0.0f})),
         [](const SceneObject& o) { ExpectNear3(o.position(), {10.0f, 20.0f, 5.0f}); }},
        {"a punch of the scale settles back", Punched(World(AnimateTipe::scale, {0.5f, 0.5f, 0.0f})),
         [](const SceneObject& o) { ExpectNear3(o.localScale(), {1.0f, 1.0f, 1.0f}); }},
        {"another kind moves in all three axes", World(static_cast<AnimateTipe>(9), {30.0f, 40.0f, 7.0f}),
         [](const SceneObject& o) { ExpectNear3(o.position(), {30.0f, 40.0f, 7.0f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimateManager* preset = MakeWorldPreset({c.entry});
        preset->PlayTweens();
        // A quarter of a second more than the 1 s entries last, so what is read is the resting
        // value and not the last step.
        Seconds(1.25);
        c.check(preset->object());
        // The frame after this lets the destroyed sprite leave the scene before the next case adds
        // its own.
        preset->object().Destroy();
        Frame();
    }
}

// A rotation turns the short way round: what matters is the angle shown, so a turn to 350 from 0
// goes 10 degrees back, and one by 270 goes 90 back.
TEST_F(TweenPresetsTest, ARotationTurnsTheShortWayRound) {
    struct Case {
        const char* name;
        AnimasiUIControl entry;
        float halfway; // the angle half a second in
        float end;
    };
    // Starting from 0, a target more than half a turn away is replaced by the same angle reached
    // the other way: -190 + 360 = 170, so halfway is 85. The result is left as 170 or -10 and not
    // wrapped into 0 to 360.
    const Case cases[] = {
        {"to 90", World(AnimateTipe::rotate, {0.0f, 0.0f, 90.0f}), 45.0f, 90.0f},
        {"to 350", World(AnimateTipe::rotate, {0.0f, 0.0f, 350.0f}), -5.0f, -10.0f},
        {"to -190", World(AnimateTipe::rotate, {0.0f, 0.0f, -190.0f}), 85.0f, 170.0f},
        {"by 270", Added(World(AnimateTipe::rotate, {0.0f, 0.0f, 270.0f})), -45.0f, -90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimateManager* preset = MakeWorldPreset({c.entry});
        preset->PlayTweens();
        Seconds(0.5);
        // The tolerance is wide while the sprite is turning and tight once it rests, because a
        // single frame covers more than a degree of a 90-degree turn.
        EXPECT_NEAR(preset->object().localRotation(), c.halfway, 1.5f);
        Seconds(0.75);
        EXPECT_NEAR(preset->object().localRotation(), c.end, 1e-3f);
        preset->object().Destroy();
        Frame();
    }
}

TEST_F(TweenPresetsTest, AReversedMoveStartsAtItsValue) {
    AnimateManager* preset = MakeWorldPreset({Reversed(World(AnimateTipe::move, {30.0f, 40.0f, 0.0f}))});
    preset->PlayTweens();
    Seconds(0.5);
    ExpectNear3(preset->object().position(), {20.0f, 30.0f, 5.0f});
}

TEST_F(TweenPresetsTest, InterfaceEntriesEndWhereTheirKindSays) {
    struct Case {
        const char* name;
        AnimasiControl entry;
        std::function<void(const SceneObject&)> check;
    };
    const Color gold{1.0f, 0.8f, 0.1f, 1.0f};
    // The element starts at (30, 40), so adding (5, -5) gives (35, 35). Punches differ by kind:
    // one of the box returns to (30, 40), while a blended colour punch keeps its change and ends
    // on gold.
    const Case cases[] = {
        {"a move of the layout box", Ui(AnimateUITipe::move, {-50.0f, 60.0f, 9.0f}),
         [](const SceneObject& o) { ExpectNear(RectOf(o).anchoredPosition, {-50.0f, 60.0f}); }},
        {"a move by addition", Added(Ui(AnimateUITipe::move, {5.0f, -5.0f, 0.0f})),
         [](const SceneObject& o) { ExpectNear(RectOf(o).anchoredPosition, {35.0f, 35.0f}); }},
        {"a scale by addition", Added(Ui(AnimateUITipe::scale, {0.2f, 0.2f, 0.0f})),
         [](const SceneObject& o) { ExpectNear3(o.localScale(), {1.2f, 1.2f, 1.0f}); }},
        {"a rotation by addition", Added(Ui(AnimateUITipe::rotate, {0.0f, 0.0f, -30.0f})),
         [](const SceneObject& o) { EXPECT_NEAR(o.localRotation(), -30.0f, 1e-4f); }},
        {"a fade of the picture", Ui(AnimateUITipe::fade, {0.5f, 0.0f, 0.0f}),
         [](const SceneObject& o) { EXPECT_NEAR(ComponentOf<Image>(o).color().a, 0.5f, 1e-4f); }},
        {"a fade of the canvas group", Ui(AnimateUITipe::fadeCanvasGroup, {0.0f, 0.0f, 0.0f}),
         [](const SceneObject& o) { EXPECT_NEAR(ComponentOf<CanvasGroup>(o).alpha(), 0.0f, 1e-4f); }},
        {"a colour", Coloured(Ui(AnimateUITipe::color, {}), gold),
         [&](const SceneObject& o) { ExpectNearColor(ComponentOf<Image>(o).color(), gold); }},
        {"a blended colour punch", Punched(Coloured(Ui(AnimateUITipe::color, {}), gold)),
         [&](const SceneObject& o) { ExpectNearColor(ComponentOf<Image>(o).color(), gold); }},
        {"an outline colour", Coloured(Ui(AnimateUITipe::colorOutline, {}), gold),
         [&](const SceneObject& o) { ExpectNearColor(ComponentOf<Outline>(o).effectColor, gold); }},
        {"a punch of the box settles back", Punched(Ui(AnimateUITipe::move, {20.0f, 0.0f, 0.0f})),
         [](const SceneObject& o) { ExpectNear(RectOf(o).anchoredPosition, {30.0f, 40.0f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimateUIManager* preset = MakeUiPreset({c.entry});
        preset->PlayTweens();
        // Again 0.25 s past the 1 s duration, so punches have had time to settle.
        Seconds(1.25);
        c.check(preset->object());
        preset->object().Destroy();
        Frame();
    }
}

TEST_F(TweenPresetsTest, TwoBlendedColourPunchesAddUp) {
    // One takes 0.5 off green, the other 0.5 off blue.
    const AnimasiControl red = Punched(Coloured(Ui(AnimateUITipe::color, {}), Color{1.0f, 0.5f, 1.0f, 1.0f}));
    const AnimasiControl blue = Punched(Coloured(Ui(AnimateUITipe::color, {}), Color{1.0f, 1.0f, 0.5f, 1.0f}));
    // Both entries drive the same picture over the same second, so each must add its own change
    // per step instead of writing an absolute colour.
    AnimateUIManager* preset = MakeUiPreset({red, blue});
    preset->PlayTweens();
    Seconds(1.25);
    // From white, (1, 1, 1) less 0.5 of green and 0.5 of blue is (1, 0.5, 0.5). Had the second
    // overwritten the first, green would still be 1.
    ExpectNearColor(ComponentOf<Image>(preset->object()).color(), Color{1.0f, 0.5f, 0.5f, 1.0f});
}

TEST_F(TweenPresetsTest, OfEqualLongestEntriesTheLastOneReportsTheEnd) {
    // The fade (on the picture) and the move (on the object) are equally long; the move comes last.
    int completed = 0;
    AnimateManager* preset = MakeWorldPreset({World(AnimateTipe::scale, {2.0f, 2.0f, 1.0f}, 0.5f),
                                              World(AnimateTipe::fade, {0.0f, 0.0f, 0.0f}, 2.0f),
                                              World(AnimateTipe::move, {0.0f, 0.0f, 0.0f}, 2.0f)});
    // Has to come before PlayTweens, which attaches the stored callback to the longest tween it
    // creates.
    preset->SetOnCompleteBeforePlay([&] { ++completed; });
    preset->PlayTweens();
    // The target tells the two 2 s tweens apart: the fade would name the Image, the move names the
    // object. The scale shares the object as target, so the duration is checked as well.
    EXPECT_EQ(preset->GetTweenLongest().Target(), &preset->object());
    EXPECT_FLOAT_EQ(preset->GetTweenLongest().Duration(), 2.0f);
    // Ending the first long one early changes nothing: the second one reports.
    engine.tweens().KillTarget(preset->object().GetComponent<Image>());
    Seconds(1.5);
    // The 0.5 s scale has ended by now, so a count of zero shows that shorter entries don't
    // report.
    EXPECT_EQ(completed, 0);
    Seconds(0.5);
    // 96 frames and then 32 make exactly 2 s. This is where the power-of-two frame matters: with
    // rounding error the move could end one frame late.
    EXPECT_EQ(completed, 1);
    Seconds(1.0);
    // Another second without a second call shows that the end is reported once per play.
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenPresetsTest, SetOnCompleteReplacesTheCallbackOfTheLastPlay) {
    int before = 0;
    int replaced = 0;
    AnimateUIManager* preset = MakeUiPreset({Ui(AnimateUITipe::scale, {2.0f, 2.0f, 1.0f}, 1.0f)});
    preset->SetOnCompleteBeforePlay([&] { ++before; });
    preset->PlayTweens();
    // Acts on the tween already running, so it has to follow PlayTweens. It leaves the stored
    // callback alone, which is why the next play reports to the first one again.
    preset->SetOnComplete([&] { ++replaced; });
    Seconds(1.25);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(replaced, 1);
    preset->PlayTweens(); // the list still holds the first callback
    Seconds(1.25);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(replaced, 1);
}

TEST_F(TweenPresetsTest, AnEmptyListPlaysNothingAndKeepsTheLastLongestTween) {
    // Four seconds is far longer than the test runs, so the tween can't end by itself and its
    // handle stays comparable.
    AnimateManager* preset = MakeWorldPreset({World(AnimateTipe::scale, {2.0f, 2.0f, 1.0f}, 4.0f)});
    preset->PlayTweens();
    const TweenHandle longest = preset->GetTweenLongest();
    ASSERT_TRUE(longest.IsActive());
    // Counted before the second play to show that an empty list neither starts a tween nor stops
    // the one in progress.
    const size_t running = engine.tweens().ActiveCount();
    preset->animasiControls.clear();
    preset->PlayTweens();
    EXPECT_TRUE(preset->GetTweenLongest() == longest);
    EXPECT_EQ(engine.tweens().ActiveCount(), running);
}

TEST_F(TweenPresetsTest, AutoPlayStartsTheTweensWhenTheObjectFirstRuns) {
    for (const bool autoPlay : {true, false}) {
        SCOPED_TRACE(autoPlay);
        SceneObject* sprite = root().AddChild("auto");
        auto* preset = sprite->AddComponent<AnimateManager>();
        preset->autoPlay = autoPlay;
        // After 0.5 s the delay has used 0.25 s and the 0.5 s tween is half done, so a scale going
        // from 1 to 3 stands at 2.
        preset->delay = 0.25f;
        preset->animasiControls = {World(AnimateTipe::scale, {3.0f, 3.0f, 1.0f}, 0.5f)};
        Seconds(0.5);
        // One frame changes the scale by 0.0625, so a tolerance of 0.1 allows for a start one
        // frame late but not for a missing delay.
        EXPECT_NEAR(sprite->localScale().x, autoPlay ? 2.0f : 1.0f, 0.1f) << "halfway after the delay";
        sprite->Destroy();
        Frame();
    }
}

TEST_F(TweenPresetsTest, LoopingPresetsPlayEveryTweenForEver) {
    AnimateUIManager* preset = MakeUiPreset({Ui(AnimateUITipe::scale, {2.0f, 2.0f, 1.0f}, 0.5f)});
    preset->loop = true;
    preset->loopType = LoopType::Yoyo;
    preset->PlayTweens();
    Seconds(0.75);
    EXPECT_NEAR(preset->object().localScale().x, 1.5f, 1e-3f) << "halfway back";
    Seconds(10.0);
    // 10.75 s is more than twenty passes of 0.5 s, so a tween that is still active is not on a
    // small fixed number of loops.
    EXPECT_TRUE(preset->GetTweenLongest().IsActive());
}

TEST_F(TweenPresetsTest, PlayingBackReturnsOnlyWhenAllowed) {
    struct Case {
        bool enablePlayBack;
        float scaleAfter;
    };
    for (const Case c : {Case{true, 1.0f}, Case{false, 2.0f}}) {
        SCOPED_TRACE(c.enablePlayBack);
        AnimateManager* preset = MakeWorldPreset({World(AnimateTipe::scale, {2.0f, 2.0f, 1.0f}, 0.5f),
                                                  World(AnimateTipe::fade, {0.0f, 0.0f, 0.0f}, 0.5f)});
        // Finished tweens have to be kept, or there would be nothing left to run backwards when
        // ReBackTweens is called a second later.
        preset->AutoKill = false;
        preset->enablePlayBack = c.enablePlayBack;
        preset->PlayTweens();
        Seconds(1.0);
        // Opened after the forward play, so the single line expected below comes from
        // ReBackTweens. It is logged whether or not playing back is allowed.
        LogCapture log;
        preset->ReBackTweens();
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.Contains("here"));
        Seconds(1.0);
        EXPECT_NEAR(preset->object().localScale().x, c.scaleAfter, 1e-4f);
        // The picture fades to 0 on the way out, so the alpha follows from the scale: back at
        // scale 1 it must be 1 again, and held at scale 2 it stays 0.
        EXPECT_NEAR(ComponentOf<Image>(preset->object()).color().a, c.scaleAfter == 1.0f ? 1.0f : 0.0f, 1e-4f);
        preset->object().Destroy();
        Frame();
    }
}

TEST_F(TweenPresetsTest, PlayingBackAnInterfacePresetTurnsEveryPartOfIt) {
    const AnimasiControl colour = Coloured(Ui(AnimateUITipe::color, {}), Color{0.0f, 0.0f, 1.0f, 1.0f});
    const AnimasiControl outline = Coloured(Ui(AnimateUITipe::colorOutline, {}), Color{1.0f, 0.0f, 0.0f, 1.0f});
    // The four entries animate four different things: the box, the picture, the outline and the
    // canvas group. Playing back only the longest tween, or only those on the object, would leave
    // some of them at their ends.
    AnimateUIManager* preset = MakeUiPreset({Ui(AnimateUITipe::move, {0.0f, 0.0f, 0.0f}), colour, outline,
                                             Ui(AnimateUITipe::fadeCanvasGroup, {0.0f, 0.0f, 0.0f})});
    preset->AutoKill = false;
    preset->PlayTweens();
    Seconds(1.5);
    // Makes sure the forward play got to its end; otherwise the starting values checked below
    // could be met without anything having been played back.
    ASSERT_NEAR(ComponentOf<CanvasGroup>(preset->object()).alpha(), 0.0f, 1e-4f);
    preset->ReBackTweens();
    Seconds(1.5);
    const SceneObject& o = preset->object();
    // From here on the expected values are the ones MakeUiPreset gives the element.
    ExpectNear(RectOf(o).anchoredPosition, {30.0f, 40.0f});
    ExpectNearColor(ComponentOf<Image>(o).color(), Color{1.0f, 1.0f, 1.0f, 1.0f});
    ExpectNearColor(ComponentOf<Outline>(o).effectColor, Color{0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(ComponentOf<CanvasGroup>(o).alpha(), 1.0f, 1e-4f);
}

TEST_F(TweenPresetsTest, PlayingBackAfterADelayWaitsTheDelayThenReturns) {
    AnimateUIManager* preset = MakeUiPreset({Ui(AnimateUITipe::scale, {2.0f, 2.0f, 1.0f}, 0.5f)});
    preset->AutoKill = false;
    // Used twice: it holds back the forward play, and ReBackTweenWithDelay falls back on it when
    // called without a delay.
    preset->delay = 0.5f;
    preset->PlayTweens();
    // 0.5 s of delay and 0.5 s of tween, so the forward play ends exactly here.
    Seconds(1.0);
    ASSERT_NEAR(preset->object().localScale().x, 2.0f, 1e-4f);
    LogCapture log;
    preset->ReBackTweenWithDelay();
    EXPECT_TRUE(log.Contains("HEREEEEEEEEEEEEEEEEEEEEEEE"));
    EXPECT_FLOAT_EQ(preset->delayPlayBack, 0.5f) << "-1 takes the preset's delay";
    Seconds(0.5);
    // The delay has just run out and the way back is about to start. One frame moves the scale by
    // about 0.031, so 0.05 forgives a difference of one frame.
    EXPECT_NEAR(preset->object().localScale().x, 2.0f, 0.05f);
    Seconds(0.25);
    // A quarter of a second into a 0.5 s return from 2 to 1 is halfway, 1.5.
    EXPECT_NEAR(preset->object().localScale().x, 1.5f, 0.05f);
    Seconds(0.5);
    EXPECT_NEAR(preset->object().localScale().x, 1.0f, 1e-4f);
}

TEST_F(TweenPresetsTest, PlayingBackAfterADelayIsRefusedWhenNotAllowed) {
    AnimateUIManager* preset = MakeUiPreset({Ui(AnimateUITipe::scale, {2.0f, 2.0f, 1.0f}, 0.5f)});
    preset->AutoKill = false;
    preset->enablePlayBack = false;
    preset->PlayTweens();
    Seconds(1.0);
    preset->ReBackTweenWithDelay();
    Seconds(2.0);
    EXPECT_NEAR(preset->object().localScale().x, 2.0f, 1e-4f);
    // Still -1, so the refusal comes before the delay is worked out and leaves the preset's fields
    // as they were.
    EXPECT_FLOAT_EQ(preset->delayPlayBack, -1.0f);
}

TEST_F(TweenPresetsTest, ALabelDrawsItsOutlineUnderTheTextAtEachDiagonal) {
    SceneObject* holder = MakeRectObject(root(), "holder", {0.0f, 0.0f}, {200.0f, 100.0f});
    Label* label = AddLabel(*MakeStretchedObject(*holder, "label"), "Rp5", 20.0f);
    auto* outline = label->object().AddComponent<Outline>();
    outline->effectColor = Color{0.0f, 0.0f, 1.0f, 1.0f};
    outline->effectDistance = {2.0f, -3.0f};
    Frame();
    const auto texts = renderer.Of(DrawCall::Kind::Text);
    // Four outline copies and the text itself. The check stops the test if any are missing, since
    // the indexes below go up to 4.
    ASSERT_EQ(texts.size(), 5u);
    // Drawn last, so it lies on top of the outline; its position is the origin for the four
    // offsets.
    const DrawCall& text = texts[4];
    EXPECT_EQ(text.color, Color{});
    std::vector<Vector2> offsets;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i].color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
        // The copies differ from the text by a shift, so subtracting the translations gives the
        // outline offsets whatever place the label has on the canvas.
        offsets.push_back({texts[i].toWorld.tx - text.toWorld.tx, texts[i].toWorld.ty - text.toWorld.ty});
    }
    // The order matters as well as the values. From a distance of (2, -3) come the pair with y as
    // given, x first plain and then negated, followed by the same pair with y negated.
    const std::vector<Vector2> expected{{2.0f, -3.0f}, {-2.0f, -3.0f}, {2.0f, 3.0f}, {-2.0f, 3.0f}};
    for (size_t i = 0; i < 4; ++i) ExpectNear(offsets[i], expected[i]);
    // A disabled outline must add no draw calls at all, which leaves the text alone.
    outline->SetEnabled(false);
    Frame();
    EXPECT_EQ(renderer.Of(DrawCall::Kind::Text).size(), 1u);
}

} // namespace
} // namespace lumo::testing
