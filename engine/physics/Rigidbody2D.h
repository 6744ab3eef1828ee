#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

class b2Body;

namespace eng {

class Collider2D;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// Motions a body is denied, as flags.
struct Constraints2D {
    static constexpr unsigned kNone = 0;
    static constexpr unsigned kFreezePositionX = 1u << 0;
    static constexpr unsigned kFreezePositionY = 1u << 1;
    static constexpr unsigned kFreezeRotation = 1u << 2;
    static constexpr unsigned kFreezePosition = kFreezePositionX | kFreezePositionY;
    static constexpr unsigned kFreezeAll = kFreezePosition | kFreezeRotation;
};

// One Box2D body, moving its object. The object's transform is the body's pose after every
// physics step; moving the transform from game code teleports the body at the next step.
// Every setting can be written before the body exists (on a template), and a copy carries
// the settings but not the motion state of a live body. Angles are in degrees.
// A body at rest falls asleep unless told not to. It still hears every body that moves into
// or out of its triggers, and whatever game code moves or reshapes wakes what it touches.
class Rigidbody2D : public Cloneable<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);

    glm::vec2 Velocity() const;
    void SetVelocity(const glm::vec2& velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float GravityScale() const { return m_settings.gravityScale; }
    void SetGravityScale(float scale);
    // Dynamic bodies only; the default is 1 whatever the colliders' size.
    float Mass() const { return m_settings.mass; }
    void SetMass(float mass);

    BodyType GetBodyType() const { return m_settings.type; }
    // Retyping ends the body's contacts at once (trigger exits are delivered at once); pairs
    // that still touch begin again at the next step.
    void SetBodyType(BodyType type);
    bool IsKinematic() const { return m_settings.type == BodyType::Kinematic; }
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    // Constraints2D flags. A frozen axis holds the coordinate the body has when it is frozen;
    // setting the same flags again changes nothing.
    unsigned Constraints() const { return m_settings.constraints; }
    void SetConstraints(unsigned constraints);

    // Off: the body and its colliders take no part (no contacts, not found by queries).
    bool Simulated() const { return m_settings.simulated; }
    void SetSimulated(bool simulated);
    bool SleepingAllowed() const { return m_settings.sleepingAllowed; }
    void SetSleepingAllowed(bool allowed);
    bool IsAwake() const;
    void WakeUp();

    // The body's pose as of the last step (the transform's until it has a body).
    glm::vec2 Position() const;
    float Rotation() const;
    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
    // Moves through the next step at the velocity that reaches `position`, pushing what is
    // in the way; the velocity is restored after that step. For kinematic bodies above all.
    void MovePosition(const glm::vec2& position);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- for colliders
    // The body, made on first need; null without a physics world or once released.
    b2Body* Body();
    // False once the component is going: its colliders move to the next body up.
    bool CarriesColliders() const { return !m_released; }

private:
    struct Settings {
        BodyType type = BodyType::Dynamic;
        float gravityScale = 1.0f;
        float mass = 1.0f;
        unsigned constraints = Constraints2D::kNone;
        bool simulated = true;
        bool sleepingAllowed = true;
        glm::vec2 velocity{0.0f};
        float angularVelocity = 0.0f;
    };
    void SetBodyEnabled(bool enabled);
    void ApplyConstraints();
    // The colliders whose fixtures sit on this body.
    std::vector<Collider2D*> Colliders() const;
    void MoveCollidersToNearestBody();

    Settings m_settings;
    PhysicsWorld* m_physics = nullptr;
    b2Body* m_body = nullptr;
    bool m_released = false;
};

}  // namespace eng
