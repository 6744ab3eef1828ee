#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/BindingEditor.h"

namespace eng {
class Button;
class Image;
class Slider;
class Text;
}  // namespace eng

// The settings panel of the main menu: music and effects volume, the label language,
// fullscreen, screen shake, pad rumble, and the controls. Every value is kept where the
// game reads it at start: the preference store, or the player's bindings file.
class PanelSetting : public eng::Cloneable<PanelSetting> {
public:
    static constexpr float kListenSeconds = 5.0f;  // a rebinding waits this long for a press

    eng::Ref<eng::Slider> musicSlider;
    eng::Ref<eng::Slider> sfxSlider;
    std::vector<std::string> languageCodes;  // "EN", "RU", "VN"
    std::vector<eng::Ref<eng::Image>> languageButtons;  // one per code: the chosen one is lit
    eng::Color chosenColor = eng::Color::White();
    eng::Color otherColor = eng::Color::White();
    eng::Ref<eng::Text> fullscreenText;
    eng::Ref<eng::Text> shakeText;
    eng::Ref<eng::Text> rumbleText;
    std::vector<BindingRow> rows;
    std::vector<eng::Ref<eng::Text>> keyTexts;  // one per row
    std::vector<eng::Ref<eng::Text>> padTexts;
    eng::Ref<eng::Text> messageText;
    std::string effectSample = "CoinHit";  // heard while the effects volume is dragged

    // A volume moved (heard at once); committed (kept).
    void PreviewVolume(const char* key, int value);
    void CommitVolume(const char* key, int value);
    // Stores the code and puts every localised label of the scene in that language.
    void SetLanguage(const std::string& code);
    // Every label of the world's scene takes the stored language now.
    static void Relabel(eng::World& world);
    void ToggleFullscreen();
    void ToggleSwitch(const char* key);
    // Waits for the next key (or pad button) to bind to line `row`.
    void ListenForBinding(int row, BindingEditor::Device device);
    void ResetBindings();
    bool Listening() const { return m_listenRow >= 0; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowAll();
    void ShowBindings();
    void Bound(const BindingEditor::Outcome& outcome);
    void StopListening();
    void Say(const std::string& text);

    std::optional<BindingEditor> m_editor;
    int m_listenRow = -1;
    BindingEditor::Device m_listenDevice = BindingEditor::Device::Key;
    std::uint64_t m_listenFrame = 0;
    float m_listenLeft = 0.0f;
    double m_lastSample = -1.0;
};
