#pragma once

class b2Body;
class b2Joint;
class b2World;

namespace eng {

// Holds a body's x or y position where it is, leaving the other axis and the rotation free.
// Box2D has no axis lock: a wheel joint to a static anchor with the free axis as its axis
// and no spring holds the other coordinate exactly (zeroing a velocity each step drifts).
class AxisLock {
public:
    AxisLock() = default;
    AxisLock(const AxisLock&) = delete;
    AxisLock& operator=(const AxisLock&) = delete;

    // Keeps joints that already hold the wanted axes, so setting the same locks every step
    // is free and never moves the anchor.
    void Set(b2World& world, b2Body& anchor, b2Body& body, bool lockX, bool lockY);
    // After a teleport: the locks hold the body where it now is.
    void Reanchor(b2World& world, b2Body& anchor, b2Body& body);
    void Release(b2World& world);
    bool LocksX() const { return m_x != nullptr; }
    bool LocksY() const { return m_y != nullptr; }

private:
    static b2Joint* Hold(b2World& world, b2Body& anchor, b2Body& body, float axisX, float axisY);
    b2Joint* m_x = nullptr;  // joint with axis (0, 1): x held
    b2Joint* m_y = nullptr;  // joint with axis (1, 0): y held
};

}  // namespace eng
