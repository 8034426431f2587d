#include "platform/scene/TimerRunner.h"

#include <algorithm>

namespace lumo {
namespace {

// A frame far longer than the interval fires a repeating timer at most this often, so a stalled
// program does not flood its callbacks.
constexpr int kMaxCatchUpCalls = 32;

} // namespace

TimerHandle TimerRunner::InvokeRepeating(const void* owner, std::function<void()> fn, float delay, float interval,
                                         const Time& time) {
    if (!fn) return {};
    Entry e;
    e.id = nextId++;
    e.owner = owner;
    e.fn = std::move(fn);
    e.due = time.time + static_cast<double>(std::max(delay, 0.0f));
    e.interval = interval > 0.0f ? static_cast<double>(interval) : 0.0;
    entries.push_back(std::move(e));
    return {entries.back().id};
}

TimerHandle TimerRunner::Invoke(const void* owner, std::function<void()> fn, float delay, const Time& time) {
    return InvokeRepeating(owner, std::move(fn), delay, 0.0f, time);
}

void TimerRunner::Cancel(TimerHandle handle) {
    for (Entry& e : entries) {
        if (e.id == handle.id) e.cancelled = true;
    }
}

void TimerRunner::CancelAll(const void* owner) {
    for (Entry& e : entries) {
        if (e.owner == owner) e.cancelled = true;
    }
}

bool TimerRunner::IsPending(TimerHandle handle) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.cancelled; });
}

size_t TimerRunner::Count() const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.cancelled; }));
}

void TimerRunner::Update(const Time& time) {
    if (updating) return;
    updating = true;
    // Timers added by a callback wait for the next frame.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        for (int calls = 0; calls < kMaxCatchUpCalls; ++calls) {
            if (entries[i].cancelled || time.time < entries[i].due) break;
            if (entries[i].interval <= 0.0) {
                entries[i].cancelled = true;
            } else {
                entries[i].due += entries[i].interval;
            }
            // The callback may add timers (moving the list): take a copy of it first.
            const std::function<void()> fn = entries[i].fn;
            fn();
        }
        if (!entries[i].cancelled && time.time >= entries[i].due) {
            entries[i].due = time.time + entries[i].interval;
        }
    }
    std::erase_if(entries, [](const Entry& e) { return e.cancelled; });
    updating = false;
}

} // namespace lumo
