/*
 * Keeps the playback clock of one animation: a position that Advance moves and a count of
 * completions. TimeToCompletion and CompleteNow let a caller land exactly on the next completion
 * instead of stepping past it. The length is copied at construction, and is 0 without an
 * animation.
 */
#include "platform/skeleton/TrackEntry.h"

#include "platform/Log.h"
#include "platform/skeleton/Animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumo {

TrackEntry::TrackEntry(const Animation* playing, std::string name, int trackIndex, bool loops, float delaySeconds)
    : animation(playing), animationName(std::move(name)), track(trackIndex), loop(loops), delay(delaySeconds),
      duration(playing ? playing->Duration() : 0.0f) {}

void TrackEntry::SetMixDuration(float seconds) {
    // A refused value leaves the earlier duration and mixChosen untouched.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        Log::Warning("TrackEntry: mix duration must be zero or more seconds");
        return;
    }
    mixDuration = seconds;
    mixChosen = true;
}

int TrackEntry::Advance(float seconds) {
    if (!loop) {
        position = std::min(position + seconds, duration);
        // A one-shot reports its completion once; later steps return 0.
        if (completedLoops > 0 || position < duration) return 0;
        completedLoops = 1;
        return 1;
    }
    // A loop of no length completes once per step that moves time at all.
    if (duration <= 0.0f) {
        if (seconds <= 0.0f) return 0;
        ++completedLoops;
        return 1;
    }
    const float reached = position + seconds;
    if (reached < duration) {
        position = reached;
        return 0;
    }
    // With duration 2, position 1.5 and a step of 3, reached is 4.5: two completions, and the new
    // position is 0.5.
    const float loops = std::floor(reached / duration);
    position = std::fmod(reached, duration);
    // The count saturates rather than overflowing on an absurd step.
    const int crossed = loops >= 1e6f ? 1000000 : std::max(1, static_cast<int>(loops));
    completedLoops += crossed;
    return crossed;
}

float TrackEntry::TimeToCompletion() const {
    if (!loop && completedLoops > 0) return std::numeric_limits<float>::infinity();
    return std::max(0.0f, duration - position);
}

void TrackEntry::CompleteNow() {
    position = loop ? 0.0f : duration;
    completedLoops = loop ? completedLoops + 1 : 1;
}

} // namespace lumo
