#include "screens/ControlsHelp.h"

#include "data/GameManagerLanguage.h"
#include "data/LabelTexts.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/BindingEditor.h"

namespace {

// The first input of `action` on the device (on one side of an axis), as the settings'
// controls list names it; arrow keys as arrows, which read better in a sentence.
std::string Control(const eng::ActionBindings& bindings, const char* action, bool pad, int side = 0) {
    const eng::BoundInput::Device device = pad ? eng::BoundInput::Device::PadButton : eng::BoundInput::Device::Key;
    const eng::ActionBindings::Action* found = bindings.Find(action);
    if (!found) return "-";
    for (const eng::BoundInput& input : found->inputs) {
        if (input.device != device || input.side != side) continue;
        if (device == eng::BoundInput::Device::Key) {
            switch (input.code) {
                case SDL_SCANCODE_LEFT: return "\u2190";
                case SDL_SCANCODE_RIGHT: return "\u2192";
                case SDL_SCANCODE_UP: return "\u2191";
                case SDL_SCANCODE_DOWN: return "\u2193";
                default: break;
            }
        }
        return BindingEditor::Describe(input);
    }
    return "-";
}

}  // namespace

std::string ControlsHelp::Compose(const eng::ActionBindings& bindings, bool pad) const {
    std::string move = Control(bindings, "move", pad, -1) + " " + Control(bindings, "move", pad, +1);
    // The pad's stick walks too, and no rebinding moves it.
    if (pad) move = FillLabel(GameManagerLanguage::Localised("HOW_TO_PLAY_PAD_MOVE"), {move});
    return FillLabel(GameManagerLanguage::Localised(label),
                     {move, Control(bindings, "attack", pad), Control(bindings, "jump", pad), Control(bindings, "slide", pad),
                      Control(bindings, "skill", pad), Control(bindings, "pause", pad)});
}

void ControlsHelp::Show() {
    const eng::Input* input = GetWorld().GetSystem<eng::Input>();
    auto* text = GetObject().GetComponent<eng::Text>();
    if (!input || !text) return;
    m_shown = input->Bindings();
    m_shownPad = input->PadUsedLast();
    text->text = Compose(m_shown, m_shownPad);
    // Long key names ("Right Shift") wrap to more lines than the box holds: the text shrinks
    // until it fits, with a little room left for the rounding of other screen sizes.
    if (m_fullSize <= 0.0f) m_fullSize = text->fontSize;
    text->fontSize = m_fullSize;
    const auto* rect = GetObject().GetComponent<eng::RectTransform>();
    const float room = rect ? rect->Size().y * 0.96f : 0.0f;
    for (int step = 0; step < 10 && room > 0.0f && text->PreferredSize().y > room; ++step) text->fontSize *= 0.94f;
}

void ControlsHelp::Start() { Show(); }

void ControlsHelp::Update() {
    const eng::Input* input = GetWorld().GetSystem<eng::Input>();
    if (input && (input->PadUsedLast() != m_shownPad || !(input->Bindings() == m_shown))) Show();
}
