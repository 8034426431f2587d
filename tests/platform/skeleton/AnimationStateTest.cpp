/*
 * Drives an AnimationState through scripted time steps and checks what it reports and how it poses
 * a Skeleton. The tests share a small JSON skeleton whose animation lengths and key values are
 * picked so that expected results can be worked out by hand. Entries are started or queued on
 * numbered tracks, Update moves time on and fires callbacks, and Apply then writes the pose that
 * the tests read back from the arm bone or the eye slot. Callback order is checked through a list
 * of labelled strings filled by the fixture.
 */
#include "platform/skeleton/AnimationState.h"

#include "platform/Log.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace lumo {
namespace {

using testing::ParseOrFail;

// One arm bone (setup rotation 0, position 0,0) and an eye slot, with animations of known lengths.
constexpr std::string_view kTracksSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "eye", "bone": "root", "attachment": "open"}],
  "skins": {"default": {"eye": {"open": {"image": "open.svg", "width": 2, "height": 2},
                                "shut": {"image": "shut.svg", "width": 2, "height": 1}}}},
  "animations": {
    "loop1": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}}},
    "shot": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 50}]}}},
    "shot2": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 0.25, "value": 20}]}}},
    "blink": {"slots": {"eye": {"attachment": [{"time": 0, "value": "shut"}, {"time": 0.2, "value": "open"}]}}},
    "walk": {"bones": {"arm": {"rotate": [{"time": 0, "value": 40}, {"time": 2, "value": 40}],
                               "translate": [{"time": 0, "value": [3, 0]}, {"time": 2, "value": [3, 0]}]}}},
    "pose-a": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 0}],
                                 "translate": [{"time": 0, "value": [4, 0]}, {"time": 1, "value": [4, 0]}]}}},
    "pose-b": {"bones": {"arm": {"rotate": [{"time": 0, "value": 40}, {"time": 1, "value": 40}]}}},
    "nothing": {}
  }
})";

// Member order matters here: data comes first because skeleton and state are built from it, and
// both must hold the same shared object or Apply refuses the skeleton. The vector events is
// declared last and so destroyed before state. That works because a destroyed state does not call
// OnEnd, as EntriesOutlivingTheStateReadAsEnded checks; otherwise the callbacks from Watch would
// append to a dead vector.
class AnimationStateTest : public ::testing::Test {
protected:
    std::shared_ptr<const SkeletonData> data = ParseOrFail(kTracksSkeleton);
    Skeleton skeleton{data};
    AnimationState state{data};
    int arm = data->FindBone("arm");
    std::vector<std::string> events;

