/*
 * Turns a frame's input and the action bindings into single text lines and reads them back.
 * FormatInputFrame writes the head and then one field per event through EventWriter;
 * ParseInputFrame splits the line at '|', and LineReader fills an InputFrameRecord or leaves the
 * reason for the failure in the caller's error string. FormatBindings and ParseBindLine do the
 * same for bind lines. The words EventWriter writes are the ones LineReader looks for, so both
 * sides must change together.
 */
#include "engine/input/InputRecordFormat.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <type_traits>

#include "engine/core/Time.h"

namespace eng {
namespace {

constexpr const char* kSeparator = " | ";
// Indexed by the numeric value of PointerPhase when writing and cast back from the index when
// reading, so the order must follow the enum, and the reader's limit of 4 the number of names.
constexpr const char* kPhaseNames[] = {"down", "move", "up", "cancel"};

// ---- writing

std::string Number(float value) {
    std::ostringstream out;
    // A global locale with a decimal comma would otherwise write 0,5, which the reader, also on
    // the classic locale, refuses.
    out.imbue(std::locale::classic());
    out.precision(9);  // enough digits for every float to read back exactly
    out << value;
    return out.str();
}

std::string Pair(glm::vec2 value) { return Number(value.x) + " " + Number(value.y); }

std::string ButtonText(SDL_GameControllerButton button) {
    const char* name = SDL_GameControllerGetStringForButton(button);  // every button a pad can send has one
    return name ? name : "invalid";
}

// One overload per alternative of InputEvent: std::visit does not compile when a new alternative
// lacks one.
struct EventWriter {
    std::string operator()(const KeyEvent& e) const {
        return std::string("key ") + (e.down ? "down " : "up ") + ActionBindings::KeyText(e.scancode);
    }
    std::string operator()(const PadButtonEvent& e) const {
        return std::string("pad ") + (e.down ? "down " : "up ") + ButtonText(e.button);
    }
    std::string operator()(const PadStickEvent& e) const { return "stick " + Pair(e.value); }
    std::string operator()(const PointerEvent& e) const {
        return "pointer " + std::to_string(e.pointerId) + " " + kPhaseNames[static_cast<int>(e.phase)] + " " +
               Pair(e.position);
    }
    std::string operator()(const MouseMoveEvent& e) const { return "mouse " + Pair(e.position); }
    std::string operator()(const WheelEvent& e) const { return "wheel " + Pair(e.delta); }
    std::string operator()(const ActionEvent& e) const { return "action " + e.action + " " + Number(e.value); }
};

// ---- reading

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The parts of a line between its '|' separators; the first is the line's head.
std::vector<std::string> Fields(const std::string& line) {
    // Even an empty line yields one field, so callers can read fields[0]. "7 0.25 | stick 0 1"
    // gives "7 0.25 " and " stick 0 1"; Words drops the spaces later.
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
        fields.push_back(line.substr(start, bar - start));
    fields.push_back(line.substr(start));
    return fields;
}

// Accepts the text only if the number uses all of it, so "12px" fails, as does an integer too
// large for T. The value may have been overwritten even on failure.
template <typename T>
bool ReadNumber(const std::string& text, T& value) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> value;
    if (!in || in.peek() != std::char_traits<char>::eof()) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(value);
    return true;
}

class LineReader {
public:
    explicit LineReader(std::string& error) : m_error(error) {}

    bool Fail(const std::string& reason) {
        m_error = reason;
        return false;
    }

    bool Float(const std::string& text, float& value) {
        return ReadNumber(text, value) || Fail("'" + text + "' is not a number");
    }

    // `at` is the index of the first number, and nothing may follow the second: "stick 0.5 -1" has
    // 3 words and at = 1.
    bool Vec(const std::vector<std::string>& words, std::size_t at, glm::vec2& value) {
        if (words.size() != at + 2) return Fail("'" + words[0] + "' takes two numbers");
        return Float(words[at], value.x) && Float(words[at + 1], value.y);
    }

    bool Down(const std::string& word, bool& down) {
        if (word != "down" && word != "up") return Fail("expected down or up, not '" + word + "'");
        down = word == "down";
        return true;
    }

