#pragma once
#include <string>
#include <string_view>
#include <unordered_set>

namespace eng {

// Logs each distinct warning once. Animation data is shared by many animators, and a bad
// name in it would otherwise repeat every frame for every fighter that uses it.
class WarnOnce {
public:
    void Warn(std::string text);

private:
    std::unordered_set<std::string> m_seen;
};

}  // namespace eng
