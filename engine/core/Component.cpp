/*
 * Connects a component to its object's world: enabling is reported to the World, while routines
 * and delayed calls go to its scheduler under the component's handle, which is also how they are
 * cancelled. Nearly everything here reads m_object unchecked, so the component must be attached to
 * an object first.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

// Only the enabled flag is copied; the handle, object pointer and lifecycle flags keep their
// defaults.
Component::Component(const Component& other) : m_enabled(other.m_enabled) {}

Component::~Component() { HandleTable::Get().Release(m_handle); }

Transform& Component::GetTransform() const { return m_object->GetTransform(); }
World& Component::GetWorld() const { return m_object->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    m_object->GetWorld().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return m_enabled && m_object->ActiveInHierarchy(); }

void Component::StartRoutine(Routine routine) {
    // Only the object's activity counts: a disabled component on an active object can still start
    // routines.
    if (!m_object->ActiveInHierarchy() || m_destroyQueued) {
        Log::Warning("a routine was started on the inactive object \"" + m_object->Name() + "\"; it does not run");
        return;
    }
    GetWorld().GetScheduler().Start(m_handle, std::move(routine));
}

void Component::StopAllRoutines() { GetWorld().GetScheduler().StopRoutines(m_handle); }

void Component::Invoke(std::function<void()> call, float delay) {
    GetWorld().GetScheduler().Invoke(m_handle, std::move(call), delay);
}

void Component::InvokeRepeating(std::function<void()> call, float delay, float rate) {
    GetWorld().GetScheduler().Invoke(m_handle, std::move(call), delay, rate);
}

void Component::CancelInvoke() { GetWorld().GetScheduler().CancelInvokes(m_handle); }

bool Component::IsInvoking() const { return GetWorld().GetScheduler().IsInvoking(m_handle); }

}  // namespace eng
