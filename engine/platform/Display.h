#pragma once
#include <functional>

#include <SDL.h>

namespace eng {

// What the host draws into, shared with the render and UI systems as a World service.
// In a window: the window and its renderer. Headless: no window, a software renderer on an
// offscreen surface, and `drawThisFrame` true only when a picture is wanted (a screenshot).
struct Display {
    // Pixels along each edge of the drawable area that the screen does not show whole.
    struct Insets {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    };

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int pixelWidth = 1280;   // drawable size in pixels (high-DPI aware)
    int pixelHeight = 720;
    float pixelsPerPoint = 1.0f;  // drawable pixels per window coordinate unit
    bool headless = false;
    bool drawThisFrame = true;
    bool showColliders = false;  // debug overlay, toggled by a key
    bool fullscreen = false;     // the window fills the screen now
    // A phone's notch, rounded corners and home bar (the browser build tells them); the
    // screen-space canvases keep inside. Zero in a desktop window.
    Insets safeArea;
    // The window lost the focus or was minimised since the last frame; never headless or
    // while a replay plays, which show a run without a player at the keys.
    bool focusLost = false;
    // Asks the host for a fullscreen or windowed window (remembered for the next start);
    // empty when there is no window to change (headless, tests).
    std::function<void(bool fullscreen)> setFullscreen;
};

}  // namespace eng
