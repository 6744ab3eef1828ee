/*
 * Compares the game's JSON content with the names that code relies on and returns each problem as
 * a line of text. CheckContent registers the behaviour types and runs a Checker, which loads the
 * sound names, goes through fighter and projectile templates with their controllers, and finally
 * takes the controllers that no template named. The tables at the end say which parameters and
 * sounds code asks for. Problems are collected rather than thrown, so one run can report many of
 * them. The sound names have to be loaded before the first sound check.
 */
#include "scenes/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "enemies/BossBehaviours.h"
#include "enemies/EnemyBehaviours.h"
#include "enemies/TemplateField.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/BehaviourRegistry.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/ResourceStore.h"
#include "fighters/FighterBehaviours.h"
#include "scenes/SoundDefinitions.h"

namespace {

using Controller = eng::AnimatorController;

// The words match the type column of CodeParameters, because Expect compares them as text. The
// fallback "?" equals none of them.
const char* TypeName(eng::ParameterType type) {
    switch (type) {
        case eng::ParameterType::Trigger: return "trigger";
        case eng::ParameterType::Bool: return "bool";
        case eng::ParameterType::Float: return "float";
        case eng::ParameterType::Int: return "int";
    }
    return "?";
}

bool Carries(const eng::AnimatorState& state, const std::string& type) {
    return std::any_of(state.behaviours.begin(), state.behaviours.end(),
                       [&type](const eng::BehaviourEntry& entry) { return entry.type == type; });
}

// A transition without conditions: the state is left once its exit time comes, whatever
// the parameters say.
bool AlwaysLeaves(const eng::AnimatorState& state) {
    // With speed 0 and no speed parameter the exit time never comes, so even a transition without
    // conditions is no way out. A state whose speed hangs on a parameter gets the benefit of the
    // doubt.
    if (state.speed == 0.0f && state.speedParameter < 0) return false;
    return std::any_of(state.transitions.begin(), state.transitions.end(),
                       [](const eng::AnimatorTransition& t) { return t.conditions.empty(); });
}

// It is enough that one condition names the parameter; what else the transition asks for is not
// looked at.
bool OnTrigger(const eng::AnimatorTransition& transition, int parameter) {
    return std::any_of(transition.conditions.begin(), transition.conditions.end(),
                       [parameter](const eng::AnimatorCondition& c) { return c.parameter == parameter; });
}

// The class of fighter a template file makes; the player's weapon files name no class. A
// plain enemy with a boss's number (10 and up) is an enemy marked as boss.
std::string FighterClass(const nlohmann::json& file) {
    const auto found = file.find("class");
    const std::string name = found != file.end() && found->is_string() ? found->get<std::string>() : "Player";
    const auto number = file.find("whoIamI");
    // An "Enemy" with number 12 becomes "EnemyAsBoss", with 9 it stays "Enemy". A number that is
    // missing or not an integer changes nothing.
    if (name == "Enemy" && number != file.end() && number->is_number_integer() && number->get<int>() >= 10)
        return "EnemyAsBoss";
    return name;
}

// Whether code of `codeClass` runs on this fighter's animator: the fighter base on every
// fighter, a fighter class on its own kind, a state behaviour wherever a state carries it.
bool ClassSets(const std::string& codeClass, const std::string& fighterClass, const Controller& controller) {
    if (codeClass == "Characters" || codeClass == fighterClass) return true;
    // An enemy marked as boss still runs the plain enemy code, so it has to meet the rows of both
    // classes.
    if (codeClass == "Enemy" && fighterClass == "EnemyAsBoss") return true;
    const auto& states = controller.States();
    // Covers rows named after a behaviour: "SlideBehaviour" counts only when some state of this
    // controller carries it.
    return std::any_of(states.begin(), states.end(),
                       [&codeClass](const eng::AnimatorState& state) { return Carries(state, codeClass); });
}

// Holds the state of one checking run: the known sounds, the controllers already done and the
// lines found. It keeps references to the resources and to the template lookup, so both must
// outlive it.
class Checker {
public:
    Checker(const eng::ResourceStore& resources, const TemplateExists& templateExists)
        : m_resources(resources), m_library(resources), m_templateExists(templateExists) {}

