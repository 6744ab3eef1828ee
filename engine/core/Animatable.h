#pragma once
#include <optional>
#include <string_view>

namespace eng {

// A component whose float properties animation clips can drive, by name. A clip binds a
// curve to (object path, AnimatableType(), property); the animator finds the component on
// that object whose type name matches and calls SetAnimatedValue each frame it samples.
// Bools (an active flag, a visible part) are floats too: above 0.5 means true.
class Animatable {
public:
    virtual ~Animatable() = default;
    virtual std::string_view AnimatableType() const = 0;
    // Returns false when the property name is unknown, so a bad binding can be reported once.
    virtual bool SetAnimatedValue(std::string_view property, float value) = 0;
    virtual std::optional<float> GetAnimatedValue(std::string_view property) const { return std::nullopt; }

    // Optional: a clip that drives a property every frame finds it by name once and then
    // writes through its id. An id holds while AnimatedLayout() stays the same (a component
    // bumps it when what its ids mean changes); layout 0 means no ids are offered.
    virtual unsigned AnimatedLayout() const { return 0; }
    // -1 when the name is unknown.
    virtual int AnimatedId(std::string_view property) { return -1; }
    virtual bool SetAnimatedById(int id, float value) { return false; }
};

}  // namespace eng
