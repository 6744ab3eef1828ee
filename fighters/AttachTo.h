#pragma once

namespace eng {
class Object;
}

// Makes `child` a child of `parent` where it stands: its world pose is kept, so an effect
// attached to a fighter starts where it was spawned and then travels with the fighter.
void AttachTo(eng::Object& child, eng::Object& parent);
