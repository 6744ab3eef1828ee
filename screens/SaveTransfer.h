#pragma once
#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

// The settings panel's save file buttons in the browser build, so a player takes progress
// between the browser and the desktop game: one downloads the save file (named as the desktop
// game keeps it in its data folder), the other loads a file the player brings. A brought file
// replaces the record only when it reads as one; otherwise the panel says why and the record
// stays. The desktop game has the file itself in its data folder and shows neither button.
class SaveTransfer : public eng::Cloneable<SaveTransfer> {
public:
    eng::Ref<eng::Text> messageText;

    void Download();
    // Opens the browser's file chooser; the file is read once the player has chosen it.
    void ChooseFile();
    // Takes `bytes` as the save file: the scene starts again with the new record, or the
    // message says why not.
    void Load(std::span<const std::uint8_t> bytes);

    void Update() override;

private:
    void Refused(const std::string& reason);
    void Say(const std::string& text);
};
