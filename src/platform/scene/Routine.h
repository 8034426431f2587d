#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace lumo {

// What a suspended routine waits for; the runner turns requests into deadlines when it suspends.
enum class RoutineWaitKind { None, Seconds, UnscaledSeconds, NextFrame, EndOfFrame, Until, Child };

// A handle to a running routine: cheap to copy, inert once the routine has ended or been stopped.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// A routine: a C++20 coroutine that a component starts and that resumes on later frames, e.g.
//   Routine Blink() { while (true) { co_await WaitSeconds(2.0f); ... } }
//   StartRoutine(Blink());
// Move-only; it owns its coroutine frame until it is handed to the runner.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWaitKind waitKind = RoutineWaitKind::None;
        float waitSeconds = 0.0f;           // for Seconds and UnscaledSeconds
        std::function<bool()> waitUntil;    // for Until
        Handle childFrame;                  // for Child: a routine to run first (the runner takes it)
        RoutineHandle childHandle;          // for Child: an already running routine to wait for

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Game logic throws nothing; an exception escaping a routine is a programming error.
        void unhandled_exception() noexcept { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : frame(h) {}
    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            frame = std::exchange(other.frame, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(frame); }
    Handle Release() { return std::exchange(frame, {}); }

    // `co_await OtherRoutine()` runs it to its end before the awaiting routine goes on.
    bool await_ready() const noexcept { return !frame; }
    void await_suspend(Handle waiting) noexcept {
        waiting.promise().waitKind = RoutineWaitKind::Child;
        waiting.promise().childFrame = Release();
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (frame) frame.destroy();
        frame = {};
    }

    Handle frame;
};

namespace detail {

struct WaitRequest {
    RoutineWaitKind kind;
    float seconds = 0.0f;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().waitKind = kind;
        h.promise().waitSeconds = seconds;
        h.promise().waitUntil = std::move(until);
    }
    void await_resume() const noexcept {}
};

} // namespace detail

// Awaitables for routines.
inline detail::WaitRequest WaitSeconds(float seconds) { return {RoutineWaitKind::Seconds, seconds, {}}; }
inline detail::WaitRequest WaitSecondsUnscaled(float seconds) { return {RoutineWaitKind::UnscaledSeconds, seconds, {}}; }
inline detail::WaitRequest WaitNextFrame() { return {RoutineWaitKind::NextFrame, 0.0f, {}}; }
inline detail::WaitRequest WaitEndOfFrame() { return {RoutineWaitKind::EndOfFrame, 0.0f, {}}; }
inline detail::WaitRequest WaitUntil(std::function<bool()> condition) {
    return {RoutineWaitKind::Until, 0.0f, std::move(condition)};
}

// `co_await WaitFor(handle)` waits until an already running routine has ended.
struct WaitFor {
    RoutineHandle routine;
    bool await_ready() const noexcept { return !routine; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = RoutineWaitKind::Child;
        h.promise().childHandle = routine;
    }
    void await_resume() const noexcept {}
};

} // namespace lumo
