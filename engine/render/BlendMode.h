#pragma once
#include <SDL.h>

namespace eng {

// How a picture's pixels combine with what is behind them. Opaque skips blending, which
// is what large backgrounds want on the software renderer.
enum class BlendMode { Alpha, Additive, Opaque };

inline SDL_BlendMode ToSdlBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace eng
