/*
 * Plays a skeleton's animations on numbered tracks, each with a current entry, a queue behind it
 * and possibly an outgoing entry that is fading out. Update moves time forward and starts queued
 * entries; Apply then writes the resulting pose without advancing anything. Completions and ends
 * are only recorded in `pending` while tracks change, and FlushEvents calls the callbacks once the
 * change is finished, so a callback may itself set, queue or clear animations. Entries are shared
 * with callers, who can watch them after they leave the track.
 */
#include "platform/skeleton/AnimationState.h"

#include "platform/Log.h"
#include "platform/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

// Transitions one track may make within a single Update; more means zero-length entries chase
// each other, and the rest wait for the next frame.
constexpr int kMaxStepsPerUpdate = 64;
// Completion callbacks one entry may fire per step; only an absurd step crosses more loops.
constexpr int kMaxCompletionEvents = 1000;

// NaN and infinity fail here too; either would otherwise spread into every position and countdown
// it is added to.
bool ValidSeconds(float seconds) { return std::isfinite(seconds) && seconds >= 0.0f; }

} // namespace

// After construction `data` is never null, so lookups need no check.
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> skeletonData) : data(std::move(skeletonData)) {
    if (!data) {
        Log::Warning("AnimationState: no skeleton data; nothing will play");
        data = SkeletonData::Empty();
    }
}

// Callers may still hold entries after this object is gone. They are marked as ended so a wait on
// them finishes, and their callbacks are dropped without being called.
AnimationState::~AnimationState() {
    const auto forget = [](const EntryPtr& entry) {
        if (!entry) return;
        entry->ended = true;
        entry->onComplete = nullptr;
        entry->onEnd = nullptr;
    };
    for (Track& track : tracks) {
        forget(track.current);
        forget(track.mixingFrom);
        for (const EntryPtr& entry : track.queue) forget(entry);
    }
    // An entry with an undelivered event may already have left its track, so the loop above would
    // miss it.
    for (const Event& event : pending) forget(event.entry);
}

// Checks the track before the name and returns null for either failure, which callers turn into an
// already ended entry while leaving the track untouched.
const Animation* AnimationState::Resolve(int track, std::string_view name, const char* what) const {
    if (track < 0 || track >= kMaxTracks) {
        Log::Warning(std::string("AnimationState: ") + what + " on track " + std::to_string(track) +
                     ", which is not 0.." + std::to_string(kMaxTracks - 1));
        return nullptr;
    }
    const Animation* animation = data->FindAnimation(name);
    if (!animation) Log::Warning(std::string("AnimationState: ") + what + ": no animation \"" + std::string(name) + "\"");
    return animation;
}

AnimationState::EntryPtr AnimationState::MakeEntry(const Animation* animation, std::string_view name, int track,
                                                   bool loop, float delay) const {
    EntryPtr entry(new TrackEntry(animation, std::string(name), track, loop, delay));
    // A refused request still hands back an entry, already over, so a wait on it ends at once.
    if (!animation) entry->ended = true;
    return entry;
}

// The index must already have passed Resolve. Growing `tracks` invalidates iterators into it, one
// reason callbacks must not run while Update is looping over the tracks.
AnimationState::Track& AnimationState::TrackAt(int track) {
    if (tracks.size() <= static_cast<size_t>(track)) tracks.resize(static_cast<size_t>(track) + 1);
    return tracks[static_cast<size_t>(track)];
}

// Queued entries end before the current one, and their callbacks fire in that order. The flush
// comes last so that callbacks find the new entry in place; one of them may replace it before this
// returns.
std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = Resolve(track, name, "SetAnimation");
    EntryPtr entry = MakeEntry(animation, name, track, loop, 0.0f);
    if (!animation) return entry;
    Track& slot = TrackAt(track);
    EndQueued(slot);
    Start(slot, entry);
    FlushEvents();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop) {
    return AddAnimation(track, name, loop, 0.0f);
}

// The delay counts from the completion of what plays before, not from this call. Behind a one-shot
// with 0.8 seconds to go, a delay of 0.5 starts the entry after 1.3 seconds of track time.
std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (!ValidSeconds(delay)) {
        Log::Warning("AnimationState: AddAnimation delay must be zero or more seconds; using 0");
        delay = 0.0f;
    }
    const Animation* animation = Resolve(track, name, "AddAnimation");
    EntryPtr entry = MakeEntry(animation, name, track, loop, delay);
    if (!animation) return entry;
    Track& slot = TrackAt(track);
    // The countdown starts now when nothing is left to complete first: an empty track, or a
    // one-shot that already reached its end.
    const bool nothingBefore = slot.queue.empty() && (!slot.current || (!slot.current->loop && slot.current->IsComplete()));
    // AdvanceTrack arms an entry on a coming completion or on an empty track; behind a finished
    // one-shot the completion has already passed, so the countdown is set up here.
    if (nothingBefore) {
        entry->armed = true;
        entry->waitLeft = delay;
    }
    slot.queue.push_back(entry);
    return entry;
}

