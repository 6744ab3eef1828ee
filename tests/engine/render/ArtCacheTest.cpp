/*
 * Checks the cache that turns SVG and PNG art into textures, first in memory and then with a
 * folder on disk behind it. The tests ask for art at chosen scales and read the counters for
 * rasterisations, textures and disk hits, which show whether a picture was drawn afresh or reused.
 * The fixtures give each test its own assets folder and a software renderer, so no window is
 * needed. The last test goes through the whole render system and changes the window size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ArtCache.h"
#include "engine/render/ArtDiskCache.h"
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
        // The process id keeps test processes running side by side out of each other's folders.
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
        // The renderer draws into m_target, so it has to go before the surface. The caches are
        // locals of the test bodies and are gone by the time this runs.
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
    // Scales are rounded up to a bucket by less than a factor of 2^(1/8), about 1.09. For 0.95
    // that allows anything up to about 1.036, which includes the bucket at 1.0.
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
        // The factors 0.999 and 1.001 leave room for float rounding. A wanted scale of 1.04 may
        // land anywhere from about 1.04 to 1.135.
        EXPECT_GE(bucket, wanted * 0.999f) << wanted;
        EXPECT_LT(bucket, wanted * std::exp2(0.125f) * 1.001f) << wanted;
        // Compared exactly: if a bucket's own scale moved to the next one, feeding a returned
        // scale back in would make the picture grow step by step.
        EXPECT_EQ(ArtCache::BucketScale(bucket), bucket) << "a bucket's own scale stays in it";
    }
}

TEST_F(ArtCacheFixture, OverBudgetFreesTexturesNotUsedThisFrame) {
    // The second argument is the budget in pixels. It is deliberately smaller than the largest
    // raster below, so the cache cannot get under it while that raster is in use.
    ArtCache cache{eng::ResourceStore(m_root), 30000};
    const eng::ArtRaster small = cache.Get(m_renderer, "Art/box.svg", 1.0f);  // 5,000 pixels
    cache.Get(m_renderer, "Art/box.svg", 2.0f);                                // 20,000
    cache.Get(m_renderer, "Art/box.svg", 3.0f);  // 45,000 more: over, but all are this frame's
    EXPECT_EQ(cache.TextureCount(), 3u);
    cache.BeginFrame();
    // This hit marks the big texture as used in the new frame. The next call adds a 50 x 25 raster
    // and exceeds the budget, so the sizes 1.0 and 2.0, unused since BeginFrame, are freed and two
    // textures remain.
    cache.Get(m_renderer, "Art/box.svg", 3.0f);
    cache.Get(m_renderer, "Art/box.svg", 0.5f);
    EXPECT_EQ(cache.TextureCount(), 2u) << "the unused ones went, oldest first";
    // Fifth rasterisation: 1.0, 2.0, 3.0, 0.5 and now 1.0 once more.
    EXPECT_NE(cache.Get(m_renderer, "Art/box.svg", 1.0f).texture, nullptr);
    EXPECT_EQ(cache.Rasterisations(), 5u) << "a freed size is rasterised again when wanted";
    (void)small;
}

TEST_F(ArtCacheFixture, FindsFilesByPathWithoutExtensionAndByFullPathInsideTheRoot) {
    ArtCache cache{eng::ResourceStore(m_root)};
    ASSERT_NE(cache.NaturalSize("Art/box"), nullptr);
    EXPECT_EQ(*cache.NaturalSize("Art/box"), glm::vec2(100.0f, 50.0f));
    // An absolute path is accepted here because it lies inside the root; the next test shows one
    // outside it being turned away.
    const eng::ArtRaster tile = cache.Get(m_renderer, (m_root / "Art/tile.png").string(), 5.0f);
    ASSERT_NE(tile.texture, nullptr);
    EXPECT_EQ(tile.width, 8) << "a PNG keeps its own pixels whatever the scale";
    EXPECT_EQ(tile.scale, 1.0f);
}

TEST_F(ArtCacheFixture, MissingOrOutsideArtWarnsOnceAndDrawsNothing) {
    ArtCache cache{eng::ResourceStore(m_root)};
    eng::LogCapture log;
    EXPECT_EQ(cache.Get(m_renderer, "Art/none.svg", 1.0f).texture, nullptr);
    // The same request again: the failure has to be remembered, or art missing from a scene would
    // log a line in each frame.
    EXPECT_EQ(cache.Get(m_renderer, "Art/none.svg", 1.0f).texture, nullptr);
    EXPECT_EQ(cache.NaturalSize("../outside.svg"), nullptr);
    EXPECT_EQ(cache.NaturalSize("/etc/passwd"), nullptr);
    int missing = 0;
    // Adds 1 for each log line that names the file, so the warnings about the other paths do not
    // disturb the count.
    for (const auto& line : log.Lines()) missing += line.text.find("Art/none.svg") != std::string::npos;
    EXPECT_EQ(missing, 1);
    EXPECT_TRUE(log.Contains("outside"));
}

// The size the rasteriser gives the whole document, for comparison.
glm::vec2 RasterisedSize(const std::string& svg) {
    // The stream reads straight from the string without copying it, and the SVG loader leaves it
    // open, so it is closed here. Should loading fail, the size -1 cannot match a real one.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, 0, 0);
    SDL_RWclose(rw);
    if (!surface) return glm::vec2(-1.0f);
    const glm::vec2 size(surface->w, surface->h);
    SDL_FreeSurface(surface);
    return size;
}

TEST_F(ArtCacheFixture, NaturalSizeIsWhatTheRasteriserWouldMake) {
    // Plain declared sizes are read from the root element; the rest goes to the rasteriser.
    const char* kRoots[] = {
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'>",
        "<?xml version='1.0'?>\n<svg\n  xmlns=\"http://www.w3.org/2000/svg\" stroke-width=\"9\" height=\"20.25\" width=\"10.5\">",
        "<svg xmlns='http://www.w3.org/2000/svg' width='64px' height='32px' viewBox='0 0 8 4'>",
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 12'>",
        "<svg xmlns='http://www.w3.org/2000/svg' width='2in' height='1in'>",
        "<svg xmlns='http://www.w3.org/2000/svg' width='1e2' height='50'>",
    };
    for (const char* root : kRoots) {
        const std::string svg = std::string(root) + "<rect width='4' height='4' fill='#fff'/></svg>";
        // A new cache for each document, because they all use the same name and a remembered size
        // would hide the later ones.
        ArtCache cache{eng::ResourceStore(m_root)};
        cache.AddDocument("test/doc", svg);
        ASSERT_NE(cache.NaturalSize("test/doc"), nullptr) << root;
        EXPECT_EQ(*cache.NaturalSize("test/doc"), RasterisedSize(svg)) << root;
    }
}

// The art cache of two runs sharing one folder on disk.
class ArtDiskCacheFixture : public ArtCacheFixture {
protected:
    fs::path Folder() const { return m_root / "cache"; }
    // Each call stands for a new start of the game: the memory cache is empty, so whatever is
    // found without rasterising came from the shared folder.
    std::unique_ptr<ArtCache> Run() {
        auto cache = std::make_unique<ArtCache>(eng::ResourceStore(m_root));
        cache->UseDiskCache(eng::ArtDiskCache(Folder()));
        return cache;
    }
    std::vector<fs::path> Entries() const {
        std::vector<fs::path> found;
        // Iterating over a folder that does not exist would throw, and before the first write
        // there may be none.
        if (fs::exists(Folder()))
            for (const auto& entry : fs::directory_iterator(Folder())) found.push_back(entry.path());
        return found;
    }
};

TEST_F(ArtDiskCacheFixture, ALaterRunReadsTheRasterBackAndChangedArtIsDrawnAfresh) {
    {
        const auto first = Run();
        ASSERT_NE(first->Get(m_renderer, "Art/box.svg", 1.0f).texture, nullptr);
        EXPECT_EQ(first->Rasterisations(), 1u);
        EXPECT_EQ(first->DiskCacheHits(), 0u);
    }
    ASSERT_EQ(Entries().size(), 1u);
    {
        const auto second = Run();
        const eng::ArtRaster raster = second->Get(m_renderer, "Art/box.svg", 1.0f);
        EXPECT_EQ(raster.width, 100);
        EXPECT_EQ(raster.height, 50);
        EXPECT_EQ(second->Rasterisations(), 0u) << "the raster came from disk";
        EXPECT_EQ(second->DiskCacheHits(), 1u);
        // The stored raster belongs to one scale and is not stretched to serve another.
        second->Get(m_renderer, "Art/box.svg", 2.0f);
        EXPECT_EQ(second->Rasterisations(), 1u) << "another size is another entry";
    }
    // The new colour has as many characters as the old one, so the file's length does not give the
    // edit away.
    std::ofstream(m_root / "Art/box.svg") << std::string(kSquare).replace(std::string(kSquare).find("#fff"), 4, "#f00");
    const auto third = Run();
    third->Get(m_renderer, "Art/box.svg", 1.0f);
    EXPECT_EQ(third->Rasterisations(), 1u) << "edited art never finds the old picture";
}

TEST_F(ArtDiskCacheFixture, ADamagedEntryIsIgnoredRemovedAndRebuilt) {
    // Each entry spoils a good file in its own way. Flipping one bit in the middle leaves the
    // length and the header as they were, so the pixel data itself has to be verified to notice
    // it.
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> kDamage = {
        {"empty", [](std::string& bytes) { bytes.clear(); }},
        {"truncated", [](std::string& bytes) { bytes.resize(bytes.size() - 7); }},
        {"header only", [](std::string& bytes) { bytes.resize(48); }},
        {"one pixel flipped", [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x10; }},
        {"bytes after the pixels", [](std::string& bytes) { bytes += "x"; }},
        {"foreign magic", [](std::string& bytes) { bytes[0] = 'X'; }},
        {"huge height", [](std::string& bytes) { bytes[29] = bytes[30] = '\x7f'; }},
    };
    Run()->Get(m_renderer, "Art/box.svg", 1.0f);
    // at() throws if the first run stored nothing, which fails the test here and not somewhere in
    // the loop.
    const fs::path entry = Entries().at(0);
    std::string good;
    {
        std::ifstream in(entry, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (const auto& [name, damage] : kDamage) {
        std::string bytes = good;
        damage(bytes);
        // The temporary stream closes at the end of this statement, so the damaged bytes are on
        // disk before the next run looks for them.
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
        const auto run = Run();
        EXPECT_NE(run->Get(m_renderer, "Art/box.svg", 1.0f).texture, nullptr) << name;
        EXPECT_EQ(run->Rasterisations(), 1u) << name;
        // Read while the run is still alive, so the new entry has to be complete when Get returns.
        // The exact match also means that an entry holds nothing that varies from run to run, such
        // as a time.
        std::ifstream in(entry, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), good) << name << ": rebuilt as it was";
    }
}

TEST_F(ArtDiskCacheFixture, PastItsBudgetTheOldestEntriesGoWhenARunFirstWrites) {
    // 64 * 64 pixels of 4 bytes are 16384 bytes. The same surface serves for all entries; the
    // differing width in the key is what keeps them apart.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);  // 16 KB
    eng::ArtDiskCache filling(Folder());
    for (int width = 1; width <= 4; ++width) filling.Store({1, 2, width}, *surface);
    const auto now = fs::file_time_type::clock::now();
    // Ages are set by hand because files written moments apart could share a timestamp. Width 1
    // becomes nine hours old, width 4 six hours.
    for (int width = 1; width <= 4; ++width)
        fs::last_write_time(filling.EntryPath({1, 2, width}), now - std::chrono::hours(10 - width));
    fs::path stale = Folder() / "left.raster.tmp-1-1";
    std::ofstream(stale) << "half";
    fs::last_write_time(stale, now - std::chrono::hours(1));

    // Room for three entries: 3 * 16500 = 49500 bytes against 3 * 16384 = 49152 for the pixels,
    // which leaves 116 bytes each for the rest of the file. With the fifth entry written, the two
    // oldest have to go.
    eng::ArtDiskCache next(Folder(), 3 * 16500);
    next.Store({1, 2, 5}, *surface);
    EXPECT_FALSE(fs::exists(next.EntryPath({1, 2, 1})));
    EXPECT_FALSE(fs::exists(next.EntryPath({1, 2, 2})));
    EXPECT_TRUE(fs::exists(next.EntryPath({1, 2, 3})));
    EXPECT_TRUE(fs::exists(next.EntryPath({1, 2, 5})));
    EXPECT_FALSE(fs::exists(stale)) << "a killed run's temporary is cleared";
    SDL_FreeSurface(surface);
}

// Through the render system: a bigger window re-rasterises, going back finds the old one.
TEST(ArtCacheResize, WindowResizeMakesANewTextureAndTheOldSizeIsKept) {
    render_test::RenderRig rig;
    rig.AddWhiteSquare();
    auto* sprite = rig.world->CreateObject("square")->AddComponent<eng::SpriteRenderer>();
    sprite->sprite = "test/square";
    rig.Frame();
    // The second frame must reuse the texture of the first, so the count below is 1 and not 2.
    rig.Frame();
    EXPECT_EQ(rig.system->Art().Rasterisations(), 1u);

    // Twice the size in each direction asks for a scale in another bucket. Going back to 320 x 180
    // lands in the first one again, whose texture is still held, so the count stays at 2.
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