    // Records the entry's callbacks as "label:complete" and "label:end".
    std::shared_ptr<TrackEntry> Watch(std::shared_ptr<TrackEntry> entry, const std::string& label) {
        // The label is copied into both callbacks because the argument may be a temporary, while
        // the callbacks run during later calls. Returning the entry lets a test wrap SetAnimation
        // or AddAnimation in one expression.
        entry->OnComplete([this, label](const TrackEntry&) { events.push_back(label + ":complete"); });
        entry->OnEnd([this, label](const TrackEntry&) { events.push_back(label + ":end"); });
        return entry;
    }
    // The time given is for each step, not the total: Run(0.25f, 14) plays 3.5 s.
    void Run(float seconds, int steps) {
        for (int i = 0; i < steps; ++i) state.Update(seconds);
    }
    // Applies the state first, so a call re-poses the whole skeleton and not just the arm. Without
    // an Update in between, time does not move.
    float ArmRotation() {
        state.Apply(skeleton);
        return skeleton.Bone(arm).rotation;
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

struct CompletionCase {
    const char* animation;
    bool loop;
    float step;
    int steps;
    int completions;     // callbacks heard
    float animationTime; // where the entry stands afterwards
};

TEST_F(AnimationStateTest, CompletionFiresAtEveryLoopEndAndOnceForAOneShot) {
    // Total time is step times steps. For the first row 14 x 0.25 = 3.5 s, which is three whole
    // loops of 1 s with 0.5 s left over. For the fifth, 5 x 0.3 = 1.5 s runs far past the 0.5 s
    // shot, yet it completes once and its time stays at 0.5.
    const std::vector<CompletionCase> cases = {
        {"loop1", true, 0.25f, 14, 3, 0.5f},  // 3.5 s of a 1 s loop
        {"loop1", true, 3.5f, 1, 3, 0.5f},    // the same in one step: every loop still reported
        {"loop1", true, 0.5f, 2, 1, 0.0f},    // landing exactly on the loop's end completes it
        {"loop1", true, 0.3f, 3, 0, 0.9f},
        {"shot", false, 0.3f, 5, 1, 0.5f},    // a one-shot completes once and holds its end
        {"shot", false, 0.25f, 2, 1, 0.5f},
        {"shot", false, 0.2f, 2, 0, 0.4f},
    };
    for (const CompletionCase& c : cases) {
        // The state is reused between rows, so from the second row on SetAnimation ends the
        // previous entry and records its "e:end" after this clear. Only "e:complete" is counted,
        // so the leftover does not disturb the result.
        events.clear();
        const auto entry = Watch(state.SetAnimation(0, c.animation, c.loop), "e");
        Run(c.step, c.steps);
        const std::string what = std::string(c.animation) + (c.loop ? " looping" : " once") + " for " +
                                 std::to_string(c.steps) + " x " + std::to_string(c.step);
        EXPECT_EQ(Count("e:complete"), c.completions) << what;
        EXPECT_EQ(entry->CompletedLoops(), c.completions) << what;
        EXPECT_EQ(entry->IsComplete(), c.completions > 0) << what;
        // A tolerance is needed because steps such as 0.3f are not exact in binary and their sum
        // drifts slightly.
        EXPECT_NEAR(entry->AnimationTime(), c.animationTime, 1e-5f) << what;
        EXPECT_FALSE(entry->IsEnded()) << what;
        EXPECT_EQ(state.Current(0), entry) << what;
    }
}

TEST_F(AnimationStateTest, TheTrackPosesTheSkeletonAtTheEntrysTime) {
    state.SetAnimation(0, "loop1", true);
    EXPECT_FLOAT_EQ(ArmRotation(), 0.0f);
    state.Update(0.25f);
    // Keys are interpolated linearly: loop1 goes from 0 to 10 in 1 s, so 0.25 s gives 2.5.
    EXPECT_FLOAT_EQ(ArmRotation(), 2.5f);
    state.Update(1.0f); // wraps to 0.25 again
    EXPECT_FLOAT_EQ(ArmRotation(), 2.5f);
    state.SetAnimation(0, "shot", false);
    state.Update(2.0f);
    EXPECT_FLOAT_EQ(ArmRotation(), 50.0f); // a finished one-shot holds its last pose
}

TEST_F(AnimationStateTest, AddAnimationWaitsForTheOneShotToEndThenItsDelay) {
    const auto shot = Watch(state.SetAnimation(0, "shot", false), "shot");
    const auto loop = Watch(state.AddAnimation(0, "loop1", true, 0.25f), "loop");
    EXPECT_FALSE(loop->IsStarted());
    state.Update(0.6f);
    EXPECT_EQ(state.Current(0), shot);
    // Completing and ending are separate events. At 0.6 s the shot has reached its last key, but
    // it stays current and is not ended until the loop replaces it.
    EXPECT_EQ(events, (std::vector<std::string>{"shot:complete"}));
    EXPECT_FLOAT_EQ(ArmRotation(), 50.0f); // the one-shot holds its end through the delay
    state.Update(0.2f);                     // 0.8 s: the loop began at 0.5 + 0.25
    EXPECT_EQ(state.Current(0), loop);
    EXPECT_TRUE(loop->IsStarted());
    EXPECT_NEAR(loop->AnimationTime(), 0.05f, 1e-5f);
    EXPECT_TRUE(shot->IsEnded());
    EXPECT_EQ(events, (std::vector<std::string>{"shot:complete", "shot:end"}));
}

TEST_F(AnimationStateTest, AddAnimationBehindALoopStartsAtTheEndOfTheLoopInPlay) {
    // The shot is queued 0.3 s into the loop with no delay given, so it is due at 1.0 s, when that
    // pass finishes. At 0.9 s the loop still plays; at 1.1 s the shot is 0.1 s in, and the loop
    // has reported its one completion before its end.
    const auto loop = Watch(state.SetAnimation(0, "loop1", true), "loop");
    state.Update(0.3f);
    const auto shot = Watch(state.AddAnimation(0, "shot", false), "shot");
    state.Update(0.6f);
    EXPECT_EQ(state.Current(0), loop);
    state.Update(0.2f);
    EXPECT_EQ(state.Current(0), shot);
    EXPECT_NEAR(shot->AnimationTime(), 0.1f, 1e-5f);
    EXPECT_EQ(loop->CompletedLoops(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"loop:complete", "loop:end"}));
}

TEST_F(AnimationStateTest, AddAnimationAfterAFinishedOneShotCountsFromNow) {
    state.SetAnimation(0, "shot", false);
    state.Update(1.0f);
    // The shot finished at 0.5 s but the queueing happens at 1.0 s, so the delay runs to 1.3 s.
    // Counted from the shot's end it would be over at 0.8 s, already past, and the loop would
    // start at once. The two updates below straddle the start, at 1.29 s and 1.31 s.
    const auto loop = state.AddAnimation(0, "loop1", true, 0.3f);
    state.Update(0.29f);
    EXPECT_FALSE(loop->IsStarted());
    state.Update(0.02f);
    EXPECT_EQ(state.Current(0), loop);
    EXPECT_NEAR(loop->AnimationTime(), 0.01f, 1e-5f);
}

TEST_F(AnimationStateTest, AddAnimationOnAnEmptyTrackWaitsOutItsDelay) {
    const auto blink = state.AddAnimation(1, "blink", false, 0.4f);
    state.Update(0.3f);
    // A queued entry is not current while its delay runs, and the eye keeps its setup attachment.
    // At 0.45 s blink is 0.05 s in, inside the span from 0 to 0.2 s where its key shows "shut".
    EXPECT_EQ(state.Current(1), nullptr);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.Slot(0).attachment, data->FindAttachmentName("open"));
    state.Update(0.15f);
    EXPECT_EQ(state.Current(1), blink);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.Slot(0).attachment, data->FindAttachmentName("shut"));
}

