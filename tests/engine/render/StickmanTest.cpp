/*
 * Checks how a jointed figure is drawn, posed, dressed and loaded, by running real frames into a
 * software surface and reading pixels, quad counts and bone matrices back. The drawing tests share
 * a close-up rig: a test changes the figure, runs a frame, then samples the surface through the
 * camera's world-to-screen mapping. Pixels change only when a frame runs, whereas bone matrices
 * are read straight after a pose change with no frame between. The sampled heights come from the
 * default skeleton's sizes, with the hip at 0.97 and the head's centre at 1.89, so changing that
 * skeleton means changing these numbers too.
 */
#include <gtest/gtest.h>

#include "engine/anim/RestPose.h"
#include "engine/platform/JsonReader.h"
#include <string>
#include <vector>

#include "engine/render/BoneFollower.h"
#include "engine/render/Skeleton.h"
#include "engine/render/Stickman.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using eng::Color;
using eng::Stickman;
using render_test::IsDark;
using render_test::RenderRig;

// A close view of one figure standing at the origin, on white.
struct FigureRig {
    // An orthographic half-height of 1.25 spreads 2.5 world units over 240 rows, so one unit is 96
    // pixels.
    FigureRig() : rig(320, 240, 1.25f) {
        // Centred at 1.05, the view spans heights -0.2 to 2.3, which holds a figure about 2.1
        // units tall with some margin.
        rig.camera->GetTransform().localPosition = {0.0f, 1.05f, -10.0f};
        rig.camera->backgroundColor = Color::White();
        object = rig.world->CreateObject("fighter");
        figure = object->AddComponent<Stickman>();
    }
    // Runs a frame first, so the mask shows the changes made since the last one. Pixels are stored
    // row by row, and (x, y) is found at y * width + x.
    std::vector<bool> DarkMask() {
        rig.Frame();
        std::vector<bool> mask;
        for (int y = 0; y < rig.Height(); ++y)
            for (int x = 0; x < rig.Width(); ++x) mask.push_back(IsDark(rig.Pixel(x, y)));
        return mask;
    }

    // The rig must come first: the constructor body creates the other two inside its world. Both
    // are plain pointers into that world and are valid only while the rig lives.
    RenderRig rig;
    eng::Object* object;
    Stickman* figure;
};

// Ink pixels of `a` with no ink within a pixel of their mirror image in `b`: edges may
// land one pixel apart when mirrored, a wrong flip misses by far more.
int MirrorMismatches(const std::vector<bool>& a, const std::vector<bool>& b, int width) {
    int mismatches = 0;
    // The height is not passed in, so the mask must hold whole rows of the given width.
    const int height = static_cast<int>(a.size()) / width;
    for (int y = 0; y < height; ++y)
        for (int x = 1; x + 1 < width; ++x) {
            // Only ink in `a` is looked up, so extra ink in `b` goes uncounted. A full comparison
            // would need a second call with the masks swapped.
            if (!a[y * width + x]) continue;
            // Column 0 pairs with the last column. The loop leaves out both edge columns so that
            // the neighbour reads stay inside the row: at width 320, x = 1 gives 318 and reads 317
            // to 319.
            const int mirrored = width - 1 - x;
            bool near = false;
            for (int d = -1; d <= 1; ++d) near = near || b[y * width + mirrored + d];
            mismatches += !near;
        }
    return mismatches;
}

TEST(StickmanDraw, NegativeXScaleMirrorsTheFigure) {
    FigureRig f;
    const std::vector<bool> facingRight = f.DarkMask();
    f.object->GetTransform().localScale = {-1.0f, 1.0f, 1.0f};
    const std::vector<bool> facingLeft = f.DarkMask();
    int ink = 0;
    for (bool dark : facingRight) ink += dark;
    // The limits below are fractions of this count, so a blank or tiny figure must stop the test
    // here.
    ASSERT_GT(ink, 2000) << "the figure is drawn in ink";
    // The figure against its own mirror image must miss by over a tenth. If the pose were
    // symmetric, the next check would pass even with no flip at all.
    EXPECT_GT(MirrorMismatches(facingRight, facingRight, f.rig.Width()), ink / 10) << "the pose is not symmetric";
    EXPECT_LT(MirrorMismatches(facingRight, facingLeft, f.rig.Width()), ink / 50);
}

