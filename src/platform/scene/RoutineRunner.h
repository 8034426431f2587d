#pragma once
#include "platform/scene/Routine.h"
#include "platform/scene/Time.h"

#include <cstdint>
#include <vector>

namespace lumo {

// Runs every routine of the engine. A routine belongs to an owner (a component); stopping the
// owner's routines, or its object going inactive, ends them. Owned by the Engine.
class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait; an invalid routine gives an inert handle.
    RoutineHandle Start(Routine routine, const void* owner, const Time& time);
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // The routines phase of a frame, and the end-of-frame waits after drawing.
    void Update(const Time& time);
    void UpdateEndOfFrame(const Time& time);

private:
    struct Entry {
        uint64_t id = 0;
        Routine::Handle frame;
        const void* owner = nullptr;
        RoutineWaitKind wait = RoutineWaitKind::None;
        double deadline = 0.0;     // Seconds / UnscaledSeconds
        int64_t frameNumber = 0;   // NextFrame: resume on a later frame
        uint64_t waitingFor = 0;   // Child: the routine that must end first
        uint64_t parent = 0;       // the routine waiting for this one
        bool finished = false;     // ended or stopped; removed after the pass
    };

    RoutineHandle Launch(Routine::Handle frame, const void* owner, uint64_t parent, const Time& time);
    void Resume(uint64_t id, const Time& time);
    void AfterSuspend(uint64_t id, const Time& time);
    void Finish(uint64_t id, const Time& time);
    bool Ready(const Entry& e, const Time& time) const;
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;
    void Compact();
    void Destroy(Entry& e);
    bool Executing(uint64_t id) const;

    std::vector<Entry> entries;
    uint64_t nextId = 1;
    std::vector<uint64_t> executing; // routines on the call stack now; destroyed only once suspended
    int depth = 0;                   // nested passes (a routine starting another)
};

} // namespace lumo
