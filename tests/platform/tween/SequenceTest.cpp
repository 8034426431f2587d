// Sequences: where Append, Join, Insert and the intervals place things, callbacks fired once at their
// time, loops and yoyos of whole sequences, nesting, and what building refuses.
#include "TweenFixture.h"

#include "platform/Log.h"

#include <functional>

namespace lumo {
namespace {

using SequenceTest = TweenFixture;
using Events = std::vector<std::string>;

// x and y at one time of a sequence's play.
struct Checkpoint {
    float time;
    float x;
    float y;
};

// One row of the layout table. The duration is compared with what Duration() reports right after
// building, before any frame has run, and each checkpoint gives the values expected once that much
// time has been played in total.
struct LayoutCase {
    const char* name;
    // Builds the sequence from two linear tweens: x 0 -> 10 over 1 s (a) and y 0 -> 10 over 1 s (b).
    std::function<void(SequenceHandle&, TweenHandle a, TweenHandle b)> build;
    float duration;
    std::vector<Checkpoint> checkpoints; // in time order
};

TEST_F(SequenceTest, PartsLandWhereTheBuildersPutThem) {
    const std::vector<LayoutCase> cases = {
        {"append, append", [](SequenceHandle& s, TweenHandle a, TweenHandle b) { s.Append(a).Append(b); }, 2.0f,
         {{0.5f, 5.0f, 0.0f}, {1.5f, 10.0f, 5.0f}, {2.0f, 10.0f, 10.0f}}},
        {"append, join", [](SequenceHandle& s, TweenHandle a, TweenHandle b) { s.Append(a).Join(b); }, 1.0f,
         {{0.5f, 5.0f, 5.0f}, {1.0f, 10.0f, 10.0f}}},
        {"join follows the last append",
         [](SequenceHandle& s, TweenHandle a, TweenHandle b) { s.AppendInterval(1.0f).Append(a).Join(b); }, 2.0f,
         {{0.5f, 0.0f, 0.0f}, {1.5f, 5.0f, 5.0f}}},
        {"insert", [](SequenceHandle& s, TweenHandle a, TweenHandle b) { s.Append(a).Insert(0.5f, b); }, 1.5f,
         {{0.5f, 5.0f, 0.0f}, {1.0f, 10.0f, 5.0f}, {1.5f, 10.0f, 10.0f}}},
        {"insert past the end",
         [](SequenceHandle& s, TweenHandle a, TweenHandle b) { s.Insert(2.0f, b).Insert(0.0f, a); }, 3.0f,
         {{0.5f, 5.0f, 0.0f}, {1.5f, 10.0f, 0.0f}, {2.5f, 10.0f, 5.0f}}},
        {"interval between",
         [](SequenceHandle& s, TweenHandle a, TweenHandle b) { s.Append(a).AppendInterval(1.0f).Append(b); }, 3.0f,
         {{1.5f, 10.0f, 0.0f}, {2.5f, 10.0f, 5.0f}}},
        {"prepended interval",
         [](SequenceHandle& s, TweenHandle a, TweenHandle b) { s.Append(a).Join(b).PrependInterval(0.5f); }, 1.5f,
         {{0.5f, 0.0f, 0.0f}, {1.0f, 5.0f, 5.0f}, {1.5f, 10.0f, 10.0f}}},
        {"a delay counts as part of the tween",
         [](SequenceHandle& s, TweenHandle a, TweenHandle b) { s.Append(a.SetDelay(0.5f)).Append(b); }, 2.5f,
         {{0.5f, 0.0f, 0.0f}, {1.0f, 5.0f, 0.0f}, {2.0f, 10.0f, 5.0f}}},
        {"loops count as part of the tween",
         [](SequenceHandle& s, TweenHandle a, TweenHandle b) { s.Append(a.SetLoops(2, LoopType::Yoyo)).Append(b); },
         3.0f, {{1.5f, 5.0f, 0.0f}, {2.5f, 0.0f, 5.0f}}},
    };
    // All rows share the fixture's one manager and its x and y, so a row must leave nothing behind
    // that could still write to them.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each tween reads its start value through its getter, so x and y must be back at 0 before
        // the row plays. Left at 10 by the row before, a linear tween to 10 would not move at all.
        x = 0.0f;
        y = 0.0f;
        SequenceHandle s = tweens.CreateSequence();
        c.build(s, ToX(10.0f, 1.0f).SetEase(Ease::Linear), ToY(10.0f, 1.0f).SetEase(Ease::Linear));
        EXPECT_FLOAT_EQ(s.Duration(), c.duration);
        float played = 0.0f;
        for (const Checkpoint& at : c.checkpoints) {
            // Checkpoint times are absolute but Step takes a frame length, so the difference is
            // played. For "append, append" the times 0.5, 1.5 and 2.0 become frames of 0.5, 1.0
            // and 0.5 s; a row out of time order would give a negative frame.
            Step(at.time - played);
            played = at.time;
            EXPECT_FLOAT_EQ(x, at.x) << "x at " << at.time;
            EXPECT_FLOAT_EQ(y, at.y) << "y at " << at.time;
        }
        // Some rows stop before their sequence ends: "interval between" lasts 3 s but is last
        // checked at 2.5 s. Without the kill its y tween would go on writing during the next row.
        s.Kill();
    }
}

// The timeline is: "first" at 0, x from 0 to 8 between 0 and 1 s, "middle" at 0.5, "after" at 1, a
// gap, and "last" at 1.5. Each note records x, cut to a whole number, so the order of callback and
// tween write is checked as well as the time.
TEST_F(SequenceTest, CallbacksFireOnceEachAtTheirTime) {
    SequenceHandle s = tweens.CreateSequence();
    s.AppendCallback([this] { events.push_back("first x=" + std::to_string(static_cast<int>(x))); })
        .Append(ToX(8.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([this] { events.push_back("after x=" + std::to_string(static_cast<int>(x))); })
        .InsertCallback(0.5f, [this] { events.push_back("middle x=" + std::to_string(static_cast<int>(x))); })
        .AppendInterval(0.5f)
        .AppendCallback(Note("last"));
    s.OnComplete(Note("complete"));
    Step(0.25f);
    // The frame plays to 0.25 s, where x is 2, yet the note says 0: a callback at time 0 runs
    // before the tween placed there has written.
    EXPECT_EQ(events, Events{"first x=0"});
    Step(0.25f);
    EXPECT_EQ(events, (Events{"first x=0", "middle x=4"}));
    Step(0.25f, 3);
    EXPECT_EQ(events, (Events{"first x=0", "middle x=4", "after x=8"}));
    // Eight more frames run to 3.25 s, well past the end at 1.5 s, so a callback that fired again
    // in a later frame would show up as an extra event.
    Step(0.25f, 8);
    EXPECT_EQ(events, (Events{"first x=0", "middle x=4", "after x=8", "last", "complete"}));
}

// One 1.5 s frame crosses callbacks at 0.5 and 1 s. Each must see x as it stands at the callback's
// own time, 5 and then 10, not the value at the end of the frame. The second tween starts where
// the callback at 1 s sits, and its OnStart comes after that callback.
TEST_F(SequenceTest, CallbacksInOneLongFrameFireInTimeOrderWithTheTweensCaughtUp) {
    SequenceHandle s = tweens.CreateSequence();
    s.Append(ToX(10.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [this] { events.push_back("half x=" + std::to_string(static_cast<int>(x))); })
        .AppendCallback([this] { events.push_back("end x=" + std::to_string(static_cast<int>(x))); })
        .Append(ToY(10.0f, 1.0f).SetEase(Ease::Linear).OnStart(Note("y starts")));
    Step(1.5f);
    EXPECT_EQ(events, (Events{"half x=5", "end x=10", "y starts"}));
    EXPECT_FLOAT_EQ(y, 5.0f);
}

// A part that has completed is not killed at once: "b kill" arrives after "seq complete", because
// the parts are released together with the sequence, and before the sequence's own OnKill. The ten
// frames cover 2.5 s of a 2 s timeline, so repeats would be seen.
TEST_F(SequenceTest, TweensInsideFireTheirOwnCallbacksOnce) {
    SequenceHandle s = tweens.CreateSequence();
    s.Append(ToX(1.0f, 1.0f).OnStart(Note("a start")).OnComplete(Note("a complete")))
        .Append(ToY(1.0f, 1.0f).OnStart(Note("b start")).OnComplete(Note("b complete")).OnKill(Note("b kill")));
    s.OnStart(Note("seq start")).OnComplete(Note("seq complete")).OnKill(Note("seq kill"));
    Step(0.25f, 10);
    EXPECT_EQ(events, (Events{"seq start", "a start", "a complete", "b start", "b complete", "seq complete", "b kill",
                              "seq kill"}));
}

// The second tween has no start of its own: it picks up x where the first one left it, at 10, so
// 1.5 s in, x is halfway from 10 to 20. One loop lasts 2 s and three last 6 s.
TEST_F(SequenceTest, ARestartingSequenceReplaysFromItsStartEachLoop) {
    int calls = 0;
    int steps = 0;
    SequenceHandle s = tweens.CreateSequence();
    s.Append(ToX(10.0f, 1.0f).SetEase(Ease::Linear))
        .Append(ToX(20.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.0f, [&] { ++calls; });
    s.SetLoops(3).OnStepComplete([&] { ++steps; });
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(x, 15.0f);
    // The total is now 2.5 s, which is 0.5 s into loop 2. The callback at time 0 has therefore run
    // twice, once for each loop begun, while a single loop end has been passed.
    Step(1.0f);
    EXPECT_FLOAT_EQ(x, 5.0f) << "rewound to the first tween's start";
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(steps, 1);
    // This lands exactly on 6 s, the end of the third loop. The last loop end counts as a step
    // too, and x rests on the end of the timeline instead of rewinding.
    Step(3.5f);
    EXPECT_EQ(x, 20.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(s.IsActive());
}

// The timeline is 2 s long and is played there and back in 4 s. At total time t on the way back
// the position is 4 - t: 2.5 s gives 1.5, where y is half done, and 3.5 s gives 0.5, where x is
// half undone.
TEST_F(SequenceTest, AYoyoSequencePlaysItsTimelineBackwards) {
    SequenceHandle s = tweens.CreateSequence();
    s.Append(ToX(10.0f, 1.0f).SetEase(Ease::Linear))
        .Append(ToY(10.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(1.0f, Note("middle"));
    s.SetLoops(2, LoopType::Yoyo);
    Step(1.5f);
    EXPECT_EQ(events, Events{"middle"});
    Step(1.0f); // 0.5 s into the way back
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    // The way back crosses position 1 at 3 s, so the callback there fires a second time, and the y
    // tween is rewound fully to 0 before x starts to move back.
    Step(1.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(events, (Events{"middle", "middle"})) << "passed again on the way back";
    Step(0.5f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

// The inner timeline is 1 s of tween plus a 0.5 s gap, played twice, so it takes 3 s of the outer
// one and the total is 4 s. The inner loops are set before it is appended, and the outer duration
// counts both.
TEST_F(SequenceTest, SequencesNestInsideSequences) {
    SequenceHandle inner = tweens.CreateSequence();
    inner.Append(ToY(10.0f, 1.0f).SetEase(Ease::Linear)).AppendInterval(0.5f);
    inner.SetLoops(2);
    SequenceHandle outer = tweens.CreateSequence();
    outer.Append(ToX(10.0f, 1.0f).SetEase(Ease::Linear)).Append(inner).AppendCallback(Note("done"));
    EXPECT_FLOAT_EQ(outer.Duration(), 4.0f);
    // Only the outermost sequence is counted; the nested sequence and the tweens held inside do
    // not add to the number.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    Step(1.5f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    Step(0.5f);
    EXPECT_EQ(y, 10.0f);
    // The outer time is 2.75 s, so the inner sequence is at 1.75 s: one loop of 1.5 s and 0.25 s
    // of the next, which puts y at 2.5.
    Step(0.75f);
    EXPECT_FLOAT_EQ(y, 2.5f) << "the inner sequence restarted";
    Step(0.25f);
    EXPECT_FLOAT_EQ(y, 5.0f);
    EXPECT_TRUE(events.empty());
    Step(1.0f);
    EXPECT_EQ(y, 10.0f);
    EXPECT_EQ(events, Events{"done"});
    EXPECT_FALSE(inner.IsActive());
}

// The sequence's ease maps its overall progress before the parts see it: InQuad turns 0.5 into
// 0.25, and the linear tween at 0.25 s gives 2.5.
TEST_F(SequenceTest, TheSequenceEaseReshapesItsTimeline) {
    SequenceHandle s = tweens.CreateSequence();
    s.Append(ToX(10.0f, 1.0f).SetEase(Ease::Linear));
    s.SetEase(Ease::InQuad);
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 2.5f);
}

// The duration is 0, so a frame of zero length is enough to reach the end, but an update is still
// needed for it.
TEST_F(SequenceTest, AnEmptySequenceCompletesOnItsFirstUpdate) {
    SequenceHandle s = tweens.CreateSequence();
    s.OnComplete(Note("complete"));
    Step(0.0f);
    EXPECT_EQ(events, Events{"complete"});
    EXPECT_FALSE(s.IsActive());
}

// The parts end first, in the order they were appended, and the sequence last. The second tween is
// told of its end although its turn at 1 s never came.
TEST_F(SequenceTest, KillingASequenceEndsTheTweensInIt) {
    SequenceHandle s = tweens.CreateSequence();
    const TweenHandle a = ToX(10.0f, 1.0f).OnKill(Note("a kill"));
    s.Append(a).Append(ToY(10.0f, 1.0f).OnKill(Note("b kill")));
    s.OnKill(Note("seq kill"));
    Step(0.5f);
    s.Kill();
    EXPECT_EQ(events, (Events{"a kill", "b kill", "seq kill"}));
    EXPECT_FALSE(a.IsActive());
    const float held = x;
    Step(1.0f);
    EXPECT_EQ(x, held);
}

// Only 0.25 s has been played, so Complete has to run through everything still ahead: it fires the
// callback between the parts and takes a tween that has not started to its end value.
TEST_F(SequenceTest, CompletingASequenceBringsEveryPartToItsEnd) {
    SequenceHandle s = tweens.CreateSequence();
    s.Append(ToX(10.0f, 1.0f)).AppendCallback(Note("call")).Append(ToY(5.0f, 1.0f));
    s.OnComplete(Note("complete"));
    Step(0.25f);
    s.Complete();
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 5.0f);
    EXPECT_EQ(events, (Events{"call", "complete"}));
}

// A part runs on its sequence's time, so pausing it alone is turned down with a warning and x
// still reaches 5. Pausing the sequence holds the part, whose own handle then reports that it is
// not playing.
TEST_F(SequenceTest, TweensInsideCannotBePausedOnTheirOwn) {
    const LogCapture log;
    SequenceHandle s = tweens.CreateSequence();
    TweenHandle a = ToX(10.0f, 1.0f).SetEase(Ease::Linear);
    s.Append(a);
    a.Pause();
    EXPECT_TRUE(log.Contains("pause the sequence"));
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
    s.Pause();
    EXPECT_FALSE(a.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(x, 5.0f);
}

// Each refused call logs a warning and leaves the sequence usable, which is why the calls can be
// chained and checked one message at a time.
TEST_F(SequenceTest, BuildingRefusesWhatWouldBreakTheTimeline) {
    const LogCapture log;
    SequenceHandle s = tweens.CreateSequence();
    SequenceHandle other = tweens.CreateSequence();
    const TweenHandle a = ToX(10.0f, 1.0f);
    s.Append(a);
    other.Append(a);
    EXPECT_TRUE(log.Contains("already in a sequence"));
    // These calls are about cycles: a sequence appended to itself, and one appended to a sequence
    // that it is itself being put into. A timeline that held itself would have no finite length.
    s.Append(s);
    other.Append(s);
    s.Append(other);
    EXPECT_TRUE(log.Contains("cannot hold itself"));
    const TweenHandle playing = ToY(1.0f, 1.0f);
    // One frame starts everything that is waiting, so from here on a sequence that has played is
    // closed to new parts, and a tween playing on its own cannot be taken into one.
    Step(0.25f);
    other.Append(ToY(1.0f, 1.0f));
    EXPECT_TRUE(log.Contains("has started playing and can no longer change"));
    SequenceHandle fresh = tweens.CreateSequence();
    // Four bad inputs in one chain: a tween already under way, an empty handle, a negative insert
    // time and a negative interval. The duration of 0 below shows that none of them moved the end
    // of the timeline.
    fresh.Append(playing).Append(TweenHandle{}).Insert(-1.0f, ToX(1.0f, 1.0f)).AppendInterval(-2.0f);
    EXPECT_TRUE(log.Contains("already started playing"));
    EXPECT_TRUE(log.Contains("not an active tween"));
    EXPECT_TRUE(log.Contains("Insert needs a time"));
    EXPECT_TRUE(log.Contains("AppendInterval needs a time"));
    EXPECT_EQ(fresh.Duration(), 0.0f);
}

// An endless part would leave the sequence without an end for later parts to follow, so it is
// counted as a single loop: the duration is 1 s and the sequence finishes after it.
TEST_F(SequenceTest, ATweenThatLoopsForEverPlaysOnceInside) {
    const LogCapture log;
    SequenceHandle s = tweens.CreateSequence();
    s.Append(ToX(10.0f, 1.0f).SetLoops(-1));
    EXPECT_TRUE(log.Contains("plays once"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Step(1.0f);
    EXPECT_FALSE(s.IsActive());
}

// The From-tween has its turn at 1 s, but x jumps to 0 in the first frame, during the interval.
// The value 10 that it found is kept as its end, so at 1.5 s x is halfway, at 5.
TEST_F(SequenceTest, AFromTweenInsideShowsItsStartFromTheFirstUpdate) {
    x = 10.0f;
    SequenceHandle s = tweens.CreateSequence();
    s.AppendInterval(1.0f).Append(FromX(0.0f, 1.0f).SetEase(Ease::Linear));
    Step(0.25f);
    EXPECT_EQ(x, 0.0f);
    Step(1.25f);
    EXPECT_FLOAT_EQ(x, 5.0f);
}

} // namespace
} // namespace lumo