TEST(StickmanDraw, ColourTintsTheCoreInsideAnInkOutlineAndAlphaFades) {
    FigureRig f;
    f.figure->color = {1.0f, 0.0f, 0.0f, 1.0f};
    f.rig.Frame();
    // The hip is at 0.97, so this samples the spine at height 1.09.
    const float chest = 0.97f + 0.12f;  // low on the spine, clear of the arms
    const SDL_Color core = f.rig.PixelAt(0.0f, chest);
    EXPECT_GT(core.r, 240);
    EXPECT_LT(core.g, 15);
    // 0.122 units is almost 12 pixels left of the centre line, which lands in the thin outline
    // beside the red core.
    EXPECT_TRUE(IsDark(f.rig.PixelAt(-0.122f, chest))) << "the outline stays ink";
    bool ringAboveHead = false;  // the outline lies 0.22..0.265 above the head's centre
    // Steps of 0.005 units are about half a pixel, so no row between 2.09 and 2.19 is skipped. One
    // dark sample is enough.
    for (float y = 1.89f + 0.2f; y < 1.89f + 0.3f; y += 0.005f) ringAboveHead |= IsDark(f.rig.PixelAt(0.0f, y));
    EXPECT_TRUE(ringAboveHead) << "round the head too";

    EXPECT_TRUE(f.figure->SetAnimatedValue("color.a", 0.5f));
    f.rig.Frame();
    const SDL_Color faded = f.rig.PixelAt(0.0f, chest);
    // Red at half alpha over white keeps red at 255 and brings green to 255 * 0.5, about 128. If
    // outline and core were blended one after the other, the near-black ink would show through the
    // core and pull red down to about 191 and green to 64.
    EXPECT_NEAR(faded.r, 255, 2);
    EXPECT_NEAR(faded.g, 128, 3) << "half of the white behind shows through, once: the figure fades as a whole";
    const SDL_Color fadedInk = f.rig.PixelAt(-0.122f, chest);
    // The wider tolerance leaves room for the ink's own green, half of which is added to the 128
    // from the white behind.
    EXPECT_NEAR(fadedInk.g, 128, 12);
}

TEST(StickmanPose, AnimatablePropertiesMoveBonesAndHideParts) {
    FigureRig f;
    Stickman& s = *f.figure;
    // Column 3 of the matrix holds the translation, which is the bone's origin in the world.
    const glm::vec3 handBefore(s.BoneWorldMatrix("handFront")[3]);
    EXPECT_TRUE(s.SetAnimatedValue("bone.upperArmFront.angle", 0.0f));  // straight up along the spine
    EXPECT_EQ(s.GetAnimatedValue("bone.upperArmFront.angle"), 0.0f);
    // Read again with no frame run, so the matrix must follow the new angle at once.
    const glm::vec3 handAfter(s.BoneWorldMatrix("handFront")[3]);
    EXPECT_GT(handAfter.y, handBefore.y + 0.3f) << "the hand follows its parent bones";

    // The object stands at the origin with unit scale, so the hip's local height is also its world
    // height.
    EXPECT_TRUE(s.SetAnimatedValue("bone.hip.y", 2.0f));
    EXPECT_NEAR(s.BoneWorldMatrix("hip")[3].y, 2.0f, 1e-5f);
    f.object->GetTransform().localPosition = {5.0f, 0.0f, 0.0f};
    EXPECT_NEAR(s.BoneWorldMatrix("hip")[3].x, 5.0f, 1e-5f) << "bone matrices are in the world";
    s.ResetPose();
    EXPECT_NEAR(s.BoneWorldMatrix("hip")[3].y, 0.97f, 1e-5f);
    // Back to the origin, because the pixel checks below sample at x = 0.
    f.object->GetTransform().localPosition = {0.0f, 0.0f, 0.0f};

    // The names cover an unknown bone, a known bone with an unknown property, the same two cases
    // for parts, and a name with no prefix. Each must be refused by returning false.
    for (const char* bad : {"bone.tail.angle", "bone.hip.spin", "part.head.shown", "part.tail.visible", "scale"})
        EXPECT_FALSE(s.SetAnimatedValue(bad, 1.0f)) << bad;

    // Adds up to 1.89. The first three terms reach the head bone at 1.69, and the last goes on to
    // the head's middle.
    const float headCentre = 0.97f + 0.62f + 0.1f + 0.2f;
    // The comma operator runs the frame before the pixel is read. This also proves there is ink at
    // the point, so the later check for its absence means something.
    EXPECT_TRUE(IsDark((f.rig.Frame(), f.rig.PixelAt(0.0f, headCentre))));
    // Visibility is animated as a number, with 0 meaning hidden.
    EXPECT_TRUE(s.SetAnimatedValue("part.head.visible", 0.0f));
    EXPECT_EQ(s.GetAnimatedValue("part.head.visible"), 0.0f);
    f.rig.Frame();
    EXPECT_FALSE(IsDark(f.rig.PixelAt(0.0f, headCentre)));
}

