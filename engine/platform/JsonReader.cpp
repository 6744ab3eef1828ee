/*
 * Wraps a parsed nlohmann tree so that a failed read can name the file and the JSON pointer of the
 * value at fault. Readers start at Root and step down through Optional, Required, Members or
 * operator[], each of which extends the path and marks the node it returns in the document's
 * m_seen set. CheckAllRead later walks the tree against those marks, so it belongs after the last
 * read. Values and marks are raw addresses into the document, which must therefore stay alive and
 * in place while they are in use.
 */
#include "engine/platform/JsonReader.h"

#include <climits>
#include <cstdint>

#include "engine/platform/ResourceStore.h"

namespace eng {
namespace {

// Line and column (both from 1, columns in characters) of the character at byte `index`.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t index) {
    // An index past the end counts as the end, so the loop stays inside the text.
    if (index > text.size()) index = text.size();
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < index; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80) {  // UTF-8 continuation bytes belong to the previous character
            // With "é{" and index 2, the first byte of é raises the column to 2 and its second
            // byte is skipped, so "{" is at column 2.
            ++column;
        }
    }
    return {line, column};
}

// nlohmann's texts read "[json.exception.parse_error.101] parse error at line 1, column 2:
// detail"; keep only the detail, since the position is computed here in characters.
std::string ParseDetail(const std::string& what) {
    std::string detail = what;
    if (!detail.empty() && detail.front() == '[') {
        const std::size_t close = detail.find("] ");
        if (close != std::string::npos) detail.erase(0, close + 2);
    }
    // rfind from position 0 tests the prefix only. The first ": " after it follows the column
    // number, so colons inside the detail survive.
    if (detail.rfind("parse error", 0) == 0) {
        const std::size_t colon = detail.find(": ");
        if (colon != std::string::npos) detail.erase(0, colon + 2);
    }
    // Errors and warnings are promised as one line each.
    for (char& c : detail)
        if (c == '\n' || c == '\r') c = ' ';
    return detail;
}

// A key as a JSON pointer step: "~" and "/" are escaped.
std::string PointerStep(std::string_view key) {
    // One pass over the key keeps the "~" of an escape from being escaped again: "a/b~c" becomes
    // "/a~1b~0c".
    std::string step = "/";
    for (char c : key) {
        if (c == '~')
            step += "~0";
        else if (c == '/')
            step += "~1";
        else
            step += c;
    }
    return step;
}

// Fills N consecutive floats from `out`, so callers pass the first component of a vector. A wrong
// shape fails at the array's own path, a wrong element at its own, such as "/pos/1". Elements
// before a bad one are already written by then; As() reads into a local, so its callers never see
// the partial result.
template <std::size_t N>
void ReadNumbers(const JsonValue& value, float* out, const char* expected) {
    const nlohmann::json& node = value.Raw();
    if (!node.is_array() || node.size() != N) value.Fail(expected);
    for (std::size_t i = 0; i < N; ++i) {
        if (!node[i].is_number()) value[i].Fail("expected a number");
        out[i] = node[i].get<float>();
    }
}

}  // namespace

JsonDocument::JsonDocument(std::string_view text, std::string file, JsonRules rules)
    : m_file(std::move(file)), m_rules(rules) {
    try {
        m_data = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts from 1 and points at the character that stopped the parser.
        const auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        // Uses m_file because `file` was moved from in the initialiser list. The error gets no
        // path, which stands for the file as a whole.
        throw JsonError(m_file + ": parse error at line " + std::to_string(line) + ", column " +
                        std::to_string(column) + ": " + ParseDetail(e.what()));
    }
}

JsonDocument JsonDocument::Load(const ResourceStore& resources, const std::string& path, JsonRules rules) {
    const std::optional<std::string> text = resources.LoadText(path);
    if (!text) throw JsonError(path + ": not found");
    return JsonDocument(*text, path, rules);
}

JsonDocument JsonDocument::FromData(nlohmann::json data, std::string file, JsonRules rules) {
    return JsonDocument(Built{}, std::move(data), std::move(file), rules);
}

JsonValue JsonDocument::Root() const {
    m_seen.insert(&m_data);
    return JsonValue(*this, m_data, "");
}

void JsonDocument::CheckAllRead() const {
    if (m_rules == JsonRules::Strict) CheckRead(m_data, "");
}

void JsonDocument::CheckRead(const nlohmann::json& node, const std::string& path) const {
    // Comes before the descent, so nothing below a value taken whole is checked.
    if (m_takenWhole.count(&node)) return;
    if (node.is_object()) {
        for (const auto& [key, member] : node.items()) {
            const std::string at = path + PointerStep(key);
            if (!m_seen.count(&member)) throw JsonError(m_file + ": " + at + ": unknown key", at);
            CheckRead(member, at);
        }
    } else if (node.is_array()) {
        // Only object members need a mark; elements are just searched for objects with unread
        // keys.
        for (std::size_t i = 0; i < node.size(); ++i) CheckRead(node[i], path + "/" + std::to_string(i));
    }
}

std::string JsonValue::Describe(const std::string& reason) const {
    return m_document->File() + ": " + (m_path.empty() ? "/" : m_path) + ": " + reason;
}

void JsonValue::Fail(const std::string& reason) const { throw JsonError(Describe(reason), m_path); }

