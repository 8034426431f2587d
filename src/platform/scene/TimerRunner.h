#pragma once
#include "platform/scene/Time.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace lumo {

// A handle to a timer; inert once the timer is cancelled or (for a one-shot) has fired.
struct TimerHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Delayed and repeating calls on scaled time, each belonging to an owner (a component). Owned by
// the Engine and run once a frame after the routines.
class TimerRunner {
public:
    // Calls `fn` after `delay` seconds, then every `interval` seconds (interval <= 0: once).
    TimerHandle InvokeRepeating(const void* owner, std::function<void()> fn, float delay, float interval, const Time& time);
    TimerHandle Invoke(const void* owner, std::function<void()> fn, float delay, const Time& time);
    void Cancel(TimerHandle handle);
    void CancelAll(const void* owner);
    bool IsPending(TimerHandle handle) const;
    size_t Count() const;

    void Update(const Time& time);

private:
    struct Entry {
        uint64_t id = 0;
        const void* owner = nullptr;
        std::function<void()> fn;
        double due = 0.0;      // scaled time of the next call
        double interval = 0.0; // 0 = one call
        bool cancelled = false;
    };

    std::vector<Entry> entries;
    uint64_t nextId = 1;
    bool updating = false;
};

} // namespace lumo
