#pragma once
#include <string>

// One colour theme: an HTML colour without the leading "#", such as "FF0000".
struct ColorData {
    std::string colorCode;
};
