#include "engine/core/Routine.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace eng {

void Routine::FinalAwaiter::await_suspend(HandleType finished) noexcept {
    // The awaiting routine may destroy this frame as it resumes: nothing here touches it after.
    if (coro::coroutine_handle<> next = finished.promise().continuation) next.resume();
}

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw; if something does, the routine ends and the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

void Routine::Start(RoutineWait& wait) {
    if (!m_handle) return;
    m_handle.promise().wait = &wait;
    m_handle.resume();
}

void WaitAwaiter::await_suspend(coro::coroutine_handle<Routine::promise_type> self) const {
    RoutineWait* wait = self.promise().wait;
    wait->scheduler->SetWait(*wait, kind, seconds, self);
}

}  // namespace eng