TEST(StickmanAttachments, SwapAtRuntimeAndTravelWithTemplateCopies) {
    FigureRig f;
    f.rig.AddWhiteSquare();
    f.rig.system->Art().AddDocument("test/red", "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                                                "<rect width='100' height='100' fill='#ff0000'/></svg>");
    const float headCentre = 0.97f + 0.62f + 0.1f + 0.2f;
    // The offset's x runs along the bone, which points up here: 0.2 above the head bone at 1.69 is
    // the sampled height of 1.89.
    f.figure->SetAttachment("head", "test/red", {0.2f, 0.0f}, 0.0f, 0.2f);  // over the head's middle
    f.rig.Frame();
    EXPECT_GT(f.rig.PixelAt(0.0f, headCentre).r, 240);
    EXPECT_LT(f.rig.PixelAt(0.0f, headCentre).g, 15) << "drawn over the head";

    // The tint multiplies the picture's colours, so red art under a blue tint has no red left.
    f.figure->GetAttachment("head")->color = {0.0f, 0.0f, 1.0f, 1.0f};
    f.rig.Frame();
    EXPECT_LT(f.rig.PixelAt(0.0f, headCentre).r, 15);
    f.figure->SetAttachment("head", "");
    EXPECT_EQ(f.figure->GetAttachment("head"), nullptr);
    f.rig.Frame();
    // With the attachment gone, the head's own ink shows again at the same point.
    EXPECT_TRUE(IsDark(f.rig.PixelAt(0.0f, headCentre)));

    eng::Object* templ = f.rig.world->CreateTemplate("enemy");
    auto* dressed = templ->AddComponent<Stickman>();
    dressed->SetAttachment("head", "test/red", {0.2f, 0.0f}, 0.0f, 0.2f);
    dressed->color = {0.0f, 1.0f, 0.0f, 1.0f};
    // The first figure also stands at the origin. Hidden, it cannot supply the pixels that the
    // copy is meant to draw.
    f.object->SetActive(false);
    eng::Object* copy = f.rig.world->Spawn(*templ, {0.0f, 0.0f, 0.0f});
    f.rig.Frame();
    EXPECT_GT(f.rig.PixelAt(0.0f, headCentre).r, 240);
    // 0.3 above the hip, on the spine and well below the attached square, so this reads the
    // figure's own colour.
    EXPECT_GT(f.rig.PixelAt(0.0f, 1.27f).g, 240) << "the copy keeps the template's colour";
    EXPECT_NE(copy->GetComponent<Stickman>()->GetAttachment("head"), nullptr);
}

TEST(StickmanDraw, QuadsPerFigureInkFigureAndOutsideTheView) {
    FigureRig f;
    // Taken from the skeleton, so the counts below hold when the default figure gains or loses
    // parts.
    const int parts = static_cast<int>(f.figure->GetSkeleton()->Parts().size());
    f.figure->color = {0.5f, 0.5f, 0.5f, 1.0f};
    f.rig.Frame();
    EXPECT_EQ(f.rig.system->LastFrame().quads, 2 * parts) << "an outline and a core per part";
    f.figure->color = Stickman::kInk;
    f.rig.Frame();
    EXPECT_EQ(f.rig.system->LastFrame().quads, parts) << "an ink figure is all outline";
    // The view reaches about 1.67 units to each side, so at x = 40 the figure is far outside and
    // must cost no quads.
    f.object->GetTransform().localPosition = {40.0f, 0.0f, 0.0f};
    f.rig.Frame();
    EXPECT_EQ(f.rig.system->LastFrame().quads, 0);
}

// Zoomed out, the figure's atlas is rasterised a few dozen pixels wide, where the rasteriser
// can hand back a surface a column wider than asked. The figure must shrink with the view,
// never drop out: its painted area follows the square of the zoom over a sweep of views that
// meets such widths.
TEST(StickmanDraw, AFigureSeenFromFarShrinksWithTheViewAndNeverVanishes) {
    // Builds a new rig for each view, so nothing cached at one zoom can help the next. It returns
    // the number of pixels the figure covers.
    const auto painted = [](float halfHeight) {
        RenderRig rig(1280, 720, halfHeight);
        rig.camera->GetTransform().localPosition = {0.0f, 1.0f, -10.0f};
        rig.camera->backgroundColor = Color::White();
        eng::Object* object = rig.world->CreateObject("fighter");
        auto* figure = object->AddComponent<Stickman>();
        figure->SetSkeleton("Skeletons/enemy_sturdy.json");
        figure->color = {0.8f, 0.7f, 0.1f, 1.0f};
        object->GetTransform().localScale = {0.95f, 0.95f, 1.0f};
        rig.Frame();
        // Blue tells figure from background: white has 255, the core's 0.1 is about 26 and the ink
        // is dark too, so outline and core both count.
        int count = 0;
        for (int y = 0; y < rig.Height(); ++y)
            for (int x = 0; x < rig.Width(); ++x) count += rig.Pixel(x, y).b < 200;
        return count;
    };
    // The reference view, at 720 / 16 = 45 pixels per unit. At the far end of the sweep a unit is
    // only 12 pixels.
    const float near = 8.0f;
    const int close = painted(near);
    ASSERT_GT(close, 1000);
    for (float halfHeight = 10.0f; halfHeight <= 30.0f; halfHeight += 0.5f) {
        // Area goes with the square of the scale: at half-height 16 a quarter of the reference is
        // expected. The 0.6 below allows for coarse edges at small sizes, while a figure that
        // drops out counts 0 and fails.
        const float expected = static_cast<float>(close) * (near / halfHeight) * (near / halfHeight);
        EXPECT_GT(painted(halfHeight), 0.6f * expected) << "half-height " << halfHeight;
    }
}

TEST(HumanoidSkeleton, StandsOnTheOriginAbout2UnitsTall) {
    FigureRig f;
    for (const char* foot : {"footFront", "footBack"}) {
        const glm::vec3 ankle(f.figure->BoneWorldMatrix(foot)[3]);
        // Accepts ankles from 0 to 0.14, so neither foot sinks below the ground line nor floats.
        EXPECT_NEAR(ankle.y, 0.07f, 0.07f) << foot;
    }
    // The crown is 0.42 above the head bone: 0.2 to the head's centre and 0.22 for its radius,
    // without the outline.
    EXPECT_NEAR(f.figure->BoneWorldMatrix("head")[3].y + 0.42f, 2.1f, 0.1f);
}

// A skeleton document that must be refused, with the JSON path its error must carry.
struct BadSkeleton {
    const char* json;
    const char* errorPath;
};

class SkeletonErrors : public ::testing::TestWithParam<BadSkeleton> {};

TEST_P(SkeletonErrors, NameTheJsonPath) {
    const eng::JsonDocument document(GetParam().json, "Skeletons/test.json");
    try {
        eng::Skeleton::FromJson(document.Root(), "test");
        // Reached only when the loader accepts the document, which is a failure in itself. The
        // message prints the JSON to show which case it was.
        ADD_FAILURE() << GetParam().json;
    } catch (const eng::JsonError& error) {
        EXPECT_EQ(error.Path(), GetParam().errorPath) << error.what();
    }
}

// Each document has one fault, so only one path can be right. Indices count from 0, and a missing
// member is reported at the path where it belongs, such as /bones/0/name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonErrors,
    ::testing::Values(BadSkeleton{R"({"parts": []})", "/bones"},
                      BadSkeleton{R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})", "/bones/1/parent"},
                      BadSkeleton{R"({"bones": [{"name": "b", "parent": "b"}]})", "/bones/0/parent"},
                      BadSkeleton{R"({"bones": [{"name": "a"}, {"name": "a"}]})", "/bones/1/name"},
                      BadSkeleton{R"({"bones": [{"length": 1}]})", "/bones/0/name"},
                      BadSkeleton{R"({"bones": [{"name": "a", "angle": "up"}]})", "/bones/0/angle"},
                      BadSkeleton{R"({"bones": [{"name": "a"}], "parts": [{"name": "p", "bone": "z"}]})",
                                  "/parts/0/bone"},
                      BadSkeleton{R"({"bones": [{"name": "a"}], "parts": [{"name": "p", "bone": "a", "shape": "cube"}]})",
                                  "/parts/0/shape"},
                      BadSkeleton{R"({"bones": [{"name": "a"}], "parts": [{"name": "p", "bone": "a", "width": [1]}]})",
                                  "/parts/0/width"},
                      BadSkeleton{R"({"bones": [{"name": "a"}], "parts": [{"name": "p", "bone": "a", "color": "#12"}]})",
                                  "/parts/0/color"}));

}  // namespace

