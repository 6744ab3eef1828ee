#pragma once

namespace eng {
class World;
}

// Assembles the stage scene "Main".
void BuildMainScene(eng::World& world);
