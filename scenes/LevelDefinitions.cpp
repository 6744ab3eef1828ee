#include "scenes/LevelDefinitions.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "data/GameDataJson.h"
#include "engine/platform/ResourceStore.h"

std::vector<CreateLevelMap> LoadLevelDefinitions(const eng::ResourceStore& resources) {
    std::vector<CreateLevelMap> levels;
    const std::optional<std::filesystem::path> folder = resources.ResolvePath("Levels");
    std::error_code error;
    if (!folder || !std::filesystem::is_directory(*folder, error)) return levels;

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error))
        if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());

    for (const std::string& name : names) {
        const eng::JsonDocument document = eng::JsonDocument::Load(resources, "Levels/" + name);
        levels.push_back(document.Root().As<CreateLevelMap>());
        document.CheckAllRead();
    }
    return levels;
}
