#pragma once
#include <string>

// A float as the shortest decimal text that reads back as the same float; whole numbers
// without a decimal point ("120", not "120.0" or "1.2e+02"), so a shown score parses as an
// integer.
std::string ShortestDecimal(float value);
