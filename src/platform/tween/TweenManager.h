#pragma once
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenRandom.h"
#include "platform/tween/TweenRecord.h"
#include "platform/tween/Vibration.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace lumo {

// Makes, plays and ends tweens and sequences; owns all of them. The engine keeps one and calls Update
// once a frame; nothing about it is global. Tweens made during a frame (outside Update) take their
// first step in that frame's Update; tweens made by a callback inside Update take it in the next.
// A getter or setter that is missing, or a duration below 0 or not a number, logs a warning; the
// first gives an inert handle, the second plays as 0 seconds.
// Destroying the manager drops every tween silently: no OnKill fires, handles go inert. It must not
// be destroyed from inside one of its own callbacks.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // From the value the getter gives when the tween starts (after its delay) to `end`.
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
    TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    // From `from` to the value the getter gives when the tween is first updated; `from` is set then,
    // so it shows during the delay too.
    TweenHandle From(std::function<float()> getter, std::function<void(float)> setter, float from, float duration);
    TweenHandle From(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 from, float duration);
    TweenHandle From(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 from, float duration);
    TweenHandle From(std::function<Color()> getter, std::function<void(Color)> setter, Color from, float duration);

    // Knocks the value by `punch` from its start and lets it swing back and settle there (see
    // PunchCurve). Eases Linear unless told otherwise.
    TweenHandle Punch(std::function<float()> getter, std::function<void(float)> setter, float punch, float duration,
                      int vibrato = 10, float elasticity = 1.0f);
    TweenHandle Punch(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 punch,
                      float duration, int vibrato = 10, float elasticity = 1.0f);
    TweenHandle Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                      float duration, int vibrato = 10, float elasticity = 1.0f);

    // Shakes the value within `strength` (per channel) of its start, back at the start at the end (see
    // ShakeCurve). The offsets come from the manager's random source. Eases Linear unless told otherwise.
    TweenHandle Shake(std::function<float()> getter, std::function<void(float)> setter, float strength, float duration,
                      int vibrato = 10, float randomness = 1.0f, bool fadeOut = true);
    TweenHandle Shake(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 strength,
                      float duration, int vibrato = 10, float randomness = 1.0f, bool fadeOut = true);
    TweenHandle Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 strength,
                      float duration, int vibrato = 10, float randomness = 1.0f, bool fadeOut = true);

    // An empty sequence to build (it eases Linear unless told otherwise).
    SequenceHandle CreateSequence();

    // Advances every playing tween: by scaledDelta, or unscaledDelta for unscaled ones. Negative or
    // not-a-number deltas count as 0. A call from inside a callback logs a warning and does nothing.
    void Update(float scaledDelta, float unscaledDelta);

    // Kills / completes every tween and sequence tagged with `target`, also those inside sequences
    // (their sequence plays on without them). Returns how many were ended.
    int KillTarget(const void* target, bool complete = false);
    int CompleteTarget(const void* target);
    // Plays backwards / forwards every top-level tween tagged with `target` (see
    // TweenHandle::PlayBackwards). Returns how many were turned.
    int PlayBackwardsTarget(const void* target);
    int PlayForwardTarget(const void* target);
    // True while any tween tagged with `target` is active, paused ones included.
    bool IsTweening(const void* target) const;
    void KillAll(bool complete = false);
    // Active tweens and sequences, not counting the tweens inside sequences.
    size_t ActiveCount() const;

    // Reseeds the random source the following shakes take their offsets from.
    void SetRandomSeed(uint64_t seed);