TEST_F(AnimationStateTest, OneLongStepRunsThroughSeveralQueuedEntries) {
    const auto shot = Watch(state.SetAnimation(0, "shot", false), "shot");
    const auto shot2 = Watch(state.AddAnimation(0, "shot2", false, 0.1f), "shot2");
    const auto loop = Watch(state.AddAnimation(0, "loop1", true), "loop");
    // shot ends at 0.5, shot2 runs 0.6 .. 0.85, the loop starts at 0.85.
    state.Update(1.0f);
    // Time left over when one entry gives way is carried into the next, so the loop stands at 1.0
    // - 0.85 = 0.15 s. Dropping the remainder would make the timing depend on the frame rate.
    EXPECT_EQ(state.Current(0), loop);
    EXPECT_NEAR(loop->AnimationTime(), 0.15f, 1e-5f);
    EXPECT_EQ(events, (std::vector<std::string>{"shot:complete", "shot:end", "shot2:complete", "shot2:end"}));
    EXPECT_TRUE(shot->IsDone());
    EXPECT_TRUE(shot2->IsDone());
}

TEST_F(AnimationStateTest, SetAnimationEndsWhatPlayedAndWhatWasQueued) {
    const auto first = Watch(state.SetAnimation(0, "loop1", true), "first");
    const auto queued = Watch(state.AddAnimation(0, "shot", false), "queued");
    const auto second = Watch(state.SetAnimation(0, "shot2", false), "second");
    // The queued entry hears its end before the one that was playing, and it hears it although it
    // never started.
    EXPECT_EQ(events, (std::vector<std::string>{"queued:end", "first:end"}));
    EXPECT_TRUE(queued->IsEnded());
    EXPECT_FALSE(queued->IsStarted());
    EXPECT_TRUE(queued->IsDone()); // a wait on it ends rather than hanging
    state.Update(2.0f);
    // With nothing queued behind it, a finished one-shot remains the current entry.
    EXPECT_EQ(state.Current(0), second);
    EXPECT_EQ(Count("first:complete"), 0);
}

TEST_F(AnimationStateTest, ClearTrackEndsItsEntriesAndReturnsItsKeysToSetup) {
    state.SetAnimation(0, "walk", true);                   // arm rotation 40 and x + 3
    Watch(state.SetAnimation(1, "pose-a", true), "top");    // arm rotation 0 and x + 4
    Watch(state.AddAnimation(1, "shot", false), "next");
    state.Update(0.5f);
    // Track 1 keys rotation 0 over the walk's 40. A key whose value equals the setup pose still
    // overrides the track below.
    EXPECT_FLOAT_EQ(ArmRotation(), 0.0f);
    state.ClearTrack(1);
    EXPECT_EQ(events, (std::vector<std::string>{"next:end", "top:end"}));
    EXPECT_EQ(state.Current(1), nullptr);
    state.Update(0.5f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).rotation, 40.0f); // track 0 still walks
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).x, 3.0f);
    // No track keys the arm any more, so the next Apply itself has to put back rotation 0 and x 0;
    // the test never resets the skeleton.
    state.ClearTracks();
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).rotation, 0.0f);
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).x, 0.0f);
    EXPECT_EQ(state.Current(0), nullptr);
    state.ClearTrack(9); // never used: nothing to do
}