    void Run() {
        try {
            // If loading fails, the list stays empty and each later sound check adds a line of its
            // own beside the error caught here.
            for (const Sound& sound : LoadSoundDefinitions(m_resources)) m_sounds.push_back(sound.name);
        } catch (const eng::JsonError& error) {
            Add(error.what());
        }
        for (const CodeSound& sound : CodeSounds())
            CheckSound(sound.name, std::string("code (") + sound.user + ")");
        // JsonFiles does not descend into subfolders, so the projectiles need their own pass. The
        // flag says whether fighter code runs on the template's animator.
        for (const std::string& file : JsonFiles("Fighters")) CheckTemplate(file, true);
        for (const std::string& file : JsonFiles("Fighters/Projectiles")) CheckTemplate(file, false);
        // The controllers no template names (the camera's, the menus' and the HUD's) play
        // sounds by name as well.
        for (const std::string& file : JsonFiles("anim")) {
            // The template passes above have filled this set, which is why they come first; what
            // is left was named by no template with a controller that loaded.
            if (m_checkedControllers.count(file)) continue;
            // The library takes a bare name, so "anim/Door.json" is asked for as "Door".
            const std::string name = std::filesystem::path(file).stem().string();
            try {
                CheckStates(*m_library.Controller(name), file);
            } catch (const eng::JsonError& error) {
                Add(error.what());
            }
        }
    }

    std::vector<std::string> Lines() const { return m_lines; }

private:
    std::vector<std::string> JsonFiles(const std::string& under) const {
        std::vector<std::string> files;
        const std::optional<std::filesystem::path> folder = m_resources.ResolvePath(under);
        std::error_code error;
        // The error_code form makes a missing folder an empty list instead of an exception.
        if (!folder || !std::filesystem::is_directory(*folder, error)) return files;
        for (const auto& entry : std::filesystem::directory_iterator(*folder, error))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(under + "/" + entry.path().filename().string());
        // The file system gives no fixed order; sorting keeps the report the same from one run to
        // the next.
        std::sort(files.begin(), files.end());
        return files;
    }

    // A projectile's controller (a spike's, say) runs no fighter code: only its states are checked.
    void CheckTemplate(const std::string& file, bool fighter) {
        nlohmann::json data;
        try {
            const std::optional<std::string> text = m_resources.LoadText(file);
            // A file that cannot be loaded is parsed as empty text, which is not valid JSON, so it
            // ends up in the same report as a malformed one.
            data = nlohmann::json::parse(text ? *text : std::string());
        } catch (const nlohmann::json::exception&) {
            Add(file + ": not JSON");
            return;
        }
        if (!data.is_object()) return;
        for (const std::string& key : TemplateSoundKeys()) {
            const auto sound = data.find(key);
            if (sound != data.end() && sound->is_string()) CheckSound(sound->get<std::string>(), file + ": /" + key);
        }
        const auto named = data.find("controller");
        if (named == data.end() || !named->is_string()) return;  // nothing animates it
        // Built in the same form as the paths from JsonFiles("anim"), since both serve as keys in
        // m_checkedControllers.
        const std::string controllerFile = "anim/" + named->get<std::string>() + ".json";
        std::shared_ptr<const Controller> controller;
        try {
            controller = m_library.Controller(named->get<std::string>());
        } catch (const eng::JsonError& error) {
            // The remaining checks all need the controller, so this template ends here and the run
            // goes on with the next.
            Add(error.what());
            return;
        }
        if (!fighter) {
            CheckStates(*controller, controllerFile);
            return;
        }
        const std::string fighterClass = FighterClass(data);
        // Done for each template and not once per controller: two fighter classes may share a
        // controller and yet need different parameters from it.
        for (const CodeParameter& parameter : CodeParameters())
            if (ClassSets(parameter.fighterClass, fighterClass, *controller))
                Expect(*controller, controllerFile, parameter.name, parameter.type,
                       std::string("which the ") + parameter.fighterClass + " code sets (" + file + ")");

        const auto table = data.find("rangeBoss");
        if (table != data.end() && table->is_array())
            for (std::size_t row = 0; row < table->size(); ++row) {
                // A row without an action yields null here, which the next test passes over.
                const nlohmann::json& action = (*table)[row].value("action", nlohmann::json());
                if (!action.is_string()) continue;  // the template loader reports it
                const std::string where = file + ": /rangeBoss/" + std::to_string(row) + "/action";
                const int parameter = controller->FindParameter(action.get<std::string>());
                // The negative index is tested first, because it must not reach the parameter
                // list. A parameter of the right name but another type is reported as missing too.
                if (parameter < 0 || controller->Parameters()[parameter].type != eng::ParameterType::Trigger) {
                    Add(where + ": no trigger \"" + action.get<std::string>() + "\" in " + controllerFile);
                    continue;
                }
                // Only the "Boss" class has its actions followed through the states; for other
                // fighters it is enough that the trigger exists.
                if (fighterClass == "Boss") CheckActionPaths(*controller, controllerFile, parameter, *table);
            }
        // Does nothing when an earlier template has already brought this controller through.
        CheckStates(*controller, controllerFile);
    }

