#pragma once
#include "platform/tween/Ease.h"
#include "platform/tween/TweenAccess.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace lumo {

// What a record plays.
enum class TweenKind : uint8_t {
    To,       // from the value at its start to an end value
    From,     // from a given value to the value it had when it was first updated
    Punch,    // out and back around the start value
    Shake,    // random offsets around the start value
    Sequence, // a timeline of other records
};

enum class TweenState : uint8_t {
    Free,  // the slot holds nothing
    Alive, // made, waiting, playing or paused
    Dead,  // finished or killed; released once no callback is running
};

// A tween or callback placed on a sequence's timeline.
struct SequenceEntry {
    uint64_t child = 0;  // id of the tween (0 for a callback)
    double start = 0.0;  // seconds from the sequence's start
    std::function<void()> callback; // set for callbacks only
};

// One tween or sequence as the TweenManager stores it. Records sit in fixed chunks and never move,
// so a callback running from one is safe while others are made or killed.
struct TweenRecord {
    // Identity and place.
    uint32_t generation = 1;          // bumped when the slot is released; part of every handle's id
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::To;
    uint64_t parent = 0;              // id of the sequence that plays this one (0: the manager does)
    const void* target = nullptr;

    // Timing.
    float duration = 0.0f;            // one loop, seconds
    float delay = 0.0f;
    int loops = 1;                    // -1 = for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    EaseParams easeParams;
    double elapsed = 0.0;             // seconds advanced, delay included (top-level records only)
    double position = -1.0;           // seconds into the loops last shown; -1 before the first value
    bool touched = false;             // has been updated at least once
    bool started = false;             // its delay is over and OnStart has fired
    bool resolved = false;            // start and change are known
    bool relative = false;
    bool paused = false;
    bool unscaled = false;
    bool completing = false;          // a Kill(true) or Complete is under way
    bool atEnd = false;               // shown at its end since it last arrived there (in a sequence)
    bool autoKill = true;             // ends when it completes; off: held at its end until killed
    bool kept = false;                // completed with autoKill off and held there
    bool backwards = false;           // plays back towards its start

    // Values.
    TweenAccess access;
    TweenValue given;                 // the end (To), the start (From), the punch or the strength
    TweenValue start;
    TweenValue change;                // end - start; the punch or the strength for those kinds
    int vibrato = 10;
    float elasticity = 1.0f;          // punch
    float randomness = 1.0f;          // shake
    bool fadeOut = true;              // shake
    uint64_t seed = 0;                // shake

    // Sequence.
    std::vector<SequenceEntry> entries; // tweens by start time (insertion order among equals)
    std::vector<SequenceEntry> calls;   // callbacks by time, the same way
    double timeline = -1.0;           // sequence seconds last shown; -1 before the first
    int64_t shownLoop = -1;           // loop last shown; -1 before the first
    double lastAppend = 0.0;          // start of the tween last added by Append, for Join

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;
};

} // namespace lumo
