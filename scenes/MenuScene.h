#pragma once

namespace eng {
class World;
}

// Assembles the main menu "Menu": the menu buttons, the preview fighter, the gold and
// view-coin counters, the theme swatches and the panels (UI/menu.json).
void BuildMenuScene(eng::World& world);
