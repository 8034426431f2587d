/*
 * Owns the tween records and governs how they are made, updated, ended and released. The public
 * makers all lead to Create, which fills a slot and returns a handle carrying an id; Find later
 * turns that id back into a live record or nullptr. Update advances top-level tweens and skips
 * those that belong to a sequence. Ending takes two steps: MarkDead hides the record from Find and
 * fires OnKill, and Collect releases the slot when the outermost BusyScope closes. That delay is
 * what lets callbacks kill and create tweens while a loop is running.
 */
#include "platform/tween/TweenManager.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace lumo {
namespace {

// A duration the playback can use: a warning and 0 for anything negative, infinite or not a number.
float CheckedDuration(float seconds) {
    // NaN fails the comparison, so this test turns away negatives and NaN, and isfinite turns away
    // infinity.
    if (seconds >= 0.0f && std::isfinite(seconds)) return seconds;
    Log::Warning("Tween: duration must be 0 or more seconds; playing it as 0");
    return 0.0f;
}

// A negative, infinite or NaN frame time becomes a step of 0, without a warning.
float CheckedDelta(float seconds) {
    return (seconds > 0.0f && std::isfinite(seconds)) ? seconds : 0.0f;
}

} // namespace

// Scopes nest by counting. A KillTween from a callback during Update takes `busy` from 1 to 2 and
// back to 1; the count reaches 0, and Collect runs, when Update's own scope ends. Code that keeps
// a record pointer across a callback needs a scope open, or the slot could be released in between.
TweenManager::BusyScope::BusyScope(TweenManager& owner) : manager(owner) {
    ++manager.busy;
}

TweenManager::BusyScope::~BusyScope() {
    --manager.busy;
    if (manager.busy == 0) manager.Collect();
}

// The deleter does nothing, so `self` owns no memory; it exists to give out weak pointers that can
// expire. Locking one therefore does not keep the manager alive, and the manager must stay at the
// address where it was built.
TweenManager::TweenManager() : self(this, [](TweenManager*) {}) {}

TweenManager::~TweenManager() {
    // Handles must read as inert before the records' callbacks (and whatever they hold) go away.
    self.reset();
}

// The getter and setter are only stored here, not called. The value handed to Create lands in
// `given`, and its meaning follows the kind: the end for To, the other side of the motion for
// From, the punch or the strength for the rest.
TweenHandle TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Create(TweenKind::To, TweenAccess(std::move(getter), std::move(setter)), ToTweenValue(end), duration);
}

TweenHandle TweenManager::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                             float duration) {
    return Create(TweenKind::To, TweenAccess(std::move(getter), std::move(setter)), ToTweenValue(end), duration);
}

TweenHandle TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                             float duration) {
    return Create(TweenKind::To, TweenAccess(std::move(getter), std::move(setter)), ToTweenValue(end), duration);
}

TweenHandle TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return Create(TweenKind::To, TweenAccess(std::move(getter), std::move(setter)), ToTweenValue(end), duration);
}

TweenHandle TweenManager::From(std::function<float()> getter, std::function<void(float)> setter, float from,
                               float duration) {
    return Create(TweenKind::From, TweenAccess(std::move(getter), std::move(setter)), ToTweenValue(from), duration);
}

TweenHandle TweenManager::From(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 from,
                               float duration) {
    return Create(TweenKind::From, TweenAccess(std::move(getter), std::move(setter)), ToTweenValue(from), duration);
}

TweenHandle TweenManager::From(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 from,
                               float duration) {
    return Create(TweenKind::From, TweenAccess(std::move(getter), std::move(setter)), ToTweenValue(from), duration);
}

TweenHandle TweenManager::From(std::function<Color()> getter, std::function<void(Color)> setter, Color from,
                               float duration) {
    return Create(TweenKind::From, TweenAccess(std::move(getter), std::move(setter)), ToTweenValue(from), duration);
}

TweenHandle TweenManager::Punch(std::function<float()> getter, std::function<void(float)> setter, float punch,
                                float duration, int vibrato, float elasticity) {
    return CreatePunch(TweenAccess(std::move(getter), std::move(setter)), ToTweenValue(punch), duration, vibrato,
                       elasticity);
}

