#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// What the command line asked for. Parsing never exits: the caller prints and decides.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool verbose = false;
    bool headless = false;
    bool steady = false;  // every frame counts 1/60 s, as headless, whatever the clock says
    bool debug = false;
    bool autoplay = false;
    std::optional<bool> fullscreen;  // --fullscreen / --windowed; unset means the saved choice
    std::string dataDir;
    std::string configDir;
    std::string assets;  // the game data folder; empty: the installed one
    std::optional<std::uint32_t> seed;
    std::optional<long> frames;
    std::optional<int> level;
    std::string scene;
    std::string screenshot;
    std::string dumpSave;
    std::string trace;
    std::string record;
    std::string replay;
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // one line; empty when the command line is good
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp(const std::string& program);

}  // namespace eng
