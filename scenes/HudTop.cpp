/*
 * Builds the upper part of the HUD from the layout document: bars, counters, the pause button, the
 * next-wave and door buttons, the combo display and the strip for banners. BuildHudTop creates the
 * widgets on the canvas and leaves references in GameManagerUI and StageRefs. Presses go back to
 * the same GameManagerUI through a plain pointer held by the listeners, so it has to outlive the
 * buttons. Widgets that are needed only at times are created here too, then switched off, so that
 * showing one is just a matter of activating it.
 */
#include "engine/core/World.h"
#include "engine/ui/ArtSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/BarScript.h"
#include "scenes/HudParts.h"
#include "scenes/HudWidgets.h"
#include "scenes/StageParts.h"
#include "screens/GameManagerUI.h"
#include "screens/KillCounter.h"

using eng::JsonValue;

// The backing image's object carries the BarScript and is the parent of both fills and the
// numbers, so moving or hiding that one object takes the whole bar along. The script receives its
// parts and colours here and is returned for the caller to keep.
BarScript* BuildBar(eng::World& world, eng::Object& canvas, const std::string& name, const JsonValue& look) {
    const float radius = look.Optional("radius", 12.0f);
    eng::Image* back = MakePanel(world, name, &canvas, ReadPlace(look.Required("place")),
                                 look.Optional("back", eng::Color::White()), radius);
    back->raycastTarget = false;
    eng::Object& obj = back->GetObject();
    auto* bar = obj.AddComponent<BarScript>();
    const eng::Color fill = look.Optional("fill", eng::Color::White());
    const eng::Color trail = look.Optional("trail", eng::Color::White());
    // Created before Fill, because later siblings are drawn on top: the trail shows only where it
    // reaches past the fill.
    bar->content2 = MakeFillImage(world, "Trail", &obj, trail, radius);
    bar->content = MakeFillImage(world, "Fill", &obj, fill, radius);
    eng::Text* text = MakeLabel(world, "Text", &obj, UiPlace{}, "", look.Optional("textSize", 16.0f),
                                look.Optional("text", eng::Color::White()), true);
    // MakeLabel ties its rect to a single point. Stretching it afterwards lets the centred numbers
    // cover the whole bar at any size.
    text->GetObject().GetComponent<eng::RectTransform>()->Stretch();
    text->outlineWidth = 1.5f;
    bar->textFill = text;
    // The script gets the same colours the two images were made with, so both start in agreement.
    bar->fullColor = fill;
    bar->lowColor = look.Optional("low", eng::Color::White());
    bar->remainColor = trail;
    bar->lerpSpeed = look.Optional("lerpSpeed", 5.0f);
    return bar;
}

namespace {

// The next-wave and door buttons show while the fight goes on, so keys and pad reach each one
// as its own focus place: "use" presses it (Enter, the right shoulder), since the menu's
// confirm keys (Space, pad south) jump. Without a back listener, back stays with the pause.
void FocusDuringPlay(eng::Object& button) {
    button.AddComponent<eng::FocusScope>()->confirmAction = "use";
}

// Here look holds what differs between counters (position, icon, colours), and shared is the
// enclosing section with the common size, backing, radius and text size. The returned text is the
// value label, for the caller to bind.
eng::Text* BuildCounter(eng::World& world, eng::Object& parent, const std::string& name, const JsonValue& look,
                        const JsonValue& shared) {
    const glm::vec2 size = shared.Required<glm::vec2>("size");
    const float height = size.y;
    const glm::vec2 pos = look.Required<glm::vec2>("pos");
    // The counters hang from the top-right corner beside the pause button: centred, they ran
    // into the health bar on a 4:3 screen.
    eng::Image* pill = MakePanel(world, name, &parent, Placement(1.0f, 1.0f, pos.x, pos.y, size),
                                 shared.Optional("back", eng::Color::White()), shared.Optional("radius", height * 0.5f));
    pill->raycastTarget = false;
    const float icon = shared.Optional("iconSize", height * 0.7f);
    MakeIcon(world, "Icon", &pill->GetObject(), Placement(0.0f, 0.5f, height * 0.2f, 0.0f, icon, icon),
             look.Required<std::string>("icon"), look.Optional("iconColor", eng::Color::White()));
    // The text starts 6 units after the icon. In a pill of 160 by 40 the icon spans 8 to 36, the
    // text starts at 42 and is 160 - 42 - 12 = 106 wide, which leaves 12 units free on the right.
    const float left = height * 0.2f + icon + 6.0f;
    eng::Text* text = MakeLabel(world, "Value", &pill->GetObject(),
                                Placement(0.0f, 0.5f, left, 0.0f, size.x - left - height * 0.3f, height), "0",
                                shared.Optional("textSize", 26.0f), look.Optional("color", eng::Color::White()), true);
    // Right-aligned, so the number grows towards the icon and its last digit stays put.
    text->alignment = eng::TextAnchor::MiddleRight;
    return text;
}

}  // namespace

