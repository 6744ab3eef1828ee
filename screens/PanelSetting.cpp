/*
 * Connects the settings widgets to the stored settings, the audio, the display and the input
 * bindings. Most changes are stored first and then shown by ShowAll, which reads the values back.
 * A rebinding takes several frames: ListenForBinding records the row and suspends menu focus,
 * Update waits for a matching press or the timeout, and Bound applies, saves and shows the result.
 * Each way out of the wait goes through StopListening, which gives the focus back.
 */
#include "screens/PanelSetting.h"

#include <algorithm>
#include <cstdint>

#include "data/GameManagerAudio.h"
#include "data/GameManagerLanguage.h"
#include "data/GameSettings.h"
#include "data/LabelTexts.h"
#include "data/UIText.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "screens/ControlsHelp.h"
#include "shop/Chest.h"
#include "shop/Training.h"

namespace {
constexpr double kSampleGap = 0.15;  // seconds between two samples of the effects volume
}  // namespace

void PanelSetting::Start() {
    // Without an input system the editor stays empty, and the binding methods check for that and
    // do nothing.
    if (eng::Input* input = GetWorld().GetSystem<eng::Input>()) m_editor.emplace(input->DefaultBindings(), input->Bindings(), rows);
    ShowAll();
}

void PanelSetting::ShowAll() {
    eng::World& world = GetWorld();
    // Set without notifying, so that filling in the stored value does not count as the player
    // moving the slider.
    if (musicSlider) musicSlider->SetValueWithoutNotify(static_cast<float>(GameSettings::Get(world, GameSettings::kMusicVolume)));
    if (sfxSlider) sfxSlider->SetValueWithoutNotify(static_cast<float>(GameSettings::Get(world, GameSettings::kSfxVolume)));
    std::string language;
    if (eng::AppServices* services = world.GetService<eng::AppServices>())
        language = services->Preferences().GetString(GameManagerLanguage::kLanguageKey, "EN");
    // Stops at the shorter list, so a button without a code, or a code without a button, is passed
    // over.
    for (std::size_t i = 0; i < languageButtons.size() && i < languageCodes.size(); ++i)
        if (languageButtons[i]) languageButtons[i]->color = languageCodes[i] == language ? chosenColor : otherColor;
    const eng::Display* display = world.GetService<eng::Display>();
    // A display that can switch modes is asked for its real state; otherwise the stored setting is
    // shown.
    const bool fullscreen = display && display->setFullscreen ? display->fullscreen
                                                              : GameSettings::Get(world, GameSettings::kFullscreen) != 0;
    const auto onOff = [](bool on) { return GameManagerLanguage::Localised(on ? "ON" : "OFF"); };
    if (fullscreenText) fullscreenText->text = onOff(fullscreen);
    if (shakeText) shakeText->text = onOff(GameSettings::Get(world, GameSettings::kScreenShake) != 0);
    if (rumbleText) rumbleText->text = onOff(GameSettings::Get(world, GameSettings::kPadRumble) != 0);
    ShowBindings();
}

void PanelSetting::ShowBindings() {
    if (!m_editor) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Either list of texts may be shorter than the rows or have gaps; an input with no binding
        // is shown as "-".
        const auto show = [&](const std::vector<eng::Ref<eng::Text>>& texts, BindingEditor::Device device) {
            if (i >= texts.size() || !texts[i]) return;
            const std::optional<eng::BoundInput> input = m_editor->Shown(rows[i], device);
            texts[i]->text = input ? BindingEditor::Describe(*input) : "-";
        };
        show(keyTexts, BindingEditor::Device::Key);
        show(padTexts, BindingEditor::Device::Pad);
    }
}

// Applies a volume without storing it. The value is held to 0 to 100, so 130 is heard as 100, and
// the other volume comes from the store because both are applied together.
void PanelSetting::PreviewVolume(const char* key, int value) {
    eng::World& world = GetWorld();
    value = std::clamp(value, 0, 100);
    // Building a std::string makes this a comparison of the text rather than of two pointers.
    const bool music = std::string(key) == GameSettings::kMusicVolume;
    GameManagerAudio* audio = GameManagerAudio::Instance();
    if (!audio) return;
    audio->ApplyVolumes(music ? value : GameSettings::Get(world, GameSettings::kMusicVolume),
                        music ? GameSettings::Get(world, GameSettings::kSfxVolume) : value);
    // The music plays on by itself; an effect is heard only when one plays.
    const double now = world.GetTime().RealTime();
    // A negative m_lastSample means no sample has played yet. While dragging, a sample at 1.00 s
    // keeps a move at 1.10 s silent, and a move at 1.20 s plays again.
    if (!music && (m_lastSample < 0.0 || now - m_lastSample >= kSampleGap)) {
        m_lastSample = now;
        audio->Play(effectSample);
    }
}

void PanelSetting::CommitVolume(const char* key, int value) {
    GameSettings::Set(GetWorld(), key, value);
    // Goes through the preview so the committed value is also applied to the audio, even if no
    // drag reported it before.
    PreviewVolume(key, value);
}

void PanelSetting::SetLanguage(const std::string& code) {
    // The code must be stored before Relabel, which puts the labels in the stored language.
    GameSettings::Set(GetWorld(), GameManagerLanguage::kLanguageKey, code);
    Relabel(GetWorld());
    ShowAll();
}

