/*
 * Merges the events of several SDL controllers into one virtual pad. Translate records each pad's
 * own state in m_pads, then SetButton and UpdateStick emit an event only when the merged state
 * changes. Pads are keyed by SDL's instance id, and an entry may have no opened controller when
 * only its events have been seen.
 */
#include "engine/input/Gamepads.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/input/InputAxis.h"

namespace eng {
namespace {

constexpr float kAxisRange = 32767.0f;

}  // namespace

Gamepads::~Gamepads() {
    // Controllers are closed before their subsystem quits, and the subsystem is quit only if
    // Enable started it.
    for (auto& [id, pad] : m_pads)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    if (m_enabled) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Enable(const std::string& mappingFile) {
    if (m_enabled) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("no gamepad support: ") + SDL_GetError());
        return false;
    }
    m_enabled = true;
    std::error_code error;
    // The error_code overload keeps a file system failure from throwing; a missing or unreadable
    // mapping file never stops pads from working.
    if (!mappingFile.empty() && std::filesystem::is_regular_file(mappingFile, error)) {
        if (SDL_GameControllerAddMappingsFromFile(mappingFile.c_str()) < 0)
            Log::Warning("gamepad mappings " + mappingFile + ": " + SDL_GetError());
    }
    // SDL announces the pads attached at start-up only for mappings it knew then, so the
    // ones the user's file just taught it are opened here.
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_IsGameController(index)) Open(index);
    return true;
}

void Gamepads::Open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("gamepad not opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // Keyed by instance id, as the device index passed in can shift when pads come and go. This
    // may create the entry or find one made earlier by Enable, an added event or a button event.
    Pad& pad = m_pads[id];
    if (pad.controller) {
        SDL_GameControllerClose(controller);  // already open: SDL counted a second open
        return;
    }
    pad.controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("gamepad attached: ") + (name ? name : "unnamed"));
}

bool Gamepads::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added event `which` is a device index; for a removed event and all input
            // events it is the instance id.
            if (m_enabled) Open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(event.cdevice.which, out);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            SetButton(m_pads[event.cbutton.which], event.cbutton.button,
                      event.type == SDL_CONTROLLERBUTTONDOWN, out);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's axis runs from -32768 to 32767, so the lowest value divides to just under -1
            // and needs the clamp.
            const float value = std::clamp(event.caxis.value / kAxisRange, -1.0f, 1.0f);
            Pad& pad = m_pads[event.caxis.which];
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.stick.x = value;
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.stick.y = value;
            else return true;
            UpdateStick(out);
            return true;
        }
        default:
            return false;
    }
}

// An unplugged pad lets go of everything it held, so nothing stays pressed.
int Gamepads::Rumble(float strength, float seconds) {
    // Strength 0.5 becomes level 32767 and 0.25 seconds becomes 250 ms; out-of-range strengths are
    // clamped and negative times become 0.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    const auto ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000.0f);
    int shaken = 0;
    for (auto& [id, pad] : m_pads)
        if (pad.controller && SDL_GameControllerRumble(pad.controller, level, level, ms) == 0) ++shaken;
    return shaken;
}

void Gamepads::Remove(SDL_JoystickID id, std::vector<InputEvent>& out) {
    auto it = m_pads.find(id);
    if (it == m_pads.end()) return;
    // Buttons are released through SetButton before the entry goes, so m_holders drops this pad's
    // share; erasing first would leave those buttons held for good. The stick is merged after the
    // erase, so this pad no longer counts.
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) SetButton(it->second, button, false, out);
    if (it->second.controller) {
        SDL_GameControllerClose(it->second.controller);
        Log::Info("gamepad detached");
    }
    m_pads.erase(it);
    UpdateStick(out);
}

void Gamepads::SetButton(Pad& pad, int button, bool down, std::vector<InputEvent>& out) {
    // Ignoring a repeated state keeps each pad counted at most once per button in m_holders.
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX || pad.buttons[button] == down) return;
    pad.buttons[button] = down;
    m_holders[button] += down ? 1 : -1;
    // Only the first press and the last release are reported: with two pads on one button the
    // count goes 1, 2, 1, 0, and events come out at the first 1 and at 0.
    if (m_holders[button] == (down ? 1 : 0))
        out.push_back(PadButtonEvent{static_cast<SDL_GameControllerButton>(button), down});
}

void Gamepads::UpdateStick(std::vector<InputEvent>& out) {
    // Each axis is merged separately, so x may come from one pad and y from another. With no pads
    // left the result is zero, which recentres a stick that was pushed.
    glm::vec2 stick{0.0f};
    for (const auto& [id, pad] : m_pads)
        stick = {FurthestFromZero(stick.x, pad.stick.x), FurthestFromZero(stick.y, pad.stick.y)};
    if (stick == m_stick) return;
    m_stick = stick;
    out.push_back(PadStickEvent{stick});
}

}  // namespace eng
