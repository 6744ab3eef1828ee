#pragma once
#include <string_view>

#include "engine/core/Color.h"

namespace eng {

// The channel that an animatable "color.r", "color.g", "color.b" or "color.a" names, or null.
template <typename C>  // Color or const Color
auto ColorChannel(C& color, std::string_view property) -> decltype(&color.r) {
    if (property == "color.r") return &color.r;
    if (property == "color.g") return &color.g;
    if (property == "color.b") return &color.b;
    if (property == "color.a") return &color.a;
    return nullptr;
}

inline Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

inline Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace eng
