#pragma once
#include <vector>

namespace eng {

// A distinct address per type, to remember typed lookups by: comparing two of them is one
// pointer compare, where comparing type_info may compare the types' names.
template <typename T>
const void* TypeKey() {
    static const char key = 0;
    return &key;
}

// The answers of typed searches (nullptr too), remembered until what was searched changes,
// so a search asked every frame costs a short scan of pointers instead of a dynamic_cast
// per candidate. The owner calls Clear whenever its list changes.
class TypedLookups {
public:
    template <typename T, typename Search>
    T* Find(Search&& search) {
        const void* type = TypeKey<T>();
        for (const Entry& entry : m_entries)
            if (entry.type == type) return static_cast<T*>(entry.found);
        T* found = search();
        m_entries.push_back({type, found});
        return found;
    }
    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        const void* type;
        void* found;
    };
    std::vector<Entry> m_entries;
};

}  // namespace eng
