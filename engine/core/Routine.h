#pragma once
#include <cstdint>
#include <exception>
#include <utility>

// The one place that includes the coroutine library: <coroutine> where the standard library
// has it, else its forerunner under std::experimental with the same names (the browser
// build's libc++). Engine code names the types through eng::coro.
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eng::coro
#endif

namespace eng {

class Scheduler;

// What the innermost running routine of a chain is waiting for. One per started routine;
// nested routines share their root's state, so the scheduler only sees roots.
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, NextFrame };
    Kind kind = Kind::None;
    double until = 0.0;
    std::uint64_t setInFrame = 0;  // a wait is never due in the frame it was set
    coro::coroutine_handle<> leaf;
    Scheduler* scheduler = nullptr;
};

// A timed routine: a C++20 coroutine owned by a component and resumed by the scheduler.
// Write it as a member returning Routine, take parameters by value (the frame outlives the
// caller), and co_await Wait(seconds), WaitRealtime(seconds), NextFrame() or another Routine.
// Destroying a Routine destroys its frame, and with it the routines it is awaiting.
class Routine {
public:
    struct promise_type;
    using HandleType = coro::coroutine_handle<promise_type>;

    // Resumes the awaiting routine, if any, from inside the finished one. Not by returning
    // its handle: that symmetric transfer needs tail calls, which the browser build's
    // WebAssembly lacks; the stack grows by one frame per level of nesting at most.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(HandleType finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineWait* wait = nullptr;
        coro::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Done() const { return !m_handle || m_handle.done(); }

    // Runs the routine up to its first wait; called by the scheduler when it is started.
    void Start(RoutineWait& wait);

    // Awaiting a routine runs it inline until it waits; the awaiting routine resumes once it
    // has finished. A child that finishes at once never grows the stack.
    bool await_ready() const noexcept { return Done(); }
    template <typename Promise>
    bool await_suspend(coro::coroutine_handle<Promise> parent) {
        m_handle.promise().wait = parent.promise().wait;
        m_handle.resume();
        if (m_handle.done()) return false;
        m_handle.promise().continuation = parent;
        return true;
    }
    void await_resume() const noexcept {}

private:
    explicit Routine(HandleType handle) : m_handle(handle) {}
    HandleType m_handle;
};

// Awaitables for inside a routine.
struct WaitAwaiter {
    RoutineWait::Kind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> self) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time: scaled by the time scale, frozen at scale 0; at least a frame.
inline WaitAwaiter Wait(float seconds) { return {RoutineWait::Kind::GameTime, seconds}; }
// Waits `seconds` of real time, for menus that run while the game is paused.
inline WaitAwaiter WaitRealtime(float seconds) { return {RoutineWait::Kind::RealTime, seconds}; }
// Resumes in the next frame's routine pass, whatever the time scale.
inline WaitAwaiter NextFrame() { return {RoutineWait::Kind::NextFrame, 0.0}; }

}  // namespace eng
