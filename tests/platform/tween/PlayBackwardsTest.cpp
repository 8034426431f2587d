// Tweens kept after completing (auto-kill off) and played backwards and forwards again, by handle
// and by target.
#include "TweenFixture.h"

namespace lumo {
namespace {

using PlayBackwardsTest = TweenFixture;

// Follows one tween through end, start and end again. Auto-kill has to be off, or the tween would
// be gone after its first completion and the handle could not turn it.
TEST_F(PlayBackwardsTest, AKeptTweenHoldsItsEndThenPlaysBackToItsStartAndForwardAgain) {
    int completed = 0;
    TweenHandle t = ToX(10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++completed; });
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    // A full second spent at the end must not be added to the tween's time; otherwise the first
    // step back would still show 10 instead of 7.5.
    Step(0.25f, 4);
    EXPECT_EQ(completed, 1) << "held at its end, it does not complete again";

    t.PlayBackwards();
    EXPECT_FALSE(t.IsComplete());
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 7.5f);
    Step(0.25f, 3);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying()) << "it waits at its start";
    // More steps at the start neither carry x below 0 nor end the tween.
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_EQ(completed, 1) << "the way back is no completion";

    t.PlayForward();
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    // Reaching the end again after a trip back is a new completion, so the callback runs a second
    // time.
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(t.IsActive());
}

TEST_F(PlayBackwardsTest, WithAutoKillOnACompletedTweenIsGoneAndCannotBePlayedBack) {
    // Auto-kill is left at its default here, which is on.
    TweenHandle t = ToX(10.0f, 1.0f);
    Step(1.0f);
    EXPECT_FALSE(t.IsActive());
    // A call through the handle of an ended tween does nothing, so callers need not check IsActive
    // first.
    t.PlayBackwards();
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 10.0f);
}

TEST_F(PlayBackwardsTest, TurningBackMidwayReturnsFromWhereItIsWithoutCompleting) {
    bool completed = false;
    TweenHandle t = ToX(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Step(0.5f);
    t.PlayBackwards();
    EXPECT_TRUE(t.IsBackwards());
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    // Only 0.25 s of the way back is left, so this step overshoots the start by 0.75 s, and x must
    // stop at 0.
    Step(1.0f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.IsActive()) << "only completing ends an auto-killed tween";
}

TEST_F(PlayBackwardsTest, ATweenStillInItsDelayIsNotTurned) {
    TweenHandle t = ToX(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    t.PlayBackwards();
    EXPECT_FALSE(t.IsBackwards());
    // Uses up the second half of the 0.5 s delay, so the next step is all movement: half of the
    // one second, hence 5.
    Step(0.25f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f) << "it plays on as if nothing was asked";
}

TEST_F(PlayBackwardsTest, ATweenOfNoLengthPlayedBackShowsItsStart) {
    // With no length, start and end fall at the same time, so only the direction can decide which
    // value is shown: 10 forwards, 0 backwards.
    TweenHandle t = ToX(10.0f, 0.0f).SetAutoKill(false);
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    t.PlayBackwards();
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 0.0f);
}

TEST_F(PlayBackwardsTest, CompletingAKeptTweenEndsItWithoutASecondCompletion) {
    int completed = 0;
    int killed = 0;
    TweenHandle t = ToX(10.0f, 1.0f).SetAutoKill(false).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Step(1.0f);
    // The tween has already completed and is only being kept. Complete() now ends it: the kill
    // callback runs once, and the completion callback is not repeated.
    t.Complete();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
}

TEST_F(PlayBackwardsTest, ByTargetTurnsOnlyThatTargetsTopLevelTweens) {
    // Only the addresses of a and b matter, as two distinct targets; their values are never used.
    int a = 0;
    int b = 0;
    TweenHandle onA = ToX(10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).SetTarget(&a);
    TweenHandle onB = ToY(10.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).SetTarget(&b);
    float z = 0.0f;
    // Shares its target with onA but is appended to a sequence, so the count of 1 below proves
    // that such a tween is not turned by itself.
    TweenHandle inSequence = tweens.To([&] { return z; }, [&](float v) { z = v; }, 10.0f, 1.0f).SetTarget(&a);
    SequenceHandle s = tweens.CreateSequence();
    s.Append(inSequence);
    Step(1.0f);
    EXPECT_EQ(tweens.PlayBackwardsTarget(&a), 1) << "the tween inside the sequence plays with it";
    // A null target matches nothing.
    EXPECT_EQ(tweens.PlayBackwardsTarget(nullptr), 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    // Still at its end: the tween on the other target was not turned.
    EXPECT_FLOAT_EQ(y, 10.0f);
    EXPECT_EQ(tweens.PlayForwardTarget(&a), 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_TRUE(onA.IsComplete());
    EXPECT_TRUE(onB.IsComplete());
}

// The sequence is two seconds long: x moves in the first, y in the second, and the callback sits
// between them at 1 s.
TEST_F(PlayBackwardsTest, AKeptSequencePlaysBackItsPartsAndCallbacksInReverse) {
    SequenceHandle s = tweens.CreateSequence();
    s.Append(ToX(10.0f, 1.0f).SetEase(Ease::Linear));
    s.AppendCallback(Note("middle"));
    s.Append(ToY(10.0f, 1.0f).SetEase(Ease::Linear));
    s.SetAutoKill(false).OnComplete(Note("complete"));
    Step(0.5f, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"middle", "complete"}));
    s.PlayBackwards();
    Step(0.5f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    // Goes from 1.5 s back to 0.5 s. That finishes y, crosses the callback at 1 s, which runs
    // again, and brings x half way back.
    Step(0.5f, 2);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    // "complete" is still listed once, since playing back from the end does not announce it again.
    EXPECT_EQ(events, (std::vector<std::string>{"middle", "complete", "middle"}));
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 0.0f);
}

} // namespace
} // namespace lumo
