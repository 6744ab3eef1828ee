/*
 * Hands out index-and-generation handles over a vector of slots, and keeps a chain of clone maps.
 * Reserve takes a slot and Bind gives it a target; in between it resolves to null. Release raises
 * the generation, so old handles stop matching when the index is reused.
 */
#include "engine/core/Handle.h"

#include <cassert>

namespace eng {

HandleTable& HandleTable::Get() {
    static HandleTable table;
    return table;
}

Handle HandleTable::Reserve() {
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.used = true;
    slot.target = nullptr;
    return Handle{index, slot.generation};
}

void HandleTable::Bind(Handle handle, void* target) {
    assert(handle.index < m_slots.size() && m_slots[handle.index].generation == handle.generation);
    m_slots[handle.index].target = target;
}

void HandleTable::Release(Handle handle) {
    if (handle.IsNull() || handle.index >= m_slots.size()) return;
    Slot& slot = m_slots[handle.index];
    if (slot.generation != handle.generation || !slot.used) return;
    slot.used = false;
    slot.target = nullptr;
    // On wrap-around 0 is skipped, because a handle of generation 0 counts as null.
    if (++slot.generation == 0) slot.generation = 1;
    m_free.push_back(handle.index);
}

namespace {
CloneMap* g_activeCloneMap = nullptr;
}

CloneMap* CloneMap::Active() { return g_activeCloneMap; }

// Maps nest through m_previous, so they must be destroyed in reverse order of creation.
CloneMap::CloneMap() : m_previous(g_activeCloneMap) { g_activeCloneMap = this; }

CloneMap::~CloneMap() { g_activeCloneMap = m_previous; }

Handle CloneMap::Map(Handle h) const {
    auto it = m_map.find(h);
    return it == m_map.end() ? h : it->second;
}

}  // namespace eng
