#pragma once

namespace eng {
class World;
}

// Assembles the character select "MenuSelect": the swordsman's and the spearman's cards
// with their figures, and the way back to the menu (UI/select.json).
void BuildMenuSelectScene(eng::World& world);
