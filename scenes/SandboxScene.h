#pragma once

namespace eng {
class World;
}

// "Sandbox": not shown to players. One of each engine piece at work: a stickman with a
// small controller on ground and a platform, a trigger zone with a label, a fill bar, a
// cooldown, a button, texts in the three languages and particles.
void BuildSandboxScene(eng::World& world);
