#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/input/ActionBindings.h"

// The how-to-play text with the player's own controls in it: a label whose {0}..{5} are the
// move, attack, jump, slide, skill and pause controls, as bound now, of the keyboard, or of
// the pad when a pad was used last. Written again when the bindings or the device change,
// and by the settings' relabelling when the language does; smaller when long key names would
// not fit its box.
class ControlsHelp : public eng::Cloneable<ControlsHelp> {
public:
    std::string label;  // the label key of the text (data/LabelTexts)

    // The text for `bindings` in the loaded language.
    std::string Compose(const eng::ActionBindings& bindings, bool pad) const;
    // Writes the text on the object's Text now.
    void Show();

    void Start() override;
    void Update() override;

private:
    eng::ActionBindings m_shown;
    bool m_shownPad = false;
    float m_fullSize = 0.0f;  // the text's own size, before any shrinking to fit
};