    bool Key(const std::vector<std::string>& words, KeyEvent& event) {
        if (words.size() < 3) return Fail("'key' takes down or up and a key name");
        // Key names may contain spaces, and Words has split them: "key down Left Shift" arrives as
        // four words, joined again here from the third on.
        std::string name = words[2];
        for (std::size_t i = 3; i < words.size(); ++i) name += " " + words[i];
        event.scancode = ActionBindings::KeyFromText(name);
        if (event.scancode == SDL_SCANCODE_UNKNOWN) return Fail("unknown key '" + name + "'");
        return Down(words[1], event.down);
    }

    bool Pad(const std::vector<std::string>& words, PadButtonEvent& event) {
        if (words.size() != 3) return Fail("'pad' takes down or up and a button name");
        event.button = SDL_GameControllerGetButtonFromString(words[2].c_str());
        if (event.button == SDL_CONTROLLER_BUTTON_INVALID) return Fail("unknown pad button '" + words[2] + "'");
        return Down(words[1], event.down);
    }

    bool Pointer(const std::vector<std::string>& words, PointerEvent& event) {
        if (words.size() != 5) return Fail("'pointer' takes an id, a phase and two numbers");
        if (!ReadNumber(words[1], event.pointerId) || event.pointerId < -1)
            return Fail("bad pointer id '" + words[1] + "'");
        int phase = 0;
        while (phase < 4 && words[2] != kPhaseNames[phase]) ++phase;
        if (phase == 4) return Fail("unknown pointer phase '" + words[2] + "'");
        event.phase = static_cast<PointerPhase>(phase);
        return Vec(words, 3, event.position);
    }

    bool Display(const std::vector<std::string>& words, InputFrameRecord& record) {
        glm::ivec2 size{0};
        if (words.size() != 3 || !ReadNumber(words[1], size.x) || !ReadNumber(words[2], size.y) || size.x <= 0 ||
            size.y <= 0)
            return Fail("'display' takes a width and a height in pixels");
        // The size belongs to the whole frame, so it is stored beside the events, not among them;
        // a later display field replaces an earlier one.
        record.displaySize = size;
        return true;
    }

    // The first word picks the event type. Event branches fill a local value and push it only
    // after a full parse, so a bad field adds nothing to record.events.
    bool Event(const std::string& text, InputFrameRecord& record) {
        const std::vector<std::string> words = Words(text);
        if (words.empty()) return Fail("empty event");
        const std::string& kind = words[0];
        if (kind == "display") return Display(words, record);
        if (kind == "key") {
            KeyEvent e;
            return Key(words, e) && Push(record, e);
        }
        if (kind == "pad") {
            PadButtonEvent e;
            return Pad(words, e) && Push(record, e);
        }
        if (kind == "pointer") {
            PointerEvent e;
            return Pointer(words, e) && Push(record, e);
        }
        if (kind == "stick") {
            PadStickEvent e;
            return Vec(words, 1, e.value) && Push(record, e);
        }
        if (kind == "mouse") {
            MouseMoveEvent e;
            return Vec(words, 1, e.position) && Push(record, e);
        }
        if (kind == "wheel") {
            WheelEvent e;
            return Vec(words, 1, e.delta) && Push(record, e);
        }
        if (kind == "action") {
            ActionEvent e;
            // The fixed count means an action name must be a single word.
            if (words.size() != 3) return Fail("'action' takes a name and a number");
            e.action = words[1];
            return Float(words[2], e.value) && Push(record, e);
        }
        return Fail("unknown event '" + kind + "'");
    }

private:
    static bool Push(InputFrameRecord& record, const InputEvent& event) {
        record.events.push_back(event);
        return true;
    }

    std::string& m_error;
};

}  // namespace

// A line looks like "12 0.25 | display 1280 720 | pointer -1 down 10 20"; the events keep their
// order, and the reader preserves it.
std::string FormatInputFrame(const InputFrameRecord& record) {
    std::string line = std::to_string(record.frame) + " " + Number(record.realTime);
    if (record.displaySize)
        line += kSeparator + ("display " + std::to_string(record.displaySize->x) + " " +
                              std::to_string(record.displaySize->y));
    for (const InputEvent& event : record.events) line += kSeparator + std::visit(EventWriter{}, event);
    return line;
}

