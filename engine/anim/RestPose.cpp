/*
 * Reads and writes single animated properties and remembers the values they had when first
 * registered. Read and Write resolve the target's handle before touching the object or the
 * component pointer, so a destroyed target is reported instead of used. Register hands out indices
 * that RestoreAllBut takes back as the entries to leave alone; they hold until Clear, since
 * entries are only appended.
 */
#include "engine/anim/RestPose.h"

#include "engine/core/Animatable.h"
#include "engine/core/Object.h"

namespace eng {

std::optional<float> AnimatedProperty::Read() const {
    void* resolved = HandleTable::Get().Resolve(target);
    if (!resolved) return std::nullopt;
    if (channel == Channel::Animatable) return animatable->GetAnimatedValue(name);
    // The cast is right only for the transform and active channels, whose handles come from an
    // Object; a component's handle must have been dealt with above.
    const Object& object = *static_cast<Object*>(resolved);
    const Transform& transform = object.GetTransform();
    switch (channel) {
        case Channel::PositionX: return transform.localPosition.x;
        case Channel::PositionY: return transform.localPosition.y;
        case Channel::PositionZ: return transform.localPosition.z;
        case Channel::ScaleX: return transform.localScale.x;
        case Channel::ScaleY: return transform.localScale.y;
        case Channel::ScaleZ: return transform.localScale.z;
        case Channel::Angle: return transform.LocalAngle();
        case Channel::Active: return object.ActiveSelf() ? 1.0f : 0.0f;
        case Channel::Animatable: break;
    }
    return std::nullopt;
}

bool AnimatedProperty::Write(float value) const {
    void* resolved = HandleTable::Get().Resolve(target);
    if (!resolved) return false;
    if (channel == Channel::Animatable) {
        const unsigned layout = animatable->AnimatedLayout();
        // Layout 0 goes by name on each write and caches nothing; idLayout also starts at 0, so
        // the comparison below could not tell it from an id not yet found.
        if (layout == 0) return animatable->SetAnimatedValue(name, value);
        // With idLayout at 0 and a layout of 3, the id is looked up once and reused until the
        // layout changes. A negative id is kept too, so a missing name is not searched for again
        // under the same layout.
        if (idLayout != layout) {
            id = animatable->AnimatedId(name);
            idLayout = animatable->AnimatedLayout();  // finding may load what the ids index
        }
        return id >= 0 && animatable->SetAnimatedById(id, value);
    }
    Object& object = *static_cast<Object*>(resolved);
    Transform& transform = object.GetTransform();
    switch (channel) {
        case Channel::PositionX: transform.localPosition.x = value; break;
        case Channel::PositionY: transform.localPosition.y = value; break;
        case Channel::PositionZ: transform.localPosition.z = value; break;
        case Channel::ScaleX: transform.localScale.x = value; break;
        case Channel::ScaleY: transform.localScale.y = value; break;
        case Channel::ScaleZ: transform.localScale.z = value; break;
        case Channel::Angle: transform.SetLocalAngle(value); break;
        // The flag travels as a float, so a curve passing between 0 and 1 switches the object on
        // only above the middle: 0.5 is still off.
        case Channel::Active: object.SetActive(value > 0.5f); break;
        case Channel::Animatable: break;
    }
    return true;
}

bool AnimatedProperty::SameAs(const AnimatedProperty& other) const {
    return channel == other.channel && target == other.target &&
           (channel != Channel::Animatable || name == other.name);
}

int RestPose::Register(const AnimatedProperty& property) {
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].property.SameAs(property)) return static_cast<int>(i);
    // A property that cannot be read still gets an index, but with no rest value, so RestoreAllBut
    // passes over it.
    m_entries.push_back({property, property.Read()});
    return static_cast<int>(m_entries.size()) - 1;
}

void RestPose::RestoreAllBut(const std::vector<int>& driven) {
    // With four entries and driven {1, 3, 3} the marks become 0, 1, 0, 1, and entries 0 and 2 are
    // written back. The indices must come from this pose's Register since its last Clear.
    m_keep.assign(m_entries.size(), 0);
    for (int index : driven) m_keep[index] = 1;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (!m_keep[i] && m_entries[i].rest) m_entries[i].property.Write(*m_entries[i].rest);
}

}  // namespace eng