    // Reports a parameter that is absent or of the wrong type. If "onwall" were a float, the line
    // would say that it is a float which the Player code sets as a bool.
    void Expect(const Controller& controller, const std::string& controllerFile, const std::string& name,
                const std::string& type, const std::string& why) {
        const int index = controller.FindParameter(name);
        if (index < 0)
            Add(controllerFile + ": /parameters: no " + type + " \"" + name + "\", " + why);
        else if (TypeName(controller.Parameters()[index].type) != type)
            Add(controllerFile + ": /parameters/" + std::to_string(index) + ": \"" + name + "\" is a " +
                TypeName(controller.Parameters()[index].type) + ", " + why + " as a " + type);
    }

    // Every way out of the action's first state, up to a state with BeResetBool, must be
    // sure to be taken, and must not come back to rest (a state from which actions start)
    // or round to itself first.
    void CheckActionPaths(const Controller& controller, const std::string& controllerFile, int trigger,
                          const nlohmann::json& table) {
        // Rest is the default state plus every state with a transition on one of the table's
        // actions, since the boss may be waiting there for its next move.
        std::set<int> resting{controller.DefaultState()};
        std::set<int> actions;
        for (const nlohmann::json& row : table)
            if (row.contains("action") && row["action"].is_string())
                actions.insert(controller.FindParameter(row["action"].get<std::string>()));
        const auto& states = controller.States();
        for (std::size_t s = 0; s < states.size(); ++s)
            for (const auto& t : states[s].transitions)
                for (int action : actions)
                    if (action >= 0 && OnTrigger(t, action)) resting.insert(static_cast<int>(s));

        // A set, so a state entered by two transitions is walked once. Transitions from any state
        // can start an action as well and are added below.
        std::set<int> starts;
        for (const auto& state : states)
            for (const auto& t : state.transitions)
                if (OnTrigger(t, trigger)) starts.insert(t.destination);
        for (const auto& t : controller.AnyStateTransitions())
            if (OnTrigger(t, trigger)) starts.insert(t.destination);
        const std::string action = controller.Parameters()[trigger].name;
        // The trigger exists but no transition listens to it, so setting it would start nothing.
        if (starts.empty()) Add(controllerFile + ": /parameters: no transition starts action \"" + action + "\"");
        for (int start : starts) {
            std::vector<int> path;
            Walk(controller, controllerFile, action, start, resting, path);
        }
    }

    // Follows each way out depth first. `path` holds only the states on the current route, so two
    // routes that meet in one state are not taken for a loop. A repeated state ends the route, so
    // the recursion is never deeper than the number of states plus one.
    void Walk(const Controller& controller, const std::string& controllerFile, const std::string& action, int state,
              const std::set<int>& resting, std::vector<int>& path) {
        const auto& states = controller.States();
        const std::string where = controllerFile + ": /states/" + std::to_string(state);
        const std::string& name = states[state].name;
        // On a route A, B, A the second A is reported, and the walk stops there instead of
        // circling.
        if (std::find(path.begin(), path.end(), state) != path.end()) {
            Add(where + ": action \"" + action + "\" comes back to \"" + name + "\" before a state with BeResetBool");
            return;
        }
        // The first state is exempt: an action may begin in a state from which another action can
        // start, and that is not yet a return.
        if (!path.empty() && resting.count(state)) {
            Add(where + ": action \"" + action + "\" returns to \"" + name + "\" without passing a state with BeResetBool");
            return;
        }
        // Stands before the BeResetBool test, so a state that carries it must have a sure way out
        // too.
        if (!AlwaysLeaves(states[state])) {
            Add(where + ": action \"" + action + "\" can stay in \"" + name +
                "\" for ever (no transition without conditions)");
            return;
        }
        // The route is good once it gets here; what follows the reset is not examined.
        if (Carries(states[state], "BeResetBool")) return;
        path.push_back(state);
        // Transitions with conditions are followed as well, because the parameters may let any of
        // them be taken.
        for (const auto& t : states[state].transitions) Walk(controller, controllerFile, action, t.destination, resting, path);
        // Takes the state off again, so that the next branch of the caller starts from its own
        // route.
        path.pop_back();
    }

