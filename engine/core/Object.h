#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeKey.h"

namespace eng {

class Component;
class World;

// A node of a scene: name, tag, layer, active flag, parent, ordered children and components.
// Objects are created and destroyed only through the World, which owns them.
class Object {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return m_handle; }
    World& GetWorld() const { return *m_world; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag);
    bool CompareTag(const std::string& tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    // The object's own flag; ActiveInHierarchy() also needs every parent active. The
    // hierarchy's flag is kept up to date on every change of a flag or a parent, so asking
    // costs nothing however deep the object sits.
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    // A template is an inactive tree outside any scene: never updated, only copied.
    bool IsTemplate() const { return m_isTemplate; }
    bool IsDestroyed() const { return m_destroyQueued; }

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    Object* Parent() const { return m_parent; }
    // Re-parents keeping the local values (what scene assembly wants).
    void SetParent(Object* parent);
    const std::vector<Object*>& Children() const { return m_children; }
    Object* Child(std::size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }
    Object* FindChild(const std::string& path) const;  // "a/b/c", by names
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

private:
    friend class World;
    Object(World& world, std::string name, bool isTemplate);
    Component* AttachComponent(std::unique_ptr<Component> component, Handle reserved = {});
    void CollectInChildren(std::vector<Object*>& out, bool includeInactive) const;
    // Forgets the remembered typed lookups; called whenever the component list changes.
    void ForgetLookups() { m_lookups.Clear(); }
    // Recomputes the hierarchy's active flag here and below after a flag or a parent changed.
    void RefreshActiveInHierarchy();

    World* m_world;
    Handle m_handle;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_isTemplate = false;
    bool m_destroyQueued = false;
    bool m_goingNow = false;  // in the trees World::DestroyNow is ending
    bool m_surviveLoads = false;
    Transform m_transform{*this};
    Object* m_parent = nullptr;
    std::vector<Object*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    mutable TypedLookups m_lookups;  // GetComponent's answers; the UI asks for the same few types every frame
};

}  // namespace eng

#include "engine/core/Component.h"

namespace eng {

template <typename T, typename... Args>
T* Object::AddComponent(Args&&... args) {
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <typename T>
T* Object::GetComponent() const {
    return m_lookups.Find<T>([this]() -> T* {
        for (const auto& component : m_components)
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        return nullptr;
    });
}

template <typename T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Object*> objects;
    CollectInChildren(objects, includeInactive);
    std::vector<T*> found;
    for (Object* object : objects)
        for (const auto& component : object->m_components)
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    return found;
}

template <typename T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    std::vector<Object*> objects;
    CollectInChildren(objects, includeInactive);
    for (Object* object : objects)
        if (T* typed = object->GetComponent<T>()) return typed;
    return nullptr;
}

template <typename T>
T* Object::GetComponentInParent() const {
    for (const Object* object = this; object; object = object->m_parent)
        if (T* typed = object->GetComponent<T>()) return typed;
    return nullptr;
}

}  // namespace eng
