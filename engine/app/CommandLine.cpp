/*
 * Turns the argument list into a CommandLine and builds the help text, both from one table of
 * rules. The parser splits each argument into a name and perhaps a value, finds the rule by name,
 * checks whether a value is due and lets the rule's function store it. The first error ends
 * parsing and is returned as text. Since the help walks the same table, a new rule is parsed and
 * listed at once, but it needs a CommandLine field to write to.
 */
#include "engine/app/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <limits>

namespace eng {
namespace {

// One option: name is written without its dashes, and a non-null valueName both demands a value
// and names it in the help. For a flag, apply gets an empty string and ignores it.
struct OptionRule {
    const char* name;
    const char* valueName;  // nullptr for a flag
    const char* help;
    std::function<std::string(CommandLine&, const std::string&)> apply;  // returns an error
};

// Reads a decimal number from 0 to max into out and returns an error text, empty on success.
// Callers copy out only on success, so a bad value leaves their option unset.
std::string ParseUnsigned(const std::string& text, unsigned long long max, unsigned long long& out) {
    // The digit check comes first because strtoull alone would skip leading spaces, accept a sign
    // and stop quietly at trailing letters: "-1" and "12x" are both refused here.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return "not a number";
    // strtoull sets errno on overflow but doesn't clear it on success, so an old ERANGE would
    // otherwise be taken for this call's.
    errno = 0;
    char* end = nullptr;
    out = std::strtoull(text.c_str(), &end, 10);
    // ERANGE catches numbers too big for unsigned long long, and the comparison catches the
    // caller's tighter limit: 4294967296 converts well but is refused as a seed.
    if (errno == ERANGE || out > max) return "out of range";
    return {};
}

// Built on the first call and unchanged after it, so pointers to its rules stay valid. The order
// here is the order of the help.
const std::vector<OptionRule>& Rules() {
    static const std::vector<OptionRule> rules = {
        {"help", nullptr, "show this help and exit", [](CommandLine& o, const std::string&) { o.help = true; return std::string(); }},
        {"version", nullptr, "print the version and exit", [](CommandLine& o, const std::string&) { o.version = true; return std::string(); }},
        {"windowed", nullptr, "play in a window", [](CommandLine& o, const std::string&) { o.fullscreen = false; return std::string(); }},
        {"fullscreen", nullptr, "play fullscreen", [](CommandLine& o, const std::string&) { o.fullscreen = true; return std::string(); }},
        {"headless", nullptr, "no window and no sound device; fixed 1/60 s frames", [](CommandLine& o, const std::string&) { o.headless = true; return std::string(); }},
        {"steady", nullptr, "fixed 1/60 s frames in a window too, so a seeded bot's run repeats", [](CommandLine& o, const std::string&) { o.steady = true; return std::string(); }},
        {"debug", nullptr, "turn the game's developer keys on", [](CommandLine& o, const std::string&) { o.debug = true; return std::string(); }},
        {"autoplay", nullptr, "the game plays itself (watch it, or test with it)", [](CommandLine& o, const std::string&) { o.autoplay = true; return std::string(); }},
        {"verbose", nullptr, "log informational messages too", [](CommandLine& o, const std::string&) { o.verbose = true; return std::string(); }},
        {"data-dir", "DIR", "keep the save file in DIR", [](CommandLine& o, const std::string& v) { o.dataDir = v; return v.empty() ? std::string("empty folder name") : std::string(); }},
        {"config-dir", "DIR", "keep the settings in DIR", [](CommandLine& o, const std::string& v) { o.configDir = v; return v.empty() ? std::string("empty folder name") : std::string(); }},
        {"assets", "DIR", "read the game data from DIR instead of the installed folder", [](CommandLine& o, const std::string& v) { o.assets = v; return v.empty() ? std::string("empty folder name") : std::string(); }},
        {"seed", "N", "seed the random generator with N (0 to 4294967295)", [](CommandLine& o, const std::string& v) {
             unsigned long long n = 0;
             std::string error = ParseUnsigned(v, std::numeric_limits<std::uint32_t>::max(), n);
             // The cast loses nothing, as n was checked against the largest 32-bit value.
             if (error.empty()) o.seed = static_cast<std::uint32_t>(n);
             return error;
         }},
        {"frames", "N", "run N frames, then quit", [](CommandLine& o, const std::string& v) {
             unsigned long long n = 0;
             std::string error = ParseUnsigned(v, std::numeric_limits<long>::max(), n);
             if (error.empty()) o.frames = static_cast<long>(n);
             return error;
         }},
        {"level", "N", "play map level N (counted from 0) when the stage opens first", [](CommandLine& o, const std::string& v) {
             unsigned long long n = 0;
             // Only the range 0 to 99 is checked here, not whether such a level exists.
             std::string error = ParseUnsigned(v, 99, n);
             if (error.empty()) o.level = static_cast<int>(n);
             return error;
         }},
        {"scene", "NAME", "open the scene NAME first", [](CommandLine& o, const std::string& v) { o.scene = v; return v.empty() ? std::string("empty scene name") : std::string(); }},
        {"screenshot", "FILE", "after the last frame, save the picture as a PNG", [](CommandLine& o, const std::string& v) { o.screenshot = v; return v.empty() ? std::string("empty file name") : std::string(); }},
        {"dump-save", "FILE", "print the player record of a save file as name=value lines", [](CommandLine& o, const std::string& v) { o.dumpSave = v; return v.empty() ? std::string("empty file name") : std::string(); }},
        {"trace", "FILE", "write one JSON line per game event to FILE", [](CommandLine& o, const std::string& v) { o.trace = v; return v.empty() ? std::string("empty file name") : std::string(); }},
        {"record", "FILE", "record the run's input to FILE", [](CommandLine& o, const std::string& v) { o.record = v; return v.empty() ? std::string("empty file name") : std::string(); }},
        {"replay", "FILE", "play back the input recorded in FILE", [](CommandLine& o, const std::string& v) { o.replay = v; return v.empty() ? std::string("empty file name") : std::string(); }},
    };
    return rules;
}

}  // namespace

// Expects args without the program name, which would be refused as an unexpected argument. Options
// apply from left to right, so a later one overrides an earlier one: "--windowed --fullscreen"
// leaves fullscreen true. On an error, the options before it stay set in the result.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Refuses plain words, single-dash forms such as "-h", and a bare "--".
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            result.error = "unexpected argument '" + arg + "'";
            return result;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign only, so "--trace=a=b" gives the name "trace" and the
        // value "a=b".
        if (auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        const OptionRule* rule = nullptr;
        for (const OptionRule& s : Rules())
            if (name == s.name) rule = &s;
        if (!rule) {
            result.error = "unknown option '--" + name + "'";
            return result;
        }
        std::string value;
        if (rule->valueName) {
            // An inline value wins even when empty: "--seed=" doesn't take the next argument but
            // fails in the rule as not a number.
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Advancing i consumes the value, so the loop doesn't read it again as an option.
                value = args[++i];
            } else {
                result.error = "option '--" + name + "' needs a value " + rule->valueName;
                return result;
            }
        } else if (inlineValue) {
            result.error = "option '--" + name + "' takes no value";
            return result;
        }
        if (std::string error = rule->apply(result.options, value); !error.empty()) {
            result.error = "bad value '" + value + "' for '--" + name + "': " + error;
            return result;
        }
    }
    return result;
}

std::string CommandLineHelp(const std::string& program) {
    std::string text = "Usage: " + program + " [OPTION]...\n"
                       "A side-scrolling stickman action game.\n\nOptions:\n";
    for (const OptionRule& s : Rules()) {
        std::string left = std::string("  --") + s.name + (s.valueName ? std::string(" ") + s.valueName : "");
        // Pads the left column to 24 characters so the help texts line up: "  --seed N" has 10 and
        // gets 14 spaces. A longer entry still gets two spaces before its text.
        if (left.size() < 24) left.resize(24, ' ');
        else left += "  ";
        text += left + s.help + "\n";
    }
    text += "\nKeys: arrows or A/D move, Space jumps, X attacks, Z slides, C uses the skill,\n"
            "Esc pauses, F11 or Alt+Enter toggles fullscreen, F12 saves a screenshot.\n"
            "With --debug (and in the Sandbox scene), T defeats every enemy, Y hits the fighter and L raises\n"
            "the fighter's level for the next stage.\n";
    return text;
}

}  // namespace eng
