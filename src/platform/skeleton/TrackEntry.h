#pragma once
#include <functional>
#include <string>

namespace lumo {

class Animation;

// One animation playing, or queued to play, on a track of an AnimationState. The state creates it and
// hands out a shared_ptr: callers keep it to hear its callbacks and to wait on it; it stays readable
// after it leaves the track (or after the state is gone).
class TrackEntry {
public:
    using Callback = std::function<void(const TrackEntry&)>;

    // Fires at the end of every loop of a looping entry, and once at the end of a one-shot.
    void OnComplete(Callback callback) { onComplete = std::move(callback); }
    // Fires once when the entry leaves its track: replaced, cleared, or followed by the next queued
    // entry. Both callbacks are dropped after it, so they may safely capture the entry itself.
    void OnEnd(Callback callback) { onEnd = std::move(callback); }

    const std::string& AnimationName() const { return animationName; }
    int Track() const { return track; }
    bool Loop() const { return loop; }
    float Delay() const { return delay; }
    float Duration() const { return duration; }
    // Seconds into the animation: 0..Duration, wrapping for a looping entry.
    float AnimationTime() const { return position; }
    int CompletedLoops() const { return completedLoops; }
    bool IsStarted() const { return started; }
    bool IsComplete() const { return completedLoops > 0; }
    bool IsEnded() const { return ended; }
    // The completion wait: true once it has completed or left its track, so a wait never hangs on an
    // entry that was cleared or refused.
    bool IsDone() const { return IsComplete() || IsEnded(); }

    // Seconds to crossfade from the entry this one replaces. Unless set here, the state's mix rules
    // choose it when the entry starts; setting it straight after SetAnimation still takes effect.
    void SetMixDuration(float seconds);
    float MixDuration() const { return mixDuration; }

private:
    friend class AnimationState;

    TrackEntry(const Animation* animation, std::string name, int track, bool loop, float delay);

    const Animation* animation = nullptr; // owned by the state's SkeletonData; nullptr when refused
    std::string animationName;
    int track = 0;
    bool loop = false;
    float delay = 0.0f;          // seconds after the previous entry completes
    float duration = 0.0f;
    float position = 0.0f;       // seconds into the animation
    int completedLoops = 0;
    bool started = false;
    bool ended = false;
    bool armed = false;          // queued and counting down waitLeft
    float waitLeft = 0.0f;       // seconds before a queued entry starts
    float mixDuration = 0.0f;
    bool mixChosen = false;      // the caller set mixDuration; the state's rules leave it alone
    float mixTime = 0.0f;        // seconds since it started, while crossfading
    Callback onComplete;
    Callback onEnd;

    // Plays `seconds` further; returns how many completions it crossed.
    int Advance(float seconds);
    // Seconds until its next completion; infinity for a one-shot that has completed.
    float TimeToCompletion() const;
    // Jumps exactly to its next completion (the loop's start again, or the one-shot's end).
    void CompleteNow();
};

} // namespace lumo
