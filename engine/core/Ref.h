#pragma once
#include <cassert>
#include <type_traits>

#include "engine/core/Handle.h"

namespace eng {

class Object;
class Component;

// A weak reference to an object or a component. It reads as empty once its target has been
// destroyed (at the end of the frame in which Destroy was called), the way game code expects
// a destroyed instance to compare equal to nothing. Copying a Ref while a template is being
// spawned points the copy at the spawned counterpart of its target.
// T may be an incomplete type where a Ref is only declared (a header's field).
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_handle(target ? HandleOf(target) : Handle{}) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : m_handle(other.GetHandle()) {}

    Ref(const Ref& other) : m_handle(Remap(other.m_handle)) {}
    Ref& operator=(const Ref& other) {
        m_handle = Remap(other.m_handle);
        return *this;
    }

    T* Get() const {
        static_assert(std::is_base_of_v<Object, T> || std::is_base_of_v<Component, T>,
                      "Ref names objects and components only");
        void* target = HandleTable::Get().Resolve(m_handle);
        if (!target) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(static_cast<Object*>(target));
        } else {
            // A handle reaches a Ref<T> only from a T, from a Ref to a class derived from T, or
            // remapped to a spawned copy, which Clone makes of the same class: the target is a T.
            // Checked in debug builds; scripts resolve their Refs many times a frame.
            Component* component = static_cast<Component*>(target);
            assert(dynamic_cast<T*>(component) == static_cast<T*>(component));
            return static_cast<T*>(component);
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    Handle GetHandle() const { return m_handle; }

private:
    static Handle HandleOf(const T* target) { return target->GetHandle(); }
    static Handle Remap(Handle h) {
        CloneMap* map = CloneMap::Active();
        return map ? map->Map(h) : h;
    }

    Handle m_handle;
};

}  // namespace eng
