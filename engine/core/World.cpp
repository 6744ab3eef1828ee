/*
 * Runs the game frame by frame and holds its objects from creation to removal. A frame advances
 * the clocks, takes the fixed steps, then runs updates, due routines, animation, late updates and
 * rendering; only then are queued objects removed and a requested scene loaded. The passes walk
 * m_components by index and reuse their collected lists until m_livenessVersion moves. New scenes
 * and spawned copies are built whole before their components wake, so an Awake can reach its
 * neighbours. Destroy marks a tree and queues it, which stops its update hooks at once but leaves
 * its memory valid until FlushDestroyed.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace eng {

World::World() = default;

World::~World() {
    // Objects go first, while the systems they tell about their end still exist.
    std::vector<Object*> roots;
    for (auto& object : m_objects)
        if (!object->m_parent && !object->m_isTemplate) {
            // Marking first makes a Destroy call from an OnDestroy hook return at once for objects
            // already going.
            MarkTree(*object);
            roots.push_back(object.get());
        }
    DestroyNow(roots);
    m_objects.clear();
    m_components.clear();
}

// ---------------------------------------------------------------- the frame

void World::Frame(float realFrameTime) {
    // The time scale is read once here, so a change made during the frame reaches the update delta
    // time from the next frame on.
    const FrameClock::Frame frame = m_clock.Advance(realFrameTime, m_time.m_timeScale);
    m_time.m_deltaTime = frame.deltaTime;
    m_time.m_unscaledDeltaTime = frame.unscaledDeltaTime;
    m_time.m_gameTime += frame.deltaTime;
    m_time.m_realTime += frame.unscaledDeltaTime;
    m_time.m_interpolation = frame.interpolation;
    ++m_time.m_frameCount;
    Trace::SetFrame(m_time.m_frameCount);
    m_scheduler.BeginFrame(m_time.m_frameCount, m_time.m_gameTime, m_time.m_realTime);

    for (auto& system : m_systems) system->BeginFrame(*this);
    // May run no step or several: 0.05 s at scale 1 with no remainder gives two steps of 0.02 s
    // and carries 0.01 s over.
    for (int step = 0; step < frame.steps; ++step) {
        // Makes Time::DeltaTime return the scaled fixed step; it must be off again before Update,
        // which needs the frame's own delta.
        m_time.m_inFixedStep = true;
        RunPass(m_fixedUpdatePass, &Component::FixedUpdate, Component::kFixedUpdateHook, true);
        for (auto& system : m_systems) system->FixedStep(*this, Time::kFixedDeltaTime);
        m_time.m_inFixedStep = false;
    }
    RunPass(m_updatePass, &Component::Update, Component::kUpdateHook, true);
    m_scheduler.Run();
    for (auto& system : m_systems) system->Animate(*this, m_time.m_deltaTime);
    RunPass(m_lateUpdatePass, &Component::LateUpdate, Component::kLateUpdateHook, false);
    for (auto& system : m_systems) system->Render(*this);

    FlushDestroyed();
    if (!m_pendingScene.empty()) {
        // Emptied before loading, so a LoadScene call from an Awake of the new scene is kept for
        // the end of the next frame.
        std::string name = std::exchange(m_pendingScene, {});
        LoadSceneNow(name);
    }
}

void World::StartIfNeeded(Component& component) {
    if (component.m_started) return;
    // Set before the call, so a Start that leads back here does not run twice.
    component.m_started = true;
    component.Start();
}

// Whether a pass gives this component its hook now.
bool World::Runs(std::size_t index, std::uint8_t hookBit) const {
    // Tested first because the bit sits in the pass entry: a hook marked empty is skipped without
    // touching the component.
    if (m_components[index].emptyHooks & hookBit) return false;
    const Component* c = m_components[index].component;
    return !c->m_destroyQueued && c->m_awoken && c->IsActiveAndEnabled();
}

// Collects the half-open range [from, to) in ascending order, so hooks run in the order the
// components were attached.
void World::CollectPass(std::vector<std::uint32_t>& into, std::uint8_t hookBit, std::size_t from,
                        std::size_t to) const {
    into.clear();
    for (std::size_t i = from; i < to; ++i)
        if (Runs(i, hookBit)) into.push_back(static_cast<std::uint32_t>(i));
}

// Components added while a pass runs join it from the next frame; indices stay valid
// because removal happens only at the end of the frame. Update passes start a component
// first if needed; the late pass only reaches components that have started.
// The pass walks its collected list as if it walked every component: each is checked again
// when reached, and when a hook switches anything on or off the rest of the list is
// collected afresh from the component after it, so it sees the change at once.
void World::RunPass(PassList& pass, void (Component::*hook)(), std::uint8_t hookBit, bool startFirst) {
    const std::size_t count = m_components.size();
    // The scan over every component is paid only when the version moved or the list was marked
    // stale; otherwise last frame's list serves again.
    if (pass.builtAt != m_livenessVersion) {
        CollectPass(pass.indices, hookBit, 0, count);
        pass.builtAt = m_livenessVersion;
    }
    std::uint64_t seen = m_livenessVersion;
    for (std::size_t k = 0; k < pass.indices.size(); ++k) {
        const std::size_t i = pass.indices[k];
        if (!Runs(i, hookBit)) continue;
        Component* c = m_components[i].component;
        if (startFirst) StartIfNeeded(*c);
        else if (!c->m_started) continue;
        (c->*hook)();
        m_components[i].emptyHooks = c->m_emptyHooks;  // by index: the hook may have added components
        if (m_components[i].emptyHooks & hookBit) pass.builtAt = PassList::kStale;  // drop it next frame
        if (m_livenessVersion != seen) {
            seen = m_livenessVersion;
            CollectPass(pass.indices, hookBit, i + 1, count);
            pass.builtAt = PassList::kStale;  // holds only the rest of this pass
            // The loop's ++k wraps this to 0, so the fresh list is read from its start. If
            // component 4 of 10 switches 7 off, the new list is taken from 5 to 9 and lacks 7.
            k = static_cast<std::size_t>(-1);
        }
    }
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    m_sceneBuilders[name] = std::move(builder);
}

bool World::HasScene(const std::string& name) const { return m_sceneBuilders.count(name) > 0; }

void World::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Warning("no scene named \"" + name + "\"");
        return;
    }
    // Only remembered here; Frame does the switch once its hooks are done. A second request in the
    // same frame replaces the first.
    m_pendingScene = name;
}

void World::LoadSceneNow(const std::string& name) {
    // Checked before unloading, so an unknown name leaves the current scene standing.
    if (!HasScene(name)) {
        Log::Warning("no scene named \"" + name + "\"");
        return;
    }
    UnloadScene();
    AssembleScene(name);
}

void World::SurviveSceneLoads(Object& object) {
    Object* root = &object;
    while (root->m_parent) root = root->m_parent;
    // The flag goes on the root because UnloadScene looks at roots only; the whole tree is kept,
    // not just the given object.
    root->m_surviveLoads = true;
}

void World::UnloadScene() {
    FlushDestroyed();
    std::vector<Object*> roots;
    // Templates are taken too unless flagged to survive, unlike in the destructor, where they go
    // without hooks.
    for (auto& object : m_objects)
        if (!object->m_parent && !object->m_surviveLoads) roots.push_back(object.get());
    for (Object* root : roots) MarkTree(*root);
    DestroyNow(roots);
    FlushDestroyed();  // whatever OnDestroy hooks queued
}

void World::AssembleScene(const std::string& name) {
    m_activeScene = name;
    // While set, NewObject records each handle and OnComponentAttached holds back waking. It is
    // cleared before the wake loop, so objects an Awake creates there wake at once.
    m_assembling = true;
    m_assembled.clear();
    // Throws for an unregistered name; LoadSceneNow checks the name before coming here.
    m_sceneBuilders.at(name)(*this);
    m_assembling = false;
    // Everything wakes in creation order, once the whole scene exists, so an Awake can find
    // any object of its scene.
    std::vector<Handle> assembled = std::move(m_assembled);
    m_assembled.clear();
    for (Handle handle : assembled)
        if (auto* object = static_cast<Object*>(HandleTable::Get().Resolve(handle))) {
            if (!object->ActiveInHierarchy() || object->m_destroyQueued) continue;
            // The size is read again each turn because an Awake may add components. Those were
            // already woken when attached, and both calls then return without effect.
            for (std::size_t i = 0; i < object->m_components.size(); ++i) {
                WakeComponent(*object->m_components[i]);
                EnableComponent(*object->m_components[i]);
            }
        }
    for (auto& system : m_systems) system->OnSceneLoaded(*this);
    Trace::Emit("scene_loaded", {{"scene", name}});
}

// ---------------------------------------------------------------- objects

Object* World::NewObject(const std::string& name, bool isTemplate) {
    m_objects.push_back(std::unique_ptr<Object>(new Object(*this, name, isTemplate)));
    Object* object = m_objects.back().get();
    // Templates stay out of the tag index, so tag searches cannot return them.
    if (!isTemplate) m_tagIndex[object->m_tag].push_back(object);
    if (m_assembling) m_assembled.push_back(object->m_handle);
    return object;
}

Object* World::CreateObject(const std::string& name, Object* parent) {
    // A child made under a template belongs to the template as well, and its components stay
    // asleep.
    const bool inTemplate = parent && parent->m_isTemplate;
    Object* object = NewObject(name, inTemplate);
    if (inTemplate) object->m_activeSelf = true;  // only a template's root is switched off
    if (parent) {
        object->m_parent = parent;
        parent->m_children.push_back(object);
    }
    object->RefreshActiveInHierarchy();
    return object;
}

Object* World::CreateTemplate(const std::string& name) { return NewObject(name, true); }

// Copies the tree's shape, parents before children, and only reserves handles for the components.
// The map ties each original handle to its copy's, and the pairs tell Spawn which components to
// clone where.
Object* World::CopyObjects(const Object& original, Object* parent, CloneMap& map,
                           std::vector<CopyPair>& pairs) {
    Object* copy = NewObject(original.m_name, false);
    copy->m_tag = original.m_tag;
    // NewObject filed the copy under its default tag. Without this move, a copy tagged otherwise
    // would be missing from its own tag's list and still stand in the untagged one.
    if (copy->m_tag != "Untagged") {
        auto& untagged = m_tagIndex["Untagged"];
        untagged.erase(std::remove(untagged.begin(), untagged.end(), copy), untagged.end());
        m_tagIndex[copy->m_tag].push_back(copy);
    }
    copy->m_layer = original.m_layer;
    copy->m_activeSelf = original.m_activeSelf;
    // The render offsets are not copied; they start at zero until physics interpolation writes
    // them.
    copy->m_transform.localPosition = original.m_transform.localPosition;
    copy->m_transform.localRotation = original.m_transform.localRotation;
    copy->m_transform.localScale = original.m_transform.localScale;
    if (parent) {
        copy->m_parent = parent;
        parent->m_children.push_back(copy);
    }
    copy->RefreshActiveInHierarchy();
    map.Add(original.m_handle, copy->m_handle);
    CopyPair pair{&original, copy, {}};
    for (const auto& component : original.m_components) {
        Handle reserved = HandleTable::Get().Reserve();
        map.Add(component->m_handle, reserved);
        pair.componentHandles.push_back(reserved);
    }
    pairs.push_back(std::move(pair));
    for (const Object* child : original.m_children) CopyObjects(*child, copy, map, pairs);
    return copy;
}

Object* World::Spawn(const Object& original, const glm::vec3& position, const glm::quat& rotation,
                     Object* parent) {
    CloneMap map;
    std::vector<CopyPair> pairs;
    // A count rather than a flag, so a Spawn nested in this one leaves the outer deferral in place
    // when it ends.
    ++m_deferWake;
    // Every object and component handle of the copy exists before the first component is
    // copied, so references inside the tree land on the copies.
    Object* root = CopyObjects(original, parent, map, pairs);
    // Component i takes reserved handle i, the one the map already names, so both lists must keep
    // the same order.
    for (CopyPair& pair : pairs)
        for (std::size_t i = 0; i < pair.original->m_components.size(); ++i)
            pair.copy->AttachComponent(pair.original->m_components[i]->Clone(), pair.componentHandles[i]);
    --m_deferWake;
    // The root is switched on whatever the original's state, since a template's root is off. Its
    // children keep their own setting.
    root->m_activeSelf = true;
    root->RefreshActiveInHierarchy();
    // Position and rotation are world values, and set before waking so that an Awake sees them.
    // Under an unrotated, unscaled parent at x = 10, a position of x = 12 is stored as local x =
    // 2.
    if (parent) {
        root->m_transform.SetPosition(position);
        root->m_transform.SetRotation(rotation);
    } else {
        root->m_transform.localPosition = position;
        root->m_transform.localRotation = rotation;
    }
    Trace::Emit("spawned", {{"template", original.m_name}});
    // During assembly the copy's handles are in m_assembled and wake with the scene; inside
    // another deferral, waking is left to the outer call.
    if (m_deferWake == 0 && !m_assembling) Wake(*root);
    return root;
}

void World::Wake(Object& root) {
    if (!root.ActiveInHierarchy() || root.m_isTemplate || root.m_destroyQueued) return;
    for (std::size_t i = 0; i < root.m_components.size(); ++i) {
        WakeComponent(*root.m_components[i]);
        EnableComponent(*root.m_components[i]);
    }
    // Walks a copy because hooks may add or remove children. The pointers hold, as Destroy only
    // queues.
    const std::vector<Object*> children = root.m_children;
    for (Object* child : children) Wake(*child);
}

void World::WakeComponent(Component& component) {
    if (component.m_awoken || component.m_destroyQueued) return;
    // Awake runs once in a component's life, and the flag is set first so that it cannot be
    // entered again. The passes skip components without it, hence the liveness change.
    component.m_awoken = true;
    OnLivenessChanged();
    component.Awake();
}

void World::EnableComponent(Component& component) {
    // m_enableNotified pairs the hooks: OnEnable cannot come twice without an OnDisable between,
    // and DisableComponent does nothing for a component that was not told it was enabled.
    if (!component.m_awoken || component.m_enableNotified || component.m_destroyQueued) return;
    if (!component.IsActiveAndEnabled()) return;
    component.m_enableNotified = true;
    component.OnEnable();
}

void World::DisableComponent(Component& component) {
    if (!component.m_enableNotified) return;
    component.m_enableNotified = false;
    component.OnDisable();
}

void World::OnComponentAttached(Component& component) {
    // The 0 marks no hook as empty, so each pass tries the component at least once. Template
    // components are listed too, but without Awake they are passed over.
    m_components.push_back({&component, 0});
    OnLivenessChanged();
    Object& object = component.GetObject();
    // Waking comes later here: from AssembleScene, from the end of the outermost Spawn, or, for an
    // inactive object, from OnActiveChanged.
    if (object.m_isTemplate || m_assembling || m_deferWake > 0) return;
    if (!object.ActiveInHierarchy()) return;
    WakeComponent(component);
    EnableComponent(component);
}

void World::OnActiveChanged(Object& object, bool wasActive) {
    if (object.m_isTemplate) return;
    std::vector<Object*> tree;
    object.CollectInChildren(tree, true);
    if (!wasActive) {
        for (Object* o : tree) {
            // A descendant that is switched off itself stays asleep even though its ancestor came
            // on.
            if (!o->ActiveInHierarchy() || m_assembling) continue;
            for (std::size_t i = 0; i < o->m_components.size(); ++i) {
                WakeComponent(*o->m_components[i]);
                EnableComponent(*o->m_components[i]);
            }
        }
    } else {
        // Switching an object off ends its routines, as deactivating stops them.
        for (Object* o : tree)
            for (auto& c : o->m_components) {
                DisableComponent(*c);
                m_scheduler.StopRoutines(c->m_handle);
            }
    }
    // Told after the hooks, for both directions, so the systems see the state the hooks left
    // behind.
    for (Object* o : tree)
        for (auto& system : m_systems) system->OnObjectChanged(*o);
}

void World::OnTagChanged(Object& object, const std::string& oldTag) {
    if (object.m_isTemplate) return;
    auto& old = m_tagIndex[oldTag];
    old.erase(std::remove(old.begin(), old.end(), &object), old.end());
    // Goes to the end of the list, so FindWithTag, which returns the first active entry, prefers
    // objects that had the tag earlier.
    m_tagIndex[object.m_tag].push_back(&object);
}

void World::OnLayerChanged(Object& object) {
    for (auto& system : m_systems) system->OnObjectChanged(object);
}

void World::OnEnabledChanged(Component& component) {
    OnLivenessChanged();
    if (component.GetObject().m_isTemplate) return;
    if (component.m_enabled) {
        if (component.IsActiveAndEnabled()) WakeComponent(component);
        // Needs no check of its own: on an inactive object EnableComponent returns, and OnEnable
        // waits until the object is switched on.
        EnableComponent(component);
    } else {
        DisableComponent(component);
    }
}

void World::Destroy(Object* object, float delay) {
    if (!object || object->m_destroyQueued) return;
    if (delay > 0.0f) {
        // Keeps a handle, not a pointer, since the object may go earlier by another way. The due
        // time is game time, so a time scale of 0 holds it back.
        m_delayedDestroys.push_back({object->m_handle, m_time.m_gameTime + delay});
        return;
    }
    MarkTree(*object);
    m_destroyQueue.push_back(object);
    Trace::Emit("removed", {{"object", object->m_name}});
}

void World::Destroy(Component* component) {
    if (!component || component->m_destroyQueued) return;
    component->m_destroyQueued = true;
    OnLivenessChanged();
    m_componentDestroyQueue.push_back(component);
}

// Marks the whole tree, so the passes turn its components away from now on and a later Destroy on
// any part returns at once.
void World::MarkTree(Object& object) {
    object.m_destroyQueued = true;
    object.m_world->OnLivenessChanged();
    for (auto& component : object.m_components) component->m_destroyQueued = true;
    for (Object* child : object.m_children) MarkTree(*child);
}

void World::FlushDestroyed() {
    for (auto it = m_delayedDestroys.begin(); it != m_delayedDestroys.end();) {
        // The margin absorbs rounding in the summed frame times: an entry due at 2.0 is met at
        // 1.9999995.
        if (m_time.m_gameTime + 1e-6 >= it->due) {
            Destroy(static_cast<Object*>(HandleTable::Get().Resolve(it->object)));
            it = m_delayedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy hooks may destroy more; run until nothing is queued.
    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        // Moved out so that hooks can queue more components while this batch is walked; those wait
        // for the next round.
        std::vector<Component*> components = std::move(m_componentDestroyQueue);
        m_componentDestroyQueue.clear();
        for (Component* c : components) {
            Object& owner = c->GetObject();
            if (owner.m_destroyQueued) continue;  // goes with its object
            DisableComponent(*c);
            if (c->m_awoken) c->OnDestroy();
            // Comes after both hooks, so entries they schedule for this component are dropped too.
            m_scheduler.DropOwner(c->m_handle);
            m_components.erase(std::remove_if(m_components.begin(), m_components.end(),
                                              [c](const PassEntry& entry) { return entry.component == c; }),
                               m_components.end());
            OnLivenessChanged();
            // Erasing here frees the component, so the world's list has to let go of its plain
            // pointer first.
            auto& list = owner.m_components;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
            // The remembered typed searches may still hold the freed component.
            owner.ForgetLookups();
        }
        // A queued child of a queued parent goes with the parent.
        const std::unordered_set<const Object*> queued(m_destroyQueue.begin(), m_destroyQueue.end());
        std::unordered_set<const Object*> taken;
        std::vector<Object*> roots;
        for (Object* o : m_destroyQueue) {
            bool parentQueued = false;
            // Looks at every ancestor, not just the direct parent. If a grandchild and its
            // grandparent are both queued, only the grandparent becomes a root; otherwise the
            // grandchild would be collected twice.
            for (Object* p = o->m_parent; p && !parentQueued; p = p->m_parent) parentQueued = queued.count(p) > 0;
            if (!parentQueued && taken.insert(o).second) roots.push_back(o);
        }
        // Cleared before the hooks run, so what they queue is left for the next round.
        m_destroyQueue.clear();
        DestroyNow(roots);
    }
}

// Ends whole trees at once: every hook first (so an OnDestroy still sees its neighbours),
// then the systems, then one pass over the world's lists however many trees go.
void World::DestroyNow(const std::vector<Object*>& roots) {
    if (roots.empty()) return;
    std::vector<Object*> tree;
    for (Object* root : roots) root->CollectInChildren(tree, true);
    for (Object* o : tree)
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            DisableComponent(c);
            if (c.m_awoken) c.OnDestroy();
            m_scheduler.DropOwner(c.m_handle);
        }
    // The objects are still whole and linked here, so a system can read them while it lets go of
    // them.
    for (Object* o : tree)
        for (auto& system : m_systems) system->OnObjectDestroyed(*o);

    // Only roots are unlinked from their parents; a descendant's parent goes along with it.
    for (Object* root : roots)
        if (root->m_parent) {
            auto& siblings = root->m_parent->m_children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), root), siblings.end());
            root->m_parent = nullptr;
        }
    // A flag on each object rather than a set: the passes below visit every object and
    // component of the world, and a busy stage ends a few objects almost every frame.
    for (Object* o : tree) o->m_goingNow = true;
    const auto gone = [](const Object* o) { return o->m_goingNow; };
    for (auto& [tag, tagged] : m_tagIndex) tagged.erase(std::remove_if(tagged.begin(), tagged.end(), gone), tagged.end());
    // Has to come before m_objects is erased, because the test reads each component's object.
    m_components.erase(std::remove_if(m_components.begin(), m_components.end(),
                                      [](const PassEntry& entry) { return entry.component->GetObject().m_goingNow; }),
                       m_components.end());
    OnLivenessChanged();
    // An entry left here for a freed object would dangle in the next round of FlushDestroyed.
    m_destroyQueue.erase(std::remove_if(m_destroyQueue.begin(), m_destroyQueue.end(), gone), m_destroyQueue.end());
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                   [](const std::unique_ptr<Object>& o) { return o->m_goingNow; }),
                    m_objects.end());
}

Object* World::FindWithTag(const std::string& tag) const {
    auto it = m_tagIndex.find(tag);
    if (it == m_tagIndex.end()) return nullptr;
    for (Object* object : it->second)
        if (object->ActiveInHierarchy()) return object;
    return nullptr;
}

std::vector<Object*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<Object*> found;
    auto it = m_tagIndex.find(tag);
    if (it == m_tagIndex.end()) return found;
    for (Object* object : it->second)
        if (object->ActiveInHierarchy()) found.push_back(object);
    return found;
}

Object* World::FindTemplate(const std::string& name) const {
    // Searched from the newest back, so when two templates share a name the later one is found.
    // Only template roots count.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        const Object& object = **it;
        if (object.m_isTemplate && !object.m_parent && !object.m_destroyQueued && object.m_name == name)
            return it->get();
    }
    return nullptr;
}

std::vector<Object*> World::Templates() const {
    std::vector<Object*> roots;
    for (const auto& object : m_objects)
        if (object->m_isTemplate && !object->m_parent && !object->m_destroyQueued) roots.push_back(object.get());
    return roots;
}

std::vector<Object*> World::SceneRoots() const {
    std::vector<Object*> roots;
    for (const auto& object : m_objects)
        if (!object->m_isTemplate && !object->m_parent && !object->m_surviveLoads && !object->m_destroyQueued)
            roots.push_back(object.get());
    return roots;
}

Object* World::Find(const std::string& nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    // Without a slash this is the whole name, matched at any depth. With one, the first part must
    // name a root: "Stage/Left/Wall" looks for a root "Stage" and asks it for "Left/Wall".
    const std::string first = nameOrPath.substr(0, slash);
    for (const auto& object : m_objects) {
        if (object->m_isTemplate || !object->ActiveInHierarchy()) continue;
        if (slash == std::string::npos) {
            if (object->m_name == first) return object.get();
        } else if (!object->m_parent && object->m_name == first) {
            Object* found = object->FindChild(nameOrPath.substr(slash + 1));
            // On a miss the loop goes on, as another root of the same name may hold the path.
            if (found && found->ActiveInHierarchy()) return found;
        }
    }
    return nullptr;
}

}  // namespace eng