TweenHandle TweenManager::Punch(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 punch,
                                float duration, int vibrato, float elasticity) {
    return CreatePunch(TweenAccess(std::move(getter), std::move(setter)), ToTweenValue(punch), duration, vibrato,
                       elasticity);
}

TweenHandle TweenManager::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                                float duration, int vibrato, float elasticity) {
    return CreatePunch(TweenAccess(std::move(getter), std::move(setter)), ToTweenValue(punch), duration, vibrato,
                       elasticity);
}

TweenHandle TweenManager::Shake(std::function<float()> getter, std::function<void(float)> setter, float strength,
                                float duration, int vibrato, float randomness, bool fadeOut) {
    return CreateShake(TweenAccess(std::move(getter), std::move(setter)), ToTweenValue(strength), duration,
                       ShakeShape{vibrato, randomness, fadeOut, 0});
}

TweenHandle TweenManager::Shake(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 strength,
                                float duration, int vibrato, float randomness, bool fadeOut) {
    return CreateShake(TweenAccess(std::move(getter), std::move(setter)), ToTweenValue(strength), duration,
                       ShakeShape{vibrato, randomness, fadeOut, 0});
}

TweenHandle TweenManager::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 strength,
                                float duration, int vibrato, float randomness, bool fadeOut) {
    return CreateShake(TweenAccess(std::move(getter), std::move(setter)), ToTweenValue(strength), duration,
                       ShakeShape{vibrato, randomness, fadeOut, 0});
}

SequenceHandle TweenManager::CreateSequence() {
    const TweenHandle made = Create(TweenKind::Sequence, TweenAccess{}, TweenValue{}, 0.0f);
    // Create returns a plain TweenHandle, so its id is wrapped again in the type that has the
    // builder calls.
    return SequenceHandle(owner(), made.Id());
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (updating) {
        Log::Warning("TweenManager: Update was called from inside a tween callback; ignored");
        return;
    }
    const BusyScope scope(*this);
    updating = true;
    const float scaled = CheckedDelta(scaledDelta);
    const float unscaled = CheckedDelta(unscaledDelta);
    // Tweens that callbacks make during this loop are appended past `count` and wait for the next frame.
    const size_t count = active.size();
    // Callbacks may grow `active` and move its storage, so the loop uses an index and copies the
    // id. The list cannot shrink meanwhile, because Collect waits for the scope above.
    for (size_t i = 0; i < count; ++i) {
        const uint64_t id = active[i];
        const TweenRecord* r = Find(id);
        // Ids of tweens that died or joined a sequence can still be in the list until the next
        // clean-up.
        if (r == nullptr || r->parent != 0) continue;
        Advance(id, r->unscaled ? unscaled : scaled);
    }
    updating = false;
}

int TweenManager::KillTarget(const void* target, bool complete) {
    return EndTarget(target, complete);
}

int TweenManager::CompleteTarget(const void* target) {
    return EndTarget(target, true);
}

int TweenManager::PlayBackwardsTarget(const void* target) {
    return TurnTarget(target, true);
}

int TweenManager::PlayForwardTarget(const void* target) {
    return TurnTarget(target, false);
}

// Scans the slots rather than `active`, so tweens inside sequences count too, and so do paused
// ones.
bool TweenManager::IsTweening(const void* target) const {
    if (target == nullptr) return false;
    for (uint32_t slot = 0; slot < slotsUsed; ++slot) {
        const TweenRecord& r = At(slot);
        if (r.state == TweenState::Alive && r.target == target) return true;
    }
    return false;
}

void TweenManager::KillAll(bool complete) {
    const BusyScope scope(*this);
    // A copy: the kills' callbacks may start new tweens, which this call leaves alone.
    const std::vector<uint64_t> ids = active;
    for (const uint64_t id : ids) {
        // Tweens inside a sequence are skipped because MarkDead ends them along with it.
        const TweenRecord* r = Find(id);
        if (r != nullptr && r->parent == 0) KillTween(id, complete);
    }
}