// The track is emptied before the flush, so an animation started on it by an end callback
// survives. With nothing left here, the next Apply shows the setup pose wherever other tracks do
// not key it.
void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return;
    Track& slot = tracks[static_cast<size_t>(track)];
    EndQueued(slot);
    if (slot.current) End(slot.current);
    slot.current = nullptr;
    slot.mixingFrom = nullptr;
    FlushEvents();
}

void AnimationState::ClearTracks() {
    // The size is read again each round because ClearTrack runs callbacks, which may add tracks.
    for (int i = 0; i < static_cast<int>(tracks.size()); ++i) ClearTrack(i);
}

// Only one outgoing entry is kept: starting during a fade drops the older one at once. The
// outgoing entry counts as ended from here, although it goes on moving until the fade is over. On
// an empty track there is nothing to fade from, so the entry shows at full weight immediately.
void AnimationState::Start(Track& track, const EntryPtr& entry) {
    entry->started = true;
    entry->armed = false;
    entry->mixTime = 0.0f;
    track.mixingFrom = track.current;
    if (track.current) {
        // A mix already chosen on the entry wins over the rules. The value is copied, so later
        // SetMix calls do not alter this fade.
        if (!entry->mixChosen) entry->mixDuration = MixFor(track.current->animationName, entry->animationName);
        End(track.current);
    }
    track.current = entry;
}

// `ended` is visible at once, while the callback waits for the next flush.
void AnimationState::End(const EntryPtr& entry) {
    entry->ended = true;
    pending.push_back({entry, EventKind::End});
}

// Entries that never started get their end event as well, so whoever waits on one is released.
void AnimationState::EndQueued(Track& track) {
    for (const EntryPtr& entry : track.queue) End(entry);
    track.queue.clear();
}

void AnimationState::Update(float deltaSeconds) {
    if (!ValidSeconds(deltaSeconds)) {
        Log::Warning("AnimationState: Update needs a step of zero or more seconds");
        return;
    }
    const float seconds = deltaSeconds * timeScale;
    for (Track& track : tracks) AdvanceTrack(track, seconds);
    FlushEvents();
}

void AnimationState::AdvanceTrack(Track& track, float seconds) {
    float left = seconds;
    for (int step = 0; step < kMaxStepsPerUpdate; ++step) {
        // A shared copy, so the entry outlives its removal from the queue below.
        const EntryPtr next = track.queue.empty() ? nullptr : track.queue.front();
        if (!next) {
            if (track.current) AdvanceCurrent(track, left, false);
            return;
        }
        if (!track.current && !next->armed) {
            next->armed = true;
            next->waitLeft = next->delay;
        }
        if (track.current && !next->armed) {
            // The queued entry's countdown begins when the current one next completes.
            const float toCompletion = track.current->TimeToCompletion();
            // A completion exactly at the end of the step is taken now rather than left for the
            // next frame.
            if (toCompletion > left) {
                AdvanceCurrent(track, left, false);
                return;
            }
            AdvanceCurrent(track, toCompletion, true);
            left -= toCompletion;
            next->armed = true;
            next->waitLeft = next->delay;
            continue;
        }
        // Either the countdown or the step runs out first; if the countdown is still above zero,
        // the whole step has been used. The current entry keeps playing through the wait.
        const float wait = std::min(next->waitLeft, left);
        if (track.current) AdvanceCurrent(track, wait, false);
        next->waitLeft -= wait;
        left -= wait;
        if (next->waitLeft > 0.0f) return;
        track.queue.pop_front();
        Start(track, next);
    }
}

// With `toCompletion` the entry is put at its completion and exactly one event is recorded, so
// float rounding of `seconds` cannot miss or double it.
void AnimationState::AdvanceCurrent(Track& track, float seconds, bool toCompletion) {
    TrackEntry& entry = *track.current;
    int completions = 1;
    if (toCompletion) entry.CompleteNow();
    else completions = entry.Advance(seconds);
    for (int i = 0; i < std::min(completions, kMaxCompletionEvents); ++i) {
        pending.push_back({track.current, EventKind::Complete});
    }
    if (!track.mixingFrom) return;
    // The outgoing entry keeps moving during the fade, but its completion count is discarded
    // because it has already ended.
    track.mixingFrom->Advance(seconds);
    entry.mixTime += seconds;
    if (entry.mixTime >= entry.mixDuration) track.mixingFrom = nullptr;
}

