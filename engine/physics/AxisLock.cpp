/*
 * Creates and destroys one joint per locked axis; a null pointer means that axis is free. Set
 * changes only the joints whose lock differs from what is asked, so the held coordinate is the one
 * the body had when its lock began.
 */
#include "engine/physics/AxisLock.h"

#include <box2d/b2_body.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

namespace eng {

namespace {
void Drop(b2World& world, b2Joint*& joint) {
    if (joint) world.DestroyJoint(joint);
    joint = nullptr;
}
}  // namespace

void AxisLock::Set(b2World& world, b2Body& anchor, b2Body& body, bool lockX, bool lockY) {
    if (!lockX) Drop(world, m_x);
    if (!lockY) Drop(world, m_y);
    if (lockX && !m_x) m_x = Hold(world, anchor, body, 0.0f, 1.0f);
    if (lockY && !m_y) m_y = Hold(world, anchor, body, 1.0f, 0.0f);
}

// Both flags must be read before Release, which nulls the pointers they are taken from.
void AxisLock::Reanchor(b2World& world, b2Body& anchor, b2Body& body) {
    const bool lockX = LocksX();
    const bool lockY = LocksY();
    Release(world);
    Set(world, anchor, body, lockX, lockY);
}

void AxisLock::Release(b2World& world) {
    Drop(world, m_x);
    Drop(world, m_y);
}

b2Joint* AxisLock::Hold(b2World& world, b2Body& anchor, b2Body& body, float axisX, float axisY) {
    b2WheelJointDef def;
    // The joint's line runs through the body's present position, so that is the coordinate held.
    def.Initialize(&anchor, &body, body.GetPosition(), b2Vec2(axisX, axisY));
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = false;
    return world.CreateJoint(&def);
}

}  // namespace eng
