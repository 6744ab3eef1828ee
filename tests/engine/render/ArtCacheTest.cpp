#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/ArtCache.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

namespace fs = std::filesystem;
using eng::ArtCache;

const char* kSquare =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'><rect width='100' height='50' fill='#fff'/></svg>";

// A software renderer and an assets folder of its own with one SVG and one PNG.
class ArtCacheFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::path(testing::TempDir()) / ("art-cache-" + std::to_string(::getpid()));
        fs::create_directories(m_root / "Art");
        std::ofstream(m_root / "Art/box.svg") << kSquare;
        SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(png, (m_root / "Art/tile.png").c_str());
        SDL_FreeSurface(png);
        m_target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        m_renderer = SDL_CreateSoftwareRenderer(m_target);
    }
    void TearDown() override {
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_target);
        fs::remove_all(m_root);
    }

    fs::path m_root;
    SDL_Surface* m_target = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

TEST_F(ArtCacheFixture, SameBucketIsACacheHitAndAnotherSizeRasterisesAgain) {
    ArtCache cache{eng::ResourceStore(m_root)};
    const eng::ArtRaster first = cache.Get(m_renderer, "Art/box.svg", 1.0f);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_EQ(first.width, 100);
    EXPECT_EQ(first.height, 50);
    const eng::ArtRaster again = cache.Get(m_renderer, "Art/box.svg", 0.95f);
    EXPECT_EQ(again.texture, first.texture) << "a slightly smaller size reuses the bucket's texture";
    EXPECT_EQ(cache.Rasterisations(), 1u);

    const eng::ArtRaster bigger = cache.Get(m_renderer, "Art/box.svg", 2.0f);
    EXPECT_NE(bigger.texture, first.texture);
    EXPECT_EQ(bigger.width, 200);
    EXPECT_EQ(cache.Rasterisations(), 2u);
    EXPECT_EQ(cache.TextureCount(), 2u);
}

TEST_F(ArtCacheFixture, BucketsRoundUpByAtMostAnEighthOfAnOctave) {
    for (float wanted : {0.01f, 0.37f, 1.0f, 1.04f, 3.3f, 36.6f, 250.0f}) {
        const float bucket = ArtCache::BucketScale(wanted);
        EXPECT_GE(bucket, wanted * 0.999f) << wanted;
        EXPECT_LT(bucket, wanted * std::exp2(0.125f) * 1.001f) << wanted;
        EXPECT_EQ(ArtCache::BucketScale(bucket), bucket) << "a bucket's own scale stays in it";
    }
}

TEST_F(ArtCacheFixture, OverBudgetFreesTexturesNotUsedThisFrame) {
    ArtCache cache{eng::ResourceStore(m_root), 30000};
    const eng::ArtRaster small = cache.Get(m_renderer, "Art/box.svg", 1.0f);  // 5,000 pixels
    cache.Get(m_renderer, "Art/box.svg", 2.0f);                                // 20,000
    cache.Get(m_renderer, "Art/box.svg", 3.0f);  // 45,000 more: over, but all are this frame's
    EXPECT_EQ(cache.TextureCount(), 3u);
    cache.BeginFrame();
    cache.Get(m_renderer, "Art/box.svg", 3.0f);
    cache.Get(m_renderer, "Art/box.svg", 0.5f);
    EXPECT_EQ(cache.TextureCount(), 2u) << "the unused ones went, oldest first";
    EXPECT_NE(cache.Get(m_renderer, "Art/box.svg", 1.0f).texture, nullptr);
    EXPECT_EQ(cache.Rasterisations(), 5u) << "a freed size is rasterised again when wanted";
    (void)small;
}

TEST_F(ArtCacheFixture, FindsFilesByPathWithoutExtensionAndByFullPathInsideTheRoot) {
    ArtCache cache{eng::ResourceStore(m_root)};
    ASSERT_NE(cache.NaturalSize("Art/box"), nullptr);
    EXPECT_EQ(*cache.NaturalSize("Art/box"), glm::vec2(100.0f, 50.0f));
    const eng::ArtRaster tile = cache.Get(m_renderer, (m_root / "Art/tile.png").string(), 5.0f);
    ASSERT_NE(tile.texture, nullptr);
    EXPECT_EQ(tile.width, 8) << "a PNG keeps its own pixels whatever the scale";
    EXPECT_EQ(tile.scale, 1.0f);
}

TEST_F(ArtCacheFixture, MissingOrOutsideArtWarnsOnceAndDrawsNothing) {
    ArtCache cache{eng::ResourceStore(m_root)};
    eng::LogCapture log;
    EXPECT_EQ(cache.Get(m_renderer, "Art/none.svg", 1.0f).texture, nullptr);
    EXPECT_EQ(cache.Get(m_renderer, "Art/none.svg", 1.0f).texture, nullptr);
    EXPECT_EQ(cache.NaturalSize("../outside.svg"), nullptr);
    EXPECT_EQ(cache.NaturalSize("/etc/passwd"), nullptr);
    int missing = 0;
    for (const auto& line : log.Lines()) missing += line.text.find("Art/none.svg") != std::string::npos;
    EXPECT_EQ(missing, 1);
    EXPECT_TRUE(log.Contains("outside"));
}

// Through the render system: a bigger window re-rasterises, going back finds the old one.
TEST(ArtCacheResize, WindowResizeMakesANewTextureAndTheOldSizeIsKept) {
    render_test::RenderRig rig;
    rig.AddWhiteSquare();
    auto* sprite = rig.world->CreateObject("square")->AddComponent<eng::SpriteRenderer>();
    sprite->sprite = "test/square";
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(rig.system->Art().Rasterisations(), 1u);

    rig.display.pixelWidth = 640;
    rig.display.pixelHeight = 360;
    rig.Frame();
    EXPECT_EQ(rig.system->Art().Rasterisations(), 2u);
    rig.display.pixelWidth = 320;
    rig.display.pixelHeight = 180;
    rig.Frame();
    EXPECT_EQ(rig.system->Art().Rasterisations(), 2u);
    EXPECT_EQ(rig.system->Art().TextureCount(), 2u);
}

}  // namespace
