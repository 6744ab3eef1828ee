#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {

class Object;
class Transform;
class World;
class Collider2D;
struct Collision2D;

// Behaviour attached to an object. The World calls the hooks below; none of them may
// destroy objects immediately (Destroy only queues) or load a scene other than by request.
// A component is copyable: its copy constructor is the clone used when a template is
// spawned, so configured fields travel with the copy and runtime state starts fresh.
class Component {
public:
    virtual ~Component();
    virtual std::unique_ptr<Component> Clone() const = 0;

    // When the component comes to life: after its scene is assembled, right after a spawn,
    // or when added at runtime; for an inactive object, when it is first activated.
    virtual void Awake() {}
    // Each time the component becomes enabled and its object active (after Awake).
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, just before the first Update or FixedUpdate the component receives.
    virtual void Start() {}
    // Once per displayed frame, with the frame's scaled time.
    virtual void Update() { m_emptyHooks |= kUpdateHook; }
    // Once per fixed physics step (0.02 s of game time), before the physics world steps.
    virtual void FixedUpdate() { m_emptyHooks |= kFixedUpdateHook; }
    // Once per frame after animation, for cameras and followers.
    virtual void LateUpdate() { m_emptyHooks |= kLateUpdateHook; }
    // The three per-frame hooks above, as bits. Their empty base versions note that they ran,
    // so the world stops calling a hook the component does not have: most components (images,
    // texts, rectangles) have none, and a frame then skips them without touching them.
    static constexpr std::uint8_t kUpdateHook = 1;
    static constexpr std::uint8_t kFixedUpdateHook = 2;
    static constexpr std::uint8_t kLateUpdateHook = 4;
    // When the component or its object is destroyed at the end of a frame.
    virtual void OnDestroy() {}
    // Contacts, delivered after the physics step to the collider's object and its body's.
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}

    Handle GetHandle() const { return m_handle; }
    Object& GetObject() const { return *m_object; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active with all its parents.
    bool IsActiveAndEnabled() const;

    // Timed routines and delayed calls owned by this component; they end with it.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    void Invoke(std::function<void()> call, float delay);
    void InvokeRepeating(std::function<void()> call, float delay, float rate);
    void CancelInvoke();
    bool IsInvoking() const;

protected:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

private:
    friend class Object;
    friend class World;
    Handle m_handle;
    Object* m_object = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableNotified = false;
    bool m_destroyQueued = false;
    std::uint8_t m_emptyHooks = 0;
};

// Gives a component class its clone: `class Door : public eng::Cloneable<Door> { ... };`
// or, below an abstract base, `class Archer : public eng::Cloneable<Archer, Fighter>`.
template <typename Derived, typename Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace eng
