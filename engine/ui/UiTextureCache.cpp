/*
 * Owns textures by key and stamps each with the frame that last stored or found it. BeginFrame
 * advances the count, and EndFrame frees what has gone unused too long, so both must run for every
 * drawn frame.
 */
#include "engine/ui/UiTextureCache.h"

namespace eng {

UiTextureCache::~UiTextureCache() { Clear(); }

void UiTextureCache::BeginFrame(SDL_Renderer* renderer) {
    if (renderer != m_renderer) {
        m_entries.clear();  // the old renderer took its textures with it
        m_renderer = renderer;
    }
    ++m_frame;
}

SDL_Texture* UiTextureCache::Find(const std::string& key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return nullptr;
    it->second.lastUsed = m_frame;
    return it->second.texture;
}

void UiTextureCache::Put(const std::string& key, SDL_Texture* texture) {
    if (!texture) return;
    auto [it, inserted] = m_entries.try_emplace(key, Entry{texture, m_frame});
    if (!inserted) {
        // The cache owns the replaced texture, so it is freed before its pointer is overwritten.
        SDL_DestroyTexture(it->second.texture);
        it->second = {texture, m_frame};
    }
}

void UiTextureCache::EndFrame() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // A texture last used in frame 10 survives frame 130 and goes at the end of 131.
        if (m_frame - it->second.lastUsed > kUnusedFramesKept) {
            SDL_DestroyTexture(it->second.texture);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void UiTextureCache::Clear() {
    for (auto& [key, entry] : m_entries) SDL_DestroyTexture(entry.texture);
    m_entries.clear();
}

}  // namespace eng
