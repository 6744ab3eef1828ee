#pragma once
#include <functional>
#include <string>

namespace eng {

class World;
class AppServices;

// What a game hands the host: its scenes, plus the one game-specific command of the command
// line (printing a save file).
struct GameDefinition {
    std::string title;
    // Registers the scenes, called once with the services in place; returns the name of the
    // scene that opens first.
    std::function<std::string(World&, AppServices&)> install;
    // --dump-save FILE: prints the record and returns the exit status.
    std::function<int(const std::string& file)> dumpSave;
};

// Parses the command line, opens the window (or runs headless) and plays until the player
// quits or the asked number of frames has run. Returns the process exit status: 0, 1 for a
// failure (with a one-line reason on standard error), 2 for a usage error.
int RunApplication(int argc, char** argv, const GameDefinition& game);

}  // namespace eng
