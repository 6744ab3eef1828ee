/*
 * Places rectangles by anchors, pivot, position and size and checks where they land on the screen.
 * Layout units run y up from the parent, while screen pixels run y down from the top-left, so most
 * expected values contain a flip. A test builds its own UiFixture, hangs rects under a canvas and
 * reads ScreenRect, or goes the other way with ScreenToLocal. No world frame is run here: a rect
 * is read straight after a field, the window or the camera changes, so placement has to follow the
 * current values at the moment of the call.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using eng::RectTransform;
using eng::UiRect;

// Uses EXPECT rather than ASSERT, so one failure still reports the other three numbers and the
// caller's remaining cases run. The tolerance is a hundredth of a pixel.
void ExpectRect(const UiRect& actual, const UiRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f) << what;
    EXPECT_NEAR(actual.size.x, expected.size.x, 0.01f) << what;
    EXPECT_NEAR(actual.size.y, expected.size.y, 0.01f) << what;
}

struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    UiRect at1280x720;   // screen pixels, top-left origin
    UiRect at2560x1440;  // the same layout at twice the size
};

TEST(UiRectTransform, AnchorsAndPivotPlaceTheRectAtTwoWindowSizes) {
    // In the first case the top edge is 30 + 100 = 130 units above the bottom, so min.y is 720 -
    // 130 = 590; at twice the size it is 1440 - 260 = 1180. With anchors apart, size is added to
    // the span between them: 1280 - 40 = 1240 wide for the inset, and 0 + 80 = 80 high for the
    // bottom strip.
    const RectCase cases[] = {
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100},
         {{20, 590}, {200, 100}}, {{40, 1180}, {400, 200}}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50},
         {{1170, 10}, {100, 50}}, {{2340, 20}, {200, 100}}},
        {"centre, moved up-right", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100},
         {{640, 260}, {200, 100}}, {{1280, 520}, {400, 200}}},
        {"stretched with a 20 unit inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40},
         {{20, 20}, {1240, 680}}, {{40, 40}, {2480, 1360}}},
        {"stretched across the bottom, 80 high", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80},
         {{0, 640}, {1280, 80}}, {{0, 1280}, {2560, 160}}},
    };
    for (const RectCase& c : cases) {
        uitest::UiFixture fixture;
        eng::Object* canvas = fixture.MakeCanvas();
        auto* rect = fixture.MakeRect(canvas, c.name, c.position, c.size)->GetComponent<RectTransform>();
        // MakeRect has already anchored the rect to the middle, so the case's anchors replace
        // that. The expected numbers need SetAnchors to leave the position and size as they were.
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->pivot = c.pivot;
        ExpectRect(rect->ScreenRect(), c.at1280x720, std::string(c.name) + " at 1280x720");
        // The world and the rect survive the resize, so the second check shows the same object
        // rescaling without being rebuilt.
        fixture.Resize(2560, 1440);
        ExpectRect(rect->ScreenRect(), c.at2560x1440, std::string(c.name) + " at 2560x1440");
    }
}

TEST(UiRectTransform, WiderWindowScalesByTheBlendOfWidthAndHeight) {
    uitest::UiFixture fixture(1920, 720);
    eng::Object* canvas = fixture.MakeCanvas();
    auto* rect = fixture.MakeRect(canvas, "corner", {20, 30}, {200, 100}, {0, 0})->GetComponent<RectTransform>();
    rect->pivot = {0, 0};
    const float scale = std::sqrt(1.5f);  // half-way, in log space, between 1.5 (width) and 1 (height)
    EXPECT_NEAR(canvas->GetComponent<eng::Canvas>()->ScaleFactor(), scale, 1e-4f);
    // The top edge is 30 + 100 = 130 units above the bottom. With a scale of about 1.2247 that is
    // 159.2 pixels, which puts min.y near 560.8.
    ExpectRect(rect->ScreenRect(), {{20 * scale, 720 - 130 * scale}, {200 * scale, 100 * scale}}, "1920x720");
}

TEST(UiRectTransform, ScreenCanvasKeepsInsideThePhonesSafeArea) {
    // A notched phone in landscape (844x390 points at 3x): the notch on the left, rounded
    // corners on the right, the home bar at the bottom.
    uitest::UiFixture fixture(2532, 1170);
    fixture.display.safeArea = {141.0f, 0.0f, 141.0f, 63.0f};
    // What the insets leave: 2532 - 141 - 141 = 2250 wide and 1170 - 63 = 1107 high. min.y stays 0
    // because the 63 comes off the bottom.
    const UiRect safe{{141, 0}, {2250, 1107}};
    eng::Object* canvas = fixture.MakeCanvas();
    auto* whole = fixture.MakeRect(canvas, "whole", {0, 0}, {0, 0})->GetComponent<RectTransform>();
    // With zero size and zero offset the rect equals its parent's area, so this measures what the
    // canvas hands to its children.
    whole->SetAnchors({0, 0}, {1, 1});
    ExpectRect(whole->ScreenRect(), safe, "a rect stretched over the canvas");

    const struct {
        const char* name;
        glm::vec2 anchor;
    } corners[] = {{"bottom-left", {0, 0}}, {"bottom-right", {1, 0}}, {"top-left", {0, 1}}, {"top-right", {1, 1}}};
    for (const auto& corner : corners) {
        auto* rect = fixture.MakeRect(canvas, corner.name, {0, 0}, {120, 120})->GetComponent<RectTransform>();
        rect->SetAnchors(corner.anchor, corner.anchor);
        // A pivot equal to the anchor lays the rect's own corner on the matching corner of the
        // canvas, so the whole rect extends inwards.
        rect->pivot = corner.anchor;
        const UiRect drawn = rect->ScreenRect();
        // The intersection equals the rect only when no part of it lies outside the safe area.
        EXPECT_EQ(drawn.Intersect(safe), drawn) << corner.name << " leaves the safe area";
        // Anchor y counts up and screen y counts down, hence the subtraction from the bottom edge.
        // Anchor (1, 1) gives (2391, 0), the top-right corner.
        const glm::vec2 safeCorner{safe.min.x + corner.anchor.x * safe.size.x, safe.Max().y - corner.anchor.y * safe.size.y};
        // For the right and bottom corners this point lies on the rect's max edge, so Contains has
        // to count those edges as inside.
        EXPECT_TRUE(drawn.Contains(safeCorner)) << corner.name << " is not in its corner of the safe area";
    }

    // A panel parked just beside the canvas (to slide in later) would sit under the notch:
    // it is neither hit there nor drawn.
    eng::Image* parked = fixture.MakeImage(canvas, "parked", {-10, 0}, {200, 200});
    auto* parkedRect = parked->GetObject().GetComponent<RectTransform>();
    parkedRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    parkedRect->pivot = {1, 0.5f};
    // A precondition for the raycast: the panel must lie wholly left of the safe area, or a miss
    // below would prove nothing.
    ASSERT_LT(parkedRect->ScreenRect().Max().x, safe.min.x);
    // The point (121, 585) is within the parked panel, so the null result comes from the cut at
    // the safe area and not from aiming beside the image.
    EXPECT_EQ(fixture.ui->Raycast({safe.min.x - 20, 585}), nullptr);
}

TEST(UiRectTransform, ParentScaleShrinksChildrenAboutThePivot) {
    uitest::UiFixture fixture;
    eng::Object* canvas = fixture.MakeCanvas();
    eng::Object* panel = fixture.MakeRect(canvas, "panel", {0, 0}, {400, 400});
    panel->GetTransform().localScale = {0.5f, 0.5f, 1.0f};
    auto* child = fixture.MakeRect(panel, "corner", {0, 0}, {100, 100}, {1, 1})->GetComponent<RectTransform>();
    child->pivot = {1, 1};
    // The panel shrinks from 400 to 200 pixels about its centre (640, 360), so its top-right
    // corner is at (740, 260). The child's 100 units become 50 pixels, reaching back to x 690.
    ExpectRect(child->ScreenRect(), {{690, 260}, {50, 50}}, "scaled parent");
    EXPECT_EQ(child->Size(), glm::vec2(100, 100)) << "its own size is unscaled";
}

TEST(UiRectTransform, WorldSpaceCanvasFollowsTheMainCamera) {
    uitest::UiFixture fixture;
    eng::Object* canvas = fixture.MakeCanvas("overhead");
    canvas->GetComponent<eng::Canvas>()->renderMode = eng::Canvas::RenderMode::WorldSpace;
    canvas->GetComponent<RectTransform>()->sizeDelta = {100, 20};
    canvas->GetTransform().localPosition = {2.0f, 1.0f, 0.0f};
    // At 0.01 world units per layout unit, the 100 x 20 canvas measures 1 x 0.2 in the world.
    canvas->GetTransform().localScale = {0.01f, 0.01f, 1.0f};
    auto* bar = fixture.MakeRect(canvas, "bar", {0, 0}, {100, 20})->GetComponent<RectTransform>();
    // Must be checked before the camera is created below, since the main camera is what gives a
    // world-space canvas its place on the screen.
    EXPECT_EQ(bar->ScreenRect().size, glm::vec2(0.0f)) << "no camera, nothing shown";

    eng::Object* cameraObject = fixture.world.CreateObject("Main Camera");
    cameraObject->SetTag(eng::Camera::kMainTag);
    // The orthographic size is half the visible height, so 7.2 units fill 720 pixels.
    cameraObject->AddComponent<eng::Camera>()->orthographicSize = 3.6f;  // 100 px per unit at 720 high
    // Two units right and one up from the screen centre is (640 + 200, 360 - 100).
    ExpectRect(bar->ScreenRect(), {{790, 250}, {100, 20}}, "one world unit is 100 px, centre at (840, 260)");
    cameraObject->GetTransform().localPosition = {1.0f, 0.0f, -10.0f};
    ExpectRect(bar->ScreenRect(), {{690, 250}, {100, 20}}, "the camera moved one unit right");
    // The point is inside the moved bar, so the way back from screen to local must work for a
    // world-space canvas too.
    EXPECT_FALSE(bar->ScreenToLocal({700, 260}) == std::nullopt);
}

TEST(UiRectTransform, ScreenPointToLocalPointIsRelativeToThePivotWithYUp) {
    uitest::UiFixture fixture;
    eng::Object* canvas = fixture.MakeCanvas();
    auto* rect = fixture.MakeRect(canvas, "stick", {100, 50}, {200, 100})->GetComponent<RectTransform>();
    // The rect's centre is at screen (740, 310).
    struct Case {
        glm::vec2 screen;
        glm::vec2 local;
    };
    // Moving up the screen, from 310 to 285, gives a positive local y of 25. The last point is
    // outside the rect, 260 units from the pivot where the half width is 100, and still converts:
    // being inside is not a condition.
    for (const Case& c : {Case{{740, 310}, {0, 0}}, Case{{790, 310}, {50, 0}}, Case{{740, 285}, {0, 25}},
                          Case{{640, 360}, {-100, -50}}, Case{{1000, 310}, {260, 0}}}) {
        const auto local = RectTransform::ScreenPointToLocalPointInRectangle(*rect, c.screen);
        ASSERT_TRUE(local.has_value());
        EXPECT_NEAR(local->x, c.local.x, 1e-3f);
        EXPECT_NEAR(local->y, c.local.y, 1e-3f);
    }
    fixture.Resize(2560, 1440);
    // The centre has moved to (1480, 620), and 100 pixels at scale 2 are 50 units.
    const auto scaled = rect->ScreenToLocal({1480 + 100, 620});
    ASSERT_TRUE(scaled.has_value());
    EXPECT_NEAR(scaled->x, 50.0f, 1e-3f) << "the same local point at twice the window size";
}

TEST(UiRectTransform, ScreenPointToLocalPointFailsWithoutAnInvertiblePlacement) {
    uitest::UiFixture fixture;
    eng::Object* canvas = fixture.MakeCanvas();
    eng::Object* hidden = fixture.MakeRect(canvas, "collapsed", {0, 0}, {100, 100});
    // A zero on one axis is enough to make the placement impossible to invert, though y keeps its
    // scale.
    hidden->GetTransform().localScale = {0.0f, 1.0f, 1.0f};
    // This is the rect's own centre, so the failure cannot be put down to a point that is out of
    // reach.
    EXPECT_FALSE(hidden->GetComponent<RectTransform>()->ScreenToLocal({640, 360}).has_value());

    eng::Object* loose = fixture.world.CreateObject("not on a canvas");
    EXPECT_FALSE(loose->AddComponent<RectTransform>()->ScreenToLocal({640, 360}).has_value());
}

TEST(UiRectTransform, AnimatedPropertiesReachTheFields) {
    uitest::UiFixture fixture;
    auto* rect = fixture.MakeRect(fixture.MakeCanvas(), "panel", {0, 0}, {10, 10})->GetComponent<RectTransform>();
    EXPECT_TRUE(rect->SetAnimatedValue("anchoredPosition.x", -750.0f));
    EXPECT_TRUE(rect->SetAnimatedValue("sizeDelta.y", 40.0f));
    EXPECT_TRUE(rect->SetAnimatedValue("scale", 1.5f));
    // An unknown property name is reported by the return value, so a caller can tell that nothing
    // took it.
    EXPECT_FALSE(rect->SetAnimatedValue("rotation", 1.0f));
    EXPECT_EQ(rect->anchoredPosition.x, -750.0f);
    EXPECT_EQ(rect->sizeDelta.y, 40.0f);
    // The single "scale" value goes to both x and y, while z stays 1.
    EXPECT_EQ(rect->GetTransform().localScale, glm::vec3(1.5f, 1.5f, 1.0f));
    EXPECT_EQ(rect->GetAnimatedValue("anchoredPosition.x"), -750.0f);
}

}  // namespace
