#include <cstdio>
#include <string>

#include "data/PlayInfoCodec.h"
#include "engine/app/Application.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonReader.h"
#include "scenes/GameScenes.h"
#include "scenes/InputBindings.h"

namespace {

// Prints the player record of a save file, one name=value line per field.
int DumpSave(const std::string& file) {
    eng::ReadFailure failure;
    const auto bytes = eng::ReadWholeFile(file, &failure, kMaxSaveFileBytes);
    if (!bytes) {
        std::fprintf(stderr, "inkblade: %s: %s\n", file.c_str(), failure.reason.c_str());
        return 1;
    }
    std::string reason;
    const std::optional<PlayInfo> record = DecodePlayInfo(*bytes, &reason);
    if (!record) {
        std::fprintf(stderr, "inkblade: %s: not a save file: %s\n", file.c_str(), reason.c_str());
        return 1;
    }
    for (const std::string& line : DumpPlayInfo(*record)) std::printf("%s\n", line.c_str());
    return 0;
}

}  // namespace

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
