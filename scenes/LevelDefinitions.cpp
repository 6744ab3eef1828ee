/*
 * Loads the map levels in the order the list gives and builds the test for which templates they
 * may name. LoadLevel turns a failure inside one level file into that level's `unavailable` text,
 * while errors in the order list or the roster go up to the caller.
 */
#include "scenes/LevelDefinitions.h"

#include <set>

#include "data/GameDataJson.h"
#include "engine/core/Log.h"
#include "engine/platform/ResourceStore.h"

namespace {

CreateLevelMap LoadLevel(const eng::ResourceStore& resources, const std::string& file,
                         const TemplateExists& templateExists) {
    CreateLevelMap level;
    try {
        const eng::JsonDocument document = eng::JsonDocument::Load(resources, file);
        level = document.Root().As<CreateLevelMap>();
        document.CheckAllRead();
        level.unavailable = CheckLevel(level, file, templateExists);
    } catch (const eng::JsonError& error) {
        // CheckAllRead can throw after the level has been filled, so it is emptied here. A level
        // that only fails CheckLevel keeps its data.
        level = CreateLevelMap{};
        level.unavailable = error.what();
    }
    if (!level.unavailable.empty()) eng::Log::Warning(level.unavailable);
    return level;
}

}  // namespace

std::vector<CreateLevelMap> LoadLevelDefinitions(const eng::ResourceStore& resources,
                                                 const TemplateExists& templateExists) {
    const eng::JsonDocument order = eng::JsonDocument::Load(resources, kLevelOrderFile);
    std::vector<CreateLevelMap> levels;
    for (const eng::JsonValue& entry : order.Root().Elements()) {
        const std::string name = entry.As<std::string>();
        // This runs outside LoadLevel's try block, so one bad entry ends the whole load.
        if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
            entry.Fail("expected a file name in Levels/");
        levels.push_back(LoadLevel(resources, "Levels/" + name, templateExists));
    }
    return levels;
}

TemplateExists PackagedFighterTemplates(const eng::ResourceStore& resources) {
    const eng::JsonDocument roster = eng::JsonDocument::Load(resources, kRosterFile);
    const std::vector<std::string> names = roster.Root().Required<std::vector<std::string>>("templates");
    const std::set<std::string> built(names.begin(), names.end());
    // The lambda owns its copy of the set and so outlives the roster document.
    return [built](const std::string& name) { return built.count(name) > 0; };
}