// Counts a sequence with three tweens as 1, and paused tweens like the others. The lookup is
// needed since `active` may still list dead or adopted tweens.
size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(active.begin(), active.end(), [this](uint64_t id) {
        const TweenRecord* r = Find(id);
        return r != nullptr && r->parent == 0;
    }));
}

void TweenManager::SetRandomSeed(uint64_t seed) {
    random.Seed(seed);
}

TweenHandle TweenManager::Create(TweenKind kind, TweenAccess access, TweenValue given, float duration) {
    // A sequence has no value of its own and passes with an empty access. For the other kinds a
    // refusal returns a default handle, whose id 0 is never found.
    if (kind != TweenKind::Sequence && !access.IsValid()) {
        Log::Warning("Tween: a tween needs both a getter and a setter; none was made");
        return {};
    }
    const uint32_t slot = AllocateSlot();
    TweenRecord& r = At(slot);
    r.state = TweenState::Alive;
    r.kind = kind;
    r.access = std::move(access);
    r.given = given;
    r.duration = CheckedDuration(duration);
    // Punches, shakes and sequences carry their own shape over time; easing them is a choice.
    if (kind == TweenKind::Punch || kind == TweenKind::Shake || kind == TweenKind::Sequence) r.ease = Ease::Linear;
    const uint64_t id = MakeId(slot, r.generation);
    active.push_back(id);
    return TweenHandle(owner(), id);
}

TweenHandle TweenManager::CreatePunch(TweenAccess access, TweenValue punch, float duration, int vibrato,
                                      float elasticity) {
    const TweenHandle made = Create(TweenKind::Punch, std::move(access), punch, duration);
    // If Create refused the access, the id is 0, Find gives nullptr and the settings are skipped.
    if (TweenRecord* r = Find(made.Id())) {
        r->vibrato = vibrato;
        r->elasticity = elasticity;
    }
    return made;
}

TweenHandle TweenManager::CreateShake(TweenAccess access, TweenValue strength, float duration, const ShakeShape& shape) {
    const TweenHandle made = Create(TweenKind::Shake, std::move(access), strength, duration);
    if (TweenRecord* r = Find(made.Id())) {
        r->vibrato = shape.vibrato;
        r->randomness = shape.randomness;
        r->fadeOut = shape.fadeOut;
        // The seed is drawn from the manager's generator and not taken from `shape`, so
        // SetRandomSeed influences the shakes made after it.
        r->seed = random.NextBits();
    }
    return made;
}

std::weak_ptr<TweenManager> TweenManager::owner() const {
    return self;
}

