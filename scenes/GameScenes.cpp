#include "scenes/GameScenes.h"

#include "engine/platform/JsonReader.h"
#include "engine/core/World.h"
#include "engine/platform/ResourceStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/HudParts.h"
#include "screens/GameMasterUI.h"
#include "scenes/BossArenaScene.h"
#include "scenes/MainScene.h"
#include "scenes/SandboxScene.h"
#include "scenes/SceneCommon.h"

namespace {

// A camera on paper and the scene's name, until the scene's own screens are built.
void AddSceneTitle(eng::World& world, const std::string& name) {
    eng::Object* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag(eng::Camera::kMainTag);
    cameraObject->GetTransform().localPosition = {0.0f, 0.0f, -10.0f};
    cameraObject->AddComponent<eng::Camera>()->backgroundColor = {0.96f, 0.94f, 0.89f, 1.0f};

    eng::Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    eng::Object* title = world.CreateObject("Title", canvas);
    auto* rect = title->AddComponent<eng::RectTransform>();
    rect->Stretch();
    auto* text = title->AddComponent<eng::Text>();
    text->text = "<b>INKBLADE</b>\n" + name;
    text->fontSize = 64.0f;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->color = {0.08f, 0.08f, 0.08f, 1.0f};
}

// Until the main menu is built, a play button opens the map level panel.
void AddPlayButton(eng::World& world) {
    eng::Object* canvas = world.Find("Canvas");
    eng::Object* play = world.CreateObject("PlayButton", canvas);
    auto* rect = play->AddComponent<eng::RectTransform>();
    rect->anchoredPosition = {0.0f, -150.0f};
    rect->sizeDelta = {260.0f, 84.0f};
    auto* image = play->AddComponent<eng::Image>();
    image->color = {0.9f, 0.6f, 0.12f, 1.0f};
    image->cornerRadius = 42.0f;
    play->AddComponent<eng::Button>()->onClick.AddListener([] {
        if (GameMasterUI* map = GameMasterUI::Instance()) map->NextLevelShow();
    });
    eng::Object* label = world.CreateObject("Label", play);
    label->AddComponent<eng::RectTransform>()->Stretch();
    auto* text = label->AddComponent<eng::Text>();
    text->text = "<b>PLAY</b>";
    text->fontSize = 40.0f;
    text->alignment = eng::TextAnchor::MiddleCenter;
}

void RegisterScene(eng::World& world, const std::string& name) {
    world.RegisterScene(name, [name](eng::World& w) {
        AddSceneCommon(w);
        AddSceneTitle(w, name);
        if (name == "Menu") AddPlayButton(w);
        BuildMasterUI(w);
    });
}

}  // namespace

std::string RegisterGameScenes(eng::World& world, const eng::ResourceStore& resources) {
    for (const char* name : {"Menu", "MenuSelect"}) RegisterScene(world, name);
    world.RegisterScene("Main", BuildMainScene);
    world.RegisterScene("Sandbox", BuildSandboxScene);
    world.RegisterScene("BossArena", BuildBossArenaScene);

    const eng::JsonDocument document = eng::JsonDocument::Load(resources, "Scenes/scenes.json");
    const eng::JsonValue first = document.Root().Required("first");
    const std::string name = first.As<std::string>();
    if (!world.HasScene(name)) first.Fail("no scene named \"" + name + "\"");
    document.CheckAllRead();
    return name;
}
