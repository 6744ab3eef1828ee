#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <SDL_ttf.h>

#include "engine/platform/ResourceStore.h"

namespace eng {

// The packaged fonts, as paths under the assets folder.
inline constexpr const char* kRegularFont = "Fonts/DejaVuSans.ttf";
inline constexpr const char* kBoldFont = "Fonts/DejaVuSans-Bold.ttf";

// Open fonts by (file, pixel size, bold, outline), so every text is rasterised at the size it
// is shown and stays crisp at any window size. Bold uses the font's own bold face when a
// file named like it with "-Bold" sits beside it, else SDL_ttf's synthesised bold.
// Fonts unused for a while are closed at the end of a frame.
class FontCache {
public:
    static constexpr int kMaxPixelSize = 512;
    static constexpr std::uint64_t kUnusedFramesKept = 600;

    explicit FontCache(const std::filesystem::path& assetsRoot);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // nullptr when the file cannot be opened (warned once per path, not retried). The pixel size is
    // clamped to 1..kMaxPixelSize; `outline` is the outline's width in pixels (0 none).
    TTF_Font* Get(const std::string& fontPath, int pixelSize, bool bold, int outline = 0);
    void EndFrame();

private:
    using Key = std::tuple<std::string, int, bool, int>;
    struct Entry {
        TTF_Font* font;
        std::uint64_t lastUsed;
    };
    TTF_Font* Open(const std::string& fontPath, int pixelSize, bool bold, int outline);

    ResourceStore m_resources;
    std::map<Key, Entry> m_fonts;
    std::set<std::string> m_failed;  // font paths that could not be opened
    std::uint64_t m_frame = 0;
    bool m_ttfReady = false;
};

}  // namespace eng
