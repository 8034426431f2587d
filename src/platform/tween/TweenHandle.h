#pragma once
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace lumo {

class TweenManager;
struct TweenRecord;

// What a tween does when one loop ends and another begins.
enum class LoopType : uint8_t {
    Restart,     // jumps back to the start value
    Yoyo,        // plays backwards, then forwards again, and so on
    Incremental, // carries on from where it ended, adding the change again each loop
};

// The caller's grip on a tween or sequence made by a TweenManager: an id, cheap to copy and safe to
// keep. Once the tween has finished or been killed (or its manager is gone) the handle is inert:
// queries read as "not active" and every other call does nothing.
//
// The setters return the handle so a tween reads as one statement. Settings that move the tween in
// time (delay, loops, relative) are taken only before the tween starts playing and never on a tween
// inside a sequence (its place in the sequence was measured when it was added); otherwise they log
// a warning and change nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetEase(Ease ease, const EaseParams& params);
    TweenHandle& SetDelay(float seconds);
    // count: loops to play (-1 = for ever; 0 reads as 1).
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value (a From-tween's value, from the current value).
    TweenHandle& SetRelative(bool relative = true);
    // Unscaled tweens advance by real time and keep playing while the game's time scale is 0. A tween
    // in a sequence follows its sequence's clock.
    TweenHandle& SetUpdate(bool unscaled = true);
    // Tags the tween with what it animates, for KillTarget, CompleteTarget and IsTweening.
    TweenHandle& SetTarget(const void* target);
    // Off: when the tween completes it fires OnComplete and stays, held at its end, until it is
    // killed, so it can be played backwards and forwards again. Top-level tweens only.
    TweenHandle& SetAutoKill(bool autoKill);

    // Callbacks run on the main thread during the manager's Update (or the Kill/Complete call) and
    // may start, kill and complete any tween, this one included.
    TweenHandle& OnStart(std::function<void()> callback);        // after the delay, before the first value
    TweenHandle& OnUpdate(std::function<void()> callback);       // after each new value
    TweenHandle& OnStepComplete(std::function<void()> callback); // at the end of every loop
    TweenHandle& OnComplete(std::function<void()> callback);     // at the end of the last loop
    TweenHandle& OnKill(std::function<void()> callback);         // when the tween is gone, however it went

    // Ends the tween. With `complete`, first sets its end value (the end of the current loop for one
    // that loops for ever) and fires OnComplete; OnKill fires either way.
    void Kill(bool complete = false);
    // Same as Kill(true).
    void Complete();
    // A paused tween keeps its value and time until Play. Tweens in a sequence play with it.
    void Pause();
    void Play();
    // Plays (unpausing it) back towards its start; there it stops, paused, with its start value
    // shown, and stays until it is killed or played forwards. OnComplete does not fire on the way
    // back. Does nothing to a tween still in its delay.
    void PlayBackwards();
    // Plays (unpausing it) forwards again from where it is; at its end it completes again.
    void PlayForward();

    // Not yet finished or killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Completed with auto-kill off and held at its end.
    bool IsComplete() const;
    bool IsBackwards() const;
    // Seconds played since the delay ended, over all loops.
    float Elapsed() const;
    // Seconds of one loop (a sequence: from its start to its last part's end), without the delay.
    float Duration() const;
    // Delay plus every loop; infinity for a tween that loops for ever.
    float TotalDuration() const;
    int CompletedLoops() const;
    const void* Target() const;
    // 0 for a handle that never pointed at a tween.
    uint64_t Id() const { return id; }

    // Same tween of the same manager.
    bool operator==(const TweenHandle& other) const;

protected:
    friend class TweenManager;
    TweenHandle(std::weak_ptr<TweenManager> owner, uint64_t id);

    std::weak_ptr<TweenManager> owner; // expires with the manager
    uint64_t id = 0;                   // slot and generation in the manager

    // The record behind the handle; nullptr once the handle is inert.
    TweenRecord* Record() const;
    // The same, for settings that move the tween in time: nullptr (with a warning) once too late.
    TweenRecord* RecordForTiming(const char* setting) const;
};

} // namespace lumo
