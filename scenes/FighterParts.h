#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/JsonReader.h"

namespace eng {
class Object;
class ParticleSystem;
class SpriteRenderer;
class Stickman;
class World;
}  // namespace eng

// The pieces every fighter template is made of, the player's and the enemies': a body, probe
// points, pictures on the figure's bones, attack colliders and effects. Each reads its own
// section of a fighter file.

eng::ParticleSystem* Particles(eng::Object& object, const std::string& preset);
// A template holding one particle effect.
eng::Object* EffectTemplate(eng::World& world, const std::string& name, const std::string& preset);
// An empty child at a local position: a probe, a spawn point, an effect point.
eng::Object* Point(eng::World& world, const std::string& name, eng::Object& parent, glm::vec2 at);
// A picture drawn with the figure: "art", "size", "pivot".
eng::SpriteRenderer* Picture(eng::Object& object, const eng::JsonValue& look, eng::Stickman& figure);
// A child that follows a bone of the figure: "bone", "offset", "angle".
eng::Object* OnBone(eng::World& world, const std::string& name, eng::Object& root, const eng::JsonValue& look);
// An attack collider tagged "Weapon", off until an attack clip switches it on: "size", "offset".
void Hitbox(eng::World& world, eng::Object& root, const std::string& name, const eng::JsonValue& box, int layer);
// The physics body and its box: "size", "offset", "gravityScale", "friction".
void BuildBody(eng::Object& root, const eng::JsonValue& body);
