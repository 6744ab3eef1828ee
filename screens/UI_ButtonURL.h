#pragma once
#include <string>

#include "engine/core/Component.h"

// A button that opens a web page in the player's browser. The link is data; only http and
// https links are opened, and never through a shell.
class UI_ButtonURL : public eng::Cloneable<UI_ButtonURL> {
public:
    std::string URLlink;

    // False when the link was refused or no browser could be started.
    bool OpenURL(const std::string& link);

    void Start() override;
};
