/*
 * Collects keyboard, pointer, pad and injected input between frames and turns it once per frame
 * into the state that game code reads. Live events wait in m_sdlEvents and m_injected until
 * BeginFrame gathers them into one list, or takes that list from the replayer, hands it to the
 * recorder and applies it. Apply updates the raw key, button and pointer states and counts holders
 * per action; the getters only read the result. m_actions runs parallel to m_bindings.Actions() by
 * index, so the two must be replaced together, as ActivateBindings does.
 */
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

void Input::Rumble(float strength, float seconds) {
    if (!IsReplaying()) m_translator.Pads().Rumble(strength, seconds);
}

// Scans by code, keys before pad buttons, so of several keys pressed in one frame the lowest code
// wins, not the earliest press. Side 0 counts as the positive side wherever holders are counted.
std::optional<BoundInput> Input::FirstPressThisFrame() const {
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
        if (m_keys.WentDown(code)) return BoundInput{BoundInput::Device::Key, code, 0};
    for (int code = 0; code < SDL_CONTROLLER_BUTTON_MAX; ++code)
        if (m_padButtons.WentDown(code)) return BoundInput{BoundInput::Device::PadButton, code, 0};
    return std::nullopt;
}

void Input::SetBindings(const ActionBindings& bindings) {
    m_liveBindings = bindings;
    if (!m_replayer) ActivateBindings(bindings);
}

// The actions start from what is held now, without edges: a key held through a rebinding
// does not press the action it now serves.
void Input::ActivateBindings(const ActionBindings& bindings) {
    m_bindings = bindings;
    m_bindingsChanged = true;
    m_actions.assign(bindings.Actions().size(), ActionState{});
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        for (const BoundInput& bound : bindings.Actions()[i].inputs) {
            const bool held = bound.device == BoundInput::Device::Key         ? m_keys.IsHeld(bound.code)
                              : bound.device == BoundInput::Device::PadButton ? m_padButtons.IsHeld(bound.code)
                                                                              : false;
            // The count must match the inputs held now, because the later release subtracts 1:
            // starting from 0 it would reach -1, and the next press would only bring it back to 0
            // and go unnoticed.
            if (held) m_actions[i].holders[bound.side < 0 ? kNegative : kPositive] += 1;
        }
    }
}

// Marks the bindings as unwritten, so the recorder's first frame carries them even if they were
// set long before.
void Input::Record(std::unique_ptr<InputRecorder> recorder) {
    m_recorder = std::move(recorder);
    m_bindingsChanged = true;
}

void Input::Replay(std::unique_ptr<InputReplayer> replayer) {
    m_replayer = std::move(replayer);
    m_sdlEvents.clear();
    m_injected.clear();
    m_pressing.clear();
    // The record's first frame brings its own bindings; one without any plays with the defaults.
    ActivateBindings(m_defaultBindings);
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

// Queues a press through InjectAction and remembers the name, so that BeginFrame can queue the
// matching release one frame later. During a replay it returns true for a known name but queues
// nothing.
bool Input::PressAction(std::string_view action) {
    if (!InjectAction(action, 1.0f)) return false;
    if (!m_replayer) m_pressing.emplace_back(action);
    return true;
}

bool Input::InjectAction(std::string_view action, float value) {
    if (!m_bindings.Find(action)) return false;
    if (!m_replayer) m_injected.push_back(ActionEvent{std::string(action), value});
    return true;
}

void Input::BeginFrame(World& world) {
    const Display* service = world.GetService<Display>();
    const Display display = service ? *service : Display{};
    const glm::ivec2 displaySize{display.pixelWidth, display.pixelHeight};

    std::vector<InputEvent> events;
    if (m_replayer) {
        if (const InputFrameRecord* record = m_replayer->TakeFrame()) {
            // Bindings go first, because the frame's events are counted against the actions they
            // define.
            if (record->bindings) ActivateBindings(*record->bindings);
            events = record->events;
            CheckReplayDisplay(*record, displaySize);
        }
    } else {
        for (const SDL_Event& event : m_sdlEvents) m_translator.Translate(event, display, events);
        // Last frame's releases come before this frame's injections: an action with no other
        // holder that PressAction presses again goes from held to free to held, so it gets both an
        // up and a down edge and ends the frame held.
        for (const std::string& action : m_releasing) events.push_back(ActionEvent{action, 0.0f});
        events.insert(events.end(), m_injected.begin(), m_injected.end());
    }
    m_sdlEvents.clear();
    m_injected.clear();
    m_releasing = std::move(m_pressing);
    m_pressing.clear();

    const Time& time = world.GetTime();
    // Written before the events apply and from the merged list, so the record has the same events
    // in the same order as Apply receives them. The bindings go along only when they changed since
    // the last written frame.
    if (m_recorder) {
        m_recorder->Write(time.FrameCount(), time.UnscaledDeltaTime(), displaySize, events,
                          m_bindingsChanged ? &m_bindings : nullptr);
        m_bindingsChanged = false;
    }

    m_keys.BeginFrame();
    m_padButtons.BeginFrame();
    m_pointers.BeginFrame();
    for (ActionState& state : m_actions) state.down = state.up = false;
    for (const InputEvent& event : events) Apply(event);
    // Axes move once, after all events, so a lone key tapped within one frame leaves the target at
    // 0.
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        if (m_bindings.Actions()[i].axis) m_actions[i].keys.Update(KeyTarget(m_actions[i]), time.UnscaledDeltaTime());
}

// Edges come from the total over all holders crossing 0. With two keys on one action the total
// goes 0, 1, 2, 1, 0: down is set at the first step, up at the last, nothing between. The flags
// are only set here, so a press and release within one frame leave both.
void Input::Hold(ActionState& state, Holder holder, int delta) {
    const bool was = state.Held();
    state.holders[holder] += delta;
    const bool now = state.Held();
    if (now && !was) state.down = true;
    if (was && !now) state.up = true;
}

// A key or button changed: every action input bound to it follows.
void Input::HoldInputs(BoundInput::Device device, int code, int delta) {
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        for (const BoundInput& bound : m_bindings.Actions()[i].inputs)
            if (bound.device == device && bound.code == code) Hold(m_actions[i], bound.side < 0 ? kNegative : kPositive, delta);
}

void Input::Apply(const InputEvent& event) {
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
        if (key->down) m_padUsedLast = false;
        // Counts change only when Set returns true; a press counted twice but released once would
        // leave the action held.
        if (m_keys.Set(key->scancode, key->down)) HoldInputs(BoundInput::Device::Key, key->scancode, key->down ? 1 : -1);
    } else if (const auto* button = std::get_if<PadButtonEvent>(&event)) {
        if (button->down) m_padUsedLast = true;
        if (m_padButtons.Set(button->button, button->down))
            HoldInputs(BoundInput::Device::PadButton, button->button, button->down ? 1 : -1);
    } else if (const auto* stick = std::get_if<PadStickEvent>(&event)) {
        m_stick = {PastDeadZone(stick->value.x), -PastDeadZone(stick->value.y)};  // SDL's stick y points down
        // Drift inside the dead zone has become 0 on both axes by now, so it does not count as
        // using the pad.
        if (m_stick != glm::vec2(0.0f)) m_padUsedLast = true;
    } else if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
        m_pointers.Apply(*pointer);
    } else if (const auto* mouse = std::get_if<MouseMoveEvent>(&event)) {
        m_pointers.MoveMouse(mouse->position);
    } else if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
        m_pointers.Scroll(wheel->delta);
    } else if (const auto* action = std::get_if<ActionEvent>(&event)) {
        const auto& actions = m_bindings.Actions();
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (actions[i].name != action->action) continue;
            ActionState& state = m_actions[i];
            const bool hold = action->value != 0.0f;
            // Keeps the injected count at 0 or 1: the values 1, 0.5 and 0 in turn add a holder,
            // change nothing, and take it away. Axis getters read injectedValue instead, which
            // follows each new value.
            if ((state.holders[kInjected] > 0) != hold) Hold(state, kInjected, hold ? 1 : -1);
            state.injectedValue = action->value;
        }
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

