#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/core/WorldSystem.h"
#include "engine/input/InputAxis.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplayer.h"
#include "engine/input/KeyState.h"
#include "engine/input/PointerState.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/platform/SdlEventListener.h"

namespace eng {

// The game's input: keyboard, mouse, touch and gamepads, read once at the start of each
// frame and constant through it. Add it as the world's first system.
//
// Keys are physical keys (scancodes), so the same key works on AZERTY and QWERTZ. Gamepad
// buttons press the keys they stand for (Gamepads::KeyFor: south → Space, west → X,
// east → Z, north → C, Start and Back → Escape, d-pad → arrows), so asking for a key
// hears the pad too. The axes "Horizontal" (Left/Right, A/D, left stick x) and "Vertical"
// (Down/Up, S/W, left stick y, up positive) run -1..1.
//
// With a replayer attached the record is the only source: live SDL events and injected
// events are dropped (the host still handles quit itself).
class Input final : public WorldSystem, public SdlEventListener {
public:
    // Outside the stick's dead zone the value is rescaled, so it still starts from 0.
    static constexpr float kStickDeadZone = 0.25f;

    // Starts gamepad support (see Gamepads::Enable); the host calls it once after SDL_Init,
    // with the user's `gamecontrollerdb.txt` in the config folder. False without support.
    bool EnableGamepads(const std::string& mappingFile);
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

    bool GetKey(SDL_Scancode scancode) const { return m_keys.IsHeld(scancode); }
    // Only on the frame the key went down; a tap shorter than a frame still counts.
    bool GetKeyDown(SDL_Scancode scancode) const { return m_keys.WentDown(scancode); }
    bool GetKeyUp(SDL_Scancode scancode) const { return m_keys.WentUp(scancode); }
    // The key's name on the player's keyboard layout, to show in help texts.
    static std::string KeyName(SDL_Scancode scancode);

    // Eased for keys, direct for the stick: whichever is pushed further. 0 for an unknown name.
    float GetAxis(std::string_view name) const;
    // Keys give -1, 0 or 1 (both directions held: 0); the stick its value past the dead zone.
    float GetAxisRaw(std::string_view name) const;

    // This frame's presses, drags and releases, in order; mouse -1, fingers 0, 1, 2...
    const std::vector<PointerEvent>& PointerEvents() const { return m_pointers.Events(); }
    glm::vec2 PointerPosition(int pointerId) const { return m_pointers.Position(pointerId); }
    bool IsPointerDown(int pointerId) const { return m_pointers.IsDown(pointerId); }
    // In drawable pixels, also with no button held, for hover and scroll views.
    glm::vec2 MousePosition() const { return m_pointers.MousePosition(); }
    // This frame's scrolling in notches; y is positive away from the user.
    glm::vec2 MouseWheel() const { return m_pointers.Wheel(); }

    // For tests and bots: applies at the next BeginFrame, after that frame's live events.
    void InjectKey(SDL_Scancode scancode, bool down);
    void InjectPointer(const PointerEvent& event);

private:
    struct Axis {
        SDL_Scancode negative[2];
        SDL_Scancode positive[2];
        InputAxis keys;
        float stick = 0.0f;
    };

    void Apply(const InputEvent& event);
    float KeyTarget(const Axis& axis) const;
    const Axis* FindAxis(std::string_view name) const;
    void CheckReplayDisplay(const InputFrameRecord& record, glm::ivec2 displaySize);

    SdlInputTranslator m_translator;
    std::vector<SDL_Event> m_sdlEvents;
    std::vector<InputEvent> m_injected;
    std::unique_ptr<InputRecorder> m_recorder;
    std::unique_ptr<InputReplayer> m_replayer;
    bool m_displayWarned = false;

    KeyState m_keys;
    PointerState m_pointers;
    Axis m_horizontal{{SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}, {}};
    Axis m_vertical{{SDL_SCANCODE_DOWN, SDL_SCANCODE_S}, {SDL_SCANCODE_UP, SDL_SCANCODE_W}, {}};
};

}  // namespace eng
