#include "engine/core/World.h"
#include "engine/ui/ArtSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/BarScript.h"
#include "scenes/HudParts.h"
#include "scenes/HudWidgets.h"
#include "scenes/StageParts.h"
#include "screens/GameManagerUI.h"
#include "screens/KillCounter.h"

using nlohmann::json;

namespace {

eng::Image* MakeFillImage(eng::World& world, const std::string& name, eng::Object* parent, eng::Color color, float radius) {
    eng::Object* object = MakeFill(world, name, parent);
    auto* image = object->AddComponent<eng::Image>();
    image->type = eng::Image::Type::Filled;
    image->fillMethod = eng::Image::FillMethod::Horizontal;
    image->color = color;
    image->cornerRadius = radius;
    image->raycastTarget = false;
    return image;
}

BarScript* BuildBar(eng::World& world, eng::Object& canvas, const std::string& name, json look) {
    const float radius = look.value("radius", 12.0f);
    eng::Image* back = MakePanel(world, name, &canvas, look["place"], UiColor(look["back"]), radius);
    back->raycastTarget = false;
    eng::Object& obj = back->GetObject();
    auto* bar = obj.AddComponent<BarScript>();
    bar->content2 = MakeFillImage(world, "Trail", &obj, UiColor(look["trail"]), radius);
    bar->content = MakeFillImage(world, "Fill", &obj, UiColor(look["fill"]), radius);
    eng::Text* text = MakeLabel(world, "Text", &obj, json::object(), "", look.value("textSize", 16.0f), UiColor(look["text"]), true);
    text->GetObject().GetComponent<eng::RectTransform>()->Stretch();
    text->outlineWidth = 1.5f;
    bar->textFill = text;
    bar->fullColor = UiColor(look["fill"]);
    bar->lowColor = UiColor(look["low"]);
    bar->remainColor = UiColor(look["trail"]);
    bar->lerpSpeed = look.value("lerpSpeed", 5.0f);
    return bar;
}

eng::Text* BuildCounter(eng::World& world, eng::Object& parent, const std::string& name, json look, json shared) {
    const json size = shared["size"];
    const float height = size[1].get<float>();
    // The counters hang from the top-right corner beside the pause button: centred, they ran
    // into the health bar on a 4:3 screen.
    eng::Image* pill = MakePanel(world, name, &parent, Placement(1.0f, 1.0f, look["pos"][0].get<float>(), look["pos"][1].get<float>(), size),
                                 UiColor(shared["back"]), shared.value("radius", height * 0.5f));
    pill->raycastTarget = false;
    const float icon = shared.value("iconSize", height * 0.7f);
    MakeIcon(world, "Icon", &pill->GetObject(), Placement(0.0f, 0.5f, height * 0.2f, 0.0f, icon, icon),
             look.value("icon", std::string()), UiColor(look["iconColor"]));
    const float left = height * 0.2f + icon + 6.0f;
    eng::Text* text = MakeLabel(world, "Value", &pill->GetObject(),
                                Placement(0.0f, 0.5f, left, 0.0f, size[0].get<float>() - left - height * 0.3f, height), "0",
                                shared.value("textSize", 26.0f), UiColor(look["color"]), true);
    text->alignment = eng::TextAnchor::MiddleRight;
    return text;
}

}  // namespace

void BuildHudTop(eng::World& world, eng::Object& canvas, const json& constLayout, GameManagerUI& hud, StageRefs& refs) {
    json layout = constLayout;
    refs.hpBar = BuildBar(world, canvas, "HealthBar", layout["bars"]["hp"]);
    refs.mpBar = BuildBar(world, canvas, "ManaBar", layout["bars"]["mp"]);

    json counters = layout["counters"];
    hud.scoreText = BuildCounter(world, canvas, "Score", counters["score"], counters);
    hud.goldText = BuildCounter(world, canvas, "Gold", counters["gold"], counters);
    eng::Text* kills = BuildCounter(world, canvas, "Kills", counters["kills"], counters);
    kills->GetObject().AddComponent<KillCounter>()->label = kills;

    GameManagerUI* ui = &hud;
    json pause = layout["pause"];
    eng::Button* pauseButton = MakeRoundButton(world, "Pause", &canvas, pause["place"], UiColor(pause["color"]),
                                               pause.value("active", std::string()), pause.value("iconScale", 0.5f));
    pauseButton->onClick.AddListener([ui] { ui->ButtonPause(); });
    hud.btnPause = &pauseButton->GetObject();
    hud.imgPauseActive = eng::ArtSprite::Load(world, pause.value("active", std::string()));
    hud.imgPauseDeactive = eng::ArtSprite::Load(world, pause.value("paused", std::string()));

    json next = layout["nextWave"];
    eng::Button* nextButton = MakePillButton(world, "NextWave", &canvas, next["place"], next, next.value("textSize", 26.0f));
    nextButton->onClick.AddListener([ui] { ui->ButtonNextLevel(); });
    hud.btnNextLevel = &nextButton->GetObject();
    hud.btnNextLevel->SetActive(false);

    json door = layout["door"];
    eng::Button* doorButton = MakePillButton(world, "Door", &canvas, door["place"], door, door.value("textSize", 26.0f));
    doorButton->onClick.AddListener([ui] { ui->ButtonDoor2(); });
    hud.btnDoor = &doorButton->GetObject();
    hud.btnDoor->SetActive(false);

    json combo = layout["combo"];
    eng::Object* comboObject = MakeRect(world, "Combo", &canvas, combo["place"]);
    const float comboHeight = combo["place"]["size"][1].get<float>();
    const float comboWidth = combo["place"]["size"][0].get<float>();
    eng::Text* count = MakeLabel(world, "Count", comboObject, Placement(0.5f, 1.0f, 0.0f, 0.0f, comboWidth, comboHeight * 0.7f), "0",
                                 combo.value("countSize", 64.0f), UiColor(combo["countColor"]), true);
    count->outlineWidth = 3.0f;
    eng::Text* label = MakeLabel(world, "Label", comboObject, Placement(0.5f, 0.0f, 0.0f, 0.0f, comboWidth, comboHeight * 0.3f),
                                 combo.value("label", std::string()), combo.value("labelSize", 22.0f), UiColor(combo["labelColor"]), true);
    label->outlineWidth = 2.0f;
    AddUiAnimator(world, *comboObject, "ui_combo");
    comboObject->SetActive(false);
    hud.textCombo = comboObject;

    hud.textStage = MakeRect(world, "Banners", &canvas, layout["banner"]["place"]);
}
