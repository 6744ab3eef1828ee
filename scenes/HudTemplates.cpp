#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/DestroySelf.h"
#include "scenes/HudParts.h"
#include "scenes/HudWidgets.h"
#include "screens/GameManagerUI.h"

using nlohmann::json;

namespace {

eng::Object* BuildBanner(eng::World& world, json look) {
    eng::Object* root = world.CreateTemplate("WaveBanner");
    Place(*root, Placement(0.5f, 0.5f, 0.0f, 0.0f, look["size"]));
    auto* text = root->AddComponent<eng::Text>();
    text->font = eng::kBoldFont;
    text->fontSize = look.value("textSize", 60.0f);
    text->color = UiColor(look["color"]);
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->horizontalOverflow = eng::Text::HorizontalOverflow::Overflow;
    text->outlineWidth = look.value("outline", 4.0f);
    root->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
    AddUiAnimator(world, *root, "ui_banner");
    root->AddComponent<DestroySelf>()->timer = look.value("life", 2.3f);
    return root;
}

// A small world-space canvas: the text is on the first child of its first child, which the
// animation lifts and fades.
eng::Object* BuildFloatingText(eng::World& world, json look) {
    eng::Object* root = world.CreateTemplate("FloatingText");
    Place(*root, Placement(0.5f, 0.5f, 0.0f, 0.0f, look["canvasSize"]));
    root->AddComponent<eng::Canvas>()->renderMode = eng::Canvas::RenderMode::WorldSpace;
    eng::Object* rise = MakeFill(world, "Rise", root);
    rise->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    eng::Object* label = MakeFill(world, "Label", rise);
    auto* text = label->AddComponent<eng::Text>();
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->horizontalOverflow = eng::Text::HorizontalOverflow::Overflow;
    text->outlineWidth = look.value("outline", 0.06f);
    AddUiAnimator(world, *root, "ui_floattext");
    root->AddComponent<DestroySelf>()->timer = look.value("life", 0.85f);
    return root;
}

}  // namespace

void BuildHudTemplates(eng::World& world, const json& constLayout, GameManagerUI& hud) {
    json layout = constLayout;
    hud.prefabText = BuildBanner(world, layout["banner"]);
    hud.prefabTextUp = BuildFloatingText(world, layout["floatingText"]);
    hud.fNormal = layout["fonts"].value("normal", std::string(eng::kBoldFont));
    hud.fCrit = layout["fonts"].value("crit", std::string(eng::kBoldFont));
}