void PanelSetting::Relabel(eng::World& world) {
    if (GameManagerLanguage* language = GameManagerLanguage::Instance()) language->LanguageLoad();
    // Hidden ones too (the menu's buttons hide while a panel is open): they show the new
    // language when they come back.
    for (eng::Object* root : world.SceneRoots()) {
        for (UIText* label : root->GetComponentsInChildren<UIText>(true)) label->Apply();
        // Texts put together from labels and numbers are written again too.
        for (Training* training : root->GetComponentsInChildren<Training>(true)) training->Refresh();
        for (Chest* chest : root->GetComponentsInChildren<Chest>(true)) chest->ShowLabels();
        for (ControlsHelp* help : root->GetComponentsInChildren<ControlsHelp>(true)) help->Show();
    }
}

void PanelSetting::ToggleFullscreen() {
    eng::World& world = GetWorld();
    eng::Display* display = world.GetService<eng::Display>();
    if (display && display->setFullscreen) {
        display->setFullscreen(!display->fullscreen);
        // Stores what the display reports after the call, not what was asked for.
        GameSettings::Set(world, GameSettings::kFullscreen, display->fullscreen ? 1 : 0);
    } else {
        GameSettings::Set(world, GameSettings::kFullscreen, GameSettings::Get(world, GameSettings::kFullscreen) == 0 ? 1 : 0);
    }
    ShowAll();
}

void PanelSetting::ToggleSwitch(const char* key) {
    // Any value other than 0 counts as on and becomes 0; 0 becomes 1.
    GameSettings::Set(GetWorld(), key, GameSettings::Get(GetWorld(), key) == 0 ? 1 : 0);
    ShowAll();
}

// A row out of range is ignored. A call during a wait moves the wait to the new row and starts the
// time limit afresh.
void PanelSetting::ListenForBinding(int row, BindingEditor::Device device) {
    if (!m_editor || row < 0 || row >= static_cast<int>(rows.size())) return;
    m_listenRow = row;
    m_listenDevice = device;
    m_listenFrame = GetWorld().GetTime().FrameCount();
    m_listenLeft = kListenSeconds;
    // The keys are the binding's now, not the menu's.
    if (eng::UiSystem* ui = GetWorld().GetSystem<eng::UiSystem>()) ui->Focus().Suspend(true);
    Say(FillLabel(GameManagerLanguage::Localised(device == BindingEditor::Device::Key ? "PRESS_KEY" : "PRESS_PAD"),
                  {GameManagerLanguage::Shown(rows[row].label)}));
}

void PanelSetting::Update() {
    if (!Listening()) return;
    eng::Input* input = GetWorld().GetSystem<eng::Input>();
    // The press that started the wait (Enter, a click) is not the one to bind.
    if (!input || GetWorld().GetTime().FrameCount() == m_listenFrame) return;
    // Unscaled time keeps the limit running at the same pace when game time is slowed or stopped.
    m_listenLeft -= GetWorld().GetTime().UnscaledDeltaTime();
    const std::optional<eng::BoundInput> press = input->FirstPressThisFrame();
    const auto wanted = m_listenDevice == BindingEditor::Device::Key ? eng::BoundInput::Device::Key
                                                                       : eng::BoundInput::Device::PadButton;
    // A press on the other kind of device is ignored and the countdown goes on. A matching press
    // in the frame where time runs out still wins.
    if (press && press->device == wanted) {
        // The row is copied first because StopListening sets m_listenRow to -1, which would then
        // index outside the list.
        const BindingRow row = rows[m_listenRow];
        StopListening();
        Bound(m_editor->Bind(row, *press));
    } else if (m_listenLeft <= 0.0f) {
        StopListening();
        Say("");
    }
}

// The message is shown even when nothing changed; the steps after it run only for a real change.
void PanelSetting::Bound(const BindingEditor::Outcome& outcome) {
    Say(outcome.message);
    if (!outcome.changed) return;
    eng::World& world = GetWorld();
    // The input system takes the bindings before the file is written, so a failed write only logs
    // a warning and the new controls still work in this session.
    if (eng::Input* input = world.GetSystem<eng::Input>()) input->SetBindings(m_editor->Bindings());
    if (eng::AppServices* services = world.GetService<eng::AppServices>()) {
        const std::string text = m_editor->PlayerFileText();
        std::string error;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        if (!eng::WriteFileAtomically(services->Paths().ConfigDir() / kPlayerBindingsFile, {bytes, text.size()}, &error))
            eng::Log::Warning("cannot keep the controls: " + error);
    }
    eng::Trace::Emit("setting_changed", {{"key", "bindings"}, {"value", m_editor->PlayerFileText()}});
    ShowBindings();
}

void PanelSetting::ResetBindings() {
    if (!m_editor) return;
    // A wait in progress is ended first, so the next press cannot rebind a row just after the
    // reset.
    StopListening();
    m_editor->ResetToDefaults();
    // An outcome marked as changed sends the defaults through the same applying, saving and
    // tracing as a single rebinding.
    Bound({true, GameManagerLanguage::Localised("CONTROLS_RESET")});
}

void PanelSetting::StopListening() {
    m_listenRow = -1;
    if (eng::UiSystem* ui = GetWorld().GetSystem<eng::UiSystem>()) ui->Focus().Suspend(false);
}

// Update and its countdown do not run while the panel is disabled, so a wait left open here would
// keep the menu's focus suspended.
void PanelSetting::OnDisable() {
    if (Listening()) StopListening();
}

void PanelSetting::Say(const std::string& text) {
    if (messageText) messageText->text = text;
}
