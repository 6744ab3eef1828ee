#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/platform/JsonReader.h"

namespace eng {
class Object;
class World;
}  // namespace eng

// What the two menu scenes share: a camera over paper, a canvas laid out from a layout's
// "canvas" section, and fighter figures standing on rectangles of the layout.
void AddMenuCamera(eng::World& world, eng::Color paper);
eng::Object* AddMenuCanvas(eng::World& world, const std::string& name, const eng::JsonValue& look);
// Keeps `figure` standing on `stand`, `figureHeight` world units tall at scale 1.
void StandOn(eng::Object& figure, eng::Object& stand, float figureHeight);
