/*
 * Keeps a scene node's handle, its place in the tree, its active flags and its components
 * consistent. Tag, layer, active and parent changes return early when nothing differs; otherwise
 * they update the object first and then tell the World, whose callbacks so see the new state.
 * SetActive and SetParent share RefreshActiveInHierarchy, which carries the flag down the subtree.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <sstream>

#include "engine/core/World.h"

namespace eng {

Object::Object(World& world, std::string name, bool isTemplate)
    : m_world(&world),
      m_name(std::move(name)),
      m_activeSelf(!isTemplate),
      m_activeInHierarchy(!isTemplate),
      m_isTemplate(isTemplate) {
    m_handle = HandleTable::Get().Reserve();
    HandleTable::Get().Bind(m_handle, this);
}

Object::~Object() { HandleTable::Get().Release(m_handle); }

void Object::SetTag(std::string tag) {
    if (tag == m_tag) return;
    std::string old = std::move(m_tag);
    m_tag = std::move(tag);
    m_world->OnTagChanged(*this, old);
}

void Object::SetLayer(int layer) {
    layer = std::clamp(layer, 0, 31);
    if (layer == m_layer) return;
    m_layer = layer;
    m_world->OnLayerChanged(*this);
}

void Object::RefreshActiveInHierarchy() {
    const bool active = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    if (active == m_activeInHierarchy) return;  // the subtree already agrees with it
    // Set before the children are visited, because each child reads its parent's flag. A child
    // whose own flag is off was inactive already, so the walk stops there.
    m_activeInHierarchy = active;
    m_world->OnLivenessChanged();
    for (Object* child : m_children) child->RefreshActiveInHierarchy();
}

void Object::SetActive(bool active) {
    if (active == m_activeSelf) return;
    const bool wasActive = m_activeInHierarchy;
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    // Under an inactive parent the object's own flag can flip without changing the hierarchy's,
    // and then the World is not told.
    if (wasActive != m_activeInHierarchy) m_world->OnActiveChanged(*this, wasActive);
}

void Object::SetParent(Object* parent) {
    if (parent == m_parent || parent == this) return;
    for (Object* p = parent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    const bool wasActive = m_activeInHierarchy;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    RefreshActiveInHierarchy();
    if (wasActive != m_activeInHierarchy) m_world->OnActiveChanged(*this, wasActive);
}

Object* Object::FindChild(const std::string& path) const {
    std::stringstream parts(path);
    std::string part;
    const Object* current = this;
    // An empty path yields no parts and returns this object. Among siblings of one name the first
    // is taken, with no second try if the rest of the path fails below it.
    while (std::getline(parts, part, '/')) {
        const Object* next = nullptr;
        for (const Object* child : current->m_children)
            if (child->m_name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Object*>(current);
}

int Object::SiblingIndex() const {
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    // Taken out first, so the index counts the remaining siblings: with A, B, C, moving A to 1
    // gives B, A, C.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Object::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

Component* Object::AttachComponent(std::unique_ptr<Component> component, Handle reserved) {
    Component* raw = component.get();
    raw->m_object = this;
    raw->m_handle = reserved.IsNull() ? HandleTable::Get().Reserve() : reserved;
    // Bound, and the lookups forgotten, before the World hears of it, so its callback can already
    // resolve and find the component.
    HandleTable::Get().Bind(raw->m_handle, raw);
    m_components.push_back(std::move(component));
    ForgetLookups();
    m_world->OnComponentAttached(*raw);
    return raw;
}

void Object::CollectInChildren(std::vector<Object*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    out.push_back(const_cast<Object*>(this));
    for (const Object* child : m_children) child->CollectInChildren(out, includeInactive);
}

}  // namespace eng
