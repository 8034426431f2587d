// Ending tweens: Kill, Complete, the by-target calls, handles that outlive their tweens (and their
// manager), and killing, completing and starting tweens from inside callbacks.
#include "TweenFixture.h"

#include "platform/Log.h"

#include <memory>

namespace lumo {
namespace {

using TweenControlTest = TweenFixture;
using Events = std::vector<std::string>;

// A quarter of a linear 0 to 10 tween gives 2.5. The later 1 s frame would carry a living tween to
// its end, so x staying at 2.5 shows that the writes have stopped.
TEST_F(TweenControlTest, KillLeavesTheValueWhereItIsAndFiresOnlyOnKill) {
    TweenHandle t = ToX(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("complete")).OnKill(Note("kill"));
    Step(0.25f);
    t.Kill();
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_EQ(events, Events{"kill"});
    EXPECT_FALSE(t.IsActive());
    Step(1.0f);
    EXPECT_FLOAT_EQ(x, 2.5f);
}

// One way of ending a tween, with the value and the callbacks that it should leave behind.
struct EndCase {
    const char* name;
    std::function<void(TweenHandle&)> end;
    float x;        // after the end; the tween (linear 0 -> 10, 1 s, a 0.25 s frame played) was at 2.5
    Events events;
};

TEST_F(TweenControlTest, KillWithCompleteAndCompleteJumpToTheEnd) {
    const std::vector<EndCase> cases = {
        {"kill", [](TweenHandle& t) { t.Kill(); }, 2.5f, {"kill"}},
        {"kill and complete", [](TweenHandle& t) { t.Kill(true); }, 10.0f, {"update", "complete", "kill"}},
        {"complete", [](TweenHandle& t) { t.Complete(); }, 10.0f, {"update", "complete", "kill"}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The tween takes its start from x, which the row before may have left at 10.
        x = 0.0f;
        TweenHandle t = ToX(10.0f, 1.0f).SetEase(Ease::Linear);
        Step(0.25f);
        // The callbacks are attached after the first frame, so that frame's own update is not
        // recorded and the list holds just what the ending call fires. Completing makes one last
        // write, hence "update" before "complete" and "kill".
        t.OnUpdate(Note("update")).OnComplete(Note("complete")).OnKill(Note("kill"));
        events.clear();
        c.end(t);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(t.IsActive());
    }
}

// Complete does not wait for the 5 s delay: it starts the tween on the spot, reads the start 4 and
// resolves the relative end to 4 + 6 = 10. OnStart still fires, and comes before OnComplete.
TEST_F(TweenControlTest, CompletingAWaitingTweenStartsItAndSetsItsEnd) {
    x = 4.0f;
    TweenHandle t = ToX(6.0f, 1.0f).SetRelative().SetDelay(5.0f).OnStart(Note("start")).OnComplete(Note("complete"));
    t.Complete();
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(events, (Events{"start", "complete"}));
    // No frame has run for this tween, so Complete itself must pick up the current 10 as the end
    // value before it finishes.
    TweenHandle from = FromX(1.0f, 1.0f);
    from.Complete();
    EXPECT_EQ(x, 10.0f) << "a From-tween ends on the value it found";
}

// An endless tween has no final value, so the end of the current loop is used. What that is
// depends on the loop type and on how many loops have gone by.
TEST_F(TweenControlTest, CompletingATweenThatLoopsForEverEndsTheLoopUnderWay) {
    TweenHandle yoyo = ToX(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Step(1.25f);
    yoyo.Complete();
    EXPECT_EQ(x, 0.0f) << "the second loop runs back to the start";
    TweenHandle incremental = ToY(10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    // At 2.5 s the third loop is under way. Each loop adds 10 to the one before, so the third ends
    // at 30.
    Step(2.5f);
    incremental.Complete();
    EXPECT_EQ(y, 30.0f);
    float z = 0.0f;
    TweenHandle restart = tweens.To([&] { return z; }, [&](float v) { z = v; }, 10.0f, 1.0f).SetLoops(-1);
    // Exactly 1 s could be read as the end of loop 1 or the start of loop 2. It counts as the end
    // of loop 1, so Complete stays there and does not play another loop.
    Step(1.0f);
    restart.Complete();
    EXPECT_EQ(z, 10.0f) << "sitting on the end of a loop, that end is kept";
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// The target is a tag compared by address and has nothing to do with the variable being written:
// the tweens of x and z both carry &a, and asking for &z finds nothing.
TEST_F(TweenControlTest, ByTargetCallsReachOnlyThatTargetsTweens) {
    int a = 0;
    int b = 0;
    ToX(10.0f, 1.0f).SetTarget(&a).OnKill(Note("x"));
    ToY(10.0f, 1.0f).SetTarget(&b).OnKill(Note("y"));
    float z = 0.0f;
    tweens.To([&] { return z; }, [&](float v) { z = v; }, 4.0f, 1.0f).SetTarget(&a).OnComplete(Note("z complete"));
    Step(0.25f);
    EXPECT_TRUE(tweens.IsTweening(&a));
    EXPECT_TRUE(tweens.IsTweening(&b));
    EXPECT_FALSE(tweens.IsTweening(&z));
    EXPECT_FALSE(tweens.IsTweening(nullptr));
    // The return value is the number of tweens ended. The x tween has just an OnKill and the z
    // tween just an OnComplete, so one event from each shows that both were completed and
    // released.
    EXPECT_EQ(tweens.CompleteTarget(&a), 2);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(z, 4.0f);
    EXPECT_EQ(events, (Events{"x", "z complete"}));
    EXPECT_FALSE(tweens.IsTweening(&a));
    EXPECT_TRUE(tweens.IsTweening(&b));
    EXPECT_EQ(tweens.KillTarget(&b), 1);
    // The y tween has already ended, so a second call finds nothing and returns 0.
    EXPECT_EQ(tweens.KillTarget(&b), 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// By-target calls also reach tweens held in a sequence. The killed part stops at 2.5 while its
// neighbour goes on to 5 at 0.5 s, so a missing part must not stall or end the timeline.
TEST_F(TweenControlTest, KillingATargetInsideASequenceLetsTheSequencePlayOn) {
    int gone = 0;
    SequenceHandle s = tweens.CreateSequence();
    s.Append(ToX(10.0f, 1.0f).SetEase(Ease::Linear).SetTarget(&gone)).Join(ToY(10.0f, 1.0f).SetEase(Ease::Linear));
    Step(0.25f);
    EXPECT_TRUE(tweens.IsTweening(&gone));
    EXPECT_EQ(tweens.KillTarget(&gone), 1);
    Step(0.25f);
    EXPECT_FLOAT_EQ(x, 2.5f) << "the killed part no longer writes";
    EXPECT_FLOAT_EQ(y, 5.0f);
    EXPECT_TRUE(s.IsActive());
}

// No frame has run, so KillAll(true) must start each tween and bring it to its end, including the
// one held in a sequence.
TEST_F(TweenControlTest, KillAllEndsEveryTween) {
    ToX(10.0f, 1.0f);
    SequenceHandle s = tweens.CreateSequence();
    s.Append(ToY(10.0f, 1.0f));
    tweens.KillAll(true);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(y, 10.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// A handle must recognise its own tween and not merely the slot it sat in, otherwise an old copy
// could change or end whatever tween was put there next.
TEST_F(TweenControlTest, AnEndedTweensHandleIsInertEvenAfterItsSlotIsReused) {
    TweenHandle old = ToX(10.0f, 1.0f).OnKill(Note("old kill"));
    old.Kill();
    Step(0.0f); // lets the manager release the slot
    const TweenHandle fresh = ToY(10.0f, 1.0f).SetEase(Ease::Linear).OnKill(Note("fresh kill"));
    EXPECT_NE(old, fresh);
    // Any of these calls reaching the new tween would show below: the ease or the delay would
    // change y at 0.5 s, and Kill or Complete would end it early and fire "fresh kill".
    old.SetEase(Ease::InQuad).SetDelay(1.0f).SetLoops(5).SetUpdate(true).OnComplete(Note("old complete"));
    old.Pause();
    old.Kill();
    old.Complete();
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_EQ(old.Elapsed(), 0.0f);
    EXPECT_EQ(old.Duration(), 0.0f);
    EXPECT_EQ(old.Target(), nullptr);
    Step(0.5f);
    EXPECT_FLOAT_EQ(y, 5.0f) << "the new tween in the old slot plays on untouched";
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(events, Events{"old kill"});
    const TweenHandle never;
    EXPECT_FALSE(never.IsActive());
}

// The handles are used after the manager is destroyed, so each call has to notice that it is gone
// before touching it. Kill(true) would otherwise complete the tween and fire OnKill, and the flag
// stays false.
TEST_F(TweenControlTest, HandlesOutliveTheirManagerSafely) {
    auto manager = std::make_unique<TweenManager>();
    bool killed = false;
    TweenHandle t = manager->To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).OnKill([&] { killed = true; });
    SequenceHandle s = manager->CreateSequence();
    manager.reset();
    EXPECT_FALSE(t.IsActive());
    t.SetEase(Ease::InQuad).OnComplete([] {});
    t.Kill(true);
    s.Append(t).AppendInterval(1.0f);
    EXPECT_FALSE(killed) << "dropping the manager fires nothing";
}

TEST_F(TweenControlTest, ATweenMayKillItselfFromEachOfItsCallbacks) {
    using Setter = TweenHandle& (TweenHandle::*)(std::function<void()>);
    // Pointers to the setters let one loop body run the same checks for each kind of callback.
    const std::vector<std::pair<const char*, Setter>> callbacks = {
        {"OnStart", &TweenHandle::OnStart},
        {"OnUpdate", &TweenHandle::OnUpdate},
        {"OnStepComplete", &TweenHandle::OnStepComplete},
        {"OnComplete", &TweenHandle::OnComplete},
    };
    for (const auto& [name, set] : callbacks) {
        for (const bool complete : {false, true}) {
            SCOPED_TRACE(std::string(name) + (complete ? " with complete" : ""));
            x = 0.0f;
            // The callback needs the handle of the tween it belongs to. Sharing it through a
            // pointer lets the lambda hold it by value beyond this loop pass.
            auto self = std::make_shared<TweenHandle>();
            int kills = 0;
            int completes = 0;
            *self = ToX(10.0f, 0.5f).SetLoops(2).OnKill([&] { ++kills; });
            // A setter replaces the callback set before it, so in the OnComplete row this counter
            // would be overwritten by the self-kill. It is left out there and its count is not
            // checked.
            if (set != &TweenHandle::OnComplete) self->OnComplete([&] { ++completes; });
            ((*self).*set)([self, complete] { self->Kill(complete); });
            // Twelve frames make 1.5 s against 1 s for both loops, so even the OnComplete row gets
            // to run its callback, and a tween that outlived its kill would have time to fire
            // again.
            Step(0.125f, 12);
            EXPECT_FALSE(self->IsActive());
            EXPECT_EQ(kills, 1);
            if (set != &TweenHandle::OnComplete) {
                EXPECT_EQ(completes, complete ? 1 : 0);
            }
            if (complete) {
                EXPECT_EQ(x, 10.0f);
            }
        }
    }
}

// Complete makes a last update, which fires OnUpdate, as the table of endings above shows. Called
// from OnUpdate itself, it must neither recurse without end nor complete the tween twice.
TEST_F(TweenControlTest, CompletingItselfFromOnUpdateFiresOnCompleteOnce) {
    auto self = std::make_shared<TweenHandle>();
    int completes = 0;
    *self = ToX(10.0f, 1.0f).OnComplete([&] { ++completes; });
    self->OnUpdate([self] { self->Complete(); });
    Step(0.25f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(x, 10.0f);
}

// Tweens are updated in the order they were made: earlier, killer, later. The lambda captures the
// handles by reference because later is assigned after it is written. In the frames that follow,
// it calls Kill on ended tweens, which does nothing.
TEST_F(TweenControlTest, ATweenMayKillAnotherFromItsCallbacks) {
    TweenHandle later;
    TweenHandle earlier = ToY(10.0f, 1.0f).SetEase(Ease::Linear);
    const TweenHandle killer = ToX(10.0f, 1.0f).OnUpdate([&] {
        later.Kill();
        earlier.Kill(true);
    });
    later = tweens.To([] { return 0.0f; }, [&](float) { events.push_back("later wrote"); }, 1.0f, 1.0f);
    Step(0.25f, 4);
    EXPECT_TRUE(events.empty()) << "killed before its turn in the frame";
    EXPECT_EQ(y, 10.0f);
    EXPECT_FALSE(killer.IsActive());
}

// The setter captures the pointer before To has returned a handle to put in it. This works because
// the setter is first called in an update. The value is the default ease at 0.25: 10 * (1 -
// 0.75^2) = 4.375.
TEST_F(TweenControlTest, ASetterMayKillItsOwnTween) {
    auto self = std::make_shared<TweenHandle>();
    *self = tweens.To([] { return 0.0f; },
                      [self, this](float v) {
                          x = v;
                          self->Kill();
                      },
                      10.0f, 1.0f);
    Step(0.25f, 3);
    EXPECT_FALSE(self->IsActive());
    EXPECT_FLOAT_EQ(x, 4.375f) << "written once, in the first frame";
}

TEST_F(TweenControlTest, CallbacksMayStartTweensWhichPlayFromTheNextFrame) {
    // A chain of 200 tweens, each started by the one before: enough to need new storage while a
    // callback is running.
    int started = 0;
    // The lambda refers to itself and to the counter by reference, so both must outlive the frames
    // below. Each call makes a tween whose end is the current count, and call 200 makes none, so
    // the last value written is 199.
    std::function<void()> chain = [&] {
        if (++started >= 200) return;
        ToX(static_cast<float>(started), 0.0f).OnComplete(chain);
        ToY(0.0f, 5.0f); // long-lived, so storage keeps growing
    };
    ToX(0.0f, 0.0f).OnComplete(chain);
    Step(0.0f);
    EXPECT_EQ(started, 1);
    // Even a tween of zero duration waits for the next frame, so each frame advances the chain by
    // one link. From 1 to 200 takes 199 frames; the other 51 show that it stops there.
    Step(0.0f, 250);
    EXPECT_EQ(started, 200);
    EXPECT_EQ(x, 199.0f);
}

TEST_F(TweenControlTest, ACallbackMayReplaceItselfWhileItRuns) {
    TweenHandle t = ToX(10.0f, 1.0f);
    int first = 0;
    int second = 0;
    // The handle t is stored inside the very callback being replaced, so that callback has to stay
    // alive until it returns. It runs in the first frame and its replacement in the two after.
    t.OnUpdate([&, t]() mutable {
        ++first;
        t.OnUpdate([&] { ++second; });
    });
    Step(0.25f, 3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// The kill comes in the middle of a frame, before the y tween has had its turn. It must be told of
// its end and then be skipped in the same frame, so y is never written.
TEST_F(TweenControlTest, KillingEverythingFromACallbackIsSafe) {
    ToX(10.0f, 1.0f).OnUpdate([this] { tweens.KillAll(); });
    ToY(10.0f, 1.0f).OnKill(Note("y kill"));
    Step(0.25f, 2);
    EXPECT_EQ(events, Events{"y kill"});
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Both variants kill at 1 s, the moment the first tween ends and the second would begin. The
// frames run on to 2 s, and y must stay at 0 although its tween was next in line.
TEST_F(TweenControlTest, ASequenceMayBeKilledFromItsOwnCallbacksAndItsPartsCallbacks) {
    for (const bool fromPart : {false, true}) {
        SCOPED_TRACE(fromPart ? "from a part" : "from the sequence's callback");
        x = 0.0f;
        y = 0.0f;
        auto s = std::make_shared<SequenceHandle>(tweens.CreateSequence());
        TweenHandle a = ToX(10.0f, 1.0f).SetEase(Ease::Linear);
        if (fromPart) a.OnComplete([s] { s->Kill(); });
        s->Append(a).Append(ToY(10.0f, 1.0f));
        if (!fromPart) s->InsertCallback(1.0f, [s] { s->Kill(); });
        Step(0.5f, 4);
        EXPECT_FALSE(s->IsActive());
        EXPECT_EQ(x, 10.0f);
        EXPECT_EQ(y, 0.0f);
    }
}

// An accepted inner update of 1 s would have run the tween to 10. The value shows that just the
// outer quarter second was counted.
TEST_F(TweenControlTest, UpdateFromInsideACallbackIsRefused) {
    const LogCapture log;
    ToX(10.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([this] { tweens.Update(1.0f, 1.0f); });
    Step(0.25f);
    EXPECT_TRUE(log.Contains("inside a tween callback"));
    EXPECT_FLOAT_EQ(x, 2.5f);
}

} // namespace
} // namespace lumo
