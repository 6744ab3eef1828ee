#pragma once

namespace eng {
class World;
}

// "Gallery": not shown to players. Every enemy and boss template the stage builds stands in
// rows with its name, and under them every projectile and pick-up, so the whole cast can be
// judged side by side in one picture. The templates are those of the stage scene, so the
// gallery shows whatever the stage would spawn.
void BuildGalleryScene(eng::World& world);
