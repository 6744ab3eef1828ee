#pragma once

class Characters;

namespace eng {
class PhysicsWorld;
}

// Whether the fighter stands: the line from `groundCheck1` to `groundCheck2` hits one of its
// `whatisGround` layers under its feet or under either side of its body. The player and
// every enemy and boss stand by this one test. Needs both points.
bool StandsOnGround(const eng::PhysicsWorld& physics, const Characters& fighter);

// The probes an enemy or a boss runs each frame, all against its `whatisGround` layers:
// `onGround` as StandsOnGround; `isAir`, a small circle at `groundCheck1` touches ground;
// `isBlocked`, a circle at `wallCheck` does. A probe whose points the fighter lacks leaves
// its value as it was.
void ProbeGround(Characters& fighter, bool& isAir, bool& isBlocked);