namespace {

// A clip finds each property once and then writes through its id: the id must follow the
// figure onto another skeleton, and an unknown name stays refused.
TEST(StickmanPose, AClipsPropertyFoundOnceFollowsTheFigureOntoAnotherSkeleton) {
    FigureRig f;
    Stickman& s = *f.figure;
    using Channel = eng::AnimatedProperty::Channel;
    const eng::AnimatedProperty hip{Channel::Animatable, s.GetHandle(), &s, "bone.hip.y"};
    const eng::AnimatedProperty fade{Channel::Animatable, s.GetHandle(), &s, "color.a"};
    const eng::AnimatedProperty tail{Channel::Animatable, s.GetHandle(), &s, "bone.tail.angle"};
    // Two rounds, because the first write looks the name up and the second goes through what was
    // found. The hip's value changes from 2 to 3, so a write that did nothing the second time
    // would show.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_TRUE(hip.Write(2.0f + frame));
        EXPECT_NEAR(s.BoneWorldMatrix("hip")[3].y, 2.0f + frame, 1e-5f);
        EXPECT_TRUE(fade.Write(0.5f));
        EXPECT_FLOAT_EQ(s.color.a, 0.5f);
        EXPECT_FALSE(tail.Write(1.0f));
    }
    s.SetSkeleton("Skeletons/enemy_small.json");
    // 1.5 differs from both heights written before, so a value left over from the old pose cannot
    // pass.
    EXPECT_TRUE(hip.Write(1.5f));
    EXPECT_NEAR(s.BoneWorldMatrix("hip")[3].y, 1.5f, 1e-5f) << "written into the new skeleton's pose";
}

