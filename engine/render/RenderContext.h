#pragma once
#include <SDL.h>

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/ArtCache.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/ScratchLayer.h"
#include "engine/render/View.h"

namespace eng {

// What a renderer draws with during one frame: the view, the art and the batch of quads.
class RenderContext {
public:
    RenderContext(SDL_Renderer* renderer, const View& view, ArtCache& art, QuadBatch& batch, ScratchLayer& layer)
        : m_renderer(renderer),
          m_view(view),
          m_pixelMatrix(view.PixelMatrix()),
          m_art(art),
          m_batch(batch),
          m_layer(layer) {}

    SDL_Renderer* Sdl() const { return m_renderer; }
    const View& GetView() const { return m_view; }
    // World to pixels, to be multiplied by an object's 2D world matrix.
    const glm::mat3& PixelMatrix() const { return m_pixelMatrix; }
    ArtCache& Art() { return m_art; }
    QuadBatch& Batch() { return m_batch; }

    // Whether a world rectangle overlaps the view.
    bool IsVisible(glm::vec2 worldMin, glm::vec2 worldMax) const;

    // Draws the whole of `path` over the local rectangle [localMin, localMax] (y up) taken to
    // pixels by `toPixels`; `flip` mirrors the picture inside its rectangle.
    void DrawArt(const std::string& path, const glm::mat3& toPixels, glm::vec2 localMin, glm::vec2 localMax,
                 SDL_Color color, SDL_BlendMode blend = SDL_BLENDMODE_BLEND, glm::bvec2 flip = {false, false});

    // Pushes one quad: the local rectangle through `toPixels`, showing `uv` of `texture`;
    // nothing when it falls wholly outside the drawable.
    void DrawQuad(SDL_Texture* texture, const glm::mat3& toPixels, glm::vec2 localMin, glm::vec2 localMax,
                  const SDL_FRect& uv, SDL_Color color, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);

    // Until EndLayer, draws into a scratch layer standing for the pixels `area`; EndLayer
    // then blends the layer in at `alpha`. A figure of overlapping parts so fades as one
    // picture. False (draw directly) when the area is off screen or no layer can be made.
    bool BeginLayer(SDL_Rect area);
    void EndLayer(float alpha);

    // How many pixels one local unit covers along the longer axis of `toPixels`.
    static float PixelsPerLocalUnit(const glm::mat3& toPixels);
    static SDL_Color ToSdl(const Color& color);

private:
    SDL_Renderer* m_renderer;
    View m_view;
    glm::mat3 m_pixelMatrix;
    ArtCache& m_art;
    QuadBatch& m_batch;
    ScratchLayer& m_layer;
    SDL_Texture* m_layerTexture = nullptr;
    SDL_Texture* m_previousTarget = nullptr;
    SDL_Rect m_layerArea{};
};

}  // namespace eng
