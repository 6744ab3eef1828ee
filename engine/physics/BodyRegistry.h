#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include <box2d/b2_body.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"
#include "engine/physics/AxisLock.h"
#include "engine/physics/StaticSolids.h"

class b2World;

namespace eng {

// Every Box2D body of the game with the object it moves, and the bookkeeping that keeps the
// two in step: the pose last exchanged with the transform (so moves made by game code are
// told from moves made by the step), the pose before the last step (for drawing between
// steps), the mass and sleep rules, the axis locks and a pending kinematic move.
// A body's user data holds its slot number here; 0 marks the shared anchor of the locks.
class BodyRegistry {
public:
    BodyRegistry(b2World& world, StaticSolids& statics);
    BodyRegistry(const BodyRegistry&) = delete;
    BodyRegistry& operator=(const BodyRegistry&) = delete;

    // The body starts at its object's pose. `mass` 0 keeps the mass Box2D derives from the
    // fixtures.
    b2Body* Create(const b2BodyDef& def, Handle object, float mass, bool sleepingAllowed);
    // Fixtures must already be gone (their colliders detach first).
    void Destroy(b2Body& body);

    // Before a step: bodies whose object was moved by game code jump there (teleport), and
    // pending kinematic moves become velocities for this step. A turn alone, on a body that
    // never turns by itself and touches only as a trigger (a shot pointed along its flight),
    // is made by the step instead: a teleport would cost Box2D two broad-phase updates and
    // a second pair search each step.
    void PushMovedTransforms(float step);
    // After a step: poses the step changed go back into the objects' transforms.
    void PullPoses();
    // Each frame: the drawn offset of every moving body between its last two poses.
    void WriteRenderOffsets(float interpolation);
    // The body jumps to its object's pose now (a body switched back on, a new body).
    void Teleport(b2Body& body);

    void SetMass(b2Body& body, float mass);
    // After Box2D recomputed the mass (fixtures or type changed): applies the chosen one.
    void ApplyMass(b2Body& body);
    // After game code moved, reshaped or added fixtures: wakes the body, or for a static body
    // every body its fixtures now overlap, since Box2D updates no contact between two bodies
    // that are both asleep or static. (A moving body is awake, so a sleeping one still hears
    // it enter and leave.)
    void WakeTouching(b2Body& body);
    void SetAxisLocks(b2Body& body, bool lockX, bool lockY);
    void MoveTo(b2Body& body, const glm::vec2& target);
    // Where the body stands once the coming step has made a turn given to it: the frame its
    // colliders' shapes are built in.
    b2Transform PoseAfterTurn(const b2Body& body) const;
    Handle ObjectOf(const b2Body& body) const;

private:
    // A turn made by the step: the angle, the spin that reaches it, and the push that keeps
    // the body's origin on its path while it turns about its centre of mass.
    struct Turn {
        float angle = 0.0f;
        float spin = 0.0f;
        b2Vec2 push{0.0f, 0.0f};
    };
    struct Slot {
        b2Body* body = nullptr;
        Handle object;
        glm::vec3 syncedPosition{0.0f};
        glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
        b2Vec2 previousPosition{0.0f, 0.0f};
        float previousAngle = 0.0f;
        float mass = 0.0f;
        AxisLock locks;
        std::optional<b2Vec2> moveTarget;
        b2Vec2 velocityBeforeMove{0.0f, 0.0f};
        std::optional<Turn> turn;
    };
    Slot& SlotOf(const b2Body& body);
    void ReadTransform(Slot& slot);
    // False when the body must be teleported to turn.
    bool TurnWithStep(Slot& slot, const glm::quat& rotation, float step);

    b2World& m_world;
    StaticSolids& m_statics;
    b2Body* m_anchor;
    std::deque<Slot> m_slots;  // a deque: slots hold joints and never move
    std::vector<std::uint32_t> m_free;
};

}  // namespace eng
