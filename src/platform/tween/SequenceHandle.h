#pragma once
#include "platform/tween/TweenHandle.h"

namespace lumo {

// A handle to a sequence: a timeline of tweens, pauses and callbacks played as one tween (it loops,
// pauses and is killed as a whole). Build it before its first update; after that the builders log a
// warning and change nothing. A tween can be added to one sequence only, before it first updates;
// from then on its sequence plays it (its delay counts as part of its time there, and a tween that
// loops for ever plays once). Each loop of a Restart (or Incremental) sequence rewinds every tween to
// its start; a Yoyo sequence plays its timeline backwards on the way back. A callback fires whenever
// play passes its time, in either direction; tweens started by their sequence fire OnStart once
// and OnComplete each time play reaches their end.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    // After everything already in the sequence.
    SequenceHandle& Append(const TweenHandle& tween);
    // At the same time as the tween last added by Append (at 0 before any Append).
    SequenceHandle& Join(const TweenHandle& tween);
    // At `atTime` seconds from the sequence's start, alongside whatever plays then.
    SequenceHandle& Insert(float atTime, const TweenHandle& tween);
    // Stretches the sequence by a pause at its end.
    SequenceHandle& AppendInterval(float seconds);
    // Moves everything in the sequence later by `seconds`.
    SequenceHandle& PrependInterval(float seconds);
    // Calls `callback` when the sequence reaches its current end / the time `atTime`.
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float atTime, std::function<void()> callback);

private:
    friend class TweenManager;
    SequenceHandle(std::weak_ptr<TweenManager> owner, uint64_t id);
};

} // namespace lumo
