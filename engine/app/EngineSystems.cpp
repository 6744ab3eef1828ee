#include "engine/app/EngineSystems.h"

#include "engine/core/World.h"

namespace eng {

void InstallEngineSystems(World& world) { (void)world; }

}  // namespace eng