TEST(BoneFollowerTest, ChildObjectSitsOnTheBoneAfterAnimation) {
    RenderRig rig;
    eng::Object* fighter = rig.world->CreateObject("fighter");
    fighter->GetTransform().localPosition = {2.0f, 0.0f, 0.0f};
    fighter->GetTransform().localScale = {-1.0f, 1.0f, 1.0f};
    auto* figure = fighter->AddComponent<Stickman>();
    eng::Object* weapon = rig.world->CreateObject("weapon", fighter);
    auto* follower = weapon->AddComponent<eng::BoneFollower>();
    follower->bone = "handFront";
    // Measured in the bone's own frame, so it turns and mirrors with the hand.
    follower->offset = {0.1f, 0.0f};
    eng::Object* effectPoint = rig.world->CreateObject("effect", weapon);
    effectPoint->GetTransform().localPosition = {0.5f, 0.0f, 0.0f};

    // Angles turn anticlockwise from straight up, so 270 degrees points to +x before the figure's
    // mirroring.
    figure->SetAnimatedValue("bone.upperArmFront.angle", 270.0f);  // held out to the front
    figure->SetAnimatedValue("bone.lowerArmFront.angle", 0.0f);
    // The follower places the weapon during the frame, so its position must be read after it.
    rig.Frame();
    // Works out the expected place independently, by sending the same offset through the bone
    // matrix. The 1 in w makes it a point, so the translation applies.
    const glm::vec3 hand(figure->BoneWorldMatrix("handFront") * glm::vec4(0.1f, 0.0f, 0.0f, 1.0f));
    const glm::vec3 placed = weapon->GetTransform().Position();
    EXPECT_NEAR(placed.x, hand.x, 1e-4f);
    EXPECT_NEAR(placed.y, hand.y, 1e-4f);
    const glm::vec3 tip = effectPoint->GetTransform().Position();
    // The effect point is a child of the weapon, so its 0.5 along local x shows that the weapon
    // took the bone's direction as well as its place.
    EXPECT_NEAR(tip.x, placed.x - 0.5f, 1e-3f) << "the arm points forward, and forward is -x when mirrored";
    EXPECT_NEAR(tip.y, placed.y, 1e-3f);
}

}  // namespace