// Each side counts as pressed or not, so two keys on the positive side still give 1, and one on
// each side gives 1 - 1 = 0.
float Input::KeyTarget(const ActionState& state) const {
    return static_cast<float>(state.holders[kPositive] > 0) - static_cast<float>(state.holders[kNegative] > 0);
}

// Code 0 reads the stick's x and any other code its y.
float Input::StickValue(const ActionBindings::Action& action) const {
    float value = 0.0f;
    for (const BoundInput& bound : action.inputs)
        if (bound.device == BoundInput::Device::Stick) value = FurthestFromZero(value, bound.code == 0 ? m_stick.x : m_stick.y);
    return value;
}

// The kind must match too: GetAction with an axis name gets nullptr and reports false, and GetAxis
// with a button action gives 0. The pointer holds only until m_actions is rebuilt.
const Input::ActionState* Input::FindState(std::string_view action, bool axis) const {
    const auto& actions = m_bindings.Actions();
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i].name == action && actions[i].axis == axis) return &m_actions[i];
    return nullptr;
}

bool Input::GetAction(std::string_view action) const {
    const ActionState* state = FindState(action, false);
    return state && state->Held();
}

bool Input::GetActionDown(std::string_view action) const {
    const ActionState* state = FindState(action, false);
    return state && state->down;
}

bool Input::GetActionUp(std::string_view action) const {
    const ActionState* state = FindState(action, false);
    return state && state->up;
}

float Input::GetAxis(std::string_view action) const {
    const ActionState* state = FindState(action, true);
    if (!state) return 0.0f;
    // FindState has matched the name, so Find's result is used without a null test. Keys at 0.4
    // and a stick at -0.7 give -0.7; an exact tie goes to the keys, and the injected value wins
    // only if it is further out than both.
    const float devices = FurthestFromZero(state->keys.Value(), StickValue(*m_bindings.Find(action)));
    return FurthestFromZero(devices, state->injectedValue);
}

float Input::GetAxisRaw(std::string_view action) const {
    const ActionState* state = FindState(action, true);
    if (!state) return 0.0f;
    const float devices = FurthestFromZero(KeyTarget(*state), StickValue(*m_bindings.Find(action)));
    return FurthestFromZero(devices, state->injectedValue);
}

std::vector<std::string> Input::ActionKeyNames(std::string_view action) const {
    std::vector<std::string> names;
    if (const ActionBindings::Action* found = m_bindings.Find(action))
        for (const BoundInput& bound : found->inputs)
            if (bound.device == BoundInput::Device::Key) names.push_back(KeyName(static_cast<SDL_Scancode>(bound.code)));
    return names;
}

std::string Input::KeyName(SDL_Scancode scancode) {
    // SDL gives an empty string for a key code without a name; the scancode's own name, which does
    // not depend on the layout, then stands in.
    const char* name = SDL_GetKeyName(SDL_GetKeyFromScancode(scancode));
    return name && *name ? name : SDL_GetScancodeName(scancode);
}

}  // namespace eng
