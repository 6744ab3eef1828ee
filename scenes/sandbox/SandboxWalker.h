#pragma once
#include "engine/core/Component.h"

// The sandbox's stickman: runs on the horizontal axis, jumps with Space while on the
// ground, and tells its animator how it moves. Shows the input, physics and animation
// layers working together without any game rules.
class SandboxWalker : public eng::Cloneable<SandboxWalker> {
public:
    float runSpeed = 7.0f;
    float jumpSpeed = 13.0f;
    float groundProbe = 0.15f;

    void FixedUpdate() override;
    void Update() override;

private:
    bool OnGround() const;
    bool m_jumpQueued = false;
};
