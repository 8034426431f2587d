/*
 * Gives callers access to a tween through a weak manager pointer and an id, looking the record up
 * afresh on each call. Settings and queries go to the record directly, while ending, pausing and
 * turning go through the manager, which has its own rules and callbacks for them. Delay and loops
 * pass through RecordForTiming, which refuses them once the tween has started or joined a
 * sequence.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/Log.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

namespace lumo {

TweenHandle::TweenHandle(std::weak_ptr<TweenManager> manager, uint64_t tweenId)
    : owner(std::move(manager)), id(tweenId) {}

// Use the pointer at once and do not store it: after a kill the slot can be released and given to
// another tween.
TweenRecord* TweenHandle::Record() const {
    const std::shared_ptr<TweenManager> manager = owner.lock();
    return manager ? manager->Find(id) : nullptr;
}

// An inert handle gives nullptr quietly; the warning is for a live tween that is past the point of
// change.
TweenRecord* TweenHandle::RecordForTiming(const char* setting) const {
    TweenRecord* r = Record();
    if (r == nullptr) return nullptr;
    if (r->started || r->parent != 0) {
        Log::Warning(std::string("Tween: ") + setting + " is set before a tween starts and outside sequences; ignored");
        return nullptr;
    }
    return r;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // Also puts the parameters back to their defaults, so an overshoot set by an earlier call is
    // lost.
    return SetEase(ease, EaseParams{});
}

TweenHandle& TweenHandle::SetEase(Ease ease, const EaseParams& params) {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
        r->easeParams = params;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    TweenRecord* r = RecordForTiming("SetDelay");
    if (r == nullptr) return *this;
    // Written as "not at least 0" so that NaN is refused too; the earlier delay stays.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        Log::Warning("Tween: SetDelay needs 0 or more seconds; ignored");
        return *this;
    }
    r->delay = seconds;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    TweenRecord* r = RecordForTiming("SetLoops");
    if (r == nullptr) return *this;
    if (count < -1) Log::Warning("Tween: SetLoops takes -1 for ever; " + std::to_string(count) + " loops for ever");
    // For example, 0 becomes 1, 3 stays 3, and -5 becomes -1 after the warning above.
    r->loops = count < 0 ? -1 : std::max(count, 1);
    r->loopType = type;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    TweenRecord* r = Record();
    if (r == nullptr) return *this;
    // Tests `resolved` rather than using RecordForTiming: the flag changes the tween's values and
    // not its length, so it is too late only once those values are taken.
    if (r->resolved) {
        Log::Warning("Tween: SetRelative comes too late, the tween's values are already taken; ignored");
        return *this;
    }
    r->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
    if (TweenRecord* r = Record()) r->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (TweenRecord* r = Record()) r->target = target;
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill) {
    if (TweenRecord* r = Record()) r->autoKill = autoKill;
    return *this;
}

// There is one slot per event, so a later call replaces the earlier callback. The same goes for
// the four setters below.
TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onStart = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onStepComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onKill = std::move(callback);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (const std::shared_ptr<TweenManager> manager = owner.lock()) manager->KillTween(id, complete);
}

void TweenHandle::Complete() {
    Kill(true);
}

void TweenHandle::Pause() {
    if (const std::shared_ptr<TweenManager> manager = owner.lock()) manager->SetPaused(id, true);
}

void TweenHandle::Play() {
    if (const std::shared_ptr<TweenManager> manager = owner.lock()) manager->SetPaused(id, false);
}

void TweenHandle::PlayBackwards() {
    if (const std::shared_ptr<TweenManager> manager = owner.lock()) manager->SetDirection(id, true);
}

void TweenHandle::PlayForward() {
    if (const std::shared_ptr<TweenManager> manager = owner.lock()) manager->SetDirection(id, false);
}

// A tween that completed with auto-kill on has no record left, so it reads as false here.
bool TweenHandle::IsComplete() const {
    const TweenRecord* r = Record();
    return r != nullptr && r->kept;
}

bool TweenHandle::IsBackwards() const {
    const TweenRecord* r = Record();
    return r != nullptr && r->backwards;
}

bool TweenHandle::operator==(const TweenHandle& other) const {
    // owner_before compares the shared ownership and works on expired pointers, whereas locking
    // would make every dead manager look alike. The id alone is not enough, since two managers can
    // hand out the same one.
    const bool sameOwner = !owner.owner_before(other.owner) && !other.owner.owner_before(owner);
    return id == other.id && sameOwner;
}

bool TweenHandle::IsActive() const {
    return Record() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const std::shared_ptr<TweenManager> manager = owner.lock();
    const TweenRecord* r = manager ? manager->Find(id) : nullptr;
    // A tween in a sequence plays while the outermost sequence does.
    while (r != nullptr && r->parent != 0) r = manager->Find(r->parent);
    return r != nullptr && !r->paused;
}

float TweenHandle::Elapsed() const {
    const TweenRecord* r = Record();
    // Position counts from the end of the delay, so a negative one reads as 0 seconds played.
    return (r != nullptr && r->position > 0.0) ? static_cast<float>(r->position) : 0.0f;
}

float TweenHandle::Duration() const {
    const TweenRecord* r = Record();
    return r != nullptr ? r->duration : 0.0f;
}

float TweenHandle::TotalDuration() const {
    const TweenRecord* r = Record();
    if (r == nullptr) return 0.0f;
    // A delay of 0.5 with 3 loops of 2 seconds gives 6.5; an endless tween's infinity survives the
    // addition and the cast.
    return static_cast<float>(static_cast<double>(r->delay) + TweenManager::LoopsLength(*r));
}

int TweenHandle::CompletedLoops() const {
    const TweenRecord* r = Record();
    if (r == nullptr || r->position < 0.0) return 0;
    // The count is 64-bit and can be INT64_MAX, so it is capped before narrowing to int.
    return static_cast<int>(std::min<int64_t>(TweenManager::LoopsDone(*r, r->position), INT_MAX));
}

const void* TweenHandle::Target() const {
    const TweenRecord* r = Record();
    return r != nullptr ? r->target : nullptr;
}

} // namespace lumo
