#pragma once
#include <SDL.h>

namespace eng {

// A system that wants the raw SDL events of a frame. The host polls SDL once per frame,
// before World::Frame, and hands every event to each listener among the world's systems.
class SdlEventListener {
public:
    virtual ~SdlEventListener() = default;
    virtual void OnSdlEvent(const SDL_Event& event) = 0;
};

}  // namespace eng
