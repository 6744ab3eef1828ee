/*
 * Assembles the stage HUD from one layout document. It creates the canvas and the GameManagerUI
 * object first, then passes both, with the layout and the shared StageRefs, to the builders of the
 * separate parts. The order matters: the result screen's hide list is filled by looking up canvas
 * children by name, which needs the game-over panel and those children to exist already.
 */
#include "enemies/EnemyBornV2.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/HudParts.h"
#include "scenes/HudWidgets.h"
#include "scenes/StageParts.h"
#include "screens/GameManagerUI.h"
#include "screens/GameOver.h"

void BuildStageHud(eng::World& world, StageRefs& refs) {
    const eng::JsonDocument document = LoadUiLayout(world, "UI/hud.json");
    const eng::JsonValue layout = document.Root();
    eng::Object* canvasObject = world.CreateObject("HudCanvas");
    canvasObject->AddComponent<eng::RectTransform>();
    auto* canvas = canvasObject->AddComponent<eng::Canvas>();
    const eng::JsonValue canvasLook = layout.Required("canvas");
    // The component's own value is the fallback, so a layout that omits the key leaves the default
    // in place.
    canvas->referenceResolution = canvasLook.Optional("referenceResolution", canvas->referenceResolution);
    canvas->matchWidthOrHeight = canvasLook.Optional("matchWidthOrHeight", canvas->matchWidthOrHeight);
    refs.hudCanvas = canvasObject;

    auto* hud = world.CreateObject("GameManagerUI")->AddComponent<GameManagerUI>();
    BuildHudTop(world, *canvasObject, layout, *hud, refs);
    BuildHudControls(world, *canvasObject, layout, *hud, refs);
    BuildHudTemplates(world, layout, *hud);
    BuildEnemyMarkers(world, *canvasObject, layout);
    BuildStatPanel(world, *canvasObject, layout, *hud);
    // StageRefs starts with a null gameOverPanel, and the code below dereferences it, so this call
    // must have filled it by then.
    BuildGameOverPanel(world, *canvasObject, layout, *hud, refs);
    // Belongs after the last builder that takes the layout, since those builders still read from
    // the document.
    document.CheckAllRead();

    // The result screen clears away what belongs to the fight.
    if (auto* result = refs.gameOverPanel->GetComponent<GameOver>())
        for (const char* name : {"Controls", "Pause", "NextWave", "Door", "Combo", "BossHealth"})
            result->HideUI.push_back(canvasObject->FindChild(name));

    BuildMasterUI(world, true);

    // The wave spawner that the next-wave button drives; the stage fills in its spawn points.
    world.CreateObject("EnemyBorn")->AddComponent<EnemyBornV2>();
}
