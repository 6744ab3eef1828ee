#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/WorldSystem.h"
#include "engine/platform/ResourceStore.h"
#include "engine/render/ArtCache.h"
#include "engine/render/ScratchLayer.h"

namespace eng {

class Renderer;
class Skeleton;
struct View;

// Draws the world through the main camera into the Display service's renderer, and steps
// the particle effects on game time.
//
// Render, each frame the Display wants a picture: clear to the main camera's background
// colour (opaque, no blending); draw every active renderer in order (scene renderers by
// sorting layer, order in layer, creation order; then effects in the same order); then,
// when the Display's showColliders is set, the outlines of the world system that is a
// DebugShapeSource. With no main camera the frame is cleared to black.
//
// Add this system before objects with renderers come to life: renderers register with it
// when they are enabled. Destroy the World before the SDL_Renderer it draws into.
class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(ResourceStore resources);

    // The assets a render component reads: its world's render system's, else (in a world
    // that draws nothing, such as a headless test) the app's; null when there is neither.
    static const ResourceStore* ResourcesOf(const World& world);
    ~RenderSystem() override;

    // After the animators: steps every active renderer's Simulate (the particles) on the
    // frame's scaled time.
    void Animate(World& world, float deltaTime) override;
    // Draws the frame as described above; changes nothing in the world.
    void Render(World& world) override;

    // Sorting layers from back to front; a renderer naming an unknown layer is drawn on
    // "Default" (with one warning). The list starts as Background, Default, Foreground.
    void SetSortingLayers(std::vector<std::string> backToFront);
    int SortingLayerIndex(const std::string& name);

    ArtCache& Art() { return m_art; }
    // The skeleton at an asset path, loaded once; null (after an error) when unusable.
    std::shared_ptr<const Skeleton> GetSkeleton(const std::string& path);
    // The generator effects draw from, apart from the game's so that effects on screen
    // never change what the game's seeded draws give.
    Random& EffectsRandom() { return m_effectsRandom; }

    struct FrameStats {
        int renderers = 0;
        int drawCalls = 0;
        int quads = 0;
    };
    const FrameStats& LastFrame() const { return m_stats; }

    // Renderers call these when they are enabled and disabled.
    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);

private:
    // Sorted by the fields in this order; a renderer drawn with another takes that one's
    // first four and sorts by its own order and creation after them (the owner has 0, 0).
    struct DrawEntry {
        bool effect;
        int layer;
        int order;
        std::uint64_t serial;
        int withOrder;
        std::uint64_t withSerial;
        Renderer* renderer;
    };

    void DrawColliders(World& world, const View& view, SDL_Renderer* sdl) const;

    ArtCache m_art;
    ScratchLayer m_layer;
    std::vector<Renderer*> m_renderers;
    std::vector<DrawEntry> m_drawList;  // kept to reuse its storage
    std::vector<std::string> m_sortingLayers{"Background", "Default", "Foreground"};
    std::vector<std::string> m_unknownLayersReported;
    std::unordered_map<std::string, std::shared_ptr<const Skeleton>> m_skeletons;
    Random m_effectsRandom{20240611u};
    FrameStats m_stats;
};

}  // namespace eng
