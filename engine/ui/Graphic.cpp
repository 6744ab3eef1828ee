/*
 * Works out the colour a graphic is drawn in and gives animations access to its channels by name.
 * Reading and writing both go through the virtual AnimatedField, so a subclass adds a property by
 * overriding that one method.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Color Graphic::DrawnColor(float groupAlpha) const {
    // Alpha 0.8 with tint alpha 0.5 in a group at 0.5 gives 0.2.
    return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a * groupAlpha};
}

RectTransform* Graphic::GetRectTransform() const { return GetObject().GetComponent<RectTransform>(); }

float* Graphic::AnimatedField(std::string_view property) {
    if (property == "color.r") return &color.r;
    if (property == "color.g") return &color.g;
    if (property == "color.b") return &color.b;
    if (property == "color.a") return &color.a;
    return nullptr;
}

bool Graphic::SetAnimatedValue(std::string_view property, float value) {
    float* field = AnimatedField(property);
    if (!field) return false;
    *field = value;
    return true;
}

std::optional<float> Graphic::GetAnimatedValue(std::string_view property) const {
    // The lookup is non-const because the setter shares it; here the field is only read.
    if (float* field = const_cast<Graphic*>(this)->AnimatedField(property)) return *field;
    return std::nullopt;
}

}  // namespace eng