// Released slots are reused first, the latest one foremost. Otherwise a new chunk is added once
// all existing ones are full; chunks are allocated separately, so growing the vector leaves every
// record at its address.
uint32_t TweenManager::AllocateSlot() {
    if (!freeSlots.empty()) {
        const uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    if (slotsUsed == chunks.size() * kChunkSize) chunks.push_back(std::make_unique<Chunk>());
    return slotsUsed++;
}

TweenRecord& TweenManager::At(uint32_t slot) {
    // Slot kChunkSize, for example, is entry 0 of the second chunk.
    return (*chunks[slot / kChunkSize])[slot % kChunkSize];
}

const TweenRecord& TweenManager::At(uint32_t slot) const {
    return (*chunks[slot / kChunkSize])[slot % kChunkSize];
}

TweenRecord* TweenManager::Find(uint64_t id) {
    return const_cast<TweenRecord*>(std::as_const(*this).Find(id));
}

// An id is good only while its slot holds the same generation and the record is alive. So a handle
// to a released tween does not reach the slot's next user, and a record marked dead is already
// hidden before its release.
const TweenRecord* TweenManager::Find(uint64_t id) const {
    const uint32_t slot = SlotOf(id);
    if (id == 0 || slot >= slotsUsed) return nullptr;
    const TweenRecord& r = At(slot);
    if (r.generation != GenerationOf(id) || r.state != TweenState::Alive) return nullptr;
    return &r;
}

uint64_t TweenManager::MakeId(uint32_t slot, uint32_t generation) {
    // Slot 5 in generation 2 gives 2 * 4294967296 + 5 = 8589934597; SlotOf and GenerationOf take
    // the halves apart again.
    return (static_cast<uint64_t>(generation) << 32u) | slot;
}

uint32_t TweenManager::SlotOf(uint64_t id) {
    return static_cast<uint32_t>(id & 0xffffffffu);
}

uint32_t TweenManager::GenerationOf(uint64_t id) {
    return static_cast<uint32_t>(id >> 32u);
}

// Runs one of the record's callbacks and tells whether the tween is still alive afterwards, so
// callers can stop when it is not. It checks the generation but not the state, because MarkDead
// fires onKill on a record that is already dead.
bool TweenManager::Fire(uint64_t id, Callback callback) {
    const uint32_t slot = SlotOf(id);
    if (slot >= slotsUsed || At(slot).generation != GenerationOf(id)) return false;
    std::function<void()>& stored = At(slot).*callback;
    if (stored) {
        // Run it from a local: the callback may replace itself through its handle. Records never move
        // and are not released while busy, so `stored` still refers to the same place afterwards.
        std::function<void()> running;
        running.swap(stored);
        running();
        // An empty slot means the callback did not set a new one, so the old one goes back for the
        // next loop or replay.
        if (!stored) stored.swap(running);
    }
    return Find(id) != nullptr;
}

// Does the clean-up put off while scopes were open: it first drops dead and adopted tweens from
// `active`, then releases the dead slots. The raised `busy` keeps scopes opened by destructors
// from reaching 0 and starting a second Collect inside this one.
void TweenManager::Collect() {
    if (busy != 0) return;
    // Releasing destroys callbacks, and what they hold may call back into the manager.
    ++busy;
    if (activeDirty) {
        activeDirty = false;
        std::erase_if(active, [this](uint64_t id) {
            const TweenRecord* r = Find(id);
            return r == nullptr || r->parent != 0;
        });
    }
    // Goes by index and rereads the size, since a destroyed callback may kill more tweens and
    // lengthen `dead`; those are released in the same pass.
    for (size_t i = 0; i < dead.size(); ++i) Release(SlotOf(dead[i]));
    dead.clear();
    --busy;
}

void TweenManager::Release(uint32_t slot) {
    TweenRecord& r = At(slot);
    const uint32_t next = r.generation + 1u;
    // The old contents die at the end of this function, after the slot is back in a clean state.
    const TweenRecord old = std::move(r);
    r = TweenRecord{};
    // The new generation makes all old ids for this slot stale. After the highest value it wraps
    // to 1, because generation 0 in slot 0 would give id 0, which means "no tween".
    r.generation = next == 0u ? 1u : next;
    freeSlots.push_back(slot);
}

// A plain kill marks the tween dead where it stands. A completing one jumps to the end first, then
// fires onComplete and onKill through Finish. The scope keeps the record in place through those
// callbacks.
void TweenManager::KillTween(uint64_t id, bool complete) {
    const BusyScope scope(*this);
    TweenRecord* r = Find(id);
    if (r == nullptr) return;
    // One held at its end has shown its end and fired OnComplete already.
    if (!complete || r->kept) {
        MarkDead(id);
        return;
    }
    // A second Complete from the completion's own callbacks has nothing left to do.
    if (r->completing) return;
    // Set before the jump, since the callbacks may call Complete again.
    r->completing = true;
    JumpToEnd(id);
    Finish(id);
}

void TweenManager::SetPaused(uint64_t id, bool paused) {
    TweenRecord* r = Find(id);
    if (r == nullptr) return;
    // A child's own flag would have no effect on IsPlaying, which looks at the outermost sequence,
    // so the call is refused.
    if (r->parent != 0) {
        Log::Warning("Tween: a tween inside a sequence plays with it; pause the sequence instead");
        return;
    }
    r->paused = paused;
}

// Returns true when the direction was taken, which TurnTarget uses for its count. Turning also
// unpauses the tween.
bool TweenManager::SetDirection(uint64_t id, bool backwards) {
    TweenRecord* r = Find(id);
    if (r == nullptr) return false;
    if (r->parent != 0) {
        Log::Warning("Tween: a tween inside a sequence plays with it; turn the sequence instead");
        return false;
    }
    // Before its delay is over nothing has been shown, so there is nothing to play back.
    if (backwards && !r->started) return false;
    r->backwards = backwards;
    r->paused = false;
    // Turning back releases a tween held at its end; playing forwards leaves `kept` as it is.
    if (backwards) r->kept = false;
    return true;
}

// Changing direction fires no callbacks, so the slots can be walked directly, without the copied
// ids that EndTarget needs. Children are passed over to avoid a warning for each, and tweens still
// in their delay are not counted when turned backwards.
int TweenManager::TurnTarget(const void* target, bool backwards) {
    if (target == nullptr) return 0;
    int turned = 0;
    for (uint32_t slot = 0; slot < slotsUsed; ++slot) {
        const TweenRecord& r = At(slot);
        if (r.state != TweenState::Alive || r.target != target || r.parent != 0) continue;
        if (SetDirection(MakeId(slot, r.generation), backwards)) ++turned;
    }
    return turned;
}

void TweenManager::Finish(uint64_t id) {
    // When the callback has killed the tween itself, onKill has already run and nothing is left to
    // do.
    if (!Fire(id, &TweenRecord::onComplete)) return;
    MarkDead(id);
}

void TweenManager::MarkDead(uint64_t id) {
    TweenRecord* r = Find(id);
    if (r == nullptr) return;
    // The state changes before any callback runs, so a Kill from inside onKill finds no tween and
    // onKill fires once.
    r->state = TweenState::Dead;
    dead.push_back(id);
    if (r->parent == 0) activeDirty = true;
    // A dead sequence takes its tweens with it; its entries no longer change once it has started.
    for (size_t i = 0; i < r->entries.size(); ++i) MarkDead(r->entries[i].child);
    // Children were marked first, so their onKill callbacks run before the sequence's own.
    Fire(id, &TweenRecord::onKill);
}

// Gathers the ids first because each kill may run callbacks that create or end tweens. Tweens
// inside sequences are included. If a sequence and its two tweens share the target and the
// sequence comes first, its kill ends all three and the result is 1.
int TweenManager::EndTarget(const void* target, bool complete) {
    if (target == nullptr) return 0;
    const BusyScope scope(*this);
    std::vector<uint64_t> ids;
    for (uint32_t slot = 0; slot < slotsUsed; ++slot) {
        const TweenRecord& r = At(slot);
        if (r.state == TweenState::Alive && r.target == target) ids.push_back(MakeId(slot, r.generation));
    }
    int ended = 0;
    for (const uint64_t id : ids) {
        // An earlier kill (or its callbacks) may have ended this one already.
        if (Find(id) == nullptr) continue;
        KillTween(id, complete);
        ++ended;
    }
    return ended;
}

double TweenManager::LoopsLength(const TweenRecord& r) {
    // Tested before the loop count, so an endless tween of no length gives 0 and not infinity.
    if (r.duration <= 0.0f) return 0.0;
    if (r.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(r.duration) * static_cast<double>(r.loops);
}

int64_t TweenManager::LoopCount(const TweenRecord& r) {
    // A tween of no length that loops for ever plays its loop once: there is no time to repeat in.
    if (r.loops < 0) return r.duration <= 0.0f ? 1 : INT64_MAX;
    return r.loops;
}

// Works out how many whole loops fit in `position`, which counts from the end of the delay. With
// loops of 0.5 seconds played 3 times, position 1.2 gives floor(2.4) = 2, and 1.5 reaches the
// total length and gives 3. A tween of no length has all its loops done at once.
int64_t TweenManager::LoopsDone(const TweenRecord& r, double position) {
    const int64_t count = LoopCount(r);
    if (r.duration <= 0.0f) return count;
    if (position >= LoopsLength(r)) return count;
    // A hair of slack so that a position computed as n loops (in floating point) counts all n.
    const double done = std::floor(position / static_cast<double>(r.duration) + 1e-9);
    // Kept inside int64 range however long a tween that loops for ever has played.
    if (done >= 9.0e15) return count;
    // The cap keeps the slack above from ever counting more loops than the tween has.
    return std::min(static_cast<int64_t>(done), count);
}

} // namespace lumo
