#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/core/WorldSystem.h"
#include "engine/input/ActionBindings.h"
#include "engine/input/InputAxis.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplayer.h"
#include "engine/input/PressState.h"
#include "engine/input/PointerState.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/platform/SdlEventListener.h"

namespace eng {

// The game's input: keyboard, mouse, touch and gamepads, read once at the start of each
// frame and constant through it. Add it as the world's first system.
//
// Game code asks for named actions ("jump", the axis "move"), never for a key or a button;
// which keys, pad buttons and sticks press them is data (ActionBindings) that the game hands
// over with SetBindings. One key may serve several actions (Esc: "pause" on the stage,
// "back" in a menu): each reader asks for its own. Keys are physical keys (scancodes), so the
// same key works on AZERTY and QWERTZ; KeyName shows the letter of the player's layout.
//
// With a replayer attached the record is the only source: live SDL events and injected
// events are dropped (the host still handles quit itself), and the record's own bindings
// apply, so a rebinding never changes an old replay.
class Input final : public WorldSystem, public SdlEventListener {
public:
    // Outside the stick's dead zone the value is rescaled, so it still starts from 0.
    static constexpr float kStickDeadZone = 0.25f;

    // Starts gamepad support (see Gamepads::Enable); the host calls it once after SDL_Init,
    // with the user's `gamecontrollerdb.txt` in the config folder. False without support.
    bool EnableGamepads(const std::string& mappingFile);
    // The bindings the actions read from the next frame on. While a replay plays, the
    // record's bindings stay in force.
    void SetBindings(const ActionBindings& bindings);
    // What a record that carries no bindings (format 1) plays with: the game's own defaults,
    // without the player's changes.
    void SetDefaultBindings(const ActionBindings& bindings) { m_defaultBindings = bindings; }
    const ActionBindings& DefaultBindings() const { return m_defaultBindings; }
    // The bindings in force.
    const ActionBindings& Bindings() const { return m_bindings; }
    // Writes every frame's input from the next frame on.
    void Record(std::unique_ptr<InputRecorder> recorder);
    // Plays the record from the next frame on, instead of live input.
    void Replay(std::unique_ptr<InputReplayer> replayer);
    bool IsReplaying() const { return m_replayer != nullptr; }
    // When replaying: the frame time the host passes to the coming World::Frame instead of
    // its clock; nothing when not replaying or when the record is over.
    std::optional<float> NextReplayFrameTime() const;
    // Frames of the replay still to come, the coming one included; 0 without a replay.
    std::size_t ReplayFramesLeft() const;

    // Called by the host for every polled SDL event, between frames. It only buffers:
    // nothing game code reads changes before the next BeginFrame.
    void OnSdlEvent(const SDL_Event& event) override;
    // Called by the World first in each frame, before any step or update; never by game
    // code. The buffered and injected events (or the record's) apply, and the axes move by
    // the frame's unscaled time, so they ease also while paused or in slow motion.
    void BeginFrame(World& world) override;

    // A button action: held by any of its inputs. Down only on the frame its first input
    // pressed it (a second key on a held action is no new press), up when the last let go;
    // a tap shorter than a frame is both. False for an unknown name.
    bool GetAction(std::string_view action) const;
    bool GetActionDown(std::string_view action) const;
    bool GetActionUp(std::string_view action) const;
    // An axis action, -1..1: its keys eased, its stick direct, whichever is pushed further.
    // 0 for an unknown name.
    float GetAxis(std::string_view action) const;
    // Keys give -1, 0 or 1 (both ways held: 0); the stick its value past the dead zone.
    float GetAxisRaw(std::string_view action) const;
    // The names, on the player's keyboard layout, of the keys bound to `action`, for help texts.
    std::vector<std::string> ActionKeyNames(std::string_view action) const;
    // Whether the last press came from a pad (a button, or the stick pushed past its dead
    // zone) rather than the keyboard, so help texts can name the controls in the player's
    // hands. Pointers and injected actions leave it as it was; false until a pad is used.
    bool PadUsedLast() const { return m_padUsedLast; }

