/*
 * Turns each builder call into one of three TweenManager requests: place a tween, add a pause, or
 * add a callback. Every builder locks the weak `owner` first, so with the manager gone it does
 * nothing and still returns the handle for chaining. No timeline is kept here; `id` tells the
 * manager which sequence to change.
 */
#include "platform/tween/SequenceHandle.h"

#include "platform/tween/TweenManager.h"

#include <utility>

namespace lumo {

SequenceHandle::SequenceHandle(std::weak_ptr<TweenManager> manager, uint64_t sequenceId)
    : TweenHandle(std::move(manager), sequenceId) {}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    if (const std::shared_ptr<TweenManager> m = owner.lock()) {
        // Append names no time of its own, so 0.0 fills the time argument.
        m->AddToSequence(id, tween, TweenManager::Placement::Append, 0.0);
    }
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (const std::shared_ptr<TweenManager> m = owner.lock()) {
        m->AddToSequence(id, tween, TweenManager::Placement::Join, 0.0);
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atTime, const TweenHandle& tween) {
    if (const std::shared_ptr<TweenManager> m = owner.lock()) {
        // Times widen to double here, the type also used for the 0.0 arguments.
        m->AddToSequence(id, tween, TweenManager::Placement::Insert, static_cast<double>(atTime));
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    // The last argument picks the side: false adds the pause at the end, true in PrependInterval
    // adds it at the front.
    if (const std::shared_ptr<TweenManager> m = owner.lock()) m->AddInterval(id, static_cast<double>(seconds), false);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (const std::shared_ptr<TweenManager> m = owner.lock()) m->AddInterval(id, static_cast<double>(seconds), true);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (const std::shared_ptr<TweenManager> m = owner.lock()) {
        m->AddCallback(id, std::move(callback), TweenManager::Placement::Append, 0.0);
    }
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atTime, std::function<void()> callback) {
    if (const std::shared_ptr<TweenManager> m = owner.lock()) {
        m->AddCallback(id, std::move(callback), TweenManager::Placement::Insert, static_cast<double>(atTime));
    }
    return *this;
}

} // namespace lumo
