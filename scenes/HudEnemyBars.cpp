/*
 * Gives fighters their health bars. BuildBossBar makes one bar on the screen canvas and leaves it
 * in StageRefs. AddHealthBar hands that bar to a fighter tagged "Boss" and builds the others a bar
 * of their own over the head, from the look that ReadOverheadBarLook reads. The refs must
 * therefore be filled before AddHealthBar is called for a fighter.
 */
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fighters/AutoHideHP.h"
#include "fighters/BarScript.h"
#include "fighters/Characters.h"
#include "scenes/HudParts.h"
#include "scenes/HudWidgets.h"
#include "scenes/StageParts.h"
#include "screens/BossHealthBar.h"
#include "screens/OverheadBar.h"

using eng::JsonValue;

namespace {
// Canvas units per world unit of the overhead bar: its rounding and frame stay smooth.
constexpr float kCanvasPerUnit = 100.0f;
}  // namespace

void BuildBossBar(eng::World& world, eng::Object& canvas, const JsonValue& look, StageRefs& refs) {
    eng::Object* holder = MakeFill(world, "BossHealth", &canvas);
    refs.bossBar = BuildBar(world, *holder, "BossBar", look);
    // Just the bar is switched off; its holder stays active, so the BossHealthBar on it keeps
    // running while the bar is hidden.
    refs.bossBar->GetObject().SetActive(false);
    holder->AddComponent<BossHealthBar>()->bar = &refs.bossBar->GetObject();
}

// Only "size" is required; each other value falls back to the default already in the struct. The
// used flag tells AddHealthBar that a look was read, and without it no overhead bar is made.
OverheadBarLook ReadOverheadBarLook(const JsonValue& look) {
    OverheadBarLook bar;
    bar.used = true;
    bar.size = look.Required<glm::vec2>("size");
    bar.ink = look.Optional("ink", bar.ink);
    bar.above = look.Optional("above", bar.above);
    bar.showFor = look.Optional("showFor", bar.showFor);
    bar.back = look.Optional("back", bar.back);
    bar.fill = look.Optional("fill", bar.fill);
    bar.trail = look.Optional("trail", bar.trail);
    bar.low = look.Optional("low", bar.low);
    return bar;
}

void AddHealthBar(eng::World& world, eng::Object& root, Characters& fighter, const StageRefs& refs) {
    if (root.Tag() == "Boss") {
        fighter.healthStat.bar = refs.bossBar;
        return;
    }
    const OverheadBarLook& look = refs.enemyBar;
    if (!look.used) return;
    // An ink frame round the fill, the fill's trail showing what the last hit took.
    eng::Object* canvas = world.CreateObject("HealthBar", &root);
    // Built a hundred times larger than it appears, and brought back to size through
    // unitsPerCanvas below. A look of 1.2 by 0.2 makes a canvas of 120 by 20 with a corner radius
    // of 10.
    Place(*canvas, Placement(0.5f, 0.5f, 0.0f, 0.0f, look.size * kCanvasPerUnit));
    canvas->AddComponent<eng::Canvas>()->renderMode = eng::Canvas::RenderMode::WorldSpace;
    const float height = look.size.y * kCanvasPerUnit;
    auto* frame = MakeFill(world, "Frame", canvas)->AddComponent<eng::Image>();
    frame->color = look.back;
    frame->cornerRadius = height * 0.5f;
    frame->raycastTarget = false;
    const float ink = look.ink * kCanvasPerUnit;
    eng::Object* inner = MakeFill(world, "Inner", &frame->GetObject());
    // The rectangle is stretched over the frame, so a negative size shrinks it. An ink of 0.03 is
    // 3 canvas units on each side, 6 in all.
    inner->GetComponent<eng::RectTransform>()->sizeDelta = {-2.0f * ink, -2.0f * ink};
    auto* bar = canvas->AddComponent<BarScript>();
    // The trail is made first so that the fill is drawn over it. Both radii are smaller by the
    // ink, 10 - 3 = 7, which keeps the frame evenly thick round the ends.
    bar->content2 = MakeFillImage(world, "Trail", inner, look.trail, height * 0.5f - ink);
    bar->content = MakeFillImage(world, "Fill", inner, look.fill, height * 0.5f - ink);
    bar->fullColor = look.fill;
    bar->lowColor = look.low;
    bar->remainColor = look.trail;
    bar->lerpSpeed = 8.0f;
    fighter.healthStat.bar = bar;

    auto* keeper = canvas->AddComponent<OverheadBar>();
    keeper->fighter = &fighter;
    keeper->above = look.above;
    keeper->unitsPerCanvas = 1.0f / kCanvasPerUnit;
    // AutoHideHP has to be on the root before this call, or it never learns of the bar.
    if (auto* hide = root.GetComponent<AutoHideHP>()) {
        hide->obj = canvas;
        hide->timehide = look.showFor;
    }
    canvas->SetActive(false);
}
