#pragma once
#include "engine/core/Ref.h"

namespace eng {

// Who takes a manager's slot when another one is created while the slot is held.
enum class SlotPolicy {
    ClaimIfEmptyOrDestroyed,  // the first one keeps it for as long as it lives
    LastCreatedWins,          // every new one takes it over
};

// The single instance of a manager, behind its class's static Instance(). The slot clears
// on destroy: it holds a weak reference, so once its holder is destroyed it reads as empty
// and the next one created (a later scene's, say) claims it under either policy.
template <typename T, SlotPolicy Policy = SlotPolicy::ClaimIfEmptyOrDestroyed>
class InstanceSlot {
public:
    T* Get() const { return m_holder.Get(); }

    // Called by a new candidate when it is created. True when it holds the slot now; a
    // candidate refused a live slot decides itself whether to go (the sound registry does).
    bool Offer(T& candidate) {
        if (Policy == SlotPolicy::LastCreatedWins || !m_holder) m_holder = &candidate;
        return m_holder.Get() == &candidate;
    }

private:
    Ref<T> m_holder;
};

}  // namespace eng
