// The TweenManager's sequences: building their timelines and playing the tweens and callbacks on them.
#include "platform/tween/TweenManager.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lumo {
namespace {

// Keeps `list` ordered by start time, a new entry going after those that start at the same time.
void InsertByStart(std::vector<SequenceEntry>& list, SequenceEntry entry) {
    const auto at = std::upper_bound(list.begin(), list.end(), entry.start,
                                     [](double start, const SequenceEntry& e) { return start < e.start; });
    list.insert(at, std::move(entry));
}

// A time or length a sequence can use: a warning and nothing for anything negative or not a number.
bool CheckedSeconds(double seconds, const char* what) {
    if (seconds >= 0.0 && std::isfinite(seconds)) return true;
    Log::Warning(std::string("Sequence: ") + what + " needs a time of 0 or more seconds; ignored");
    return false;
}

} // namespace

void TweenManager::AddToSequence(uint64_t sequence, const TweenHandle& child, Placement placement, double at) {
    TweenRecord* s = FindBuildable(sequence);
    if (s == nullptr || !CanAdopt(sequence, child)) return;
    if (placement == Placement::Insert && !CheckedSeconds(at, "Insert")) return;
    TweenRecord& c = *Find(child.Id());
    if (c.loops < 0) {
        Log::Warning("Sequence: a tween that loops for ever plays once inside a sequence");
        c.loops = 1;
    }
    double start = at;
    if (placement == Placement::Append) {
        start = static_cast<double>(s->duration);
        s->lastAppend = start;
    } else if (placement == Placement::Join) {
        start = s->lastAppend;
    }
    c.parent = sequence;
    activeDirty = true;
    const double end = start + static_cast<double>(c.delay) + LoopsLength(c);
    s->duration = std::max(s->duration, static_cast<float>(end));
    InsertByStart(s->entries, SequenceEntry{child.Id(), start, {}});
}

void TweenManager::AddCallback(uint64_t sequence, std::function<void()> callback, Placement placement, double at) {
    TweenRecord* s = FindBuildable(sequence);
    if (s == nullptr) return;
    if (!callback) {
        Log::Warning("Sequence: an empty callback was not added");
        return;
    }
    if (placement == Placement::Append) {
        at = static_cast<double>(s->duration);
    } else if (!CheckedSeconds(at, "InsertCallback")) {
        return;
    }
    s->duration = std::max(s->duration, static_cast<float>(at));
    InsertByStart(s->calls, SequenceEntry{0, at, std::move(callback)});
}

void TweenManager::AddInterval(uint64_t sequence, double seconds, bool atFront) {
    TweenRecord* s = FindBuildable(sequence);
    if (s == nullptr || !CheckedSeconds(seconds, atFront ? "PrependInterval" : "AppendInterval")) return;
    if (atFront) {
        for (SequenceEntry& e : s->entries) e.start += seconds;
        for (SequenceEntry& e : s->calls) e.start += seconds;
        s->lastAppend += seconds;
    }
    s->duration += static_cast<float>(seconds);
}

TweenRecord* TweenManager::FindBuildable(uint64_t sequence) {
    TweenRecord* s = Find(sequence);
    if (s == nullptr) return nullptr;
    if (s->touched) {
        Log::Warning("Sequence: it has started playing and can no longer change");
        return nullptr;
    }
    if (s->parent != 0) {
        Log::Warning("Sequence: it sits inside another sequence and can no longer change");
        return nullptr;
    }
    return s;
}

bool TweenManager::CanAdopt(uint64_t sequence, const TweenHandle& child) {
    const TweenRecord* c = child.owner.lock().get() == this ? Find(child.Id()) : nullptr;
    if (c == nullptr) {
        Log::Warning("Sequence: the tween to add is not an active tween of this manager");
        return false;
    }
    if (c->parent != 0) {
        Log::Warning("Sequence: the tween to add is already in a sequence");
        return false;
    }
    if (c->touched) {
        Log::Warning("Sequence: the tween to add has already started playing");
        return false;
    }
    for (uint64_t up = sequence; up != 0; up = Find(up)->parent) {
        if (up == child.Id()) {
            Log::Warning("Sequence: a sequence cannot hold itself");
            return false;
        }
    }
    return true;
}

