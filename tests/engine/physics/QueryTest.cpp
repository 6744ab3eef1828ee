/*
 * Checks what line casts, circle overlaps and the debug shape listing find in a fixed stage of
 * ground, wall and trigger zone. The fixture's constructor builds the stage, and the tests query
 * it directly, mostly without a step, because a new or switched collider must be found at once.
 * Steps appear where an object was destroyed or its transform was moved, since those changes reach
 * the physics within a frame. Layer masks choose what a query may find, and triggers stay out of
 * the results whatever the mask.
 */
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using eng::Object;
using physics_test::PhysicsFixture;

constexpr int kGround = 8;
constexpr int kWall = 9;
// A mask has one bit for each layer: layer 8 gives 256 and layer 9 gives 512, and the two are
// joined with | to search both.
constexpr std::uint32_t kGroundMask = 1u << kGround;
constexpr std::uint32_t kWallMask = 1u << kWall;

// Ground on its layer with its top at y = 0, a wall on another layer at x = 3, and a trigger
// zone on the ground layer that queries must not see.
class PhysicsQueries : public PhysicsFixture {
protected:
    // The ground spans x -10 to 10 and y -1 to 0, the wall x 3 to 4 and y 0 to 4, and the zone x
    // -1 to 1 and y 0 to 2. The expected points below follow from these edges.
    PhysicsQueries() {
        ground = Make("ground", {0, -0.5f});
        ground->SetLayer(kGround);
        groundBox = AddBox(ground, {20, 1});
        wall = Make("wall", {3.5f, 2});
        wall->SetLayer(kWall);
        wallBox = AddBox(wall, {1, 4});
        Object* zone = Make("zone", {0, 1});
        zone->SetLayer(kGround);
        AddBox(zone, {2, 2}, true);
    }
    Object* ground = nullptr;
    Object* wall = nullptr;
    eng::Collider2D* groundBox = nullptr;
    eng::Collider2D* wallBox = nullptr;
};

// When both flags are false no hit is expected, and the point and normal are not looked at.
struct LineCase {
    const char* what;
    glm::vec2 from;
    glm::vec2 to;
    std::uint32_t mask;
    bool hitsGround;
    bool hitsWall;
    glm::vec2 point;
    glm::vec2 normal;
};

