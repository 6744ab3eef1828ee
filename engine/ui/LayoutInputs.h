#pragma once
#include <string>
#include <type_traits>
#include <utility>

namespace eng {

// What a layout step read the last time it ran, kept as bytes. The UI system runs a content
// size fitter or a layout group again only when what it reads now differs, so an idle UI
// costs no layout work while a changed field, text, child or screen size is always seen.
// A copy starts empty: a spawned widget lays itself out once.
class LayoutInputs {
public:
    LayoutInputs() = default;
    LayoutInputs(const LayoutInputs&) {}
    LayoutInputs& operator=(const LayoutInputs&) = delete;

    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void Add(const std::string& text) {
        Add(text.size());
        m_bytes += text;
    }
    void Clear() { m_bytes.clear(); }
    // True when these inputs differ from `last`, which then holds them.
    bool Changed(LayoutInputs& last) {
        if (m_bytes == last.m_bytes) return false;
        std::swap(m_bytes, last.m_bytes);
        return true;
    }

private:
    std::string m_bytes;
};

}  // namespace eng
