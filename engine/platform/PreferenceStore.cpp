/*
 * Keeps int and string values in an ordered map and mirrors that map to one JSON file. The
 * constructor fills the map through Load; after that the getters read memory alone, while Set and
 * DeleteKey change the map and then call Save, which writes the whole map out again. Load also
 * decides whether saving is possible: m_writesOff, once set there, stays set for the life of the
 * object and makes Save return without writing.
 */
#include "engine/platform/PreferenceStore.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace eng {

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_file(std::move(file)) {
    RemoveStaleTemporaries(m_file);
    Load();
}

// True for a key of either type, so GetInt can still return its fallback for a key that exists.
bool PreferenceStore::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    // The map's std::less<> comparator lets find take the string_view directly, without building a
    // std::string for each lookup.
    const auto found = m_values.find(key);
    if (found == m_values.end()) return fallback;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string(fallback);
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // The copy is needed because the map outlives the caller's view.
    Set(key, std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto found = m_values.find(key);
    // Deleting an absent key returns before Save, so it causes no disk write.
    if (found == m_values.end()) return;
    m_values.erase(found);
    Save();
}

void PreferenceStore::Set(std::string_view key, Value value) {
    const auto found = m_values.find(key);
    if (found != m_values.end()) {
        found->second = std::move(value);
    } else {
        m_values.emplace(std::string(key), std::move(value));
    }
    Save();
}

bool PreferenceStore::Save() const {
    if (m_writesOff) return false;
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : m_values) {
        // The init-capture is there because C++17 does not let a lambda capture a structured
        // binding by its plain name. Visiting the variant stores an int as a JSON number and a
        // string as a JSON string, so the type survives a reload.
        std::visit([&document, &key = key](const auto& v) { document[key] = v; }, value);
    }
    // Strings come from the game and may hold broken UTF-8; replacing the bad bytes keeps
    // the rest of the file instead of failing the whole write.
    const std::string text =
        document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::string error;
    if (!WriteFileAtomically(m_file, {bytes, text.size()}, &error)) {
        Log::Warning("Preferences not saved: " + error);
        return false;
    }
    return true;
}

void PreferenceStore::Load() {
    ReadFailure failure;
    const auto bytes = ReadWholeFile(m_file, &failure);
    // A missing file is the one read failure that leaves saving on: the next Set creates it.
    if (!bytes && failure.fault == ReadFault::Missing) return;
    if (!bytes) {
        // It may hold the player's settings and only be out of reach now: leave it alone.
        m_writesOff = true;
        Log::Warning("Preferences file " + m_file.string() + ": " + failure.reason +
                     "; the settings are kept in memory only until the game is restarted");
        return;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is not an object.
    // The check below therefore catches both broken JSON and valid JSON of another shape, such as
    // an array.
    const nlohmann::json document = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!document.is_object()) {
        // Writing over it would destroy whatever the player or a tool left there.
        std::string error;
        const bool moved = MoveAside(m_file, &error);
        Log::Warning("Preferences file " + m_file.string() +
                     " is damaged; starting with defaults" +
                     (moved ? " (the old file is kept beside it)" : " (" + error + ")"));
        return;
    }
    for (const auto& [key, value] : document.items()) {
        // The range is tested before get<int>, which would otherwise narrow silently: 3000000000
        // is an integer but does not fit an int, so it is skipped with the warning, as 1.5 and
        // true are.
        if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            m_values.emplace(key, value.get<int>());
        } else if (value.is_string()) {
            m_values.emplace(key, value.get<std::string>());
        } else {
            Log::Warning("Preferences file " + m_file.string() + ": ignoring \"" + key +
                         "\", which is neither a whole number nor a text");
        }
    }
}

}  // namespace eng
