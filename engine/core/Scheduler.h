#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {

// Runs timed routines and delayed or repeating calls on the game clock. Each entry belongs to
// an owner (a component handle); when the owner is gone, its entries are dropped unrun.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Starts the routine at once, up to its first wait.
    void Start(Handle owner, Routine routine);
    void Invoke(Handle owner, std::function<void()> call, float delay, float repeatRate = -1.0f);
    void StopRoutines(Handle owner);
    void CancelInvokes(Handle owner);
    bool IsInvoking(Handle owner) const;
    void DropOwner(Handle owner);

    // Called at the start of every frame with that frame's clocks.
    void BeginFrame(std::uint64_t frame, double gameTime, double realTime);
    // Called once per frame after the per-frame updates: resumes what is due.
    void Run();
    // Makes a wait of the running routine; used by the awaitables.
    void SetWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds, std::coroutine_handle<> leaf) const;

    double GameTime() const { return m_gameTime; }
    double RealTime() const { return m_realTime; }
    std::size_t RoutineCount() const { return m_routines.size(); }

private:
    struct RoutineEntry {
        Handle owner;
        Routine routine;
        RoutineWait wait;
        bool cancelled = false;
    };
    struct InvokeEntry {
        Handle owner;
        std::function<void()> call;
        double due;
        float repeatRate;
        std::uint64_t setInFrame;
        bool cancelled = false;
    };

    bool IsDue(const RoutineWait& wait) const;
    void Sweep();

    // std::list keeps entries in place while routines start others during a pass.
    std::list<RoutineEntry> m_routines;
    std::list<InvokeEntry> m_invokes;
    double m_gameTime = 0.0;
    double m_realTime = 0.0;
    std::uint64_t m_frame = 0;
    int m_runDepth = 0;
};

}  // namespace eng