void AnimationState::FlushEvents() {
    // A callback that changes a track lands here again; returning leaves its events to the outer
    // loop, which keeps them in order and avoids nested delivery.
    if (flushing) return;
    flushing = true;
    // By index and by copy: a callback may queue more events, which this same loop then fires.
    for (size_t i = 0; i < pending.size(); ++i) {
        const Event event = pending[i];
        TrackEntry& entry = *event.entry;
        if (event.kind == EventKind::Complete) {
            // Copied because the callback may replace the entry's own handler while it is running.
            const TrackEntry::Callback callback = entry.onComplete;
            if (callback) callback(entry);
        } else {
            const TrackEntry::Callback callback = entry.onEnd;
            // Cleared before the call so that neither handler fires again, and so a handler that
            // captured its own entry does not keep it alive.
            entry.onComplete = nullptr;
            entry.onEnd = nullptr;
            if (callback) callback(entry);
        }
    }
    pending.clear();
    flushing = false;
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Compared by identity, since bone and slot indices only have meaning for the data they came
    // from. The warning is given once, as this may run every frame.
    if (&skeleton.Data() != data.get()) {
        if (!warnedForeignSkeleton) Log::Warning("AnimationState: Apply to a skeleton made from other data; skipped");
        warnedForeignSkeleton = true;
        return;
    }
    // Starting from setup each time makes the pose depend only on the entries, not on the previous
    // frame. Higher tracks are applied later and so override lower ones where both key the same
    // thing.
    skeleton.SetToSetupPose();
    for (const Track& track : tracks) ApplyTrack(track, skeleton);
}

void AnimationState::ApplyTrack(const Track& track, Skeleton& skeleton) const {
    if (!track.current) return;
    const TrackEntry& entry = *track.current;
    // The test for a positive duration also protects the division below.
    const bool mixing = track.mixingFrom && entry.mixDuration > 0.0f && entry.mixTime < entry.mixDuration;
    if (!mixing) {
        entry.animation->Apply(skeleton, entry.position);
        return;
    }
    // The outgoing animation stays whole under what the incoming one also keys and fades out
    // elsewhere; the incoming one fades in over both.
    const float mix = std::clamp(entry.mixTime / entry.mixDuration, 0.0f, 1.0f);
    const TrackEntry& from = *track.mixingFrom;
    // Say both animations hold a bone at 40 degrees over a setup of 0, with mix 0.25. A shared
    // weight of 1 keeps it at 40; a weight of 0.75 would give 30 and then 32.5, a visible dip
    // towards setup.
    from.animation->ApplyUnder(skeleton, from.position, 1.0f - mix, 1.0f, *entry.animation);
    entry.animation->Apply(skeleton, entry.position, mix);
}

// Zero is allowed and freezes all tracks.
void AnimationState::SetTimeScale(float scale) {
    if (!ValidSeconds(scale)) {
        Log::Warning("AnimationState: time scale must be zero or more; keeping " + std::to_string(timeScale));
        return;
    }
    timeScale = scale;
}

void AnimationState::SetDefaultMix(float seconds) {
    if (!ValidSeconds(seconds)) {
        Log::Warning("AnimationState: default mix must be zero or more seconds");
        return;
    }
    defaultMix = seconds;
}

// An existing rule is overwritten, so each pair has at most one. Direction matters: a rule from
// one animation to another does not cover the way back.
void AnimationState::SetMix(std::string_view fromName, std::string_view toName, float seconds) {
    if (!ValidSeconds(seconds)) {
        Log::Warning("AnimationState: mix must be zero or more seconds");
        return;
    }
    for (MixRule& rule : mixes) {
        if (rule.from == fromName && rule.to == toName) {
            rule.seconds = seconds;
            return;
        }
    }
    mixes.push_back({std::string(fromName), std::string(toName), seconds});
}

float AnimationState::MixFor(std::string_view fromName, std::string_view toName) const {
    for (const MixRule& rule : mixes) {
        if (rule.from == fromName && rule.to == toName) return rule.seconds;
    }
    return defaultMix;
}

bool AnimationState::HasAnimation(std::string_view name) const { return data->FindAnimation(name) != nullptr; }

// During a fade this is the incoming entry. It is null for a track that was never used or has been
// cleared.
std::shared_ptr<TrackEntry> AnimationState::Current(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return nullptr;
    return tracks[static_cast<size_t>(track)].current;
}

} // namespace lumo
