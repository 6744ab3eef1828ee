#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/HudParts.h"
#include "scenes/HudWidgets.h"
#include "scenes/StageParts.h"
#include "screens/GameManagerUI.h"
#include "screens/GameOver.h"

using nlohmann::json;

namespace {

// A full-screen dimmed backdrop that takes every press, with a rounded card in its middle.
eng::Object* BuildCard(eng::World& world, eng::Object& canvas, const std::string& name, json look, eng::Object*& backdrop) {
    eng::Object* root = MakeFill(world, name, &canvas);
    auto* dim = root->AddComponent<eng::Image>();
    dim->color = UiColor(look["backdrop"], eng::Color{0.0f, 0.0f, 0.0f, 0.6f});
    json card = look["card"];
    eng::Image* panel = MakePanel(world, "Card", root, Placement(0.5f, 0.5f, 0.0f, 0.0f, card["size"]),
                                  UiColor(card["color"]), card.value("radius", 24.0f));
    panel->GetObject().AddComponent<eng::CanvasGroup>();
    backdrop = root;
    return &panel->GetObject();
}

eng::Button* BuildCardButton(eng::World& world, eng::Object& card, const std::string& name, float x, json look, json size,
                             float textSize) {
    return MakePillButton(world, name, &card, Placement(0.5f, 0.0f, x, 34.0f, size), look, textSize);
}

eng::Text* BuildStatBox(eng::World& world, eng::Object& card, json stat, json look, float x, float y) {
    json size = look["statSize"];
    eng::Image* box = MakePanel(world, stat.value("label", std::string()), &card, Placement(0.5f, 0.5f, x, y, size),
                                eng::Color{1.0f, 1.0f, 1.0f, 0.07f}, 16.0f);
    box->raycastTarget = false;
    const float width = size[0].get<float>();
    const float height = size[1].get<float>();
    MakeLabel(world, "Label", &box->GetObject(), Placement(0.0f, 0.5f, 22.0f, 0.0f, width * 0.4f, height),
              stat.value("label", std::string()), look.value("statLabelSize", 22.0f), UiColor(stat["color"]), true)
        ->alignment = eng::TextAnchor::MiddleLeft;
    eng::Text* value = MakeLabel(world, "Value", &box->GetObject(), Placement(1.0f, 0.5f, -22.0f, 0.0f, width * 0.55f, height), "0",
                                 look.value("statValueSize", 38.0f), eng::Color::White(), true);
    value->alignment = eng::TextAnchor::MiddleRight;
    return value;
}

}  // namespace

void BuildStatPanel(eng::World& world, eng::Object& canvas, const json& constLayout, GameManagerUI& hud) {
    json look = constLayout["statPanel"];
    eng::Object* panel = nullptr;
    eng::Object* card = BuildCard(world, canvas, "StatPanel", look, panel);
    const float height = look["card"]["size"][1].get<float>();
    MakeLabel(world, "Title", card, Placement(0.5f, 1.0f, 0.0f, -26.0f, 500.0f, 64.0f), look.value("title", std::string()),
              look.value("titleSize", 48.0f), eng::Color::White(), true);
    MakeLabel(world, "Subtitle", card, Placement(0.5f, 1.0f, 0.0f, -92.0f, 500.0f, 30.0f), look.value("subtitle", std::string()),
              look.value("subtitleSize", 22.0f), eng::Color{1.0f, 1.0f, 1.0f, 0.6f}, true);

    eng::Ref<eng::Text>* slots[] = {&hud.strText, &hud.agiText, &hud.vitText, &hud.engText};
    const float columnX = look["statSize"][0].get<float>() * 0.5f + 10.0f;
    const float rowY[] = {height * 0.5f - 175.0f, height * 0.5f - 255.0f};
    for (int i = 0; i < 4; ++i)
        *slots[i] = BuildStatBox(world, *card, look["stats"][i], look, (i % 2 == 0 ? -columnX : columnX), rowY[i / 2]);

    GameManagerUI* ui = &hud;
    const float textSize = look.value("buttonTextSize", 26.0f);
    const float buttonX = look["buttonSize"][0].get<float>() * 0.5f + 14.0f;
    BuildCardButton(world, *card, "Resume", -buttonX, look["resume"], look["buttonSize"], textSize)
        ->onClick.AddListener([ui] { ui->ButtonPause(); });
    hud.btnMenu = BuildCardButton(world, *card, "Menu", buttonX, look["menu"], look["buttonSize"], textSize);

    AddUiAnimator(world, *panel, "ui_statpanel");
    panel->SetActive(false);
    hud.panStat = panel;
    hud.uiStatPannel = panel;
}

