#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include <SDL.h>

namespace eng {

// Textures the UI made (rendered texts, rounded corners), kept by a key that names
// everything they depend on, so a text is rendered again only when its text, font, size,
// colour or scale changes. Entries not used for a while are freed at the end of a frame.
// The textures belong to one renderer; the cache forgets them (without freeing) when the
// renderer changes, as SDL frees a renderer's textures with it.
class UiTextureCache {
public:
    static constexpr std::uint64_t kUnusedFramesKept = 120;

    UiTextureCache() = default;
    ~UiTextureCache();
    UiTextureCache(const UiTextureCache&) = delete;
    UiTextureCache& operator=(const UiTextureCache&) = delete;

    // Called once per drawn frame before any Find; drops everything made for another renderer.
    void BeginFrame(SDL_Renderer* renderer);
    SDL_Texture* Find(const std::string& key);
    // Takes ownership of `texture` (nullptr is not stored).
    void Put(const std::string& key, SDL_Texture* texture);
    void EndFrame();
    // Frees every texture now; the host calls this (through the UI system) before it
    // destroys the renderer.
    void Clear();
    std::size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        SDL_Texture* texture;
        std::uint64_t lastUsed;
    };
    std::unordered_map<std::string, Entry> m_entries;
    SDL_Renderer* m_renderer = nullptr;
    std::uint64_t m_frame = 0;
};

}  // namespace eng