void BuildHudTop(eng::World& world, eng::Object& canvas, const JsonValue& layout, GameManagerUI& hud, StageRefs& refs) {
    const JsonValue bars = layout.Required("bars");
    refs.hpBar = BuildBar(world, canvas, "HealthBar", bars.Required("hp"));
    refs.mpBar = BuildBar(world, canvas, "ManaBar", bars.Required("mp"));
    BuildBossBar(world, canvas, bars.Required("boss"), refs);
    // Only the look is read here and no widget is made; it is kept in refs for the bars over
    // enemies.
    refs.enemyBar = ReadOverheadBarLook(bars.Required("enemy"));

    const JsonValue counters = layout.Required("counters");
    hud.scoreText = BuildCounter(world, canvas, "Score", counters.Required("score"), counters);
    hud.goldText = BuildCounter(world, canvas, "Gold", counters.Required("gold"), counters);
    eng::Text* kills = BuildCounter(world, canvas, "Kills", counters.Required("kills"), counters);
    // The kill count is not stored in hud as score and gold are: a KillCounter on the label's own
    // object is given the label instead.
    kills->GetObject().AddComponent<KillCounter>()->label = kills;

    GameManagerUI* ui = &hud;
    const JsonValue pause = layout.Required("pause");
    const std::string active = pause.Required<std::string>("active");
    eng::Button* pauseButton = MakeRoundButton(world, "Pause", &canvas, ReadPlace(pause.Required("place")),
                                               pause.Optional("color", eng::Color::White()), active,
                                               pause.Optional("iconScale", 0.5f));
    pauseButton->onClick.AddListener([ui] { ui->ButtonPause(); });
    hud.btnPause = &pauseButton->GetObject();
    // The lookup depends on the child name MakeRoundButton gives its icon. Renaming it there would
    // leave btnPauseIcon unset without an error.
    if (eng::Object* icon = pauseButton->GetObject().FindChild("Icon")) hud.btnPauseIcon = icon->GetComponent<eng::Image>();
    // Both pictures are loaded up front, so the icon can be swapped later without a load. The
    // active one is also what the button starts with.
    hud.imgPauseActive = eng::ArtSprite::Load(world, active);
    hud.imgPauseDeactive = eng::ArtSprite::Load(world, pause.Required<std::string>("paused"));

    const JsonValue next = layout.Required("nextWave");
    eng::Button* nextButton = MakePillButton(world, "NextWave", &canvas, ReadPlace(next.Required("place")), ReadPill(next),
                                             next.Optional("textSize", 26.0f));
    nextButton->onClick.AddListener([ui] { ui->ButtonNextLevel(); });
    // The object is kept, not the Button, since showing and hiding work on objects.
    hud.btnNextLevel = &nextButton->GetObject();
    FocusDuringPlay(*hud.btnNextLevel);
    hud.btnNextLevel->SetActive(false);

    const JsonValue door = layout.Required("door");
    eng::Button* doorButton = MakePillButton(world, "Door", &canvas, ReadPlace(door.Required("place")), ReadPill(door),
                                             door.Optional("textSize", 26.0f));
    doorButton->onClick.AddListener([ui] { ui->ButtonDoor2(); });
    hud.btnDoor = &doorButton->GetObject();
    FocusDuringPlay(*hud.btnDoor);
    hud.btnDoor->SetActive(false);

    const JsonValue combo = layout.Required("combo");
    const JsonValue comboPlace = combo.Required("place");
    eng::Object* comboObject = MakeRect(world, "Combo", &canvas, ReadPlace(comboPlace));
    // ReadPlace accepts a place without a size, but here it is required, because both labels'
    // rects are worked out from it.
    const glm::vec2 comboSize = comboPlace.Required<glm::vec2>("size");
    // The count takes the upper 70 percent and the label the lower 30, so they meet without
    // overlapping: a height of 100 splits into 70 and 30.
    eng::Text* count = MakeLabel(world, "Count", comboObject, Placement(0.5f, 1.0f, 0.0f, 0.0f, comboSize.x, comboSize.y * 0.7f),
                                 "0", combo.Optional("countSize", 64.0f), combo.Optional("countColor", eng::Color::White()), true);
    count->outlineWidth = 3.0f;
    eng::Text* label = MakeLabel(world, "Label", comboObject, Placement(0.5f, 0.0f, 0.0f, 0.0f, comboSize.x, comboSize.y * 0.3f),
                                 combo.Optional("label", ""), combo.Optional("labelSize", 22.0f),
                                 combo.Optional("labelColor", eng::Color::White()), true);
    label->outlineWidth = 2.0f;
    AddUiAnimator(world, *comboObject, "ui_combo");
    comboObject->SetActive(false);
    hud.textCombo = comboObject;

    // An empty rect that only marks where banners go. The layout's banner section serves two
    // builders: its place is read here, its size, text look and life in BuildHudTemplates.
    hud.textStage = MakeRect(world, "Banners", &canvas, ReadPlace(layout.Required("banner").Required("place")));
}
