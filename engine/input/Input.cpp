#include "engine/input/Input.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {
namespace {

float PastDeadZone(float value) {
    const float size = std::fabs(value);
    if (size <= Input::kStickDeadZone) return 0.0f;
    return std::copysign((size - Input::kStickDeadZone) / (1.0f - Input::kStickDeadZone), value);
}

// Only what the translator reads is kept; other events (text, windows, drops that own
// memory) are not copied.
bool IsInputEvent(Uint32 type) {
    switch (type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool Input::EnableGamepads(const std::string& mappingFile) { return m_translator.Pads().Enable(mappingFile); }

void Input::Record(std::unique_ptr<InputRecorder> recorder) { m_recorder = std::move(recorder); }

void Input::Replay(std::unique_ptr<InputReplayer> replayer) {
    m_replayer = std::move(replayer);
    m_sdlEvents.clear();
    m_injected.clear();
}

std::optional<float> Input::NextReplayFrameTime() const {
    return m_replayer ? m_replayer->NextFrameTime() : std::nullopt;
}

std::size_t Input::ReplayFramesLeft() const { return m_replayer ? m_replayer->FramesLeft() : 0; }

void Input::OnSdlEvent(const SDL_Event& event) {
    if (!m_replayer && IsInputEvent(event.type)) m_sdlEvents.push_back(event);
}

void Input::InjectKey(SDL_Scancode scancode, bool down) {
    if (!m_replayer) m_injected.push_back(KeyEvent{scancode, down});
}

void Input::InjectPointer(const PointerEvent& event) {
    if (!m_replayer) m_injected.push_back(event);
}

void Input::BeginFrame(World& world) {
    const Display* service = world.GetService<Display>();
    const Display display = service ? *service : Display{};
    const glm::ivec2 displaySize{display.pixelWidth, display.pixelHeight};

    std::vector<InputEvent> events;
    if (m_replayer) {
        if (const InputFrameRecord* record = m_replayer->TakeFrame()) {
            events = record->events;
            CheckReplayDisplay(*record, displaySize);
        }
    } else {
        for (const SDL_Event& event : m_sdlEvents) m_translator.Translate(event, display, events);
        events.insert(events.end(), m_injected.begin(), m_injected.end());
    }
    m_sdlEvents.clear();
    m_injected.clear();

    const Time& time = world.GetTime();
    if (m_recorder) m_recorder->Write(time.FrameCount(), time.UnscaledDeltaTime(), displaySize, events);

    m_keys.BeginFrame();
    m_pointers.BeginFrame();
    for (const InputEvent& event : events) Apply(event);
    for (Axis* axis : {&m_horizontal, &m_vertical}) axis->keys.Update(KeyTarget(*axis), time.UnscaledDeltaTime());
}

void Input::Apply(const InputEvent& event) {
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
        m_keys.Set(key->scancode, KeyState::Source::Keyboard, key->down);
    } else if (const auto* button = std::get_if<PadButtonEvent>(&event)) {
        m_keys.Set(Gamepads::KeyFor(button->button), KeyState::Source::Pad, button->down);
    } else if (const auto* stick = std::get_if<PadStickEvent>(&event)) {
        m_horizontal.stick = PastDeadZone(stick->value.x);
        m_vertical.stick = -PastDeadZone(stick->value.y);  // SDL's stick y points down
    } else if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
        m_pointers.Apply(*pointer);
    } else if (const auto* mouse = std::get_if<MouseMoveEvent>(&event)) {
        m_pointers.MoveMouse(mouse->position);
    } else if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
        m_pointers.Scroll(wheel->delta);
    }
}

// A record made at another drawable size would put every press elsewhere on the screen.
void Input::CheckReplayDisplay(const InputFrameRecord& record, glm::ivec2 displaySize) {
    if (!record.displaySize || *record.displaySize == displaySize || m_displayWarned) return;
    m_displayWarned = true;
    Log::Warning("the input record was made at " + std::to_string(record.displaySize->x) + "x" +
                 std::to_string(record.displaySize->y) + " pixels, it plays at " + std::to_string(displaySize.x) +
                 "x" + std::to_string(displaySize.y) + ": pointer positions will not match");
}

float Input::KeyTarget(const Axis& axis) const {
    const bool negative = m_keys.IsHeld(axis.negative[0]) || m_keys.IsHeld(axis.negative[1]);
    const bool positive = m_keys.IsHeld(axis.positive[0]) || m_keys.IsHeld(axis.positive[1]);
    return static_cast<float>(positive) - static_cast<float>(negative);
}

const Input::Axis* Input::FindAxis(std::string_view name) const {
    if (name == "Horizontal") return &m_horizontal;
    if (name == "Vertical") return &m_vertical;
    return nullptr;
}

float Input::GetAxis(std::string_view name) const {
    const Axis* axis = FindAxis(name);
    return axis ? FurthestFromZero(axis->keys.Value(), axis->stick) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) const {
    const Axis* axis = FindAxis(name);
    return axis ? FurthestFromZero(KeyTarget(*axis), axis->stick) : 0.0f;
}

std::string Input::KeyName(SDL_Scancode scancode) {
    const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(scancode));
    return name && *name ? name : SDL_GetScancodeName(scancode);
}

}  // namespace eng
