// The world keeps some answers instead of working them out on every question: the active
// flag of the hierarchy, typed component lookups, and the scheduler's entries by owner.
// These tests change the world in the ways that must update what is kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

using eng::Object;
using eng::World;

class Marker : public eng::Cloneable<Marker> {};

TEST(KeptLookups, FollowTheComponentList) {
    World world;
    Object* object = world.CreateObject("o");
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    auto* first = object->AddComponent<Marker>();
    EXPECT_EQ(object->GetComponent<Marker>(), first) << "a component added after a miss is found";
    auto* second = object->AddComponent<Marker>();
    EXPECT_EQ(object->GetComponent<Marker>(), first) << "the first one still answers";
    EXPECT_EQ(object->GetComponent<eng::Component>(), first) << "a base type finds the first that derives from it";
    world.Destroy(first);
    world.Frame(0.02f);
    EXPECT_EQ(object->GetComponent<Marker>(), second) << "a removed component is forgotten";
    world.Destroy(second);
    world.Frame(0.02f);
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(object->GetComponent<eng::Component>(), nullptr);
}

}  // namespace