void BuildGameOverPanel(eng::World& world, eng::Object& canvas, const json& constLayout, GameManagerUI& hud, StageRefs& refs) {
    json look = constLayout["gameOver"];
    eng::Object* panel = nullptr;
    eng::Object* card = BuildCard(world, canvas, "GameOverPanel", look, panel);
    MakeLabel(world, "Title", card, Placement(0.5f, 1.0f, 0.0f, -26.0f, 560.0f, 72.0f), look.value("title", std::string()),
              look.value("titleSize", 56.0f), UiColor(look["titleColor"]), true);

    auto* result = panel->AddComponent<GameOver>();
    result->Score = hud.scoreText;
    eng::Ref<eng::Text>* slots[] = {&result->YourScore, &result->HighScore, &result->EnemyKill, &result->BossKill, &result->GoldEarn};
    json rowSize = look["rowSize"];
    const float rowWidth = rowSize[0].get<float>();
    const float rowHeight = rowSize[1].get<float>();
    const float textSize = look.value("rowTextSize", 28.0f);
    for (int i = 0; i < 5; ++i) {
        json row = look["rows"][i];
        eng::Image* line = MakePanel(world, row.value("key", std::string()), card,
                                     Placement(0.5f, 1.0f, 0.0f, -116.0f - i * (rowHeight + 10.0f), rowSize),
                                     eng::Color{1.0f, 1.0f, 1.0f, i == 1 ? 0.12f : 0.06f}, rowHeight * 0.5f);
        line->raycastTarget = false;
        eng::Object& obj = line->GetObject();
        const float icon = rowHeight * 0.7f;
        MakeIcon(world, "Icon", &obj, Placement(0.0f, 0.5f, 16.0f, 0.0f, icon, icon), row.value("icon", std::string()), UiColor(row["color"]));
        MakeLabel(world, "Label", &obj, Placement(0.0f, 0.5f, 28.0f + icon, 0.0f, rowWidth * 0.5f, rowHeight),
                  row.value("label", std::string()), textSize * 0.8f, eng::Color{1.0f, 1.0f, 1.0f, 0.75f}, true)
            ->alignment = eng::TextAnchor::MiddleLeft;
        eng::Text* value = MakeLabel(world, "Value", &obj, Placement(1.0f, 0.5f, -24.0f, 0.0f, rowWidth * 0.4f, rowHeight), "0",
                                     textSize, UiColor(row["color"]), true);
        value->alignment = eng::TextAnchor::MiddleRight;
        *slots[i] = value;
    }

    const float buttonText = look.value("buttonTextSize", 26.0f);
    const float buttonX = look["buttonSize"][0].get<float>() * 0.5f + 14.0f;
    hud.btnRestart = BuildCardButton(world, *card, "Retry", -buttonX, look["restart"], look["buttonSize"], buttonText);
    hud.btnMenu2 = BuildCardButton(world, *card, "Menu", buttonX, look["menu"], look["buttonSize"], buttonText);

    AddUiAnimator(world, *panel, "ui_gameover");
    panel->SetActive(false);
    hud.panGameOver = panel;
    refs.gameOverPanel = panel;
}
