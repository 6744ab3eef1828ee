#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {

class Animatable;

// One property a clip curve drives: a transform channel or the active flag of an object,
// or a named property of an Animatable component.
struct AnimatedProperty {
    enum class Channel { PositionX, PositionY, PositionZ, ScaleX, ScaleY, ScaleZ, Angle, Active, Animatable };

    Channel channel;
    Handle target;  // the object, or the Animatable component
    Animatable* animatable = nullptr;
    std::string_view name;  // the Animatable's property name; it lives in the clip's data
    // The name found once: its id and the Animatable's layout it holds in (0: not yet found).
    mutable int id = -1;
    mutable unsigned idLayout = 0;

    // Nothing when the target is gone or cannot report the value.
    std::optional<float> Read() const;
    // False when the target is gone or refuses the property.
    bool Write(float value) const;
    bool SameAs(const AnimatedProperty& other) const;
};

// The "write defaults" rule: every property that some clip of a controller drives has a
// rest value, read when an animator first binds it (before any clip wrote it). Entering a
// state writes the rest value back into every such property that the state's clip does not
// drive, so a state left early (a swing cut short by a jump, a hurt, a death) never leaves
// its hitbox on or a limb where that clip put it.
class RestPose {
public:
    // The entry of `property`, reading its rest value now if it is new.
    int Register(const AnimatedProperty& property);
    // Writes back every rest value except those of the listed entries.
    void RestoreAllBut(const std::vector<int>& driven);
    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        AnimatedProperty property;
        std::optional<float> rest;
    };
    std::vector<Entry> m_entries;
    std::vector<char> m_keep;  // scratch for RestoreAllBut
};

}  // namespace eng
