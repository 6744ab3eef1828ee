#include "scenes/SceneCommon.h"

#include "autoplay/AutoPlayer.h"
#include "core/GM_CORE.h"
#include "core/GM_Scene.h"
#include "data/GameManagerAudio.h"
#include "data/GameManagerData.h"
#include "data/GameManagerLanguage.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "scenes/EquipmentDefinitions.h"
#include "scenes/LevelDefinitions.h"
#include "scenes/SoundDefinitions.h"

void AddSceneCommon(eng::World& world) {
    eng::Object* keeper = world.CreateObject("GameManager");
    auto* audio = keeper->AddComponent<GameManagerAudio>();
    if (eng::AppServices* services = world.GetService<eng::AppServices>())
        audio->sounds = LoadSoundDefinitions(services->Resources());
    keeper->AddComponent<GM_CORE>();
    // The scene changer lives with its scene, so a delayed load dies with the scene that
    // asked for it.
    world.CreateObject("SceneManager")->AddComponent<GM_Scene>();

    auto* data = world.CreateObject("DataManager")->AddComponent<GameManagerData>();
    if (eng::AppServices* services = world.GetService<eng::AppServices>()) {
        data->levelMap = LoadLevelDefinitions(services->Resources(), PackagedFighterTemplates(services->Resources()));
        EquipmentDefinitions items = LoadEquipmentDefinitions(services->Resources());
        data->itemHats = std::move(items.hats);
        data->itemWeas = std::move(items.swords);
        data->itemWeaSpears = std::move(items.spears);
    }

    auto* language = world.CreateObject("LanguageManager")->AddComponent<GameManagerLanguage>();
    // The label kinds name buttons and titles, which are bold everywhere else; the face covers
    // Cyrillic and the Vietnamese tone marks.
    language->ENFont = "Fonts/DejaVuSans-Bold.ttf";
    language->RUFont = "Fonts/DejaVuSans-Bold.ttf";
    language->VNFont = "Fonts/DejaVuSans-Bold.ttf";

    if (eng::AppServices* services = world.GetService<eng::AppServices>(); services && services->Autoplay())
        world.CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
}
