/*
 * Ties each scene name to the function that builds it, then reads from the packaged file which
 * scene opens first. Registration has to come first, because the name from the file is checked
 * against the registered scenes. A new scene must be added here before the file can name it.
 */
#include "scenes/GameScenes.h"

#include "engine/platform/JsonReader.h"
#include "engine/core/World.h"
#include "engine/platform/ResourceStore.h"
#include "scenes/BossArenaScene.h"
#include "scenes/GalleryScene.h"
#include "scenes/MainScene.h"
#include "scenes/MenuScene.h"
#include "scenes/MenuSelectScene.h"
#include "scenes/SandboxScene.h"

std::string RegisterGameScenes(eng::World& world, const eng::ResourceStore& resources) {
    world.RegisterScene("Menu", BuildMenuScene);
    world.RegisterScene("MenuSelect", BuildMenuSelectScene);
    world.RegisterScene("Main", BuildMainScene);
    world.RegisterScene("Sandbox", BuildSandboxScene);
    world.RegisterScene("BossArena", BuildBossArenaScene);
    world.RegisterScene("Gallery", BuildGalleryScene);

    const eng::JsonDocument document = eng::JsonDocument::Load(resources, "Scenes/scenes.json");
    const eng::JsonValue first = document.Root().Required("first");
    const std::string name = first.As<std::string>();
    if (!world.HasScene(name)) first.Fail("no scene named \"" + name + "\"");
    // Has to follow the last read, since it looks for keys nobody has read.
    document.CheckAllRead();
    return name;
}
