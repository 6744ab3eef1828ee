#pragma once
#include <memory>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

// A world with the UI system, a display of the given size and a software renderer drawing
// into a surface the test can read; with `withInput`, the input system before it, as the
// game has them.
class UiFixture {
public:
    explicit UiFixture(int width = 1280, int height = 720, bool withInput = false) {
        if (withInput) input = world.AddSystem(std::make_unique<eng::Input>());
        ui = world.AddSystem(std::make_unique<eng::UiSystem>(world, INKBLADE_SOURCE_ASSETS));
        Resize(width, height);
        world.SetService<eng::Display>(&display);
    }
    ~UiFixture() {
        ui->ReleaseTextures();
        if (display.renderer) SDL_DestroyRenderer(display.renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    UiFixture(const UiFixture&) = delete;
    UiFixture& operator=(const UiFixture&) = delete;

    void Resize(int width, int height) {
        ui->ReleaseTextures();  // they die with the renderer, which a new one may replace at the same address
        if (display.renderer) SDL_DestroyRenderer(display.renderer);
        if (surface) SDL_FreeSurface(surface);
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        display.renderer = SDL_CreateSoftwareRenderer(surface);
        display.pixelWidth = width;
        display.pixelHeight = height;
        display.headless = true;
    }

    // A screen-space canvas at the reference resolution 1280x720.
    eng::Object* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        eng::Object* object = world.CreateObject(name);
        object->AddComponent<eng::RectTransform>();
        object->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
        return object;
    }

    // A child rectangle anchored at one point of its parent, pivot in the middle.
    eng::Object* MakeRect(eng::Object* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                          glm::vec2 anchor = glm::vec2(0.5f)) {
        eng::Object* object = world.CreateObject(name, parent);
        auto* rect = object->AddComponent<eng::RectTransform>();
        rect->SetAnchors(anchor, anchor);
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return object;
    }

    eng::Image* MakeImage(eng::Object* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                          eng::Color color = eng::Color::White()) {
        auto* image = MakeRect(parent, name, position, size)->AddComponent<eng::Image>();
        image->color = color;
        return image;
    }

    // Clears the target to black and draws the UI.
    void Draw() {
        SDL_SetRenderDrawColor(display.renderer, 0, 0, 0, 255);
        SDL_RenderSetClipRect(display.renderer, nullptr);
        SDL_RenderClear(display.renderer);
        ui->Draw(display.renderer);
        SDL_RenderFlush(display.renderer);
    }

    SDL_Color Pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
        SDL_Color color;
        SDL_GetRGBA(value, surface->format, &color.r, &color.g, &color.b, &color.a);
        return color;
    }

    // Pixels in [x0, x1) x [y0, y1) whose red channel is above `threshold`.
    int CountLit(int x0, int y0, int x1, int y1, int threshold = 127) const {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) lit += Pixel(x, y).r > threshold ? 1 : 0;
        return lit;
    }

    eng::World world;
    eng::Display display;
    SDL_Surface* surface = nullptr;
    eng::UiSystem* ui = nullptr;
    eng::Input* input = nullptr;
};

}  // namespace uitest
