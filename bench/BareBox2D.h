#pragma once
#include <memory>

#include <box2d/b2_world.h>

// A bare Box2D world holding copies of another world's bodies and fixtures: Box2D's own
// contact filter, no contact listener, nothing of the engine. What the engine's physics is
// measured beside.
std::unique_ptr<b2World> CopyBareWorld(const b2World& from);
