/*
 * Runs routines and delayed calls, each tied to an owner's handle. Start runs a routine to its
 * first wait, recorded through SetWait; BeginFrame then sets the clocks and Run resumes what is
 * due. Ending an entry takes two steps: Cancel marks and queues it, and Sweep erases it once
 * m_runDepth is back at 0. m_owned lists the entries by owner, so stopping one owner needs no full
 * scan.
 */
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
    const RoutineIt it = std::prev(m_routines.end());
    m_owned[owner].routines.push_back(it);
    it->wait.scheduler = this;
    // The raised depth holds Sweep back, so a routine that stops its own owner does not have its
    // frame destroyed while it runs.
    ++m_runDepth;
    it->routine.Start(it->wait);
    --m_runDepth;
    if (it->routine.Done()) Cancel(it);
    Sweep();
}

void Scheduler::SetWait(RoutineWait& wait, RoutineWait::Kind kind, double seconds,
                        coro::coroutine_handle<> leaf) const {
    wait.kind = kind;
    wait.leaf = leaf;
    // IsDue refuses a wait stamped with the current frame, so even a wait of zero seconds lasts
    // until a later one.
    wait.setInFrame = m_frame;
    wait.until = (kind == RoutineWait::Kind::RealTime ? m_realTime : m_gameTime) + seconds;
}

void Scheduler::Invoke(Handle owner, std::function<void()> call, float delay, float repeatRate) {
    m_invokes.push_back(InvokeEntry{owner, std::move(call), m_gameTime + std::max(delay, 0.0f),
                                    repeatRate, m_frame, false});
    m_owned[owner].invokes.push_back(std::prev(m_invokes.end()));
}

void Scheduler::StopRoutines(Handle owner) {
    // Cancel only marks entries, so the owner's list stays unchanged while it is walked; Sweep
    // edits it afterwards.
    if (auto found = m_owned.find(owner); found != m_owned.end())
        for (RoutineIt it : found->second.routines) Cancel(it);
    Sweep();
}

void Scheduler::CancelInvokes(Handle owner) {
    if (auto found = m_owned.find(owner); found != m_owned.end())
        for (InvokeIt it : found->second.invokes) Cancel(it);
    Sweep();
}

bool Scheduler::IsInvoking(Handle owner) const {
    auto found = m_owned.find(owner);
    return found != m_owned.end() && std::any_of(found->second.invokes.begin(), found->second.invokes.end(),
                                                 [](InvokeIt it) { return !it->cancelled; });
}

void Scheduler::DropOwner(Handle owner) {
    StopRoutines(owner);
    CancelInvokes(owner);
}

void Scheduler::Cancel(RoutineIt it) {
    // An entry must be queued once only, or Sweep would erase it twice.
    if (it->cancelled) return;
    it->cancelled = true;
    m_cancelledRoutines.push_back(it);
}

void Scheduler::Cancel(InvokeIt it) {
    if (it->cancelled) return;
    it->cancelled = true;
    m_cancelledInvokes.push_back(it);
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
            Cancel(it);
            continue;
        }
        if (!IsDue(entry.wait)) continue;
        coro::coroutine_handle<> leaf = entry.wait.leaf;
        // Cleared before resuming, because the routine may set its next wait during the call and
        // clearing later would lose it.
        entry.wait.kind = RoutineWait::Kind::None;
        leaf.resume();
        if (entry.routine.Done()) Cancel(it);
    }
    std::size_t invokeCount = m_invokes.size();
    for (auto it = m_invokes.begin(); invokeCount-- > 0; ++it) {
        InvokeEntry& entry = *it;
        if (entry.cancelled) continue;
        if (!OwnerAlive(entry.owner)) {
            Cancel(it);
            continue;
        }
        if (entry.setInFrame >= m_frame || m_gameTime + kDueEpsilon < entry.due) continue;
        if (entry.repeatRate > 0.0f) {
            // Counted from the last due time, not from now, so lateness does not add up. A late
            // call catches up once a frame: due at 1.0 with a rate of 0.5 and first reached at
            // 2.2, it runs then and in the next two frames, until due is 2.5.
            entry.due += entry.repeatRate;
            entry.setInFrame = m_frame;
        } else {
            Cancel(it);
        }
        // The call may cancel entries, including itself; a copy keeps it alive while it runs.
        std::function<void()> call = entry.call;
        call();
    }
    --m_runDepth;
    Sweep();
}

void Scheduler::Sweep() {
    // Inside a pass the lists are being walked; the pass sweeps when it ends.
    if (m_runDepth > 0) return;
    // Taken first: ending a routine's frame may run code that schedules or stops again.
    const std::vector<RoutineIt> routines = std::move(m_cancelledRoutines);
    const std::vector<InvokeIt> invokes = std::move(m_cancelledInvokes);
    m_cancelledRoutines.clear();
    m_cancelledInvokes.clear();
    // All are unlisted before the first is erased: Unlist reads the entry, and code run by a dying
    // frame may call StopRoutines, which must not find erased iterators.
    for (RoutineIt it : routines) Unlist(it->owner, &Owned::routines, it);
    for (InvokeIt it : invokes) Unlist(it->owner, &Owned::invokes, it);
    for (RoutineIt it : routines) m_routines.erase(it);
    for (InvokeIt it : invokes) m_invokes.erase(it);
}

template <typename It>
void Scheduler::Unlist(Handle owner, std::vector<It> Owned::*list, It it) {
    auto found = m_owned.find(owner);
    // The last entry fills the gap, so the order within an owner's list is not kept.
    std::vector<It>& entries = found->second.*list;
    *std::find(entries.begin(), entries.end(), it) = entries.back();
    entries.pop_back();
    if (found->second.routines.empty() && found->second.invokes.empty()) m_owned.erase(found);
}

}  // namespace eng