void JsonValue::Warn(const JsonError& wrong, const std::string& kept) const {
    std::string line = wrong.what();
    // `kept` is the optional value that falls back, while the fault may lie deeper: a bad third
    // entry of "/sizes" is reported at "/sizes/2" and the line ends "; /sizes keeps its default".
    line += wrong.Path() == kept ? "; kept the default" : "; " + kept + " keeps its default";
    for (const std::string& earlier : m_document->m_warnings)
        if (earlier == line) return;
    m_document->m_warnings.push_back(std::move(line));
}

const nlohmann::json& JsonValue::Object() const {
    if (!m_node->is_object()) Fail("expected an object");
    return *m_node;
}

const nlohmann::json& JsonValue::Array() const {
    if (!m_node->is_array()) Fail("expected an array");
    return *m_node;
}

// Testing a key also marks it as seen, so CheckAllRead accepts it even if its value is never read.
bool JsonValue::Has(std::string_view key) const { return Optional(key).has_value(); }

std::optional<JsonValue> JsonValue::Optional(std::string_view key) const {
    // Throws for a non-object in lenient documents too, since the typed Optional makes this call
    // outside its try block.
    const nlohmann::json& object = Object();
    const auto it = object.find(key);
    // A key whose value is null is present and returns a value; only a missing key gives nullopt.
    if (it == object.end()) return std::nullopt;
    m_document->m_seen.insert(&*it);
    return JsonValue(*m_document, *it, m_path + PointerStep(key));
}

JsonValue JsonValue::Required(std::string_view key) const {
    std::optional<JsonValue> member = Optional(key);
    if (!member) throw JsonError(m_document->File() + ": " + m_path + PointerStep(key) + ": missing",
                                 m_path + PointerStep(key));
    return *member;
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::Members() const {
    std::vector<std::pair<std::string, JsonValue>> members;
    for (const auto& [key, member] : Object().items()) {
        // Marks every key at this level as known; keys inside the members are still checked.
        m_document->m_seen.insert(&member);
        members.emplace_back(key, JsonValue(*m_document, member, m_path + PointerStep(key)));
    }
    return members;
}

// The result is the position in `names`, so their order must match what the caller maps it to: "b"
// in {"a", "b"} gives 1. A value that is not a string matches none and fails like an unknown name.
int JsonValue::Choice(std::initializer_list<const char*> names) const {
    int index = 0;
    for (const char* name : names) {
        if (m_node->is_string() && m_node->get<std::string>() == name) return index;
        ++index;
    }
    std::string list;
    for (const char* name : names) list += std::string(list.empty() ? "" : ", ") + "\"" + name + "\"";
    Fail("expected one of " + list);
}

std::size_t JsonValue::Size() const { return Array().size(); }

JsonValue JsonValue::operator[](std::size_t index) const {
    const nlohmann::json& array = Array();
    // Index 2 in an array of two fails with "expected at least 3 elements", at the array's path.
    if (index >= array.size()) Fail("expected at least " + std::to_string(index + 1) + " elements");
    m_document->m_seen.insert(&array[index]);
    return JsonValue(*m_document, array[index], m_path + "/" + std::to_string(index));
}

std::vector<JsonValue> JsonValue::Elements() const {
    std::vector<JsonValue> elements;
    const std::size_t count = Size();
    elements.reserve(count);
    for (std::size_t i = 0; i < count; ++i) elements.push_back((*this)[i]);
    return elements;
}

const nlohmann::json& JsonValue::TakeWhole() const {
    m_document->m_takenWhole.insert(m_node);
    return *m_node;
}

void ReadJson(const JsonValue& value, bool& out) {
    if (!value.Raw().is_boolean()) value.Fail("expected true or false");
    out = value.Raw().get<bool>();
}

void ReadJson(const JsonValue& value, int& out) {
    const nlohmann::json& node = value.Raw();
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own 64-bit type before narrowing to int. 2147483648 is whole but out of
    // range; 1.0 is a float and fails as not whole.
    const bool inRange =
        node.is_number_unsigned() ? node.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
        : node.is_number_integer() ? node.get<std::int64_t>() >= INT_MIN && node.get<std::int64_t>() <= INT_MAX
                                   : false;
    if (!node.is_number_integer()) value.Fail("expected a whole number");
    if (!inRange) value.Fail("expected a whole number in range");
    out = node.get<int>();
}

void ReadJson(const JsonValue& value, float& out) {
    if (!value.Raw().is_number()) value.Fail("expected a number");
    out = value.Raw().get<float>();
}

void ReadJson(const JsonValue& value, std::string& out) {
    if (!value.Raw().is_string()) value.Fail("expected a string");
    out = value.Raw().get<std::string>();
}

void ReadJson(const JsonValue& value, glm::vec2& out) { ReadNumbers<2>(value, &out.x, "expected [x, y]"); }

void ReadJson(const JsonValue& value, glm::vec3& out) { ReadNumbers<3>(value, &out.x, "expected [x, y, z]"); }

void ReadJson(const JsonValue& value, Color& out) {
    const nlohmann::json& node = value.Raw();
    // A value that is not a string and a string that does not parse both end as nullopt and share
    // one message.
    const std::optional<Color> color = node.is_string() ? ParseHtmlColor(node.get<std::string>()) : std::nullopt;
    if (!color) value.Fail("expected a colour such as \"#FF8800\"");
    out = *color;
}

}  // namespace eng
