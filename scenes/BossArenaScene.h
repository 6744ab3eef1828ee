#pragma once

namespace eng {
class World;
}

// "BossArena": not shown to players. The stage of the map level given with --level, with
// its boss called a second in, as the next-wave button calls it after the third wave; for
// looking at a boss's entrance and attacks (and taking screenshots of them) without playing
// the waves first.
void BuildBossArenaScene(eng::World& world);
