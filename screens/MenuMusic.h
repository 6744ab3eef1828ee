#pragma once
#include <string>

#include "engine/core/Component.h"

// Starts the menus' music when a menu scene opens. The music is paused when a fight starts
// and nothing else would play it again, so without this the menus stay silent after the
// first fight. Music still playing (from one menu to the other) carries on undisturbed.
class MenuMusic : public eng::Cloneable<MenuMusic> {
public:
    std::string music = "LightLoop";

    void Start() override;
};