TEST_F(AnimationStateTest, HigherTracksOverrideOnlyWhatTheyKey) {
    state.SetAnimation(0, "walk", true);    // arm rotation 40 and x + 3
    state.SetAnimation(1, "pose-a", true);  // arm rotation 0 and x + 4
    state.SetAnimation(2, "blink", false);  // the eye only
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).rotation, 0.0f);
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).x, 4.0f);
    EXPECT_EQ(skeleton.Slot(0).attachment, data->FindAttachmentName("shut"));
    state.SetAnimation(1, "pose-b", true);  // rotation only: the walk's translation shows again
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).rotation, 40.0f);
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).x, 3.0f);
}

TEST_F(AnimationStateTest, TimeScaleSpeedsUpEveryTrack) {
    const auto walk = state.SetAnimation(0, "walk", true);
    const auto blink = state.SetAnimation(1, "blink", false);
    state.SetTimeScale(2.0f);
    // Both entries advance 0.05 x 2 = 0.1 s from a single update. A scale of 0 then freezes them,
    // whatever step is passed.
    state.Update(0.05f);
    EXPECT_NEAR(walk->AnimationTime(), 0.1f, 1e-6f);
    EXPECT_NEAR(blink->AnimationTime(), 0.1f, 1e-6f);
    state.SetTimeScale(0.0f);
    state.Update(1.0f);
    EXPECT_NEAR(walk->AnimationTime(), 0.1f, 1e-6f);
    LogCapture log;
    state.SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(state.TimeScale(), 0.0f);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(AnimationStateTest, BadRequestsWarnAndLeaveTheTrackAlone) {
    const auto walk = state.SetAnimation(0, "walk", true);
    LogCapture log;
    const auto missing = state.SetAnimation(0, "fly", true);
    // Valid track numbers stop one below kMaxTracks, so this is the first one refused.
    const auto badTrack = state.AddAnimation(AnimationState::kMaxTracks, "walk", true, 0.0f);
    const auto negative = state.SetAnimation(-1, "walk", true);
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_TRUE(log.Contains("no animation \"fly\""));
    // A refused request still returns an entry, already ended, so callers can use the result
    // without a null check and a wait on it finishes immediately.
    for (const auto& refused : {missing, badTrack, negative}) {
        ASSERT_NE(refused, nullptr);
        EXPECT_TRUE(refused->IsEnded());
        EXPECT_TRUE(refused->IsDone());
    }
    EXPECT_EQ(state.Current(0), walk);
    EXPECT_FALSE(walk->IsEnded());
    // Negative and NaN steps must leave the entry's time alone; a NaN added to it would stay in
    // every later sum.
    state.Update(-1.0f);
    state.Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(walk->AnimationTime(), 0.0f);
    EXPECT_TRUE(state.HasAnimation("walk"));
    EXPECT_FALSE(state.HasAnimation("fly"));
}

TEST_F(AnimationStateTest, CallbacksMayChangeTheStateTheyCameFrom) {
    auto shot = state.SetAnimation(0, "shot", false);
    shot->OnComplete([this](const TrackEntry&) { Watch(state.SetAnimation(0, "loop1", true), "loop"); });
    shot->OnEnd([this](const TrackEntry&) { state.ClearTrack(1); });
    Watch(state.SetAnimation(1, "walk", true), "walk");
    // The update passes the shot's end at 0.5 s and sets off a chain: OnComplete replaces the shot
    // with loop1, which ends the shot, whose OnEnd clears track 1 and ends the walk. Tracks
    // therefore change while the update is still running. The walk lasts 2 s, so it ends without
    // having completed.
    state.Update(0.6f);
    ASSERT_NE(state.Current(0), nullptr);
    EXPECT_EQ(state.Current(0)->AnimationName(), "loop1");
    EXPECT_EQ(state.Current(1), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"walk:end"}));
    state.Update(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"walk:end", "loop:complete"}));
}

TEST_F(AnimationStateTest, EndingDropsCallbacksThatHoldTheirOwnEntry) {
    auto entry = state.SetAnimation(0, "loop1", true);
    int heard = 0;
    // The entry owns its callbacks and each callback holds a shared pointer back to the entry, a
    // cycle that would keep it alive for good. Ending the entry breaks it by releasing the
    // callbacks.
    entry->OnComplete([entry, &heard](const TrackEntry&) { ++heard; });
    entry->OnEnd([entry](const TrackEntry&) {});
    state.Update(1.0f);
    EXPECT_EQ(heard, 1);
    state.ClearTrack(0);
    // Only this test's pointer is left: the callbacks' copies went with them.
    EXPECT_EQ(entry.use_count(), 1);
}

