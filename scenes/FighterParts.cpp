/*
 * Small builders from which fighters are put together. Each creates an object or adds components
 * to a given one, and the ones that take a JSON section read their settings from it, with
 * fallbacks for the optional keys. Most return the new piece so that the caller can wire it
 * further. EffectTemplate rests on Particles, and Hitbox on Point.
 */
#include "scenes/FighterParts.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/BoneFollower.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Stickman.h"

using eng::JsonValue;

eng::ParticleSystem* Particles(eng::Object& object, const std::string& preset) {
    auto* particles = object.AddComponent<eng::ParticleSystem>();
    particles->LoadPreset(preset);
    return particles;
}

eng::Object* EffectTemplate(eng::World& world, const std::string& name, const std::string& preset) {
    eng::Object* effect = world.CreateTemplate(name);
    Particles(*effect, preset);
    return effect;
}

eng::Object* Point(eng::World& world, const std::string& name, eng::Object& parent, glm::vec2 at) {
    eng::Object* point = world.CreateObject(name, &parent);
    point->GetTransform().localPosition = glm::vec3(at, 0.0f);
    return point;
}

// The figure must exist before its pictures, since each one is tied to it through drawWith.
// Without a "pivot" the picture is placed by its centre.
eng::SpriteRenderer* Picture(eng::Object& object, const JsonValue& look, eng::Stickman& figure) {
    auto* picture = object.AddComponent<eng::SpriteRenderer>();
    picture->sprite = look.Required<std::string>("art");
    picture->size = look.Required<glm::vec2>("size");
    picture->pivot = look.Optional("pivot", glm::vec2(0.5f, 0.5f));
    picture->drawWith = &figure;
    return picture;
}

eng::Object* OnBone(eng::World& world, const std::string& name, eng::Object& root, const JsonValue& look) {
    eng::Object* object = world.CreateObject(name, &root);
    auto* follower = object->AddComponent<eng::BoneFollower>();
    follower->bone = look.Required<std::string>("bone");
    follower->offset = look.Optional("offset", glm::vec2(0.0f));
    follower->angle = look.Optional("angle", 0.0f);
    return object;
}

// The caller picks the layer, so one builder serves different sides of a fight. As a trigger the
// box reports contacts without pushing bodies apart.
void Hitbox(eng::World& world, eng::Object& root, const std::string& name, const JsonValue& box, int layer) {
    eng::Object* hitbox = Point(world, name, root, box.Optional("offset", glm::vec2(0.0f)));
    hitbox->SetTag("Weapon");
    hitbox->SetLayer(layer);
    auto* collider = hitbox->AddComponent<eng::BoxCollider2D>();
    collider->SetSize(box.Required<glm::vec2>("size"));
    collider->SetTrigger(true);
    hitbox->SetActive(false);
}

void BuildBody(eng::Object& root, const JsonValue& body) {
    auto* rigidbody = root.AddComponent<eng::Rigidbody2D>();
    // Keeps the fighter upright: a collision can move the body but not tip it over.
    rigidbody->SetConstraints(eng::Constraints2D::kFreezeRotation);
    rigidbody->SetGravityScale(body.Required<float>("gravityScale"));
    // Probes and trigger contacts must keep working while the fighter stands still.
    rigidbody->SetSleepingAllowed(false);
    auto* collider = root.AddComponent<eng::BoxCollider2D>();
    collider->SetSize(body.Required<glm::vec2>("size"));
    // The default lifts the box by one unit, so a box 2 units high has its bottom edge at the
    // root's origin: 1 - 2 / 2 = 0.
    collider->SetOffset(body.Optional("offset", glm::vec2(0.0f, 1.0f)));
    // Friction falls back to 0, so a fighter pressed against a wall does not stick to it.
    collider->SetMaterial({body.Optional("friction", 0.0f), 0.0f});
}
