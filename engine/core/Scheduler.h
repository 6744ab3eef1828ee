#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {

// Runs timed routines and delayed or repeating calls on the game clock. Each entry belongs to
// an owner (a component handle); when the owner is gone, its entries are dropped unrun.
// Entries are indexed by owner, so stopping or dropping one owner's entries costs what that
// owner has, not what the whole game has waiting (tearing down a crowd stays linear).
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
    void SetWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds, coro::coroutine_handle<> leaf) const;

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

    using RoutineIt = std::list<RoutineEntry>::iterator;
    using InvokeIt = std::list<InvokeEntry>::iterator;
    struct Owned {
        std::vector<RoutineIt> routines;
        std::vector<InvokeIt> invokes;
    };

    bool IsDue(const RoutineWait& wait) const;
    // Marks an entry to go; it is erased by the next Sweep outside a pass.
    void Cancel(RoutineIt it);
    void Cancel(InvokeIt it);
    // Erases the cancelled entries when no pass is running.
    void Sweep();
    // Takes an entry off its owner's index.
    template <typename It>
    void Unlist(Handle owner, std::vector<It> Owned::*list, It it);

    // std::list keeps entries in place while routines start others during a pass.
    std::list<RoutineEntry> m_routines;
    std::list<InvokeEntry> m_invokes;
    std::unordered_map<Handle, Owned, HandleHash> m_owned;
    std::vector<RoutineIt> m_cancelledRoutines;
    std::vector<InvokeIt> m_cancelledInvokes;
    double m_gameTime = 0.0;
    double m_realTime = 0.0;
    std::uint64_t m_frame = 0;
    int m_runDepth = 0;
};

}  // namespace eng
