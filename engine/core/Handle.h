#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

// A generational index naming an object or a component. A handle outlives what it names:
// once that is destroyed the slot's generation moves on and the handle reads as empty.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never a live generation

    bool IsNull() const { return generation == 0; }
    bool operator==(const Handle&) const = default;
};

struct HandleHash {
    // Both halves count where size_t has only 32 bits (wasm32) as well as where it has 64.
    std::size_t operator()(const Handle& h) const {
        const std::uint64_t key = (static_cast<std::uint64_t>(h.index) << 32) | h.generation;
        return static_cast<std::size_t>(key ^ (key >> 32));
    }
};

// The one table of live objects and components. Physics user data, weak references and
// routines all name things through it, never through raw pointers that may dangle.
class HandleTable {
public:
    static HandleTable& Get();

    Handle Reserve();
    void Bind(Handle handle, void* target);
    void Release(Handle handle);
    // Inline: weak references resolve on every use, many times a frame.
    void* Resolve(Handle handle) const {
        if (handle.IsNull() || handle.index >= m_slots.size()) return nullptr;
        const Slot& slot = m_slots[handle.index];
        return slot.used && slot.generation == handle.generation ? slot.target : nullptr;
    }

private:
    struct Slot {
        void* target = nullptr;
        std::uint32_t generation = 1;
        bool used = false;
    };
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
};

// While a template is being copied, references inside the copied tree are redirected from
// the template's objects to their copies. The copy constructors of Ref consult this map.
class CloneMap {
public:
    static CloneMap* Active();

    explicit CloneMap();
    ~CloneMap();
    CloneMap(const CloneMap&) = delete;
    CloneMap& operator=(const CloneMap&) = delete;

    void Add(Handle from, Handle to) { m_map[from] = to; }
    Handle Map(Handle h) const;

private:
    std::unordered_map<Handle, Handle, HandleHash> m_map;
    CloneMap* m_previous;
};

}  // namespace eng
