#pragma once

namespace eng {
class World;
}

// "BossArena": not shown to players. The stage with a boss called a second in, as the
// next-wave button calls it after the third wave: --level N picks boss N in kind order (0 the
// White Knight, 8 the bomb king). For looking at a boss's entrance and attacks, and taking
// screenshots of them, without playing the waves first.
void BuildBossArenaScene(eng::World& world);
