/*
 * Tests a content checker in two ways. First it writes a small passing set of boss files to a
 * temporary folder, edits one value at a time and compares the checker's complete output with the
 * expected line; the packaged content goes through the same checker at the end. Between these,
 * regular expressions scan the game's own C++ sources for the parameter, sound and field names
 * they use, and each name found must be in the matching table. The scans go one way only: a table
 * entry that no source uses is not reported.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/ResourceStore.h"
#include "scenes/ContentCheck.h"
#include "scenes/LevelDefinitions.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/game/StageTestWorld.h"

namespace {

// Every line gets its own newline, so an empty result means no faults at all, and comparing with
// one line plus a newline also fails when a second fault is reported.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// One boss that passes: its controller has every parameter the code sets, its two actions
// each end in a state with BeResetBool, and its welcome ends on its own.
nlohmann::json BossController() {
    // Order matters here, because the fault cases address entries by index. Parameter 5 is
    // "chichchich" and 8 is "move"; states 0 to 5 are Arrive, Welcome, Idle, Swing, SwingEnd and
    // Throw. Inserting an entry before one of these shifts the pointers and the places named in
    // the expected lines.
    return nlohmann::json::parse(R"({
      "parameters": [
        {"name": "attack", "type": "trigger"}, {"name": "slide", "type": "trigger"},
        {"name": "dead", "type": "trigger"}, {"name": "deadUI", "type": "trigger"},
        {"name": "damage", "type": "trigger"}, {"name": "chichchich", "type": "trigger"},
        {"name": "wellcome", "type": "trigger"}, {"name": "jump", "type": "trigger"},
        {"name": "move", "type": "bool"}, {"name": "onground", "type": "bool"},
        {"name": "vspeed", "type": "float"}, {"name": "hspeed", "type": "float"},
        {"name": "swing", "type": "trigger"}, {"name": "throw", "type": "trigger"},
        {"name": "throwback", "type": "trigger"}
      ],
      "defaultState": "Arrive",
      "states": [
        {"name": "Arrive", "transitions": [{"to": "Welcome", "conditions": [["wellcome", "If"]]}]},
        {"name": "Welcome", "behaviours": [{"type": "BeWellCome"}, {"type": "BePlaySound", "fields": {"namePlay": "BossRoar"}}],
         "transitions": [{"to": "Idle", "exitTime": 1.0, "conditions": []}]},
        {"name": "Idle", "transitions": [{"to": "Swing", "conditions": [["swing", "If"]]},
                                         {"to": "Throw", "conditions": [["throw", "If"]]}]},
        {"name": "Swing", "behaviours": [{"type": "BePlaySound", "fields": {"namePlay": "SwordHit1"}}],
         "transitions": [{"to": "SwingEnd", "exitTime": 1.0, "conditions": []}]},
        {"name": "SwingEnd", "behaviours": [{"type": "BeResetBool"}],
         "transitions": [{"to": "Idle", "exitTime": 1.0, "conditions": []}]},
        {"name": "Throw", "behaviours": [{"type": "B_Mino_Throw", "fields": {"prefabsThrow": "Axe"}}, {"type": "BeResetBool"}],
         "transitions": [{"to": "Idle", "exitTime": 1.0, "conditions": []}]}
      ]
    })");
}

nlohmann::json BossTemplate() {
    // The controller name leads to anim/boss.json, and each action must be a trigger there.
    // "swing" resets in a later state, SwingEnd, while "throw" resets in the state that performs
    // it, so both shapes are covered.
    return nlohmann::json::parse(R"({"class": "Boss", "controller": "boss",
        "rangeBoss": [{"distance": 2, "action": "swing"}, {"distance": 9, "action": "throw"}]})");
}

// The boss's sounds first, a spare one at /3 to rename, then every sound the code plays.
nlohmann::json Sounds() {
    // Positions count, since a sound is looked up as the first name containing the text asked for.
    // The five fixed entries take 0 to 4, so index 5 is the first code sound not skipped below;
    // the case that renames /5 expects that to be "StartGame". The two sword names are skipped
    // because they are already in the list.
    nlohmann::json sounds = nlohmann::json::parse(R"([{"name": "SwordHit1", "file": "a.wav"},
        {"name": "SwordHitCrit", "file": "a.wav"}, {"name": "BossRoar", "file": "a.wav"},
        {"name": "Spare", "file": "a.wav"}, {"name": "AxeHit", "file": "a.wav"}])");
    for (const CodeSound& sound : CodeSounds())
        if (std::string(sound.name) != "SwordHit1" && std::string(sound.name) != "SwordHitCrit")
            sounds.push_back({{"name", sound.name}, {"file", "a.wav"}});
    return sounds;
}

// Holds one passing document per file the checker reads, so a case can spoil a single value and
// leave the rest valid.
struct Fixture {
    nlohmann::json controller = BossController();
    nlohmann::json fighter = BossTemplate();
    nlohmann::json shot = nlohmann::json::parse(R"({"kind": "Arrow", "sound": "AxeHit"})");
    // A controller no template names, as the menus' are.
    nlohmann::json menu = nlohmann::json::parse(R"({"states": [{"name": "Open",
        "behaviours": [{"type": "BePlaySound", "fields": {"namePlay": "BossRoar"}}]}]})");
    nlohmann::json sounds = Sounds();

    std::vector<std::string> Check() const {
        platform_test::TempDir dir;
        for (const char* folder : {"anim", "Fighters/Projectiles", "Sounds"})
            std::filesystem::create_directories(dir.Path() / folder);
        // Each stream is a temporary that closes at the end of its statement, so the contents are
        // on disk before the checker opens the files.
        std::ofstream(dir.Path() / "anim" / "boss.json") << controller.dump();
        std::ofstream(dir.Path() / "Fighters" / "Projectiles" / "Axe.json") << shot.dump();
        std::ofstream(dir.Path() / "anim" / "ui_menu.json") << menu.dump();
        std::ofstream(dir.Path() / "Fighters" / "BossTest.json") << fighter.dump();
        std::ofstream(dir.Path() / "Fighters" / "roster.json") << R"({"templates": ["BossTest"]})";
        std::ofstream(dir.Path() / "Sounds" / "sounds.json") << sounds.dump();
        std::ofstream(dir.Path() / "Sounds" / "a.wav") << "";
        const eng::ResourceStore resources(dir.Path());
        // Template lookup is passed in as a function, so no game world is needed. "Axe" is the
        // only name it accepts, which is what makes "Axxe" a fault.
        return CheckContent(resources, [](const std::string& name) { return name == "Axe"; });
    }
};

TEST(ContentCheck, ASoundBossPasses) { EXPECT_EQ(Joined(Fixture().Check()), ""); }

TEST(ContentCheck, EachFaultIsOneLineNamingTheFileAndThePlace) {
    // Each row replaces the value at a pointer and gives the one line that must result. The place
    // reported can differ from the place edited: emptying the behaviours of state 4 is reported at
    // /states/2, the Idle state the action starts from. For sounds, "BossRaor" is in no listed
    // name and counts as missing, whereas "BossRoa" is contained in "BossRoar" and counts as
    // playing another sound. Renaming "Spare" to "PlayLandSoft" puts it ahead of "PlayLand", so it
    // is found first.
    const struct {
        const char* what;
        // in the controller, or in the template ("fighter:"), the projectile ("shot:"), the
        // menu's controller ("menu:") or the sound list ("sounds:")
        const char* pointer;
        const char* value;    // JSON text; null removes it
        const char* line;
    } cases[] = {
        {"a trigger the code sets is missing", "/parameters/5", R"({"name": "cheer", "type": "trigger"})",
         "anim/boss.json: /parameters: no trigger \"chichchich\", which the Boss code sets (Fighters/BossTest.json)"},
        {"a parameter of the wrong type", "/parameters/8", R"({"name": "move", "type": "trigger"})",
         "anim/boss.json: /parameters/8: \"move\" is a trigger, which the Boss code sets (Fighters/BossTest.json) as a bool"},
        {"an action the controller lacks", "fighter:/rangeBoss/1/action", R"("hurl")",
         "Fighters/BossTest.json: /rangeBoss/1/action: no trigger \"hurl\" in anim/boss.json"},
        {"an action that never resets", "/states/4/behaviours", "[]",
         "anim/boss.json: /states/2: action \"swing\" returns to \"Idle\" without passing a state with BeResetBool"},
        {"an action that can wait for ever", "/states/3/transitions/0/conditions", R"([["onground", "If"]])",
         "anim/boss.json: /states/3: action \"swing\" can stay in \"Swing\" for ever (no transition without conditions)"},
        {"an action that goes round", "/states/3/transitions/0/to", R"("Swing")",
         "anim/boss.json: /states/3: action \"swing\" comes back to \"Swing\" before a state with BeResetBool"},
        {"an action nothing starts", "/states/2/transitions/1/conditions", R"([["attack", "If"]])",
         "anim/boss.json: /parameters: no transition starts action \"throw\""},
        {"a welcome that waits for a parameter", "/states/1/transitions/0/conditions", R"([["onground", "If"]])",
         "anim/boss.json: /states/1: the welcome state \"Welcome\" can last for ever (no transition without conditions), "
         "and the game would stay in Watching"},
        {"a sound that is not there", "/states/1/behaviours/1/fields/namePlay", R"("BossRaor")",
         "anim/boss.json: /states/1/behaviours/1/fields/namePlay: no sound named \"BossRaor\" in Sounds/sounds.json"},
        {"a sound name that plays another sound", "/states/3/behaviours/0/fields/namePlay", R"("SwordHit")",
         "anim/boss.json: /states/3/behaviours/0/fields/namePlay: \"SwordHit\" plays \"SwordHit1\" (the first sound "
         "whose name contains it); name a sound of its own"},
        {"a template that is not there", "/states/5/behaviours/0/fields/prefabsThrow", R"("Axxe")",
         "anim/boss.json: /states/5/behaviours/0/fields/prefabsThrow: no template named \"Axxe\""},
        {"a controller that is not there", "fighter:/controller", R"("bos")", "anim/bos.json: not found"},
        {"a projectile's sound that is not there", "shot:/sound", R"("AxeHitt")",
         "Fighters/Projectiles/Axe.json: /sound: no sound named \"AxeHitt\" in Sounds/sounds.json"},
        {"a projectile's sound that plays another", "shot:/sound", R"("Hit")",
         "Fighters/Projectiles/Axe.json: /sound: \"Hit\" plays \"SwordHit1\" (the first sound whose name contains "
         "it); name a sound of its own"},
        {"a sound in a controller no template names", "menu:/states/0/behaviours/0/fields/namePlay", R"("BossRoa")",
         "anim/ui_menu.json: /states/0/behaviours/0/fields/namePlay: \"BossRoa\" plays \"BossRoar\" (the first sound "
         "whose name contains it); name a sound of its own"},
        {"a sound the code plays is not there", "sounds:/5/name", R"("Jump")",
         "code (the next-wave button): no sound named \"StartGame\" in Sounds/sounds.json"},
        {"a sound the code plays resolves to one before it", "sounds:/3/name", R"("PlayLandSoft")",
         "code (the jump state): \"PlayLand\" plays \"PlayLandSoft\" (the first sound whose name contains it); "
         "name a sound of its own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture fixture;
        // A pointer without a prefix stays with the controller. Otherwise the prefix picks the
        // document and is cut off: "shot:/sound" becomes "/sound" in the projectile. What remains
        // must begin with a slash, or json_pointer throws.
        std::string pointer = c.pointer;
        nlohmann::json* document = &fixture.controller;
        for (const auto& [prefix, json] : {std::pair{"fighter:", &fixture.fighter}, std::pair{"shot:", &fixture.shot},
                                          std::pair{"menu:", &fixture.menu}, std::pair{"sounds:", &fixture.sounds}})
            if (pointer.rfind(prefix, 0) == 0) {
                document = json;
                pointer = pointer.substr(std::string(prefix).size());
            }
        (*document)[nlohmann::json::json_pointer(pointer)] = nlohmann::json::parse(c.value);
        EXPECT_EQ(Joined(fixture.Check()), std::string(c.line) + "\n");
    }
}

// The table of parameters the code sets must hold every name the fighters' code sets, or a
// renamed trigger would pass the check unseen.
TEST(ContentCheck, TheCodeParameterTableHoldsEveryNameTheCodeSets) {
    const std::filesystem::path source = std::filesystem::path(INKBLADE_SOURCE_ASSETS).parent_path();
    std::set<std::string> known;
    for (const CodeParameter& parameter : CodeParameters()) known.insert(parameter.name);
    // Group 2 is the name, taken only when the first argument is a string literal; a name passed
    // in a variable is not seen. The \s* lets the literal stand on the line after the parenthesis.
    const std::regex call(R"((SetTrigger|ResetTrigger|SetBool|SetFloat|SetInteger)\(\s*"([^"]+)\")");
    int files = 0;
    for (const char* folder : {"fighters", "enemies", "core"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            ++files;
            // The match iterators point into this string, so it has to be a named variable that
            // outlives the loop below.
            const std::string code = platform_test::ReadText(entry.path());
            for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it)
                EXPECT_EQ(known.count((*it)[2].str()), 1u)
                    << entry.path().lexically_relative(source) << " sets \"" << (*it)[2] << "\": add it to CodeParameters()";
        }
    // Without this count, folders holding no .cpp files would let the test pass having compared
    // nothing.
    EXPECT_GT(files, 0) << "no sources under " << source;
}

std::filesystem::path SourceRoot() { return std::filesystem::path(INKBLADE_SOURCE_ASSETS).parent_path(); }

// One call to the sound player in the game's sources: what it passes, and where.
struct SoundCall {
    std::string file;       // relative to the source root
    std::string stem;       // the file's name without its extension (its class)
    std::string code;       // the whole file
    std::string header;     // its own header, empty when it has none
    std::string arguments;  // from the call's opening parenthesis to the statement's end
};

std::vector<SoundCall> SoundCalls() {
    const std::filesystem::path source = SourceRoot();
    // Group 2 runs from just after the parenthesis up to the next semicolon, across line breaks.
    // In a statement such as if (IsPlaying("A")) Play("B"); the match starts at the first call and
    // takes in the second, so this yields one entry whose arguments hold both literals.
    const std::regex call(R"(\b(Play|Pause|ControlVolum|DefaultValue|IsPlaying)\(([^;]*))");
    std::vector<SoundCall> calls;
    for (const char* folder : {"achievements", "autoplay", "core", "data", "enemies", "fighters", "scenes", "screens", "shop"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            const std::string code = platform_test::ReadText(entry.path());
            // Other classes may have a Play of their own, and the pattern cannot tell them apart.
            // Naming the audio header is what marks a file's calls as sound calls, so a file that
            // reaches the player without that text is left out.
            if (code.find("data/GameManagerAudio.h") == std::string::npos) continue;  // plays no sound
            // replace_extension changes the path in place, so it works on a copy of the entry's
            // path.
            const std::string header = platform_test::ReadText(std::filesystem::path(entry.path()).replace_extension(".h"));
            for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it)
                calls.push_back({entry.path().lexically_relative(source).string(), entry.path().stem().string(), code,
                                 header, (*it)[2]});
        }
    return calls;
}

// The name of the field or variable a call passes, when it passes one.
std::optional<std::string> PassedName(const SoundCall& call) {
    // The first argument must be a plain identifier followed by a comma or the closing
    // parenthesis. "namePlay, 1.0f)" gives namePlay, while a literal, a member access such as a.b
    // or a nested call gives nothing.
    static const std::regex field(R"(^\s*([A-Za-z_]\w*)\s*[,)])");
    std::smatch passed;
    if (!std::regex_search(call.arguments, passed, field)) return std::nullopt;
    return passed[1].str();
}

// The table of sounds the code plays must hold every name the code hands to the sound player:
// a literal in the call, the stem of a name built in the call ("SwordHit" + digit), or the
// default of the field the call passes (found in the file's own header).
TEST(ContentCheck, TheCodeSoundTableHoldsEveryNameTheCodePlays) {
    std::set<std::string> known;
    for (const CodeSound& sound : CodeSounds()) known.insert(sound.name);
    // A stem passes when at least one table name starts with it and is longer. For "SwordHit", an
    // entry "SwordHit1" is enough, but an entry "SwordHit" alone is not, because the code appends
    // something to it.
    const auto isStem = [&known](const std::string& stem) {
        return std::any_of(known.begin(), known.end(), [&stem](const std::string& name) {
            return name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0;
        });
    };
    // Group 2 matches only when a plus sign follows the literal, which marks it as the start of a
    // built name rather than a whole one. The re delimiter is needed because the pattern itself
    // contains a parenthesis followed by a quote, which would end a plain raw string early.
    const std::regex literal(R"re("([^"]*)"(\s*\+)?)re");
    int names = 0;
    const std::vector<SoundCall> calls = SoundCalls();
    ASSERT_FALSE(calls.empty()) << "no sound calls under " << SourceRoot();
    for (const SoundCall& call : calls) {
        for (std::sregex_iterator l(call.arguments.begin(), call.arguments.end(), literal), end; l != end; ++l) {
            ++names;
            const std::string name = (*l)[1];
            if ((*l)[2].matched)
                EXPECT_TRUE(isStem(name)) << call.file << " builds a sound name from \"" << name
                                          << "\": add every name it builds to CodeSounds()";
            else
                EXPECT_EQ(known.count(name), 1u) << call.file << " plays \"" << name << "\": add it to CodeSounds()";
        }
        const std::optional<std::string> passed = PassedName(call);
        if (!passed) continue;
        // Looks in the header for the passed name being given a literal, so std::string namePlay =
        // "PlayJump"; would yield PlayJump. A local variable or a field without a default finds no
        // match and is skipped, as it names no sound here.
        const std::regex initial("\\b" + *passed + R"re(\s*=\s*"([^"]*)")re");
        std::smatch value;
        if (!std::regex_search(call.header, value, initial)) continue;
        ++names;
        EXPECT_EQ(known.count(value[1]), 1u) << call.file << " plays the field " << *passed << ", whose default \""
                                              << value[1] << "\" is not in CodeSounds()";
    }
    EXPECT_GT(names, 0) << "the scan found no sound names at all";
}

// A field whose value the code hands to the sound player is read from data somewhere: a
// behaviour declares it (the check's behaviour field table must list it), or a template
// builder reads it from a template key (the check's template key table must list that).
TEST(ContentCheck, TheSoundFieldTablesHoldEveryFieldThatNamesASound) {
    std::set<std::pair<std::string, std::string>> behaviourFields(SoundFields().begin(), SoundFields().end());
    const std::set<std::string> templateKeys(TemplateSoundKeys().begin(), TemplateSoundKeys().end());
    // The scene sources are joined into one text because the builder that fills a field may be in
    // a different file from the code that plays it. Subfolders of scenes are not read.
    std::string builders;
    for (const auto& entry : std::filesystem::directory_iterator(SourceRoot() / "scenes"))
        if (entry.path().extension() == ".cpp") builders += platform_test::ReadText(entry.path());
    int declared = 0;
    int read = 0;
    for (const SoundCall& call : SoundCalls()) {
        const std::optional<std::string> passed = PassedName(call);
        if (!passed) continue;
        // Finds where the class publishes the passed field under a data key, as in
        // fields.Add("namePlay", namePlay). The captured key is paired with the file's stem, so
        // this relies on a behaviour's source file being named after its type.
        const std::regex declaration(R"re(fields\.Add\(\s*"(\w+)"\s*,\s*)re" + *passed + R"(\s*\))");
        for (std::sregex_iterator it(call.code.begin(), call.code.end(), declaration), end; it != end; ++it) {
            ++declared;
            EXPECT_EQ(behaviourFields.count({call.stem, (*it)[1]}), 1u)
                << call.file << " plays its field \"" << (*it)[1] << "\": add {\"" << call.stem << "\", \"" << (*it)[1]
                << "\"} to SoundFields()";
        }
        // Matches an assignment to a member of that name and captures a quoted word right after an
        // opening parenthesis. Excluding semicolons keeps the match within one statement, and as
        // that part is greedy, the last such word wins: x.sound = a("one").b("two"); gives "two".
        const std::regex assignment(R"(\.)" + *passed + R"re(\s*=[^;]*\("(\w+)")re");
        for (std::sregex_iterator it(builders.begin(), builders.end(), assignment), end; it != end; ++it) {
            ++read;
            EXPECT_EQ(templateKeys.count((*it)[1]), 1u)
                << "a template builder reads " << *passed << ", which " << call.file << " plays, from the key \""
                << (*it)[1] << "\": add it to TemplateSoundKeys()";
        }
    }
    // Both counts must be above zero, since a change in how fields are declared or read could stop
    // the patterns matching and leave the checks above with nothing to compare. A field played by
    // several calls is counted each time.
    EXPECT_GT(declared, 0) << "no behaviour field that names a sound was found";
    EXPECT_GT(read, 0) << "no template key that names a sound was found";
}

// The check over every packaged fighter, controller and sound, against the templates the
// stage scene builds.
TEST(ContentCheck, ThePackagedContentPasses) {
    stage_test::StageTestWorld stage;
    // Loading has to come before the check, because the lookup below asks this world for its
    // templates. The lambda holds the world by reference, so the stage must stay alive until
    // CheckContent returns.
    stage.LoadMain();
    const eng::World& world = stage.world;
    const TemplateExists built = [&world](const std::string& name) { return world.FindTemplate(name) != nullptr; };
    EXPECT_EQ(Joined(CheckContent(stage.Services().Resources(), built)), "");
}

}  // namespace
