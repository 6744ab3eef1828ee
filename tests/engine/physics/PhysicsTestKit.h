/*
 * Gives the physics tests a world with no window, helpers that build objects in one line, and a
 * log of contact messages. PhysicsFixture owns the world and the log, and the ContactLog
 * components that Listen attaches write into it through borrowed pointers. A test makes objects,
 * adds boxes and bodies, listens where it needs messages, calls Steps and then checks the log with
 * Count. Adding a listener is optional, and an object without one leaves no lines.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

// Writes every contact message its object receives as "<receiver> <kind> <other>".
class ContactLog : public eng::Cloneable<ContactLog> {
public:
    // Borrowed from the fixture and set by Listen. While it is null the messages are dropped.
    std::vector<std::string>* lines = nullptr;
    std::vector<eng::Collision2D>* collisions = nullptr;

    void OnTriggerEnter2D(eng::Collider2D& other) override { Write("enter", other); }
    void OnTriggerExit2D(eng::Collider2D& other) override { Write("exit", other); }
    // Solid contacts are logged as "hit", so they cannot be mistaken for a trigger's "enter". The
    // record is copied as well, which lets a test read its normal and velocity after the step.
    void OnCollisionEnter2D(const eng::Collision2D& collision) override {
        Write("hit", *collision.collider);
        if (collisions) collisions->push_back(collision);
    }

private:
    // A zone that meets a guest gives "zone enter guest". Objects are told apart by name alone, so
    // two with the same name share their lines.
    void Write(const char* kind, eng::Collider2D& other) {
        if (lines) lines->push_back(GetObject().Name() + " " + kind + " " + other.GetObject().Name());
    }
};

// A headless world with the physics system, stepped one fixed step per frame.
class PhysicsFixture : public ::testing::Test {
protected:
    // The world owns the system; the fixture keeps a plain pointer to reach it.
    PhysicsFixture() { physics = world.AddSystem(std::make_unique<eng::PhysicsWorld>()); }

    // A frame of exactly one fixed step of 0.02 s runs one step, so Steps(50) simulates one
    // second.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Frame(eng::Time::kFixedDeltaTime);
    }

    // The position is local: with a parent it counts from the parent, without one it is the place
    // in the world.
    eng::Object* Make(const std::string& name, glm::vec2 position, eng::Object* parent = nullptr) {
        eng::Object* object = world.CreateObject(name, parent);
        object->GetTransform().localPosition = glm::vec3(position, 0.0f);
        return object;
    }

    eng::BoxCollider2D* AddBox(eng::Object* object, glm::vec2 size, bool trigger = false) {
        auto* box = object->AddComponent<eng::BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return box;
    }

    // A body that floats (no gravity) unless told otherwise.
    eng::Rigidbody2D* AddBody(eng::Object* object, float gravityScale = 0.0f) {
        auto* body = object->AddComponent<eng::Rigidbody2D>();
        body->SetGravityScale(gravityScale);
        return body;
    }

    // Call it before the steps whose messages matter, as earlier ones are not recorded.
    ContactLog* Listen(eng::Object* object) {
        auto* log = object->AddComponent<ContactLog>();
        log->lines = &lines;
        log->collisions = &collisions;
        return log;
    }

    // A static 2x2 trigger "zone" at the origin with a floating 1x1 "guest" body inside it,
    // both listening.
    struct ZoneAndGuest {
        eng::Object* zone;
        eng::BoxCollider2D* zoneBox;
        eng::Object* guest;
        eng::Rigidbody2D* guestBody;
        eng::BoxCollider2D* guestBox;
    };
    // The guest spans -0.5 to 0.5 and the zone -1 to 1, so they overlap from the start and the
    // first step logs one enter on each side. The pointers are borrowed and must not be used once
    // their object has been destroyed.
    ZoneAndGuest PlaceGuestInZone() {
        ZoneAndGuest pair{};
        pair.zone = Make("zone", {0, 0});
        pair.zoneBox = AddBox(pair.zone, {2, 2}, true);
        Listen(pair.zone);
        pair.guest = Make("guest", {0, 0});
        pair.guestBody = AddBody(pair.guest);
        pair.guestBox = AddBox(pair.guest, {1, 1});
        Listen(pair.guest);
        return pair;
    }

    // Compares whole lines, so a text such as "zone enter" on its own matches nothing.
    int Count(const std::string& line) const {
        int count = 0;
        for (const auto& l : lines) count += l == line ? 1 : 0;
        return count;
    }

    std::vector<std::string> lines;  // outlive the world, which may report while shutting down
    std::vector<eng::Collision2D> collisions;
    // Members are destroyed in reverse order, so the world has to stay declared below the two
    // lists its listeners write to.
    eng::World world;
    eng::PhysicsWorld* physics = nullptr;
};

}  // namespace physics_test
