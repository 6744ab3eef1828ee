#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TypeKey.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace eng {

// Owns every object of the running game and drives the frame:
//  1. systems' BeginFrame (input)
//  2. fixed steps while the scaled time allows: every FixedUpdate, then systems' FixedStep
//  3. every Update (Start first for a component's first frame)
//  4. routines and delayed calls that are due
//  5. systems' Animate
//  6. every LateUpdate
//  7. systems' Render
//  8. the objects destroyed during the frame go, then a requested scene load happens.
class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- the frame
    void Frame(float realFrameTime);
    Time& GetTime() { return m_time; }
    Random& GetRandom() { return m_random; }
    Scheduler& GetScheduler() { return m_scheduler; }

    // ---- scenes
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Loads at the end of the current frame: the old scene's objects are destroyed, except
    // those marked to survive, and the new scene is assembled. Unknown names log a warning.
    void LoadScene(const std::string& name);
    // Loads at once; for start-up and tests, never from inside a frame.
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return m_activeScene; }
    void SurviveSceneLoads(Object& object);

    // ---- objects
    Object* CreateObject(const std::string& name, Object* parent = nullptr);
    // An inactive tree outside the scene, to be spawned; destroyed with the scene.
    // Children are made with CreateObject(name, templateRoot) and belong to the template.
    Object* CreateTemplate(const std::string& name);
    // Copies a template (or any object) with all components and children; the copies wake
    // at once. The copy is active, at `position` and `rotation`, under `parent` if given.
    Object* Spawn(const Object& original, const glm::vec3& position,
                  const glm::quat& rotation = glm::quat(1, 0, 0, 0), Object* parent = nullptr);
    void Destroy(Object* object, float delay = 0.0f);
    void Destroy(Component* component);

    Object* FindWithTag(const std::string& tag) const;
    std::vector<Object*> FindAllWithTag(const std::string& tag) const;
    // The first active object with that name (or "a/b" path from a root).
    Object* Find(const std::string& nameOrPath) const;
    // The template root made by CreateTemplate with that name, or null; the newest of equals.
    Object* FindTemplate(const std::string& name) const;
    // Every template root, in the order they were made.
    std::vector<Object*> Templates() const;
    // The top objects of the scene (not templates, not those that survive scene loads),
    // active or not, in the order they were made.
    std::vector<Object*> SceneRoots() const;
    template <typename T>
    T* FindComponent() const;
    template <typename T>
    std::vector<T*> FindComponents() const;
    std::size_t ObjectCount() const { return m_objects.size(); }

    // ---- systems and services
    template <typename T>
    T* AddSystem(std::unique_ptr<T> system);
    template <typename T>
    T* GetSystem() const;
    template <typename F>
    void ForEachSystem(F&& visit) const {
        for (const auto& system : m_systems) visit(*system);
    }
    template <typename T>
    void SetService(T* service) { m_services[std::type_index(typeid(T))] = service; }
    template <typename T>
    T* GetService() const;

    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

    // The hooks the objects call on structural changes.
    void OnComponentAttached(Component& component);
    void OnActiveChanged(Object& object, bool wasActive);
    void OnTagChanged(Object& object, const std::string& oldTag);
    void OnLayerChanged(Object& object);
    void OnEnabledChanged(Component& component);
    // Something that decides whether a component's hooks run (awake, enabled, active in the
    // hierarchy, queued for destruction, the list itself) changed: the passes re-collect.
    void OnLivenessChanged() { ++m_livenessVersion; }

private:
    Object* NewObject(const std::string& name, bool isTemplate);
    struct CopyPair {
        const Object* original;
        Object* copy;
        std::vector<Handle> componentHandles;
    };
    Object* CopyObjects(const Object& original, Object* parent, CloneMap& map, std::vector<CopyPair>& pairs);
    void Wake(Object& root);
    void WakeComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void StartIfNeeded(Component& component);
    struct PassList;
    void RunPass(PassList& pass, void (Component::*hook)(), std::uint8_t hookBit, bool startFirst);
    bool Runs(std::size_t index, std::uint8_t hookBit) const;
    void CollectPass(std::vector<std::uint32_t>& into, std::uint8_t hookBit, std::size_t from, std::size_t to) const;
    void FlushDestroyed();
    void DestroyNow(const std::vector<Object*>& roots);
    void UnloadScene();
    void AssembleScene(const std::string& name);
    static void MarkTree(Object& object);

    Time m_time;
    FrameClock m_clock;
    Random m_random;
    Scheduler m_scheduler;

    std::vector<std::unique_ptr<Object>> m_objects;
    // Every component in creation order, with the hooks it is known not to have, so a pass
    // skips those without touching the component.
    struct PassEntry {
        Component* component;
        std::uint8_t emptyHooks;
    };
    std::vector<PassEntry> m_components;
    // Per pass, the indices into m_components of those the pass would run, collected again
    // whenever the liveness version moved, so a frame walks a few dozen live components with
    // the hook instead of every component in the world.
    struct PassList {
        static constexpr std::uint64_t kStale = ~std::uint64_t{0};
        std::vector<std::uint32_t> indices;
        std::uint64_t builtAt = kStale;
    };
    PassList m_fixedUpdatePass;
    PassList m_updatePass;
    PassList m_lateUpdatePass;
    std::uint64_t m_livenessVersion = 0;
    std::unordered_map<std::string, std::vector<Object*>> m_tagIndex;
    std::vector<Object*> m_destroyQueue;
    std::vector<Component*> m_componentDestroyQueue;
    struct DelayedDestroy {
        Handle object;
        double due;
    };
    std::vector<DelayedDestroy> m_delayedDestroys;

    std::map<std::string, SceneBuilder> m_sceneBuilders;
    std::string m_activeScene;
    std::string m_pendingScene;
    bool m_assembling = false;
    int m_deferWake = 0;
    std::vector<Handle> m_assembled;

    std::vector<std::unique_ptr<WorldSystem>> m_systems;
    mutable TypedLookups m_systemLookups;  // components ask for their systems every frame
    std::unordered_map<std::type_index, void*> m_services;
    bool m_quitRequested = false;
};

template <typename T>
T* World::FindComponent() const {
    for (const auto& [component, emptyHooks] : m_components)
        if (auto* typed = dynamic_cast<T*>(component))
            if (!component->m_destroyQueued && component->GetObject().ActiveInHierarchy()) return typed;
    return nullptr;
}

template <typename T>
std::vector<T*> World::FindComponents() const {
    std::vector<T*> found;
    for (const auto& [component, emptyHooks] : m_components)
        if (auto* typed = dynamic_cast<T*>(component))
            if (!component->m_destroyQueued && component->GetObject().ActiveInHierarchy()) found.push_back(typed);
    return found;
}

template <typename T>
T* World::AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    m_systems.push_back(std::move(system));
    m_systemLookups.Clear();
    return raw;
}

template <typename T>
T* World::GetSystem() const {
    return m_systemLookups.Find<T>([this]() -> T* {
        for (const auto& system : m_systems)
            if (auto* typed = dynamic_cast<T*>(system.get())) return typed;
        return nullptr;
    });
}

template <typename T>
T* World::GetService() const {
    auto it = m_services.find(std::type_index(typeid(T)));
    return it == m_services.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace eng