bool TweenManager::ShowTimeline(uint64_t sequence, double time) {
    TweenRecord* s = Find(sequence);
    if (s == nullptr) return false;
    const double before = s->timeline;
    const bool forward = before < 0.0 || time >= before;
    // Callbacks fire in time order, each after the tweens have been brought up to its time (and
    // before tweens that start at that very time). Going forward a callback fires when its time is
    // in (before, time]; going back, in [time, before).
    const size_t count = s->calls.size();
    for (size_t k = 0; k < count; ++k) {
        const size_t i = forward ? k : count - 1 - k;
        const double at = s->calls[i].start;
        const bool crossed = forward ? (at > before && at <= time) : (at >= time && at < before);
        if (!crossed) continue;
        if (!DriveChildren(sequence, at, forward, false)) return false;
        s->timeline = at;
        if (!FireEntry(sequence, i)) return false;
    }
    if (!DriveChildren(sequence, time, forward, true)) return false;
    s->timeline = time;
    return true;
}

bool TweenManager::FireEntry(uint64_t sequence, size_t index) {
    // Same care as Fire: the callback runs from a local in case it is replaced while it runs.
    std::function<void()>& stored = Find(sequence)->calls[index].callback;
    std::function<void()> running;
    running.swap(stored);
    if (running) running();
    if (!stored) stored.swap(running);
    return Find(sequence) != nullptr;
}

bool TweenManager::DriveChildren(uint64_t sequence, double time, bool forward, bool startingToo) {
    // Forward in start order and back in reverse, so that where tweens overlap on one value the
    // one that comes later in the direction of play has the last word.
    const size_t count = Find(sequence)->entries.size();
    for (size_t k = 0; k < count; ++k) {
        const TweenRecord* s = Find(sequence);
        if (s == nullptr) return false;
        const SequenceEntry& e = s->entries[forward ? k : count - 1 - k];
        if (forward && !startingToo && e.start >= time) break;
        if (!DriveChild(sequence, e.child, time - e.start, forward)) return false;
    }
    return Find(sequence) != nullptr;
}

bool TweenManager::DriveChild(uint64_t sequence, uint64_t child, double local, bool forward) {
    TweenRecord* c = Find(child);
    if (c == nullptr) return true; // killed on its own: the sequence plays on without it
    const double inner = local - static_cast<double>(c->delay);
    // Not reached since the sequence started (or restarted): it stays as it is until play gets there.
    if (inner < 0.0 && c->position < 0.0) return true;
    if (!c->started) {
        if (!forward) return true;
        if (!StartRecord(child)) return Find(sequence) != nullptr;
        c = Find(child);
    }
    const double to = std::clamp(inner, 0.0, LoopsLength(*c));
    if (c->position >= 0.0 && to == c->position) return true;
    const bool wasAtEnd = c->atEnd;
    const bool reached = PlayTo(child, to);
    if ((c = Find(child)) != nullptr) {
        c->atEnd = reached;
        if (reached && forward && !wasAtEnd) Fire(child, &TweenRecord::onComplete);
    }
    return Find(sequence) != nullptr;
}

void TweenManager::RewindChildren(uint64_t sequence) {
    const TweenRecord* s = Find(sequence);
    if (s == nullptr) return;
    // Latest first, so that the earliest tween on a value leaves its start showing.
    for (size_t k = s->entries.size(); k > 0; --k) {
        if ((s = Find(sequence)) == nullptr) return;
        Rewind(s->entries[k - 1].child);
    }
}

void TweenManager::Rewind(uint64_t id) {
    TweenRecord* r = Find(id);
    if (r == nullptr || !r->started) return;
    if (r->kind == TweenKind::Sequence) {
        RewindChildren(id);
    } else if (r->position >= 0.0) {
        ShowLoopPoint(id, 0, 0.0);
    }
    if ((r = Find(id)) == nullptr) return;
    r->position = -1.0;
    r->timeline = -1.0;
    r->shownLoop = -1;
    r->atEnd = false;
}

} // namespace lumo