TEST_F(AnimationStateTest, EntriesOutlivingTheStateReadAsEnded) {
    std::shared_ptr<TrackEntry> entry;
    bool heard = false;
    {
        // The inner block destroys the state while the test still holds the entry. The entry must
        // then read as ended so that a wait on it finishes, but its OnEnd is not called.
        AnimationState local(data);
        entry = local.SetAnimation(0, "walk", true);
        entry->OnEnd([&heard](const TrackEntry&) { heard = true; });
    }
    EXPECT_TRUE(entry->IsEnded());
    EXPECT_TRUE(entry->IsDone());
    EXPECT_FALSE(heard);
    EXPECT_EQ(entry->AnimationName(), "walk");
}

TEST_F(AnimationStateTest, EmptyAnimationsCompleteWithoutStallingTheTrack) {
    const auto still = Watch(state.SetAnimation(0, "nothing", true), "still");
    // An animation of zero length has no loop end to count by time, so a looping one completes
    // once for each update. Two updates give two completions.
    state.Update(0.1f);
    state.Update(0.1f);
    EXPECT_EQ(Count("still:complete"), 2);
    const auto once = Watch(state.SetAnimation(1, "nothing", false), "once");
    const auto next = state.AddAnimation(1, "nothing", false);
    // Even a step of zero is enough to complete the empty one-shot and move on to the entry queued
    // behind it.
    state.Update(0.0f);
    EXPECT_TRUE(once->IsComplete());
    EXPECT_EQ(state.Current(1), next);
}

TEST_F(AnimationStateTest, CrossfadeBlendsFromTheOutgoingAnimation) {
    state.SetDefaultMix(0.5f);
    state.SetAnimation(0, "pose-a", true); // rotation 0, x + 4
    state.Update(0.1f);
    const auto b = state.SetAnimation(0, "pose-b", true); // rotation 40, no translation
    EXPECT_FLOAT_EQ(b->MixDuration(), 0.5f);
    // The mix is 0.25 / 0.5 = half done, giving rotation 0 + (40 - 0) x 0.5 = 20 and x 4 x 0.5 =
    // 2. The next update brings it to 0.55 s, past the mix duration, so only pose-b is left.
    state.Update(0.25f);
    state.Apply(skeleton);
    // Halfway: rotation between 0 and 40; the translation only pose-a keys fades back towards setup.
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).rotation, 20.0f);
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).x, 2.0f);
    state.Update(0.3f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).rotation, 40.0f);
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).x, 0.0f);
}

TEST_F(AnimationStateTest, MixRulesAndEntryOverrides) {
    state.SetMix("pose-a", "pose-b", 0.4f);
    EXPECT_FLOAT_EQ(state.MixFor("pose-a", "pose-b"), 0.4f);
    // A rule covers one direction only; the reverse pair falls back to the default mix, which is 0
    // here.
    EXPECT_FLOAT_EQ(state.MixFor("pose-b", "pose-a"), 0.0f);
    state.SetAnimation(0, "pose-b", true);
    const auto a = state.SetAnimation(0, "pose-a", true);
    EXPECT_FLOAT_EQ(a->MixDuration(), 0.0f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).rotation, 0.0f); // no rule: straight cut
    // Set right after SetAnimation, an entry's own mix still takes effect.
    const auto b = state.SetAnimation(0, "pose-b", true);
    b->SetMixDuration(1.0f);
    // A quarter of the 1 s mix has passed, so the arm is at 0 + 40 x 0.25 = 10. A mix fixed at the
    // time of SetAnimation would show 40 here.
    state.Update(0.25f);
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).rotation, 10.0f);
}

TEST_F(AnimationStateTest, ApplyRefusesASkeletonOfOtherData) {
    const auto other = ParseOrFail(kTracksSkeleton); // equal text, but not the same shared data
    Skeleton stranger(other);
    state.SetAnimation(0, "walk", true);
    LogCapture log;
    state.Apply(stranger);
    state.Apply(stranger);
    // The walk would turn the arm to 40, so 0 shows that the refused skeleton was left in its
    // setup pose.
    EXPECT_FLOAT_EQ(stranger.Bone(arm).rotation, 0.0f);
    EXPECT_EQ(log.lines.size(), 1u); // said once, not every frame
}

} // namespace
} // namespace lumo
