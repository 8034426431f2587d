// Single tweens: the default ease, delay, loops of each kind, relative and From values, the value
// types, zero durations, scaled and unscaled time, and the order their callbacks fire in.
#include "TweenFixture.h"

#include "platform/Log.h"

#include <cmath>
#include <limits>

namespace lumo {
namespace {

using TweenTest = TweenFixture;
using Events = std::vector<std::string>;

// OutQuad at half time gives 10 * (1 - 0.5^2) = 7.5. The end is compared exactly, not within
// rounding, since callers may rely on landing on the value they asked for. Three frames make three
// writes, and the fourth finds no tween.
TEST_F(TweenTest, EasesOutQuadByDefaultAndEndsExactlyOnTheEndValue) {
    const TweenHandle t = ToX(10.0f, 1.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 4.375f); // 10 * (1 - 0.75^2)
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    EXPECT_TRUE(t.IsActive());
    Step(0.5f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_FALSE(t.IsActive());
    Step(0.5f);
    EXPECT_EQ(writes, 3) << "a finished tween no longer writes";
}

// InCubic at 0.5 gives 10 * 0.5^3 = 1.25, next to 5 for the linear tween.
TEST_F(TweenTest, TheChosenEaseShapesTheValue) {
    ToX(10.0f, 1.0f).SetEase(Ease::InCubic);
    ToY(10.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 1.25f);
    EXPECT_FLOAT_EQ(y, 5.0f);
}

// The delay ends at 1 s. Had the start been read when the tween was made, x at half time would be
// 5; read at the end of the delay it is 6 + (10 - 6) * 0.5 = 8.
TEST_F(TweenTest, ADelayHoldsTheTweenAndTheStartIsReadWhenItEnds) {
    ToX(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f).OnStart(Note("start"));
    Step(0.5f);
    x = 6.0f; // something else moves the value while the tween waits
    Step(0.25f);
    // No write may happen while waiting, or the tween would undo changes that other code makes to
    // x.
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(events.empty());
    Step(0.75f); // 0.5 s past the delay
    EXPECT_EQ(events, Events{"start"});
    EXPECT_FLOAT_EQ(x, 8.0f) << "from 6, not from 0";
}

// One row for both loop tests, which play the same time in small frames and in one long frame and
// must get the same results. A loop count of -1 means for ever.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float time;     // seconds played
    float expected; // x then (linear 0 -> 10 over 1 s per loop)
    bool active;    // still playing then
    int steps;      // OnStepComplete calls by then
};

// The times are multiples of 0.125, so they split into whole frames. In "for ever yoyo", 11.25 s
// is 11 finished loops and a quarter of the twelfth, which runs backwards: 10 * (1 - 0.25) = 7.5.
// A finished row counts its last loop end as well, so its steps equal its loops.
const std::vector<LoopCase> kLoopCases = {
    {"restart, in loop 2", LoopType::Restart, 3, 1.25f, 2.5f, true, 1},
    {"restart, in loop 3", LoopType::Restart, 3, 2.5f, 5.0f, true, 2},
    {"restart, done", LoopType::Restart, 3, 3.25f, 10.0f, false, 3},
    {"yoyo, forward", LoopType::Yoyo, 2, 0.25f, 2.5f, true, 0},
    {"yoyo, on the way back", LoopType::Yoyo, 2, 1.25f, 7.5f, true, 1},
    {"yoyo, done back at the start", LoopType::Yoyo, 2, 2.5f, 0.0f, false, 2},
    {"yoyo 3, done at the end", LoopType::Yoyo, 3, 3.5f, 10.0f, false, 3},
    {"incremental, loop 2", LoopType::Incremental, 3, 1.5f, 15.0f, true, 1},
    {"incremental, loop 3", LoopType::Incremental, 3, 2.75f, 27.5f, true, 2},
    {"incremental, done", LoopType::Incremental, 3, 4.0f, 30.0f, false, 3},
    {"for ever restart", LoopType::Restart, -1, 10.5f, 5.0f, true, 10},
    {"for ever yoyo", LoopType::Yoyo, -1, 11.25f, 7.5f, true, 11},
    {"for ever incremental", LoopType::Incremental, -1, 5.5f, 55.0f, true, 5},
};

TEST_F(TweenTest, LoopsOfEachKindInSmallFrames) {
    for (const LoopCase& c : kLoopCases) {
        SCOPED_TRACE(c.name);
        x = 0.0f;
        int steps = 0;
        TweenHandle t = ToX(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        // For 1.25 s this is 10 frames. The cast would drop a partial frame, but the times in the
        // table leave none.
        Step(0.125f, static_cast<int>(c.time / 0.125f));
        EXPECT_FLOAT_EQ(x, c.expected);
        EXPECT_EQ(t.IsActive(), c.active);
        EXPECT_EQ(steps, c.steps);
        // Rows that are still active would otherwise go on writing x during the next row.
        t.Kill();
    }
}

TEST_F(TweenTest, LoopsOfEachKindInOneLongFrame) {
    for (const LoopCase& c : kLoopCases) {
        SCOPED_TRACE(c.name);
        x = 0.0f;
        int steps = 0;
        TweenHandle t = ToX(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        // The whole time passes in a single update, so several loops can end inside it: the row at
        // 11.25 s must report 11 steps and still place x within the twelfth loop.
        Step(c.time);
        EXPECT_FLOAT_EQ(x, c.expected);
        EXPECT_EQ(t.IsActive(), c.active);
        EXPECT_EQ(steps, c.steps) << "every loop end crossed in the frame is reported";
        t.Kill();
    }
}

// The way back retraces the same curve. It does not start the ease afresh, which would give 10 *
// (1 - 0.25^2) = 9.375 at this point.
TEST_F(TweenTest, AYoyoPlaysItsEaseBackwardsOnTheWayBack) {
    ToX(10.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.625f); // 10 * 0.25^2
    Step(1.0f);
    EXPECT_FLOAT_EQ(x, 5.625f) << "0.25 s into the way back mirrors 0.75 s of the way out: 10 * 0.75^2";
}

// At 1 s the position is both the end of loop 1 and the start of loop 2. The end is shown, so the
// end value is seen for a frame before the restart; the next quarter second then gives 2.5.
TEST_F(TweenTest, AFrameEndingExactlyOnALoopEndShowsThatEnd) {
    int steps = 0;
    ToX(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] { ++steps; });
    Step(1.0f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(steps, 1);
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 2.5f);
}

// The start is 3 and the offset 4, so the first loop runs from 3 to 7 and passes 5 halfway. The
// incremental loop adds the same 4 again and ends on 11.
TEST_F(TweenTest, RelativeEndValuesAreOffsetsFromTheStart) {
    x = 3.0f;
    ToX(4.0f, 1.0f).SetEase(Ease::Linear).SetRelative().SetLoops(2, LoopType::Incremental);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    Step(1.5f);
    EXPECT_FLOAT_EQ(x, 11.0f);
}

// The 10 found in x becomes the end value. At 1.5 s the tween is 0.5 s past its delay, so x is 2 +
// (10 - 2) * 0.5 = 6.
TEST_F(TweenTest, AFromTweenShowsItsValueAtOnceAndPlaysBackToTheCurrentOne) {
    x = 10.0f;
    FromX(2.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f);
    Step(0.25f);
    EXPECT_EQ(x, 2.0f) << "set on the first update, so the delay shows it too";
    Step(1.25f);
    EXPECT_FLOAT_EQ(x, 6.0f);
    Step(1.0f);
    EXPECT_EQ(x, 10.0f);
}

// For a From-tween the offset applies to the start and not to the end: 10 - 4 = 6, and a quarter
// of the way back to 10 is 7.
TEST_F(TweenTest, ARelativeFromTweenStartsAtAnOffsetFromTheCurrentValue) {
    x = 10.0f;
    FromX(-4.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 7.0f); // from 6 to 10
    Step(1.0f);
    EXPECT_EQ(x, 10.0f);
}

// Some channels fall and one stays the same, so a channel that was skipped or mixed up with
// another would show. The halfway values are exact in binary, which allows plain equality.
TEST_F(TweenTest, VectorAndColourTweensMoveEveryChannel) {
    Vector2 v2{1.0f, 2.0f};
    Vector3 v3{0.0f, 0.0f, 0.0f};
    Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    tweens.To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{3.0f, -2.0f}, 1.0f).SetEase(Ease::Linear);
    tweens.To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{2.0f, 4.0f, 6.0f}, 1.0f).SetEase(Ease::Linear);
    tweens.To([&] { return colour; }, [&](Color c) { colour = c; }, Color{0.0f, 0.5f, 1.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_EQ(v2, (Vector2{2.0f, 0.0f}));
    EXPECT_EQ(v3, (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(colour, (Color{0.5f, 0.75f, 1.0f, 0.5f}));
    Step(0.5f);
    EXPECT_EQ(colour, (Color{0.0f, 0.5f, 1.0f, 0.0f}));
}

// A frame of zero length is enough, since there is no time left to play, but creating the tween
// alone must not write.
TEST_F(TweenTest, AZeroDurationTweenCompletesOnItsFirstUpdate) {
    const TweenHandle t = ToX(5.0f, 0.0f).OnComplete(Note("complete"));
    EXPECT_EQ(x, 0.0f) << "nothing happens before the update";
    Step(0.0f);
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(events, Events{"complete"});
    EXPECT_FALSE(t.IsActive());
}

// The update that ends the delay plays all three loops at once. Each adds 5, so x is 15, and
// OnStepComplete fires for each one even though no time lies between them.
TEST_F(TweenTest, AZeroDurationTweenWithLoopsReportsEachLoopAndTheLastValue) {
    int steps = 0;
    ToX(5.0f, 0.0f).SetRelative().SetLoops(3, LoopType::Incremental).SetDelay(0.5f).OnStepComplete([&] { ++steps; });
    Step(0.25f);
    EXPECT_EQ(x, 0.0f);
    Step(0.25f);
    EXPECT_EQ(x, 15.0f);
    EXPECT_EQ(steps, 3);
}

// Update takes scaled time first and unscaled time second. SetUpdate(true) puts the y tween on the
// second, so each of the two calls moves one tween and leaves the other where it was.
TEST_F(TweenTest, UnscaledTweensIgnoreTheGameClock) {
    ToX(10.0f, 1.0f).SetEase(Ease::Linear);
    ToY(10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    tweens.Update(0.0f, 0.5f); // the game is paused: no scaled time passes
    EXPECT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    tweens.Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(y, 5.0f);
}

// Negative, NaN and infinite times all count as 0. A NaN added to the elapsed time would stay
// there for good, and an infinite frame would end the tween at once; here x is at 5 after the one
// valid half second.
TEST_F(TweenTest, BadFrameTimesCountAsNothing) {
    ToX(10.0f, 1.0f).SetEase(Ease::Linear);
    tweens.Update(-5.0f, -5.0f);
    tweens.Update(std::nanf(""), std::nanf(""));
    tweens.Update(std::numeric_limits<float>::infinity(), 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
}

// Two loops of 1 s in four frames of 0.5 s. In a frame that ends a loop the step comes before the
// update, and in the last frame complete and kill follow the update.
TEST_F(TweenTest, CallbacksFireInTheirOrder) {
    ToX(10.0f, 1.0f)
        .SetLoops(2)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    Step(0.5f, 4);
    EXPECT_EQ(events, (Events{"start", "update", "step", "update", "update", "step", "update", "complete", "kill"}));
}

TEST_F(TweenTest, APausedTweenHoldsItsValueAndTimeUntilPlay) {
    TweenHandle t = ToX(10.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // These 1.5 s would finish the tween if time still counted, so the value and the elapsed time
    // both show that it was held.
    Step(0.5f, 3);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    t.Play();
    EXPECT_TRUE(t.IsPlaying());
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 5.0f);
}

TEST_F(TweenTest, QueriesReportDurationsAndProgress) {
    TweenHandle t = ToX(10.0f, 2.0f).SetDelay(0.5f).SetLoops(3).SetTarget(&x);
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
    // The delay counts once and the duration for each loop: 0.5 + 3 * 2 = 6.5.
    EXPECT_FLOAT_EQ(t.TotalDuration(), 6.5f);
    EXPECT_EQ(t.Target(), &x);
    Step(0.25f);
    EXPECT_EQ(t.Elapsed(), 0.0f) << "still in the delay";
    // After 3 s in all, 2.5 s lie past the delay. Elapsed runs on across loops and is not reset to
    // 0.5, and one loop of 2 s has been completed.
    Step(2.75f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 2.5f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    const TweenHandle forever = ToY(1.0f, 1.0f).SetLoops(-1);
    EXPECT_EQ(forever.TotalDuration(), std::numeric_limits<float>::infinity());
}

// Changing the delay, the loops or the relative flag under way would move a timeline that has
// partly been played, so these calls log a warning and change nothing.
TEST_F(TweenTest, TimingSettingsAreRefusedOnceTheTweenHasStarted) {
    const LogCapture log;
    TweenHandle t = ToX(10.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    t.SetDelay(5.0f).SetLoops(4).SetRelative();
    EXPECT_TRUE(log.Contains("SetDelay"));
    EXPECT_TRUE(log.Contains("SetLoops"));
    EXPECT_TRUE(log.Contains("SetRelative"));
    t.SetEase(Ease::InQuad); // the ease may change at any time
    // At 0.5 s the new ease gives 10 * 0.5^2 = 2.5, where linear would give 5. It applies to the
    // whole elapsed time and does not begin from the moment of the change.
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    Step(0.5f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_FALSE(t.IsActive()) << "still one loop";
}

// Without a setter there is nothing to play, so the handle comes back empty with an id of 0. A bad
// duration is milder: negative and NaN become 0, and those tweens reach their end values in the
// first update.
TEST_F(TweenTest, MissingAccessorsAndBadDurationsAreWarnedAbout) {
    const LogCapture log;
    const TweenHandle none = tweens.To([] { return 1.0f; }, std::function<void(float)>{}, 2.0f, 1.0f);
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Id(), 0u);
    EXPECT_TRUE(log.Contains("getter and a setter"));
    const TweenHandle negative = ToX(3.0f, -1.0f);
    const TweenHandle nan = ToY(4.0f, std::nanf(""));
    EXPECT_TRUE(log.Contains("duration"));
    Step(0.0f);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, 4.0f);
    EXPECT_FALSE(negative.IsActive());
    EXPECT_FALSE(nan.IsActive());
}

// A tween that ends during an update is no longer counted as soon as that update returns.
TEST_F(TweenTest, ActiveCountFollowsTweensAsTheyComeAndGo) {
    ToX(1.0f, 1.0f);
    ToY(1.0f, 2.0f);
    EXPECT_EQ(tweens.ActiveCount(), 2u);
    Step(1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    Step(1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

} // namespace
} // namespace lumo
