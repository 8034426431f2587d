#pragma once
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/TrackEntry.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

class Skeleton;

// Plays a skeleton's animations on numbered tracks and poses a Skeleton with them. Higher tracks
// override lower ones for what they key (a blink on track 1 over a walk on track 0). Owned next to
// the Skeleton it poses; Update and Apply run once per frame on the main thread.
class AnimationState {
public:
    static constexpr int kMaxTracks = 16; // tracks 0 .. kMaxTracks - 1

    // A null `data` logs a warning and stands in an empty skeleton.
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    // Entries still held elsewhere read as ended; their callbacks do not fire.
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Plays `name` on `track` from its start, ending what the track played or had queued. An unknown
    // name or track logs a warning, leaves the track alone and returns an entry that is already ended.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queues `name` behind the track's last entry: it starts `delay` seconds after that entry next
    // completes (after a finished one-shot: `delay` seconds from now; on an empty track: after `delay`).
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop);
    // Ends the track's current and queued entries (OnEnd fires for each); the track then keys nothing.
    void ClearTrack(int track);
    void ClearTracks();

    // Advances every track by deltaSeconds times the time scale and then fires the callbacks that
    // came due, in order. Callbacks may set, add and clear animations on this state.
    void Update(float deltaSeconds);
    // Poses `skeleton` from its setup pose: lower tracks first, each key overriding what is below it;
    // whatever no track keys stays at its setup value. The skeleton must be made from the same data.
    void Apply(Skeleton& skeleton) const;

    void SetTimeScale(float scale);
    float TimeScale() const { return timeScale; }
    // Crossfade seconds when one animation replaces another on a track: the rule for the pair, else
    // the default (0 = cut straight over).
    void SetDefaultMix(float seconds);
    void SetMix(std::string_view fromName, std::string_view toName, float seconds);
    float MixFor(std::string_view fromName, std::string_view toName) const;

    bool HasAnimation(std::string_view name) const;
    // The track's playing entry; nullptr when it plays nothing (also while a first entry waits out its delay).
    std::shared_ptr<TrackEntry> Current(int track) const;

private:
    using EntryPtr = std::shared_ptr<TrackEntry>;

    struct Track {
        EntryPtr current;
        EntryPtr mixingFrom;         // the entry `current` replaced, fading out under it
        std::deque<EntryPtr> queue;  // waiting to follow `current`, front first
    };
    enum class EventKind { Complete, End };
    struct Event {
        EntryPtr entry;
        EventKind kind = EventKind::Complete;
    };
    struct MixRule {
        std::string from;
        std::string to;
        float seconds = 0.0f;
    };

    std::shared_ptr<const SkeletonData> data;
    std::vector<Track> tracks;         // grown on first use of a track number
    std::vector<Event> pending;        // callbacks due, fired at the end of the public call
    std::vector<MixRule> mixes;
    float timeScale = 1.0f;
    float defaultMix = 0.0f;
    bool flushing = false;             // inside FlushEvents; a nested flush leaves the work to it
    mutable bool warnedForeignSkeleton = false;

    // The animation for a request, or nullptr after warning about a bad track or name.
    const Animation* Resolve(int track, std::string_view name, const char* what) const;
    EntryPtr MakeEntry(const Animation* animation, std::string_view name, int track, bool loop, float delay) const;
    Track& TrackAt(int track);
    void Start(Track& track, const EntryPtr& entry);
    void End(const EntryPtr& entry);
    void EndQueued(Track& track);
    void AdvanceTrack(Track& track, float seconds);
    // Plays the current entry (and the one fading out) `seconds` further, or exactly to its next completion.
    void AdvanceCurrent(Track& track, float seconds, bool toCompletion);
    void FlushEvents();
    void ApplyTrack(const Track& track, Skeleton& skeleton) const;
};

} // namespace lumo