TEST_F(PhysicsQueries, LinecastFindsTheClosestSolidColliderOnTheMaskedLayers) {
    // In the case with both masks the line from (2, 3) to (4, -1) reaches x = 3 halfway, at y = 1,
    // and would come to the ground's height only after three quarters. The wall must therefore
    // win, although the ground is also in the mask.
    const LineCase cases[] = {
        {"down onto the ground, through the trigger", {0, 2}, {0, -2}, kGroundMask, true, false, {0, 0}, {0, 1}},
        {"ground not in the mask", {0, 2}, {0, -2}, kWallMask, false, false, {}, {}},
        {"short of the ground", {0, 2}, {0, 0.1f}, kGroundMask, false, false, {}, {}},
        {"starting inside the ground", {0, -0.2f}, {0, -0.8f}, kGroundMask, false, false, {}, {}},
        {"sideways into the wall", {0, 2}, {5, 2}, eng::PhysicsWorld::kAllLayers, false, true, {3, 2}, {-1, 0}},
        {"the wall is closer than the ground", {2, 3}, {4, -1}, kGroundMask | kWallMask, false, true, {3, 1}, {-1, 0}},
        {"a point", {1, -0.5f}, {1, -0.5f}, kGroundMask, false, false, {}, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = physics->Linecast(c.from, c.to, c.mask);
        // This has to stop the test on a mismatch, because the checks below read the hit.
        ASSERT_EQ(hit.has_value(), c.hitsGround || c.hitsWall);
        if (!hit) continue;
        EXPECT_EQ(hit->collider, c.hitsGround ? groundBox : wallBox);
        EXPECT_NEAR(hit->point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(hit->point.y, c.point.y, 1e-3f);
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3f);
        EXPECT_NEAR(hit->distance, glm::length(hit->point - c.from), 1e-3f);
    }
}

TEST_F(PhysicsQueries, AProbeStartingInsideItsCasterFindsTheGroundBelow) {
    Object* fighter = Make("fighter", {0, 1});
    AddBody(fighter);
    AddBox(fighter, {1, 2});
    // No mask is given, so the fighter's own box could be found. It is left out because the line
    // starts inside it, which lets a character probe downward from its own centre.
    const auto hit = physics->Linecast({0, 1}, {0, -1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, groundBox);
    // The line runs from y = 1 to y = -1 and meets the ground at 0, half of the way.
    EXPECT_NEAR(hit->fraction, 0.5f, 1e-3f);
}

TEST_F(PhysicsQueries, CircleOverlapSeesSolidCollidersOnTheMaskedLayersOnly) {
    EXPECT_EQ(physics->OverlapCircle({0, 0.05f}, 0.1f, kGroundMask), groundBox);
    EXPECT_EQ(physics->OverlapCircle({0, 0.05f}, 0.1f, kWallMask), nullptr);
    EXPECT_EQ(physics->OverlapCircle({0, 1}, 0.5f), nullptr) << "only the trigger zone is there";
    // The circle reaches x = 3.05, just past the wall's face at 3. The one below reaches 2.6 and
    // misses.
    EXPECT_EQ(physics->OverlapCircle({2.95f, 1}, 0.1f, kWallMask), wallBox);
    EXPECT_EQ(physics->OverlapCircle({2.5f, 1}, 0.1f, kWallMask), nullptr);

    // The point (3, 0) is the wall's lower corner on the ground's top, so the circle touches both.
    // The order of the results is not fixed, so both lists are sorted before they are compared.
    auto both = physics->OverlapCircleAll({3, 0}, 0.2f);
    std::sort(both.begin(), both.end());
    std::vector<eng::Collider2D*> expected{groundBox, wallBox};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(both, expected);
    EXPECT_EQ(physics->OverlapCircleAll({3, 0}, 0.2f, kWallMask).size(), 1u);
}

TEST_F(PhysicsQueries, QueriesIgnoreCollidersThatAreSwitchedOff) {
    wall->SetActive(false);
    EXPECT_EQ(physics->OverlapCircle({2.95f, 1}, 0.1f), nullptr);
    EXPECT_FALSE(physics->Linecast({0, 2}, {5, 2}).has_value());
    wall->SetActive(true);
    EXPECT_EQ(physics->OverlapCircle({2.95f, 1}, 0.1f), wallBox);
    // Switching off the object and switching off the collider alone are separate paths, and both
    // must hide the wall without a step.
    wallBox->SetEnabled(false);
    EXPECT_EQ(physics->OverlapCircle({2.95f, 1}, 0.1f), nullptr);
}

// Probes among a crowd answer from the stage's static shapes alone; each change of the stage
// must reach them: a moving body joining a probed layer, a static collider moved, removed,
// added or switched off.
TEST_F(PhysicsQueries, ProbesAmongACrowdFollowEveryChangeOfTheStage) {
    // The crowd's layer is in neither mask, so its twelve boxes, several of them across the probed
    // line, must not change the answers.
    constexpr int kCrowd = 11;
    for (int i = 0; i < 12; ++i) {
        Object* fighter = Make("fighter", {0.2f * static_cast<float>(i) - 1.0f, 1});
        fighter->SetLayer(kCrowd);
        AddBody(fighter);
        AddBox(fighter, {1, 2});
    }
    // Gives the first collider straight down at x = 0, or null when there is none.
    const auto below = [this](std::uint32_t mask) {
        const auto hit = physics->Linecast({0, 2}, {0, -2}, mask);
        return hit ? hit->collider : nullptr;
    };
    EXPECT_EQ(below(kGroundMask), groundBox);
    EXPECT_EQ(physics->OverlapCircle({0, 0.05f}, 0.1f, kGroundMask), groundBox);

    Object* crate = Make("crate", {0, 1});
    AddBody(crate);
    eng::Collider2D* crateBox = AddBox(crate, {1, 1});
    EXPECT_EQ(below(kGroundMask), groundBox) << "not on the ground layer yet";
    // The crate spans y 0.5 to 1.5, above the ground, and becomes the first hit as soon as its
    // layer changes. An answer kept from before the change would still name the ground.
    crate->SetLayer(kGround);
    EXPECT_EQ(below(kGroundMask), crateBox) << "a moving body on a probed layer";
    world.Destroy(crate);
    Steps(1);

    wall->GetTransform().localPosition = glm::vec3(-3.5f, 2, 0);
    Steps(1);  // moved by game code: the body follows at the step
    EXPECT_FALSE(physics->Linecast({0, 2}, {5, 2}, kWallMask).has_value());
    const auto moved = physics->Linecast({0, 2}, {-5, 2}, kWallMask);
    ASSERT_TRUE(moved.has_value());
    // The wall's centre is now at -3.5 and its half width is 0.5, so the side facing the line is
    // at -3.0.
    EXPECT_NEAR(moved->point.x, -3.0f, 1e-3f);
    world.Destroy(wall);
    Steps(1);
    EXPECT_FALSE(physics->Linecast({0, 2}, {-5, 2}, kWallMask).has_value());

    Object* ledge = Make("ledge", {0, 1});
    ledge->SetLayer(kGround);
    // The ledge's top is at 1.1, above the ground, so it must hide the ground right after it is
    // added and give it back once it is switched off.
    eng::Collider2D* ledgeBox = AddBox(ledge, {2, 0.2f});
    EXPECT_EQ(below(kGroundMask), ledgeBox) << "found at once, before any step";
    ledge->SetActive(false);
    EXPECT_EQ(below(kGroundMask), groundBox);
}

TEST_F(PhysicsQueries, DebugShapesListEveryColliderInWorldUnits) {
    int polygons = 0;
    int triggers = 0;
    physics->ForEachShape([&](const eng::ShapeView& shape) {
        ASSERT_EQ(shape.kind, eng::ShapeView::Kind::Polygon);
        EXPECT_EQ(shape.vertexCount, 4);
        ++polygons;
        triggers += shape.isTrigger ? 1 : 0;
        // The wall, centred at 3.5, is the one shape past x = 3. Its corners lie at 3 and 4, both
        // 0.5 from the centre, which shows that the vertices come in world units and not relative
        // to the object.
        if (!shape.isTrigger && shape.center.x > 3) {
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(std::abs(shape.vertices[i].x - 3.5f), 0.5f, 1e-4f);
        }
    });
    // Ground, wall and zone: the listing includes triggers, unlike the queries.
    EXPECT_EQ(polygons, 3);
    EXPECT_EQ(triggers, 1);
}

}  // namespace
