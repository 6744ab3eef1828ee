#include "engine/core/Scheduler.h"

#include <algorithm>

namespace eng {
namespace {
// Game time is summed in double precision from float frame times; a wait that lands a
// rounding error short of its deadline still counts as due.
constexpr double kDueEpsilon = 1e-6;

bool OwnerAlive(Handle owner) { return HandleTable::Get().Resolve(owner) != nullptr; }
}  // namespace

Scheduler::~Scheduler() {
    // Frames are destroyed before the entries' wait states they point into.
    for (RoutineEntry& entry : m_routines) entry.routine = Routine();
}

void Scheduler::Start(Handle owner, Routine routine) {
    m_routines.push_back(RoutineEntry{owner, std::move(routine), {}, false});
    RoutineEntry& entry = m_routines.back();
    entry.wait.scheduler = this;
    ++m_runDepth;
    entry.routine.Start(entry.wait);
    --m_runDepth;
    if (entry.routine.Done()) entry.cancelled = true;
    if (m_runDepth == 0) Sweep();
}

void Scheduler::SetWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds,
                        std::coroutine_handle<> leaf) const {
    wait.kind = kind;
    wait.leaf = leaf;
    wait.setInFrame = m_frame;
    wait.until = (kind == RoutineWait::Kind::RealTime ? m_realTime : m_gameTime) + seconds;
}

void Scheduler::Invoke(Handle owner, std::function<void()> call, float delay, float repeatRate) {
    m_invokes.push_back(InvokeEntry{owner, std::move(call), m_gameTime + std::max(delay, 0.0f),
                                    repeatRate, m_frame, false});
}

void Scheduler::StopRoutines(Handle owner) {
    for (RoutineEntry& entry : m_routines)
        if (entry.owner == owner) entry.cancelled = true;
    if (m_runDepth == 0) Sweep();
}

void Scheduler::CancelInvokes(Handle owner) {
    for (InvokeEntry& entry : m_invokes)
        if (entry.owner == owner) entry.cancelled = true;
    if (m_runDepth == 0) Sweep();
}

bool Scheduler::IsInvoking(Handle owner) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(),
                       [owner](const InvokeEntry& e) { return e.owner == owner && !e.cancelled; });
}

void Scheduler::DropOwner(Handle owner) {
    StopRoutines(owner);
    CancelInvokes(owner);
}

void Scheduler::BeginFrame(std::uint64_t frame, double gameTime, double realTime) {
    m_frame = frame;
    m_gameTime = gameTime;
    m_realTime = realTime;
}

bool Scheduler::IsDue(const RoutineWait& wait) const {
    if (wait.kind == RoutineWait::Kind::None || wait.setInFrame >= m_frame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::GameTime: return m_gameTime + kDueEpsilon >= wait.until;
        case RoutineWait::Kind::RealTime: return m_realTime + kDueEpsilon >= wait.until;
        case RoutineWait::Kind::None: break;
    }
    return false;
}

void Scheduler::Run() {
    ++m_runDepth;
    // Entries added while the pass runs start life after it; only those present now run.
    std::size_t routineCount = m_routines.size();
    for (auto it = m_routines.begin(); routineCount-- > 0; ++it) {
        RoutineEntry& entry = *it;
        if (entry.cancelled) continue;
        if (!OwnerAlive(entry.owner)) {
            entry.cancelled = true;
            continue;
        }
        if (!IsDue(entry.wait)) continue;
        std::coroutine_handle<> leaf = entry.wait.leaf;
        entry.wait.kind = RoutineWait::Kind::None;
        leaf.resume();
        if (entry.routine.Done()) entry.cancelled = true;
    }
    std::size_t invokeCount = m_invokes.size();
    for (auto it = m_invokes.begin(); invokeCount-- > 0; ++it) {
        InvokeEntry& entry = *it;
        if (entry.cancelled) continue;
        if (!OwnerAlive(entry.owner)) {
            entry.cancelled = true;
            continue;
        }
        if (entry.setInFrame >= m_frame || m_gameTime + kDueEpsilon < entry.due) continue;
        if (entry.repeatRate > 0.0f) {
            entry.due += entry.repeatRate;
            entry.setInFrame = m_frame;
        } else {
            entry.cancelled = true;
        }
        // The call may cancel entries, including itself; a copy keeps it alive while it runs.
        std::function<void()> call = entry.call;
        call();
    }
    --m_runDepth;
    Sweep();
}

void Scheduler::Sweep() {
    m_routines.remove_if([](const RoutineEntry& e) { return e.cancelled; });
    m_invokes.remove_if([](const InvokeEntry& e) { return e.cancelled; });
}

}  // namespace eng