private:
    friend class TweenHandle;
    friend class SequenceHandle;

    static constexpr size_t kChunkSize = 64;
    using Chunk = std::array<TweenRecord, kChunkSize>;
    using Callback = std::function<void()> TweenRecord::*;

    // Where a sequence builder puts what it adds.
    enum class Placement : uint8_t { Append, Join, Insert };

    // Holds off releasing dead records while user code may be running; the outermost one releases.
    class BusyScope {
    public:
        explicit BusyScope(TweenManager& owner);
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TweenManager& manager;
    };

    std::shared_ptr<TweenManager> self;         // owns nothing; handles watch it expire
    std::vector<std::unique_ptr<Chunk>> chunks; // record storage; a record never moves
    uint32_t slotsUsed = 0;                     // slots handed out so far, free or not
    std::vector<uint32_t> freeSlots;            // released slots, reused last-in first-out
    std::vector<uint64_t> active;               // top-level tweens in the order they were made
    std::vector<uint64_t> dead;                 // ended, waiting for release
    TweenRandom random;
    int busy = 0;                               // depth of calls that may run user code
    bool updating = false;
    bool activeDirty = false;                   // `active` holds ids that have left it

    // Records and control (TweenManager.cpp).
    TweenHandle Create(TweenKind kind, TweenAccess access, TweenValue given, float duration);
    TweenHandle CreatePunch(TweenAccess access, TweenValue punch, float duration, int vibrato, float elasticity);
    TweenHandle CreateShake(TweenAccess access, TweenValue strength, float duration, const ShakeShape& shape);
    std::weak_ptr<TweenManager> owner() const;
    uint32_t AllocateSlot();
    TweenRecord& At(uint32_t slot);
    const TweenRecord& At(uint32_t slot) const;
    // The live record with this id, or nullptr.
    TweenRecord* Find(uint64_t id);
    const TweenRecord* Find(uint64_t id) const;
    static uint64_t MakeId(uint32_t slot, uint32_t generation);
    static uint32_t SlotOf(uint64_t id);
    static uint32_t GenerationOf(uint64_t id);
    // Runs one of the record's callbacks; true while the record is still alive afterwards.
    bool Fire(uint64_t id, Callback callback);
    void Collect();
    void Release(uint32_t slot);
    void KillTween(uint64_t id, bool complete);
    void SetPaused(uint64_t id, bool paused);
    // Sets the way a top-level tween plays and unpauses it; false for one it cannot turn.
    bool SetDirection(uint64_t id, bool backwards);
    int TurnTarget(const void* target, bool backwards);
    void Finish(uint64_t id);
    void MarkDead(uint64_t id);
    int EndTarget(const void* target, bool complete);
    // Seconds of all loops (no delay); infinity for ever, 0 for a tween of no length.
    static double LoopsLength(const TweenRecord& r);
    static int64_t LoopCount(const TweenRecord& r);
    static int64_t LoopsDone(const TweenRecord& r, double position);

    // Playback (TweenPlayback.cpp). The bool results say whether the record is still alive.
    void Advance(uint64_t id, float delta);
    void AdvanceBackward(uint64_t id, float delta);
    // The tween has played to its end: it ends, or with auto-kill off it is held there.
    void Arrive(uint64_t id);
    void ResolveFrom(uint64_t id);
    bool StartRecord(uint64_t id);
    void ResolveStart(uint64_t id);
    // Shows the point `position` seconds into the loops; true when that is the end.
    bool PlayTo(uint64_t id, double position);
    bool PlayForward(uint64_t id, double from, double to, bool fresh);
    bool PlayBackward(uint64_t id, double to);
    static double AlongLoop(const TweenRecord& r, int64_t loop, double position);
    bool ShowLoopPoint(uint64_t id, int64_t loop, double along);
    static TweenValue ValueAt(const TweenRecord& r, int64_t loop, float eased);
    void JumpToEnd(uint64_t id);

    // Sequences (TweenSequencing.cpp).
    void AddToSequence(uint64_t sequence, const TweenHandle& child, Placement placement, double at);
    void AddCallback(uint64_t sequence, std::function<void()> callback, Placement placement, double at);
    void AddInterval(uint64_t sequence, double seconds, bool atFront);
    TweenRecord* FindBuildable(uint64_t sequence);
    bool CanAdopt(uint64_t sequence, const TweenHandle& child);
    bool ShowTimeline(uint64_t sequence, double time);
    bool FireEntry(uint64_t sequence, size_t index);
    bool DriveChildren(uint64_t sequence, double time, bool forward, bool startingToo);
    bool DriveChild(uint64_t sequence, uint64_t child, double local, bool forward);
    void RewindChildren(uint64_t sequence);
    void Rewind(uint64_t id);
};

} // namespace lumo
