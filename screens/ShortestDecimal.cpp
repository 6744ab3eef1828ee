/*
 * Tries whole-number output first, then more and more significant digits until the text reads back
 * as the same float.
 */
#include "screens/ShortestDecimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr float kLargestPlainWhole = 1e15f;
}

std::string ShortestDecimal(float value) {
    char buffer[48];
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < kLargestPlainWhole) {
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
        return buffer;
    }
    // Nine significant digits tell any two floats apart, so a finite value finds its match by
    // then; 0.1f already stops at one digit. NaN equals nothing and runs through all nine.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}
