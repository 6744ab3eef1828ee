#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <nlohmann/json.hpp>
#endif

#include "data/PlayInfoCodec.h"
#include "engine/app/Application.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonReader.h"
#include "scenes/GameScenes.h"
#include "scenes/InputBindings.h"

namespace {

// The player record of a save file as name=value lines, or the reason it cannot be read.
std::optional<std::vector<std::string>> ReadSaveLines(const std::string& file, std::string& error) {
    eng::ReadFailure failure;
    const auto bytes = eng::ReadWholeFile(file, &failure, kMaxSaveFileBytes);
    if (!bytes) {
        error = file + ": " + failure.reason;
        return std::nullopt;
    }
    std::string reason;
    const std::optional<PlayInfo> record = DecodePlayInfo(*bytes, &reason);
    if (!record) {
        error = file + ": not a save file: " + reason;
        return std::nullopt;
    }
    return DumpPlayInfo(*record);
}

// Prints the player record of a save file, one name=value line per field.
int DumpSave(const std::string& file) {
    std::string error;
    const auto lines = ReadSaveLines(file, error);
    if (!lines) {
        std::fprintf(stderr, "inkblade: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& line : *lines) std::printf("%s\n", line.c_str());
    return 0;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The page's test hook for the save: the record of `file` as {"record": [name=value lines]},
// or {"error": reason}. The browser tests read it; nothing in the game does.
extern "C" EMSCRIPTEN_KEEPALIVE const char* inkblade_save(const char* file) {
    static std::string text;
    std::string error;
    const auto lines = ReadSaveLines(file ? file : "", error);
    text = lines ? nlohmann::json{{"record", *lines}}.dump() : nlohmann::json{{"error", error}}.dump();
    return text.c_str();
}
#endif

int main(int argc, char** argv) {
    eng::GameDefinition game;
    game.title = "Inkblade";
    game.install = [](eng::World& world, eng::AppServices& services) {
        InstallInputBindings(world, services);
        return RegisterGameScenes(world, services.Resources());
    };
    game.dumpSave = DumpSave;
    try {
        return eng::RunApplication(argc, argv, game);
    } catch (const eng::JsonError& error) {
        // A broken scene, template or controller file: the line names the file and the place.
        std::fprintf(stderr, "inkblade: %s\n", error.what());
        return 1;
    }
}
