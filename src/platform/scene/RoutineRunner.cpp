/*
 * Keeps all routines in one list ordered by id and moves them from wait to wait. Launch adds an
 * entry and Resume runs it to its next suspension, after which AfterSuspend turns the promise's
 * request into a deadline, a frame number or a link to another routine, or hands over to Finish.
 * Update and UpdateEndOfFrame resume what is due and then compact the list. Resuming can launch or
 * stop other routines, so code holds ids across a resume and looks entries up again.
 */
#include "platform/scene/RoutineRunner.h"

#include <algorithm>

namespace lumo {

// Entries hold plain coroutine handles, which free nothing themselves, so frames still suspended
// are destroyed here.
RoutineRunner::~RoutineRunner() {
    for (Entry& e : entries) {
        if (e.frame) e.frame.destroy();
    }
}

RoutineHandle RoutineRunner::Start(Routine routine, const void* owner, const Time& time) {
    if (!routine.valid()) return {};
    return Launch(routine.Release(), owner, 0, time);
}

RoutineHandle RoutineRunner::Launch(Routine::Handle frame, const void* owner, uint64_t parent, const Time& time) {
    const uint64_t id = nextId++;
    Entry e;
    e.id = id;
    e.frame = frame;
    e.owner = owner;
    e.parent = parent;
    entries.push_back(std::move(e));
    // A routine runs at once up to its first wait, like a function call.
    Resume(id, time);
    return {id};
}

// The handle is copied because the routine may launch others while it runs, and growing the list
// would leave `e` dangling. While the id is in `executing`, Destroy leaves its frame alone.
void RoutineRunner::Resume(uint64_t id, const Time& time) {
    Entry* e = Find(id);
    if (e == nullptr || e->finished) return;
    e->wait = RoutineWaitKind::None;
    const Routine::Handle frame = e->frame;
    ++depth;
    executing.push_back(id);
    frame.resume();
    executing.pop_back();
    --depth;
    AfterSuspend(id, time);
}

void RoutineRunner::AfterSuspend(uint64_t id, const Time& time) {
    Entry* e = Find(id);
    if (e == nullptr) return;
    if (e->finished) {
        // Stopped while it ran: now that it is suspended its frame can go.
        Destroy(*e);
        return;
    }
    if (e->frame.done()) {
        Finish(id, time);
        return;
    }
    Routine::promise_type& p = e->frame.promise();
    e->wait = p.waitKind;
    switch (p.waitKind) {
    // The deadline counts from the clock at suspension: a wait of 2 s made at time 4.0 is due once
    // time reaches 6.0.
    case RoutineWaitKind::Seconds: e->deadline = time.time + static_cast<double>(p.waitSeconds); break;
    case RoutineWaitKind::UnscaledSeconds: e->deadline = time.unscaledTime + static_cast<double>(p.waitSeconds); break;
    case RoutineWaitKind::NextFrame:
    case RoutineWaitKind::None: e->frameNumber = time.frameCount; break;
    case RoutineWaitKind::Child: {
        const Routine::Handle child = std::exchange(p.childFrame, {});
        const RoutineHandle target = std::exchange(p.childHandle, {});
        const void* owner = e->owner;
        if (child) {
            // The link is set before Launch because the child may end inside that call, and Finish
            // finds waiters by `waitingFor`. Launch takes its id from `nextId`, so the two match.
            // `e` must not be used afterwards, as the list may have grown.
            e->waitingFor = nextId;
            Launch(child, owner, id, time); // may end at once and resume this one
        } else if (IsRunning(target)) {
            e->waitingFor = target.id;
        } else {
            // The awaited routine is already over, so nothing would ever wake this one; it goes on
            // at once.
            Resume(id, time);
        }
        break;
    }
    default: break;
    }
}

// The entry is marked finished before its waiters resume, so IsRunning is already false for them.
// Waiters are gathered as ids because resuming them can change the list.
void RoutineRunner::Finish(uint64_t id, const Time& time) {
    Entry* e = Find(id);
    if (e == nullptr) return;
    e->finished = true;
    Destroy(*e);
    // Whoever waited for this routine goes on in the same frame.
    std::vector<uint64_t> waiters;
    for (const Entry& other : entries) {
        if (!other.finished && other.waitingFor == id) waiters.push_back(other.id);
    }
    for (uint64_t waiter : waiters) {
        if (Entry* w = Find(waiter)) w->waitingFor = 0;
        Resume(waiter, time);
    }
}

// A routine that stops itself is still on the call stack, so its frame stays for now; AfterSuspend
// destroys it once control has returned.
void RoutineRunner::Destroy(Entry& e) {
    if (e.frame && !Executing(e.id)) {
        e.frame.destroy();
        e.frame = {};
    }
}

bool RoutineRunner::Executing(uint64_t id) const {
    return std::find(executing.begin(), executing.end(), id) != executing.end();
}

void RoutineRunner::Stop(RoutineHandle handle) {
    Entry* e = Find(handle.id);
    if (e == nullptr || e->finished) return;
    e->finished = true;
    Destroy(*e);
    // A routine run through `co_await` belongs to the one waiting for it.
    std::vector<uint64_t> children;
    for (const Entry& other : entries) {
        if (!other.finished && other.parent == handle.id) children.push_back(other.id);
    }
    // Works down a whole chain of awaited routines, since each child stops its own children in
    // turn.
    for (uint64_t child : children) Stop({child});
}

void RoutineRunner::StopAll(const void* owner) {
    std::vector<uint64_t> ids;
    for (const Entry& e : entries) {
        if (!e.finished && e.owner == owner) ids.push_back(e.id);
    }
    // An id already ended as the child of an earlier one is ignored by Stop.
    for (uint64_t id : ids) Stop({id});
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle.id);
    return e != nullptr && !e->finished;
}

