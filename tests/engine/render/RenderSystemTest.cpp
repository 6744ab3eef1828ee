/*
 * Draws small scenes of coloured squares through the render system and reads pixels back to check
 * clearing, draw order, tint, placement, lifecycle, sorting layers and the collider overlay.
 * Squares are 2 units wide and set so that some points lie under one of them and others under
 * several, and the colour at a shared point tells which was drawn last. Where pixels cannot tell
 * enough, the tests use the last frame's counts, the captured log or a counter in a test system.
 * Changes to objects show up in the frame drawn after them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DebugShapeSource.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using eng::Color;
using render_test::RenderRig;

// The sprite names the art test/square, so tests call AddWhiteSquare on the rig before they draw
// one. On white art the tint comes out as the pixel colour itself.
eng::SpriteRenderer* Square(RenderRig& rig, glm::vec2 at, Color color, int order = 0,
                            const std::string& layer = "Default") {
    eng::Object* object = rig.world->CreateObject("square");
    object->GetTransform().localPosition = {at, 0.0f};
    auto* sprite = object->AddComponent<eng::SpriteRenderer>();
    sprite->sprite = "test/square";
    sprite->size = {2.0f, 2.0f};
    sprite->color = color;
    sprite->orderInLayer = order;
    sprite->sortingLayer = layer;
    return sprite;
}

// Alpha is not compared. The default tolerance of 2 leaves room for rounding when colours are
// multiplied and blended.
void ExpectColor(SDL_Color actual, int r, int g, int b, int tolerance = 2) {
    EXPECT_NEAR(actual.r, r, tolerance);
    EXPECT_NEAR(actual.g, g, tolerance);
    EXPECT_NEAR(actual.b, b, tolerance);
}

TEST(RenderClear, FillsWithTheMainCameraBackgroundOpaque) {
    RenderRig rig;
    rig.camera->backgroundColor = {0.2f, 0.4f, 0.6f, 0.25f};
    rig.Frame();
    // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153. Had the alpha of 0.25 been applied over black,
    // red would read about 13.
    ExpectColor(rig.Pixel(0, 0), 51, 102, 153, 1);
    EXPECT_EQ(rig.Pixel(rig.Width() - 1, rig.Height() - 1).a, 255) << "the clear ignores the colour's alpha";
}

TEST(RenderClear, WithoutMainCameraIsBlackAndWithoutDrawThisFrameTouchesNothing) {
    RenderRig rig;
    rig.AddWhiteSquare();
    Square(rig, {0.0f, 0.0f}, Color::White());
    // A marker colour that neither the clear nor the white square would produce, so finding it
    // afterwards, with no tolerance, proves the surface was left alone.
    SDL_FillRect(rig.Surface(), nullptr, SDL_MapRGB(rig.Surface()->format, 10, 200, 30));
    rig.display.drawThisFrame = false;
    rig.Frame();
    ExpectColor(rig.Pixel(rig.Width() / 2, rig.Height() / 2), 10, 200, 30, 0);

    rig.display.drawThisFrame = true;
    // Taking the tag away leaves no main camera. The white square still sits at the centre, so
    // black there means that sprites are skipped too.
    rig.camera->GetObject().SetTag("Untagged");
    rig.Frame();
    ExpectColor(rig.Pixel(rig.Width() / 2, rig.Height() / 2), 0, 0, 0, 0);
}

// One pair of overlapping squares. Creation order is varied separately from layer and order,
// because it should decide just when those two are equal.
struct OrderCase {
    const char* name;
    int redOrder;
    const char* redLayer;
    int blueOrder;
    const char* blueLayer;
    bool blueFirst;  // created first
    bool redOnTop;
};

class DrawOrder : public ::testing::TestWithParam<OrderCase> {};

// Two overlapping squares; the one drawn later covers the middle.
TEST_P(DrawOrder, LaterInLayerOrderThenCreationCoversEarlier) {
    const OrderCase c = GetParam();
    RenderRig rig;
    rig.AddWhiteSquare();
    if (c.blueFirst) Square(rig, {0.5f, 0.0f}, {0, 0, 1, 1}, c.blueOrder, c.blueLayer);
    Square(rig, {-0.5f, 0.0f}, {1, 0, 0, 1}, c.redOrder, c.redLayer);
    if (!c.blueFirst) Square(rig, {0.5f, 0.0f}, {0, 0, 1, 1}, c.blueOrder, c.blueLayer);
    rig.Frame();
    // Red covers x from -1.5 to 0.5 and blue from -0.5 to 1.5, so both lie under 0, while -1.2 and
    // 1.2 have one square each and prove that both were drawn.
    const SDL_Color middle = rig.PixelAt(0.0f, 0.0f);
    if (c.redOnTop) ExpectColor(middle, 255, 0, 0);
    else ExpectColor(middle, 0, 0, 255);
    ExpectColor(rig.PixelAt(-1.2f, 0.0f), 255, 0, 0);
    ExpectColor(rig.PixelAt(1.2f, 0.0f), 0, 0, 255);
}

// In LayerBeatsOrder red has order -5 against 50 and still wins, because the layer is compared
// before the order. The two SameOrder cases differ just in which square is created first.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrder,
    ::testing::Values(OrderCase{"HigherOrderOnTop", 1, "Default", 0, "Default", false, true},
                      OrderCase{"LowerOrderBelow", -1, "Default", 0, "Default", true, false},
                      OrderCase{"SameOrderLaterCreatedOnTop", 0, "Default", 0, "Default", true, true},
                      OrderCase{"SameOrderEarlierCreatedBelow", 0, "Default", 0, "Default", false, false},
                      OrderCase{"LayerBeatsOrder", -5, "Foreground", 50, "Default", false, true},
                      OrderCase{"BackgroundUnderDefault", 50, "Background", 0, "Default", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two figures, each with a hat: the front figure covers the back one's hat, whatever the
// hat's own order, since a hat is drawn with its figure.
TEST(DrawWith, IsDrawnRightAfterItsOwnerOrBeforeForNegativeOrder) {
    RenderRig rig;
    rig.AddWhiteSquare();
    auto* back = Square(rig, {-0.5f, 0.0f}, {1, 0, 0, 1});
    auto* front = Square(rig, {0.5f, 0.0f}, {0, 0, 1, 1});
    // The hat's order of 5 is above the front figure's 0, so sorted on its own it would cover that
    // figure. Tied to its owner, the drawing order becomes back, hat, yellow square, front.
    auto* backHat = Square(rig, {0.3f, 0.6f}, {0, 1, 0, 1}, 5);
    backHat->drawWith = back;
    auto* frontUnder = Square(rig, {0.0f, -1.2f}, {1, 1, 0, 1}, -1);
    frontUnder->drawWith = front;
    rig.Frame();
    ExpectColor(rig.PixelAt(0.0f, 0.8f), 0, 0, 255);    // the front figure covers the back one's hat
    ExpectColor(rig.PixelAt(-0.6f, 0.8f), 0, 255, 0);   // the hat is over its own figure
    ExpectColor(rig.PixelAt(0.3f, -0.5f), 0, 0, 255);   // a negative order goes under its owner
    ExpectColor(rig.PixelAt(-0.8f, -0.5f), 255, 255, 0);  // but over what is drawn before the owner

    // Clearing the owner puts the hat back into the common sorting, where the same order of 5 now
    // beats both figures at the same point.
    backHat->drawWith = nullptr;
    rig.Frame();
    ExpectColor(rig.PixelAt(0.0f, 0.8f), 0, 255, 0);  // on its own, its order puts it on top
}

TEST(SpriteTint, ColourMultipliesAndAlphaFades) {
    RenderRig rig;
    rig.AddWhiteSquare();
    auto* sprite = Square(rig, {0.0f, 0.0f}, {1.0f, 0.5f, 0.0f, 1.0f});
    rig.camera->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    rig.Frame();
    ExpectColor(rig.PixelAt(0.0f, 0.0f), 255, 128, 0);

    // The animated name picks one channel of the colour. An unknown channel must return false and
    // change nothing, which the pixel check after the next frame would reveal.
    EXPECT_TRUE(sprite->SetAnimatedValue("color.a", 0.5f));
    EXPECT_FALSE(sprite->SetAnimatedValue("color.x", 0.5f));
    rig.Frame();
    // Half of the tint 255, 128, 0 over half of the blue background gives 128, 64, 127.
    ExpectColor(rig.PixelAt(0.0f, 0.0f), 128, 64, 127);
    // The square ends at x = 1, so this point shows the plain background.
    ExpectColor(rig.PixelAt(3.0f, 0.0f), 0, 0, 255);
}

TEST(SpriteLayout, PivotAndFlipPlaceThePicture) {
    RenderRig rig;
    // Left half red, right half white: a flip shows which side is which.
    rig.system->Art().AddDocument("test/halves", "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                                                 "<rect width='100' height='100' fill='#ff0000'/>"
                                                 "<rect x='100' width='100' height='100' fill='#ffffff'/></svg>");
    eng::Object* object = rig.world->CreateObject("halves");
    auto* sprite = object->AddComponent<eng::SpriteRenderer>();
    sprite->sprite = "test/halves";
    sprite->pivot = {0.0f, 0.0f};  // bottom-left at the origin: covers x 0..2, y 0..1
    rig.Frame();
    ExpectColor(rig.PixelAt(0.5f, 0.5f), 255, 0, 0);
    ExpectColor(rig.PixelAt(1.5f, 0.5f), 255, 255, 255);
    ExpectColor(rig.PixelAt(-0.5f, 0.5f), 0, 0, 0);
    ExpectColor(rig.PixelAt(0.5f, -0.5f), 0, 0, 0);

    // A flip swaps the halves inside the same rectangle, so the picture still covers x 0 to 2. The
    // negative scale further down moves the whole picture to -2 to 0 instead.
    sprite->flipX = true;
    rig.Frame();
    ExpectColor(rig.PixelAt(0.5f, 0.5f), 255, 255, 255);
    ExpectColor(rig.PixelAt(1.5f, 0.5f), 255, 0, 0);

    sprite->flipX = false;
    object->GetTransform().localScale = {-1.0f, 1.0f, 1.0f};  // mirrored about the origin
    rig.Frame();
    ExpectColor(rig.PixelAt(-0.5f, 0.5f), 255, 0, 0);
    ExpectColor(rig.PixelAt(-1.5f, 0.5f), 255, 255, 255);
}

// Ground tiles side by side: on the software renderer SDL would shave a column off the left
// one at a fractional edge.
TEST(SpriteLayout, NeighbouringTilesMeetWithoutAGap) {
    RenderRig rig(1280, 720, 35.0f / (2.0f * 16.0f / 9.0f));
    rig.camera->GetTransform().localPosition = {0.0f, 4.09f, -10.0f};
    rig.AddWhiteSquare();
    for (float x : {-5.0f, 5.0f}) {
        // The tiles span -10 to 0 and 0 to 10 and share the edge at x = 0, which falls on screen
        // column 640. The columns checked below lie on both sides of it.
        auto* tile = Square(rig, {x, -3.0f}, Color::White());
        tile->size = {10.0f, 10.0f};
    }
    rig.Frame();
    const int row = static_cast<int>(rig.camera->WorldToScreenPoint({0.0f, -3.0f, 0.0f}).y);
    // The clear colour would show through a gap, so each column must be full white. The assert
    // stops at the first bad one and avoids a long run of failures.
    for (int x = 600; x < 680; ++x) ASSERT_EQ(rig.Pixel(x, row).r, 255) << "column " << x;
}

TEST(RenderLifecycle, OnlyActiveEnabledLiveRenderersDraw) {
    RenderRig rig;
    rig.AddWhiteSquare();
    auto* sprite = Square(rig, {0.0f, 0.0f}, Color::White());
    // Its green tint differs from the white sprite, so a pixel later tells the spawned copy from
    // the original.
    eng::Object* templ = rig.world->CreateTemplate("template");
    auto* templateSprite = templ->AddComponent<eng::SpriteRenderer>();
    templateSprite->sprite = "test/square";
    templateSprite->color = {0, 1, 0, 1};
    rig.Frame();
    EXPECT_EQ(rig.system->LastFrame().renderers, 1) << "a template is never drawn";

    sprite->GetObject().SetActive(false);
    rig.Frame();
    EXPECT_EQ(rig.system->LastFrame().renderers, 0);
    sprite->GetObject().SetActive(true);
    sprite->SetEnabled(false);
    rig.Frame();
    EXPECT_EQ(rig.system->LastFrame().renderers, 0);
    // Enabled again so that its later disappearance can be put down to Destroy and not to the
    // disabled flag.
    sprite->SetEnabled(true);

    rig.world->Spawn(*templ, {3.0f, 0.0f, 0.0f});
    rig.world->Destroy(&sprite->GetObject());
    // Destruction takes effect after this frame, so a count taken here would still include the old
    // sprite. The second frame has just the spawned copy.
    rig.Frame();  // the destroyed one still draws in its last frame
    rig.Frame();
    EXPECT_EQ(rig.system->LastFrame().renderers, 1);
    ExpectColor(rig.PixelAt(3.0f, 0.0f), 0, 255, 0);
    ExpectColor(rig.PixelAt(0.0f, 0.0f), 0, 0, 0);
}

TEST(RenderLayers, TheGivenListOrdersLayersAndAnUnknownOneDrawsOnDefaultWithOneWarning) {
    RenderRig rig;
    // The order of this list is the drawing order, so Front covers Sky although its square has
    // order -9 against 9.
    rig.system->SetSortingLayers({"Sky", "Default", "Front"});
    rig.AddWhiteSquare();
    Square(rig, {0.0f, 2.0f}, {0, 1, 0, 1}, -9, "Front");
    Square(rig, {0.5f, 2.0f}, {1, 1, 1, 1}, 9, "Sky");
    // Treated as Default with order 0, this square lies under the blue one of order 1. If an
    // unknown layer were drawn after the known ones, red would show at the centre.
    Square(rig, {-0.5f, 0.0f}, {1, 0, 0, 1}, 0, "Nowhere");
    Square(rig, {0.5f, 0.0f}, {0, 0, 1, 1}, 1, "Default");
    // The capture starts before the first frame, and two frames are drawn, so a warning repeated
    // per frame would be counted twice.
    eng::LogCapture log;
    rig.Frame();
    rig.Frame();
    ExpectColor(rig.PixelAt(0.0f, 0.0f), 0, 0, 255);
    ExpectColor(rig.PixelAt(0.25f, 2.0f), 0, 255, 0);
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.text.find("Nowhere") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// Outlines a fixed box, as a physics system would its colliders.
class BoxOutline : public eng::WorldSystem, public eng::DebugShapeSource {
public:
    // Mutable because the collecting method is const and still has to count its calls.
    mutable int asked = 0;
    void CollectDebugShapes(eng::DebugShapeSink& sink) const override {
        ++asked;
        sink.Polyline({{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}, true, {0, 1, 0, 1});
        sink.Circle({3.0f, 0.0f}, 1.0f, {1, 1, 0, 1});
    }
};

TEST(ColliderOverlay, DrawnFromTheDebugShapeSourceOnlyWhenShown) {
    RenderRig rig;
    // The world takes ownership of the system, and the pointer it returns is used to read the
    // counter.
    auto* outline = rig.world->AddSystem(std::make_unique<BoxOutline>());
    rig.Frame();
    // With the overlay off the source must not even be asked, so hidden colliders cost no
    // collecting.
    EXPECT_EQ(outline->asked, 0);
    ExpectColor(rig.PixelAt(0.0f, -1.0f), 0, 0, 0);

    rig.display.showColliders = true;
    rig.Frame();
    EXPECT_EQ(outline->asked, 1);
    const glm::vec3 bottom = rig.camera->WorldToScreenPoint({0.0f, -1.0f, 0.0f});
    bool lineFound = false;
    // A thin line may land on a neighbouring row after the position is cut to a whole pixel, so
    // one row above and one below are accepted too.
    for (int dy = -1; dy <= 1; ++dy) lineFound |= rig.Pixel(static_cast<int>(bottom.x), static_cast<int>(bottom.y) + dy).g == 255;
    EXPECT_TRUE(lineFound) << "the box's bottom edge is drawn in green";
    const glm::vec3 rightOfCircle = rig.camera->WorldToScreenPoint({4.0f, 0.0f, 0.0f});
    bool ringFound = false;
    // The circle's centre is x = 3 with radius 1, so its ring crosses x = 4. The search goes
    // sideways because the ring runs upright there, and red at 255 is enough to recognise yellow
    // on black.
    for (int dx = -1; dx <= 1; ++dx)
        ringFound |= rig.Pixel(static_cast<int>(rightOfCircle.x) + dx, static_cast<int>(rightOfCircle.y)).r == 255;
    EXPECT_TRUE(ringFound);
}

}  // namespace
