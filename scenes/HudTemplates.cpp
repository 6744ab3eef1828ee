/*
 * Builds two templates, the wave banner and the world-space floating text, and stores them in
 * GameManagerUI beside two font choices. Each template is set up whole, with its animator and a
 * DestroySelf timer read from the layout. None of it goes on a canvas here: the templates take no
 * parent, and the floating text brings a canvas of its own.
 */
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/DestroySelf.h"
#include "scenes/HudParts.h"
#include "scenes/HudWidgets.h"
#include "screens/GameManagerUI.h"

using eng::JsonValue;

namespace {

eng::Object* BuildBanner(eng::World& world, const JsonValue& look) {
    eng::Object* root = world.CreateTemplate("WaveBanner");
    Place(*root, Placement(0.5f, 0.5f, 0.0f, 0.0f, look.Required<glm::vec2>("size")));
    auto* text = root->AddComponent<eng::Text>();
    text->font = eng::kBoldFont;
    text->fontSize = look.Optional("textSize", 60.0f);
    text->color = look.Optional("color", eng::Color::White());
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->horizontalOverflow = eng::Text::HorizontalOverflow::Overflow;
    text->outlineWidth = look.Optional("outline", 4.0f);
    // The banner starts fully transparent, so it stays unseen until something raises the alpha;
    // the group fades text and outline together.
    root->AddComponent<eng::CanvasGroup>()->alpha = 0.0f;
    AddUiAnimator(world, *root, "ui_banner");
    root->AddComponent<DestroySelf>()->timer = look.Optional("life", 2.3f);
    return root;
}

// A small world-space canvas: the text is on the first child of its first child, which the
// animation lifts and fades.
eng::Object* BuildFloatingText(eng::World& world, const JsonValue& look) {
    eng::Object* root = world.CreateTemplate("FloatingText");
    Place(*root, Placement(0.5f, 0.5f, 0.0f, 0.0f, look.Required<glm::vec2>("canvasSize")));
    root->AddComponent<eng::Canvas>()->renderMode = eng::Canvas::RenderMode::WorldSpace;
    eng::Object* rise = MakeFill(world, "Rise", root);
    // Floating text must not catch presses meant for what lies under it.
    rise->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    eng::Object* label = MakeFill(world, "Label", rise);
    // Font, size and colour keep the component's defaults in this template, unlike in the banner.
    auto* text = label->AddComponent<eng::Text>();
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->horizontalOverflow = eng::Text::HorizontalOverflow::Overflow;
    // Measured on a world-space canvas, hence a fraction of a unit where the banner uses 4.
    text->outlineWidth = look.Optional("outline", 0.06f);
    AddUiAnimator(world, *root, "ui_floattext");
    root->AddComponent<DestroySelf>()->timer = look.Optional("life", 0.85f);
    return root;
}

}  // namespace

void BuildHudTemplates(eng::World& world, const JsonValue& layout, GameManagerUI& hud) {
    hud.prefabText = BuildBanner(world, layout.Required("banner"));
    hud.prefabTextUp = BuildFloatingText(world, layout.Required("floatingText"));
    // The section itself must exist, but either font may be left out and falls back to the bold
    // one.
    const JsonValue fonts = layout.Required("fonts");
    hud.fNormal = fonts.Optional("normal", eng::kBoldFont);
    hud.fCrit = fonts.Optional("crit", eng::kBoldFont);
}
