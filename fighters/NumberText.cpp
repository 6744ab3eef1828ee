/*
 * Formats through a stack buffer, so 12.50 comes out as "12.5".
 */
#include "fighters/NumberText.h"

#include <cstdio>

std::string GeneralNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}
