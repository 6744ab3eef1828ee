#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/platform/ResourceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace render_test {

// A world drawing through the render system into a software renderer on a surface, with a
// main camera at the origin. The world goes before the renderer, as the host does it.
class RenderRig {
public:
    explicit RenderRig(int width = 320, int height = 180, float orthographicSize = 5.0f) {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        display.renderer = SDL_CreateSoftwareRenderer(m_surface);
        display.pixelWidth = width;
        display.pixelHeight = height;
        display.headless = true;
        world = std::make_unique<eng::World>();
        world->SetService<eng::Display>(&display);
        system = world->AddSystem(std::make_unique<eng::RenderSystem>(
            eng::ResourceStore(eng::ResourceStore::FindRoot(INKBLADE_SOURCE_ASSETS))));
        eng::Object* eye = world->CreateObject("camera");
        eye->SetTag(eng::Camera::kMainTag);
        camera = eye->AddComponent<eng::Camera>();
        camera->orthographicSize = orthographicSize;
        camera->backgroundColor = eng::Color::Black();
    }
    ~RenderRig() {
        world.reset();
        SDL_DestroyRenderer(display.renderer);
        SDL_FreeSurface(m_surface);
    }
    RenderRig(const RenderRig&) = delete;
    RenderRig& operator=(const RenderRig&) = delete;

    // One whole frame of the world, then the picture is made final in the surface.
    void Frame(float seconds = 1.0f / 60.0f) {
        world->Frame(seconds);
        SDL_RenderFlush(display.renderer);
    }

    SDL_Color Pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch;
        const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
        SDL_Color c;
        SDL_GetRGBA(value, m_surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // The pixel under a world point.
    SDL_Color PixelAt(float worldX, float worldY) const {
        const glm::vec3 p = camera->WorldToScreenPoint({worldX, worldY, 0.0f});
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    SDL_Surface* Surface() const { return m_surface; }
    int Width() const { return m_surface->w; }
    int Height() const { return m_surface->h; }

    // A generated picture for tests: a white square of 100 art units (1 world unit).
    void AddWhiteSquare(const std::string& name = "test/square") {
        system->Art().AddDocument(name, "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                                        "<rect width='100' height='100' fill='#ffffff'/></svg>");
    }

    eng::Display display;
    std::unique_ptr<eng::World> world;
    eng::RenderSystem* system = nullptr;
    eng::Camera* camera = nullptr;

private:
    SDL_Surface* m_surface = nullptr;
};

inline bool IsDark(SDL_Color c) { return c.r < 60 && c.g < 60 && c.b < 60; }

}  // namespace render_test