// Keeps printable ASCII and valid UTF-8 and writes every other byte as \xNN. A backslash passes
// unchanged, so the output cannot always be turned back into the input.
std::string EscapedText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The length of a valid UTF-8 sequence starting here (no overlong forms, no
        // surrogates, nothing past U+10FFFF), or 0.
        std::size_t length = 0;
        if (c >= 0x20 && c < 0x7f) length = 1;
        else if (c >= 0xc2 && c <= 0xdf) length = 2;
        else if (c >= 0xe0 && c <= 0xef) length = 3;
        else if (c >= 0xf0 && c <= 0xf4) length = 4;
        if (length > 1) {
            const unsigned char second = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
            // Some lead bytes narrow the range of the second byte. ED A0 80 would encode the
            // surrogate U+D800: 0xa0 is above 0x9f, so ED is escaped, and the two leftover bytes,
            // which cannot start a sequence, follow as \xa0\x80.
            const unsigned char low = c == 0xe0 ? 0xa0 : c == 0xf0 ? 0x90 : 0x80;
            const unsigned char high = c == 0xed ? 0x9f : c == 0xf4 ? 0x8f : 0xbf;
            // The length test comes first and keeps the loop from reading past the end of a
            // cut-off sequence.
            bool valid = i + length <= text.size() && second >= low && second <= high;
            for (std::size_t k = 2; valid && k < length; ++k)
                valid = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
            if (!valid) length = 0;
        }
        // Only this one byte is skipped, so a valid character right after a broken lead byte
        // survives.
        if (length == 0) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

std::vector<std::string> FormatBindings(const ActionBindings& bindings) {
    std::vector<std::string> lines;
    for (const ActionBindings::Action& action : bindings.Actions()) {
        std::string line = "bind " + action.name;
        // An action without inputs gives a bare "bind NAME", which ParseBindLine hands to Set with
        // an empty input list.
        for (const BoundInput& input : action.inputs) line += kSeparator + ActionBindings::Text(input);
        lines.push_back(line);
    }
    return lines;
}

bool ParseBindLine(const std::string& line, ActionBindings& bindings, std::string& error) {
    const std::vector<std::string> fields = Fields(line);
    const std::vector<std::string> head = Words(fields[0]);
    if (head.size() != 2 || head[0] != "bind") {
        error = "a bind line is 'bind ACTION' and its inputs, each after ' | '";
        return false;
    }
    std::vector<std::string> inputs;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        std::string input;
        // Rejoins the words with single spaces, so extra spaces around or inside an input never
        // reach Set.
        for (const std::string& word : Words(fields[i])) input += (input.empty() ? "" : " ") + word;
        inputs.push_back(input);
    }
    return bindings.Set(head[1], inputs, error);
}

std::optional<InputFrameRecord> ParseInputFrame(const std::string& line, std::string& error) {
    LineReader reader(error);
    InputFrameRecord record;
    const std::vector<std::string> fields = Fields(line);
    const std::vector<std::string> head = Words(fields[0]);
    if (head.size() != 2) {
        reader.Fail("a frame line starts with the frame number and the frame time");
        return std::nullopt;
    }
    // Stream extraction into an unsigned type accepts "-1" and wraps it to a huge number, so the
    // sign is tested first. Words yields no empty words, so head[0][0] exists.
    if (head[0][0] == '-' || !ReadNumber(head[0], record.frame)) {
        reader.Fail("bad frame number '" + head[0] + "'");
        return std::nullopt;
    }
    if (!reader.Float(head[1], record.realTime)) return std::nullopt;
    // Float has already refused NaN, which would slip through this comparison and the next.
    if (record.realTime < 0.0f) {
        reader.Fail("negative frame time '" + head[1] + "'");
        return std::nullopt;
    }
    // The world never runs a longer frame, so no recorded run has one.
    if (record.realTime > Time::kMaxFrameTime) {
        reader.Fail("frame time '" + head[1] + "' is beyond the 1/3 s cut");
        return std::nullopt;
    }
    // The first bad field discards the whole frame; nothing half-read is returned.
    for (std::size_t i = 1; i < fields.size(); ++i)
        if (!reader.Event(fields[i], record)) return std::nullopt;
    return record;
}

}  // namespace eng
