/*
 * Hands out SDL_ttf fonts, opened on first request and kept by path, size, bold and outline. Get
 * stamps an entry with the current frame number; EndFrame advances that number and closes entries
 * whose stamp is too old. The cache owns the fonts, so a pointer from Get is good only until
 * EndFrame drops its entry or the cache is destroyed.
 */
#include "engine/ui/FontCache.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

FontCache::FontCache(const std::filesystem::path& assetsRoot) : m_resources(assetsRoot) {
    m_ttfReady = TTF_Init() == 0;  // counted by SDL_ttf: each successful init is matched below
    if (!m_ttfReady) Log::Error(std::string("UI: cannot start SDL_ttf: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [key, entry] : m_fonts) TTF_CloseFont(entry.font);
    if (m_ttfReady) TTF_Quit();
}

TTF_Font* FontCache::Get(const std::string& fontPath, int pixelSize, bool bold, int outline) {
    if (!m_ttfReady) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const Key key{fontPath, pixelSize, bold, outline};
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        // Failure is remembered by path alone, so one failed open stops new opens at other sizes
        // and styles too; entries already open are still found above.
        if (m_failed.count(fontPath)) return nullptr;
        TTF_Font* font = Open(fontPath, pixelSize, bold, outline);
        if (!font) {
            m_failed.insert(fontPath);  // warned once; not tried again every frame
            return nullptr;
        }
        it = m_fonts.emplace(key, Entry{font, m_frame}).first;
    }
    it->second.lastUsed = m_frame;
    return it->second.font;
}

TTF_Font* FontCache::Open(const std::string& fontPath, int pixelSize, bool bold, int outline) {
    const auto path = m_resources.ResolvePath(fontPath);
    if (!path) return nullptr;  // the store has warned
    std::filesystem::path file = *path;
    // Bold on "DejaVuSans.ttf" looks for "DejaVuSans-Bold.ttf" beside it; a stem that already ends
    // in "-Bold" is opened as it is.
    const std::string stem = file.stem().string();
    bool synthesiseBold = bold && !stem.ends_with("-Bold");
    if (synthesiseBold) {
        std::filesystem::path boldFile = file;
        boldFile.replace_filename(stem + "-Bold" + file.extension().string());
        // With an error code, exists() reports a file system error as false instead of throwing.
        std::error_code error;
        if (std::filesystem::exists(boldFile, error)) {
            file = boldFile;
            synthesiseBold = false;
        }
    }
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!font) {
        Log::Warning("UI: cannot open font " + fontPath + ": " + TTF_GetError());
        return nullptr;
    }
    if (synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    return font;
}

void FontCache::EndFrame() {
    ++m_frame;
    for (auto it = m_fonts.begin(); it != m_fonts.end();) {
        // A font last used in frame 10 is closed when the counter reaches 611.
        if (m_frame - it->second.lastUsed > kUnusedFramesKept) {
            TTF_CloseFont(it->second.font);
            it = m_fonts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
