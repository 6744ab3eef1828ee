#pragma once
#include <SDL.h>

namespace eng {

// What the host draws into, shared with the render and UI systems as a World service.
// In a window: the window and its renderer. Headless: no window, a software renderer on an
// offscreen surface, and `drawThisFrame` true only when a picture is wanted (a screenshot).
struct Display {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int pixelWidth = 1280;   // drawable size in pixels (high-DPI aware)
    int pixelHeight = 720;
    float pixelsPerPoint = 1.0f;  // drawable pixels per window coordinate unit
    bool headless = false;
    bool drawThisFrame = true;
    bool showColliders = false;  // debug overlay, toggled by a key
};

}  // namespace eng
