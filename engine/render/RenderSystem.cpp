/*
 * Keeps the list of registered renderers, updates them, and draws them in sorted order. Each
 * renderer remembers its own slot in that list, and registering, removing and destruction must
 * keep the two in step. Render clears the target, builds a sort key for each active renderer, lets
 * them draw into one batch and flushes it before collider outlines go straight to SDL on top.
 * Skeletons are loaded once per path and shared.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugShapeSource.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skeleton.h"

namespace eng {
namespace {

// Draws overlay outlines straight to SDL, in pixels of the frame's view.
class OverlaySink : public DebugShapeSink {
public:
    OverlaySink(SDL_Renderer* sdl, const View& view) : m_sdl(sdl), m_view(view) {}

    void Polyline(const std::vector<glm::vec2>& points, bool closed, const Color& color) override {
        if (points.empty()) return;
        m_pixels.clear();
        for (glm::vec2 point : points) {
            const glm::vec2 p = m_view.ToPixels(point);
            m_pixels.push_back({p.x, p.y});
        }
        // SDL joins consecutive points only, so the first is repeated to close the outline.
        if (closed) m_pixels.push_back(m_pixels.front());
        const SDL_Color c = RenderContext::ToSdl(color);
        SDL_SetRenderDrawColor(m_sdl, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLinesF(m_sdl, m_pixels.data(), static_cast<int>(m_pixels.size()));
    }

    void Circle(glm::vec2 center, float radius, const Color& color) override {
        constexpr int kSegments = 24;
        std::vector<glm::vec2> ring;
        for (int i = 0; i < kSegments; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kSegments;
            ring.push_back(center + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
        Polyline(ring, true, color);
    }

private:
    SDL_Renderer* m_sdl;
    // Borrowed: the view must outlive the sink.
    const View& m_view;
    std::vector<SDL_FPoint> m_pixels;
};

}  // namespace

RenderSystem::RenderSystem(ResourceStore resources) : m_art(std::move(resources)) {}

const ResourceStore* RenderSystem::ResourcesOf(const World& world) {
    // The pointer is borrowed from the system or the services, so it must not outlive them. Null
    // means the world has neither.
    if (RenderSystem* system = world.GetSystem<RenderSystem>()) return &system->Art().Resources();
    if (const AppServices* services = world.GetService<AppServices>()) return &services->Resources();
    return nullptr;
}

RenderSystem::~RenderSystem() {
    // Renderers outliving the system (it is destroyed with the World, after its objects)
    // must not call back into it.
    for (Renderer* renderer : m_renderers) {
        renderer->m_system = nullptr;
        renderer->m_slot = Renderer::kNoSlot;
    }
}

void RenderSystem::Register(Renderer& renderer) {
    // Already registered, here or with another system: the first registration stands.
    if (renderer.m_system) return;
    renderer.m_system = this;
    renderer.m_slot = m_renderers.size();
    m_renderers.push_back(&renderer);
}

void RenderSystem::Unregister(Renderer& renderer) {
    if (renderer.m_system != this) return;
    Renderer* last = m_renderers.back();
    // The last renderer takes the freed slot: removing A from A, B, C leaves C, B. When the
    // removed one is itself last, this changes nothing, and its slot must be cleared only
    // afterwards.
    m_renderers[renderer.m_slot] = last;
    last->m_slot = renderer.m_slot;
    m_renderers.pop_back();
    renderer.m_system = nullptr;
    renderer.m_slot = Renderer::kNoSlot;
}

void RenderSystem::SetSortingLayers(std::vector<std::string> backToFront) {
    m_sortingLayers = std::move(backToFront);
    // A new list makes old warnings stale, so a name still missing is reported again.
    m_unknownLayersReported.clear();
}

int RenderSystem::SortingLayerIndex(const std::string& name) {
    auto it = std::find(m_sortingLayers.begin(), m_sortingLayers.end(), name);
    if (it != m_sortingLayers.end()) return static_cast<int>(it - m_sortingLayers.begin());
    // Render looks up a layer for each active renderer in each drawn frame, so an unknown name is
    // logged only once.
    if (std::find(m_unknownLayersReported.begin(), m_unknownLayersReported.end(), name) ==
        m_unknownLayersReported.end()) {
        Log::Warning("Sorting layer \"" + name + "\" is unknown; drawn on \"Default\"");
        m_unknownLayersReported.push_back(name);
    }
    it = std::find(m_sortingLayers.begin(), m_sortingLayers.end(), "Default");
    return it != m_sortingLayers.end() ? static_cast<int>(it - m_sortingLayers.begin()) : 0;
}

std::shared_ptr<const Skeleton> RenderSystem::GetSkeleton(const std::string& path) {
    auto it = m_skeletons.find(path);
    if (it == m_skeletons.end()) it = m_skeletons.emplace(path, Skeleton::Load(m_art.Resources(), path)).first;
    return it->second;
}

void RenderSystem::Animate(World& world, float deltaTime) {
    // A renderer's Simulate may only queue removals, so the list holds still meanwhile.
    for (std::size_t i = 0; i < m_renderers.size(); ++i) m_renderers[i]->Simulate(deltaTime);
}

void RenderSystem::Render(World& world) {
    const Display* display = world.GetService<Display>();
    // Returning before the reset below keeps the stats of the last drawn frame.
    if (!display || !display->drawThisFrame || !display->renderer) return;
    SDL_Renderer* sdl = display->renderer;
    m_art.BeginFrame();
    m_stats = {};

    const Camera* camera = Camera::Main(world);
    const SDL_Color background = RenderContext::ToSdl(camera ? camera->backgroundColor : Color::Black());
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, background.r, background.g, background.b, 255);
    SDL_RenderClear(sdl);
    // Without a camera the frame is cleared to black and nothing else is drawn, colliders
    // included.
    if (!camera) return;
    const View view = camera->GetView();

    std::vector<DrawEntry>& keyed = m_drawList;
    keyed.clear();
    for (Renderer* renderer : m_renderers) {
        if (!renderer->IsActiveAndEnabled()) continue;
        // A renderer with drawWith set takes its owner's layer, order and serial. The last two
        // keys then place it around the owner, which has 0 there: an orderInLayer of -1 draws
        // before it, 1 after. The effect flag stays the renderer's own, so effects still come
        // after everything else.
        const Renderer* owner = renderer->drawWith.Get();
        if (!owner || owner == renderer) owner = renderer;
        const bool with = owner != renderer;
        keyed.push_back({renderer->IsEffect(), SortingLayerIndex(owner->sortingLayer), owner->orderInLayer,
                         owner->CreationOrder(), with ? renderer->orderInLayer : 0,
                         with ? renderer->CreationOrder() : 0, renderer});
    }
    // std::sort may reorder equal keys; the serials settle ties, so overlapping renderers do not
    // swap between frames.
    std::sort(keyed.begin(), keyed.end(), [](const DrawEntry& a, const DrawEntry& b) {
        return std::tie(a.effect, a.layer, a.order, a.serial, a.withOrder, a.withSerial) <
               std::tie(b.effect, b.layer, b.order, b.serial, b.withOrder, b.withSerial);
    });

    QuadBatch batch(sdl);
    RenderContext context(sdl, view, m_art, batch, m_layer);
    for (const DrawEntry& entry : keyed) entry.renderer->Draw(context);
    // The last run is still queued; it must reach SDL before the counts are read and the outlines
    // drawn.
    batch.Flush();
    m_stats.renderers = static_cast<int>(keyed.size());
    m_stats.drawCalls = batch.DrawCalls();
    m_stats.quads = batch.Quads();

    if (display->showColliders) DrawColliders(world, view, sdl);
}

void RenderSystem::DrawColliders(World& world, const View& view, SDL_Renderer* sdl) const {
    const DebugShapeSource* source = world.GetSystem<DebugShapeSource>();
    if (!source) return;
    // Render turned blending off for the clear; outlines with alpha need it back on.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    OverlaySink sink(sdl, view);
    source->CollectDebugShapes(sink);
}

}  // namespace eng
