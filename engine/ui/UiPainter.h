#pragma once
#include <optional>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/ui/UiRect.h"

namespace eng {

class FontCache;
class UiTextureCache;

// Draws the UI's shapes into the frame: solid and rounded rectangles, textures, filled
// polygons, inside the current clip rectangle. All rectangles are in drawable pixels with
// the origin at the top left. One painter serves one drawn frame.
class UiPainter {
public:
    UiPainter(SDL_Renderer* renderer, UiTextureCache& textures, FontCache& fonts);

    SDL_Renderer* Renderer() const { return m_renderer; }
    UiTextureCache& Textures() const { return m_textures; }
    FontCache& Fonts() const { return m_fonts; }

    // The clip of the masks around what is drawn next; nothing means the whole target.
    void SetClip(const std::optional<UiRect>& clip);
    // Narrows the clip further until PopClip (a fill bar cut to its fill).
    void PushClip(const UiRect& rect);
    void PopClip();

    void FillRect(const UiRect& rect, const Color& color);
    // Corners are anti-aliased quarter circles of `radius` pixels (shrunk to fit the rect).
    void FillRoundedRect(const UiRect& rect, float radius, const Color& color);
    // `source` nullptr means the whole texture.
    void DrawTexture(SDL_Texture* texture, const SDL_Rect* source, const UiRect& target, const Color& modulate);
    // A convex polygon as a fan around its first point; `uvs` (0..1 of `texture`) go with the
    // points when a texture is given.
    void FillFan(const std::vector<glm::vec2>& points, const Color& color, SDL_Texture* texture = nullptr,
                 const std::vector<glm::vec2>& uvs = {});

private:
    SDL_Texture* Corner(int radius);
    void ApplyClip();

    SDL_Renderer* m_renderer;
    UiTextureCache& m_textures;
    FontCache& m_fonts;
    std::optional<UiRect> m_baseClip;
    std::vector<UiRect> m_clipStack;
};

// Colour as SDL's 0..255 components.
SDL_Color ToSdlColor(const Color& color);

}  // namespace eng
