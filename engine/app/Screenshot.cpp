/*
 * Copies the renderer's current output into a temporary surface and writes it as a PNG, and makes
 * time-stamped file names.
 */
#include "engine/app/Screenshot.h"

#include <ctime>

#include <SDL_image.h>

namespace eng {

bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string* error) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // The surface and the read share one pixel format and pitch, so rows land in place. If the
    // read fails, && skips the save and no file is written.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0 &&
              IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok && error) *error = path + ": " + SDL_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

std::string ScreenshotFileName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "inkblade-%Y%m%d-%H%M%S.png", &local);
    return name;
}

}  // namespace eng
