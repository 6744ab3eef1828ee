#pragma once

class Characters;

// The probes an enemy or a boss runs each frame, all against its `whatisGround` layers:
// `onGround`, the line from `groundCheck1` to `groundCheck2` hits ground under its feet;
// `isAir`, a small circle at `groundCheck1` touches ground; `isBlocked`, a circle at
// `wallCheck` does. A probe whose points the fighter lacks leaves its value as it was.
void ProbeGround(Characters& fighter, bool& isAir, bool& isBlocked);
