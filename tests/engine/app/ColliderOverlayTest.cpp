/*
 * Draws a world with one solid box and one trigger, then judges the overlay by counting pixels of
 * each outline colour in the finished frame. The same scene is drawn twice, with only the
 * showColliders switch changed between the frames.
 */
#include <gtest/gtest.h>

#include "engine/app/ColliderOverlay.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

// The debug key's overlay: with showColliders on, a solid box is outlined in green and a
// trigger in orange; with it off, nothing is drawn over the background.
TEST(ColliderOverlay, OutlinesSolidsAndTriggersOnlyWhenAsked) {
    render_test::RenderRig rig;
    rig.world->AddSystem(std::make_unique<eng::PhysicsWorld>());
    rig.world->AddSystem(std::make_unique<eng::ColliderOverlay>(*rig.world));
    eng::Object* wall = rig.world->CreateObject("wall");
    wall->GetTransform().localPosition = {-2.0f, 0.0f, 0.0f};
    wall->AddComponent<eng::BoxCollider2D>()->SetSize({2.0f, 2.0f});
    eng::Object* zone = rig.world->CreateObject("zone");
    // The boxes are two units wide with centres four units apart, so their outlines cannot
    // overlap.
    zone->GetTransform().localPosition = {2.0f, 0.0f, 0.0f};
    auto* trigger = zone->AddComponent<eng::BoxCollider2D>();
    trigger->SetSize({2.0f, 2.0f});
    trigger->SetTrigger(true);

    auto countColored = [&](auto isColor) {
        int found = 0;
        for (int y = 0; y < rig.Height(); ++y)
            for (int x = 0; x < rig.Width(); ++x) found += isColor(rig.Pixel(x, y)) ? 1 : 0;
        return found;
    };
    // The red ranges of the two tests are disjoint, below 120 and above 200, so no pixel counts
    // for both.
    auto green = [](SDL_Color c) { return c.g > 150 && c.r < 120 && c.b < 120; };
    auto orange = [](SDL_Color c) { return c.r > 200 && c.g > 90 && c.g < 190 && c.b < 90; };

    rig.Frame();
    // Also shows that the background holds neither colour, so later matches come from the overlay.
    EXPECT_EQ(countColored(green) + countColored(orange), 0);
    rig.display.showColliders = true;
    rig.Frame();
    EXPECT_GT(countColored(green), 20);
    EXPECT_GT(countColored(orange), 20);
}

}  // namespace
