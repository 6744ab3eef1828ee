#pragma once
#include <string>

// A number as fighters show it: up to seven significant digits, no trailing zeros
// (12, 12.5, 150).
std::string GeneralNumber(float value);