    // Raw keys, for rebinding screens and engine tools; game code asks for actions.
    bool GetKey(SDL_Scancode scancode) const { return m_keys.IsHeld(scancode); }
    bool GetKeyDown(SDL_Scancode scancode) const { return m_keys.WentDown(scancode); }
    bool GetKeyUp(SDL_Scancode scancode) const { return m_keys.WentUp(scancode); }
    // The key's name on the player's keyboard layout, to show in help texts.
    static std::string KeyName(SDL_Scancode scancode);
    // Raw pad buttons, for rebinding screens: went down this frame on any pad.
    bool GetPadButtonDown(SDL_GameControllerButton button) const { return m_padButtons.WentDown(button); }
    // The first key or pad button that went down this frame, or nothing: what a rebinding
    // screen binds.
    std::optional<BoundInput> FirstPressThisFrame() const;

    // Shakes the attached pads (see Gamepads::Rumble). Never while a replay plays: a replay
    // shows a run, it does not play it.
    void Rumble(float strength, float seconds);

    // This frame's presses, drags and releases, in order; mouse -1, fingers 0, 1, 2...
    const std::vector<PointerEvent>& PointerEvents() const { return m_pointers.Events(); }
    glm::vec2 PointerPosition(int pointerId) const { return m_pointers.Position(pointerId); }
    bool IsPointerDown(int pointerId) const { return m_pointers.IsDown(pointerId); }
    // In drawable pixels, also with no button held, for hover and scroll views.
    glm::vec2 MousePosition() const { return m_pointers.MousePosition(); }
    // This frame's scrolling in notches; y is positive away from the user.
    glm::vec2 MouseWheel() const { return m_pointers.Wheel(); }

    // For tests and bots: applies at the next BeginFrame, after that frame's live events,
    // and goes into a record like any device's input.
    void InjectKey(SDL_Scancode scancode, bool down);
    void InjectPointer(const PointerEvent& event);
    // Presses a button action for the coming frame; it lets go the frame after. False (and
    // nothing pressed) when no action has that name.
    bool PressAction(std::string_view action);
    // Holds a button action (value not 0) or pushes an axis action to `value` until the
    // next call; 0 lets go. False when no action has that name.
    bool InjectAction(std::string_view action, float value);

private:
    // Who holds an action: its inputs on the negative side, on the positive side (a button's
    // inputs all count there), and InjectAction or PressAction.
    enum Holder { kNegative, kPositive, kInjected };
    struct ActionState {
        int holders[3] = {0, 0, 0};
        float injectedValue = 0.0f;
        bool down = false;
        bool up = false;
        InputAxis keys;

        bool Held() const { return holders[kNegative] + holders[kPositive] + holders[kInjected] > 0; }
    };

    void ActivateBindings(const ActionBindings& bindings);
    void Apply(const InputEvent& event);
    void Hold(ActionState& state, Holder holder, int delta);
    void HoldInputs(BoundInput::Device device, int code, int delta);
    const ActionState* FindState(std::string_view action, bool axis) const;
    float StickValue(const ActionBindings::Action& action) const;
    float KeyTarget(const ActionState& state) const;
    void CheckReplayDisplay(const InputFrameRecord& record, glm::ivec2 displaySize);

    SdlInputTranslator m_translator;
    std::vector<SDL_Event> m_sdlEvents;
    std::vector<InputEvent> m_injected;
    std::vector<std::string> m_pressing;   // PressAction since the last frame
    std::vector<std::string> m_releasing;  // pressed for the current frame: let go in the next
    std::unique_ptr<InputRecorder> m_recorder;
    std::unique_ptr<InputReplayer> m_replayer;
    bool m_displayWarned = false;
    bool m_bindingsChanged = true;  // the record has yet to note the bindings in force
    bool m_padUsedLast = false;

    ActionBindings m_bindings;
    ActionBindings m_liveBindings;
    ActionBindings m_defaultBindings;
    std::vector<ActionState> m_actions;  // one per action of m_bindings
    PressState<SDL_NUM_SCANCODES> m_keys;
    PressState<SDL_CONTROLLER_BUTTON_MAX> m_padButtons;
    glm::vec2 m_stick{0.0f};  // past the dead zone, up positive
    PointerState m_pointers;
};

}  // namespace eng