    void CheckStates(const Controller& controller, const std::string& controllerFile) {
        // insert reports whether the name was new, so one call both asks and records. Controllers
        // shared by several templates get their states checked once.
        if (!m_checkedControllers.insert(controllerFile).second) return;
        const auto& states = controller.States();
        for (std::size_t s = 0; s < states.size(); ++s) {
            const std::string where = controllerFile + ": /states/" + std::to_string(s);
            // Only states carrying BeWellCome are held to this rule; elsewhere a state may wait
            // for a condition as long as it likes.
            if (Carries(states[s], "BeWellCome") && !AlwaysLeaves(states[s]))
                Add(where + ": the welcome state \"" + states[s].name + "\" can last for ever (no transition without "
                            "conditions), and the game would stay in Watching");
            for (std::size_t b = 0; b < states[s].behaviours.size(); ++b)
                CheckFields(states[s].behaviours[b], where + "/behaviours/" + std::to_string(b) + "/fields/");
        }
    }

    void CheckFields(const eng::BehaviourEntry& entry, const std::string& where) {
        for (const auto& [type, field] : SoundFields()) {
            // Tests in this order so that the field is looked up only when it exists, and read as
            // text only when it is a string.
            if (type != entry.type || !entry.fields.contains(field) || !entry.fields[field].is_string()) continue;
            const std::string request = entry.fields[field].get<std::string>();
            CheckSound(request, where + field);
        }
        // The template fields of a behaviour read their names through TemplateField: a trial
        // copy configured under a scope of our own hears every name it asks for.
        std::unique_ptr<eng::StateMachineBehaviour> trial = eng::BehaviourRegistry::Create(entry.type);
        // A type the registry cannot create has no fields to try; this is why CheckContent
        // registers the behaviours beforehand.
        if (!trial) return;
        std::vector<std::string> asked;
        {
            // The scope ends with these braces, before the names are looked up. The list is
            // declared outside them because it is needed afterwards.
            TemplateField::Scope scope([&asked](const std::string& name) -> eng::Object* {
                asked.push_back(name);
                // The trial needs no real object: it is configured only to hear the names and is
                // dropped at the end of the method.
                return nullptr;
            });
            trial->Configure(entry.fields);
        }
        for (const std::string& name : asked) {
            // A name is good if either source knows it: the lookup passed in by the caller or a
            // projectile file.
            if (m_templateExists(name) || ProjectileExists(name)) continue;
            std::string key;
            // The scope hears names but not fields, so the field is found again by its value. When
            // two fields hold the same name, the last one is reported.
            for (const auto& [k, value] : entry.fields.items())
                if (value.is_string() && value.get<std::string>() == name) key = k;
            Add(where + key + ": no template named \"" + name + "\"");
        }
    }

    // Throws name the projectile templates, one file each under Fighters/Projectiles/.
    bool ProjectileExists(const std::string& name) const {
        // The name becomes part of a path, so separators and dots are refused: "Spikes/Ice" is no
        // projectile name even if such a file exists.
        if (name.empty() || name.find_first_of("/\\.") != std::string::npos) return false;
        const std::optional<std::filesystem::path> file = m_resources.ResolvePath("Fighters/Projectiles/" + name + ".json");
        std::error_code error;
        return file && std::filesystem::is_regular_file(*file, error);
    }

    void CheckSound(const std::string& request, const std::string& where) {
        // Searches by substring in the order of the definitions. With "CoinHit" listed before
        // "Hit", a request for "Hit" finds "CoinHit" and is reported, although a sound with the
        // exact name exists further down.
        const auto found = std::find_if(m_sounds.begin(), m_sounds.end(), [&request](const std::string& name) {
            return name.find(request) != std::string::npos;
        });
        if (found == m_sounds.end())
            Add(where + ": no sound named \"" + request + "\" in Sounds/sounds.json");
        else if (*found != request)
            Add(where + ": \"" + request + "\" plays \"" + *found +
                "\" (the first sound whose name contains it); name a sound of its own");
    }

    void Add(const std::string& line) {
        // The same problem can be met more than once, for example by two routes through one state;
        // it is listed once, where it was first found.
        if (std::find(m_lines.begin(), m_lines.end(), line) == m_lines.end()) m_lines.push_back(line);
    }

    const eng::ResourceStore& m_resources;
    eng::AnimationLibrary m_library;
    const TemplateExists& m_templateExists;
    std::vector<std::string> m_sounds;
    std::vector<std::string> m_lines;
    // Resource paths such as "anim/Door.json", entered by CheckStates.
    std::set<std::string> m_checkedControllers;
};

}  // namespace

