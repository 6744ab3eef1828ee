#include "scenes/InputBindings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/ActionBindingsJson.h"
#include "engine/input/Input.h"
#include "engine/platform/AppServices.h"
#include "screens/BindingEditor.h"

namespace {

constexpr const char* kPackagedFile = "Input/bindings.json";
// Far more than any bindings file; anything bigger is not one.
constexpr std::uintmax_t kMaxPlayerFileBytes = 64 * 1024;

// The player's file, or nothing when there is none; `error` says why one could not be read.
std::optional<std::string> ReadPlayerFile(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    // Checked before opening: a FIFO there would block the game on open.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "not a regular file";
        return std::nullopt;
    }
    if (std::filesystem::file_size(path, ec) > kMaxPlayerFileBytes) {
        error = "too large for a bindings file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    return text.str();
}

// The player's actions that still have an input: one left with none keeps the packaged
// inputs, since nothing could press it otherwise (a menu without "confirm" is a dead end).
eng::ActionBindings KeepBound(const eng::ActionBindings& own, const std::string& file) {
    eng::ActionBindings kept;
    for (const eng::ActionBindings::Action& action : own.Actions()) {
        if (action.inputs.empty()) {
            eng::Log::Warning(file + ": \"" + action.name + "\" has no input; it keeps the default ones");
            continue;
        }
        std::vector<std::string> texts;
        for (const eng::BoundInput& input : action.inputs) texts.push_back(eng::ActionBindings::Text(input));
        std::string error;
        kept.Set(action.name, texts, error);
    }
    return kept;
}

}  // namespace

void InstallInputBindings(eng::World& world, eng::AppServices& services) {
    eng::Input* input = world.GetSystem<eng::Input>();
    if (!input) return;
    std::string error;
    std::optional<eng::ActionBindings> defaults =
        eng::ReadActionBindings(services.Resources().LoadText(kPackagedFile).value_or(""), kPackagedFile, error);
    if (!defaults) {
        eng::Log::Error(error + "; no key presses any action");
        defaults.emplace();
    }
    eng::ActionBindings bindings = *defaults;
    error.clear();
    const std::filesystem::path playerPath = services.Paths().ConfigDir() / kPlayerBindingsFile;
    std::optional<std::string> playerText = ReadPlayerFile(playerPath, error);
    std::optional<eng::ActionBindings> own;
    if (playerText) own = eng::ReadActionBindings(*playerText, playerPath.string(), error);
    else if (!error.empty()) error = playerPath.string() + ": " + error;
    if (own) bindings.Override(KeepBound(*own, playerPath.string()));
    else if (!error.empty()) eng::Log::Warning(error + "; playing with the default bindings");
    input->SetDefaultBindings(*defaults);
    input->SetBindings(bindings);
}
