#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

// The player's small settings: integers and strings by key, kept as one JSON object in a
// file of the config folder. Every change is written through at once (atomically), so a
// crash or a killed process never loses a value that was set; the game sets a handful of
// keys a few times per session, so the write costs nothing noticeable.
//
// A key holds one type: setting an int over a string replaces it, and reading a key as the
// other type gives the fallback. A damaged file is moved aside with one warning and the store
// starts empty, so it costs the settings but never the game. A file out of reach (no
// permission, a device error, not a regular file) is left alone: one warning, and the values
// then live in memory only, never written over it.
class PreferenceStore {
public:
    static constexpr std::string_view kFileName = "preferences.json";

    // Loads `file` if it exists; a missing file is an empty store. Temporaries a killed
    // write left beside it are removed first.
    explicit PreferenceStore(std::filesystem::path file);

    const std::filesystem::path& File() const { return m_file; }

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    // Each of these writes the file; a failed write is logged and the value stays in memory.
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // Writes all values now; false (and a warning) when the file cannot be written, false
    // without one while the file on disk is out of reach.
    bool Save() const;

private:
    using Value = std::variant<int, std::string>;

    void Load();
    void Set(std::string_view key, Value value);

    std::filesystem::path m_file;
    bool m_writesOff = false;
    std::map<std::string, Value, std::less<>> m_values;
};

}  // namespace eng