// Each row gives the class whose code sets the parameter, its name and its type; ClassSets decides
// which fighters a row applies to. A parameter newly set in code is checked only once it has a row
// here. The table is built on the first call and lives to the end of the program, so the returned
// reference stays valid.
const std::vector<CodeParameter>& CodeParameters() {
    static const std::vector<CodeParameter> parameters = {
        // Attack() and Slide() of the fighter base are the player's input; enemies and bosses
        // attack through their range tables, checked row by row.
        {"Player", "attack", "trigger"},      {"Player", "slide", "trigger"},
        {"Characters", "dead", "trigger"},    {"Characters", "deadUI", "trigger"},
        {"Characters", "damage", "trigger"},  {"Player", "onground", "bool"},
        {"Player", "vspeed", "float"},        {"Player", "hspeed", "float"},
        {"Player", "nextlevel", "trigger"},   {"Player", "skill02", "trigger"},
        {"Player", "jump", "trigger"},        {"Weaponchange", "changewea", "trigger"},
        {"SlideBehaviour", "slide", "trigger"}, {"BossSlide", "slide", "trigger"},
        {"BossJump", "attack", "trigger"},
        {"Player", "jumpattack", "bool"},     {"Player", "onwall", "bool"},
        {"Player", "attackcombo", "int"},     {"Boss", "chichchich", "trigger"},
        {"Boss", "wellcome", "trigger"},      {"Boss", "jump", "trigger"},
        {"Enemy", "chichchich", "trigger"},   {"Enemy", "onground", "bool"},
        {"Enemy", "vspeed", "float"},         {"Enemy", "move", "bool"},
        {"Enemy", "moveback", "bool"},        {"EnemyAsBoss", "wellcome", "trigger"},
        {"Boss", "move", "bool"},             {"Boss", "onground", "bool"},
        {"Boss", "vspeed", "float"},          {"Boss", "hspeed", "float"},
        // A caught boomerang tells the boss that threw it (a state carrying B_Mino_Throw).
        {"B_Mino_Throw", "throwback", "trigger"},
        // The shop's try-on plays on the menu's preview fighter, which wears the player's controllers.
        {"Player", "changewea", "trigger"},
        // The bomb shakes the camera, whose controller is no fighter's: no class here matches.
        {"MainCamera", "camerashake", "trigger"},
    };
    return parameters;
}

// Pairs of a behaviour type and the field that holds a sound name; CheckFields looks at no other
// field for sounds.
const std::vector<std::pair<std::string, std::string>>& SoundFields() {
    static const std::vector<std::pair<std::string, std::string>> fields = {
        {"BePlaySound", "namePlay"},
        {"AttackBehaviour", "attackclip"},
    };
    return fields;
}

// Sounds that code plays by a fixed name. The second text goes only into the report, to say who
// asks for the sound.
const std::vector<CodeSound>& CodeSounds() {
    static const std::vector<CodeSound> sounds = {
        {"StartGame", "the next-wave button"},
        {"DrinkPotion", "the potion button and potion pick-ups"},
        {"CoinHit", "coin pick-ups and the effects volume slider"},
        {"ScrollHit", "stat scroll pick-ups"},
        {"AchiGold", "rewards, purchases and the lucky spin"},
        {"LightLoop", "the menus' music, paused when a map level is chosen"},
        // An ordinary hit draws one of the three.
        {"SwordHit1", "an ordinary hit"},
        {"SwordHit2", "an ordinary hit"},
        {"SwordHit3", "an ordinary hit"},
        {"SwordHitCrit", "a critical hit"},
        {"PlayJump", "the jump state"},
        {"PlayLand", "the jump state"},
        {"PlayDash01", "the slide state"},
        {"Explosion", "an explosion"},
    };
    return sounds;
}

// Looked up at the top level of a template file, so a sound nested deeper in it is not seen
// through this list.
const std::vector<std::string>& TemplateSoundKeys() {
    static const std::vector<std::string> keys = {"sound"};
    return keys;
}

// Returns an empty list when nothing was found. Registration has to come before Run, which creates
// a trial copy of each behaviour by its type name.
std::vector<std::string> CheckContent(const eng::ResourceStore& resources, const TemplateExists& templateExists) {
    RegisterFighterBehaviours();
    RegisterBossBehaviours();
    RegisterEnemyBehaviours();
    Checker checker(resources, templateExists);
    checker.Run();
    return checker.Lines();
}