size_t RoutineRunner::Count() const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.finished; }));
}

bool RoutineRunner::Ready(const Entry& e, const Time& time) const {
    switch (e.wait) {
    case RoutineWaitKind::Seconds: return time.time >= e.deadline;
    case RoutineWaitKind::UnscaledSeconds: return time.unscaledTime >= e.deadline;
    case RoutineWaitKind::NextFrame:
    // A routine that suspends in frame 10 is not ready again before frame 11, even if Update
    // reaches it later in frame 10.
    case RoutineWaitKind::None: return time.frameCount > e.frameNumber;
    case RoutineWaitKind::Until: {
        const auto& until = e.frame.promise().waitUntil;
        // An empty condition counts as met.
        return !until || until();
    }
    // Child and EndOfFrame waits are never ready here; Finish and UpdateEndOfFrame resume them.
    default: return false;
    }
}

void RoutineRunner::Update(const Time& time) {
    // Working from the ids present at the start leaves routines launched during the pass for the
    // next one.
    std::vector<uint64_t> ids;
    ids.reserve(entries.size());
    for (const Entry& e : entries) ids.push_back(e.id);
    for (uint64_t id : ids) {
        const Entry* e = Find(id);
        if (e != nullptr && !e->finished && Ready(*e, time)) Resume(id, time);
    }
    Compact();
}

void RoutineRunner::UpdateEndOfFrame(const Time& time) {
    // Collected beforehand, so a routine that waits for the end of the frame again is not resumed
    // twice in one pass.
    std::vector<uint64_t> ids;
    for (const Entry& e : entries) {
        if (!e.finished && e.wait == RoutineWaitKind::EndOfFrame) ids.push_back(e.id);
    }
    for (uint64_t id : ids) Resume(id, time);
    Compact();
}

RoutineRunner::Entry* RoutineRunner::Find(uint64_t id) {
    // Id 0 marks the inert handle. A returned pointer holds only until the list grows or is
    // compacted.
    if (id == 0) return nullptr;
    // Ids grow with the list, so a binary search finds an entry.
    auto it = std::lower_bound(entries.begin(), entries.end(), id, [](const Entry& e, uint64_t v) { return e.id < v; });
    return it != entries.end() && it->id == id ? &*it : nullptr;
}

const RoutineRunner::Entry* RoutineRunner::Find(uint64_t id) const {
    return const_cast<RoutineRunner*>(this)->Find(id);
}

void RoutineRunner::Compact() {
    // Entries stay put while any routine is on the call stack. Erasing keeps the id order that
    // Find's binary search depends on.
    if (depth > 0) return;
    std::erase_if(entries, [](const Entry& e) { return e.finished && !e.frame; });
}

} // namespace lumo
