/*
 * Builds the HUD's two modal cards, the stats card and the result card, from their sections of the
 * layout document. Both builders start with the same dimmed backdrop and centred card, add labels,
 * value boxes and a row of two buttons, and leave the finished panel inactive. The value labels
 * are handed out through arrays of pointers to fields, so the order of entries in the layout
 * decides which field gets which label. BuildGameOverPanel takes over hud.scoreText, which
 * BuildHudTop fills, so the top of the HUD has to be built before it.
 */
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/HudParts.h"
#include "scenes/HudWidgets.h"
#include "scenes/StageParts.h"
#include "screens/GameManagerUI.h"
#include "screens/GameOver.h"

using eng::JsonValue;

namespace {

// A full-screen dimmed backdrop that takes every press, with a rounded card in its middle.
eng::Object* BuildCard(eng::World& world, eng::Object& canvas, const std::string& name, const JsonValue& look,
                       eng::Object*& backdrop) {
    eng::Object* root = MakeFill(world, name, &canvas);
    auto* dim = root->AddComponent<eng::Image>();
    dim->color = look.Optional("backdrop", eng::Color{0.0f, 0.0f, 0.0f, 0.6f});
    const JsonValue card = look.Required("card");
    // Anchor and pivot are both the middle, so the card stays centred whatever the canvas size.
    eng::Image* panel = MakePanel(world, "Card", root, Placement(0.5f, 0.5f, 0.0f, 0.0f, card.Required<glm::vec2>("size")),
                                  card.Optional("color", eng::Color::White()), card.Optional("radius", 24.0f));
    // The group covers the card and what is on it but not the backdrop, which is its parent, so
    // the card can fade on its own.
    panel->GetObject().AddComponent<eng::CanvasGroup>();
    // Two results: the root goes out through backdrop, for callers to animate, focus and switch as
    // a whole, and the card is returned for them to put content on.
    backdrop = root;
    return &panel->GetObject();
}

eng::Button* BuildCardButton(eng::World& world, eng::Object& card, const std::string& name, float x, const JsonValue& look,
                             glm::vec2 size, float textSize) {
    // Anchored at the card's bottom centre: x moves the button sideways from the middle, and its
    // lower edge sits 34 units above the card's.
    return MakePillButton(world, name, &card, Placement(0.5f, 0.0f, x, 34.0f, size), ReadPill(look), textSize);
}

eng::Text* BuildStatBox(eng::World& world, eng::Object& card, const JsonValue& stat, const JsonValue& look, float x, float y) {
    const glm::vec2 size = look.Required<glm::vec2>("statSize");
    // One string serves as object name and as shown text. If it is a label key, the text is
    // localised while the object keeps the raw key as its name.
    const std::string name = stat.Required<std::string>("label");
    eng::Image* box = MakePanel(world, name, &card, Placement(0.5f, 0.5f, x, y, size), eng::Color{1.0f, 1.0f, 1.0f, 0.07f}, 16.0f);
    // The box is decoration, so it must not catch presses.
    box->raycastTarget = false;
    MakeLabel(world, "Label", &box->GetObject(), Placement(0.0f, 0.5f, 22.0f, 0.0f, size.x * 0.4f, size.y), name,
              look.Optional("statLabelSize", 22.0f), stat.Optional("color", eng::Color::White()), true)
        ->alignment = eng::TextAnchor::MiddleLeft;
    // Anchored to the right edge and shifted 22 units inward, mirroring the label on the left. It
    // shows "0" until the holder of the returned text writes a number.
    eng::Text* value = MakeLabel(world, "Value", &box->GetObject(), Placement(1.0f, 0.5f, -22.0f, 0.0f, size.x * 0.55f, size.y), "0",
                                 look.Optional("statValueSize", 38.0f), eng::Color::White(), true);
    value->alignment = eng::TextAnchor::MiddleRight;
    return value;
}

// Exactly `count` entries: the panel has one slot for each.
std::vector<JsonValue> Entries(const JsonValue& list, std::size_t count) {
    // Callers walk fixed slot arrays by index: a shorter list would be read past its end, and a
    // longer one would have entries without a slot.
    if (list.Size() != count) list.Fail("expected " + std::to_string(count) + " entries");
    return list.Elements();
}

}  // namespace

void BuildStatPanel(eng::World& world, eng::Object& canvas, const JsonValue& layout, GameManagerUI& hud) {
    const JsonValue look = layout.Required("statPanel");
    eng::Object* panel = nullptr;
    eng::Object* card = BuildCard(world, canvas, "StatPanel", look, panel);
    const float height = look.Required("card").Required<glm::vec2>("size").y;
    MakeLabel(world, "Title", card, Placement(0.5f, 1.0f, 0.0f, -26.0f, 500.0f, 64.0f), look.Optional("title", ""),
              look.Optional("titleSize", 48.0f), eng::Color::White(), true);
    MakeLabel(world, "Subtitle", card, Placement(0.5f, 1.0f, 0.0f, -92.0f, 500.0f, 30.0f), look.Optional("subtitle", ""),
              look.Optional("subtitleSize", 22.0f), eng::Color{1.0f, 1.0f, 1.0f, 0.6f}, true);

    // Entry 0 of the layout's stats fills strText, 1 agiText, 2 vitText and 3 engText. The labels
    // are not compared with the fields, so reordering the layout swaps the numbers.
    eng::Ref<eng::Text>* slots[] = {&hud.strText, &hud.agiText, &hud.vitText, &hud.engText};
    const std::vector<JsonValue> stats = Entries(look.Required("stats"), 4);
    // Half a box plus 10, so the two columns stand 20 units apart: a width of 240 gives centres at
    // -130 and 130.
    const float columnX = look.Required<glm::vec2>("statSize").x * 0.5f + 10.0f;
    // Measured from the card's centre: the rows' centres lie 175 and 255 units below its top edge.
    // A height of 600 gives 125 and 45.
    const float rowY[] = {height * 0.5f - 175.0f, height * 0.5f - 255.0f};
    // The remainder picks the column and the quotient the row, so i = 2 lands on the left of the
    // second row.
    for (int i = 0; i < 4; ++i)
        *slots[i] = BuildStatBox(world, *card, stats[i], look, (i % 2 == 0 ? -columnX : columnX), rowY[i / 2]);

    GameManagerUI* ui = &hud;
    const float textSize = look.Optional("buttonTextSize", 26.0f);
    const glm::vec2 buttonSize = look.Required<glm::vec2>("buttonSize");
    // The same idea as the stat columns: a width of 220 gives 124 either side of the middle,
    // leaving 28 units between the buttons.
    const float buttonX = buttonSize.x * 0.5f + 14.0f;
    eng::Button* resume = BuildCardButton(world, *card, "Resume", -buttonX, look.Required("resume"), buttonSize, textSize);
    resume->onClick.AddListener([ui] { ui->ButtonPause(); });
    // Unlike Resume, this button gets no listener in this builder; it is only handed to hud.
    hud.btnMenu = BuildCardButton(world, *card, "Menu", buttonX, look.Required("menu"), buttonSize, textSize);
    // The keys stay on the card while paused; back resumes, as the pad's east button should.
    auto* scope = panel->AddComponent<eng::FocusScope>();
    scope->modal = true;
    scope->firstSelected = resume;
    // Back clicks the Resume button instead of calling ButtonPause itself, so both ways out of the
    // card run the same listeners.
    scope->onBack.AddListener([resume] { resume->Click(); });

    AddUiAnimator(world, *panel, "ui_statpanel");
    panel->SetActive(false);
    // Both fields refer to the same root, so switching either one shows or hides the same panel.
    hud.panStat = panel;
    hud.uiStatPannel = panel;
}

void BuildGameOverPanel(eng::World& world, eng::Object& canvas, const JsonValue& layout, GameManagerUI& hud, StageRefs& refs) {
    const JsonValue look = layout.Required("gameOver");
    eng::Object* panel = nullptr;
    eng::Object* card = BuildCard(world, canvas, "GameOverPanel", look, panel);
    MakeLabel(world, "Title", card, Placement(0.5f, 1.0f, 0.0f, -26.0f, 560.0f, 72.0f), look.Optional("title", ""),
              look.Optional("titleSize", 56.0f), look.Optional("titleColor", eng::Color::White()), true);

    auto* result = panel->AddComponent<GameOver>();
    result->Score = hud.scoreText;
    // Same order as the layout's rows: the first row's value becomes YourScore, the last one's
    // GoldEarn.
    eng::Ref<eng::Text>* slots[] = {&result->YourScore, &result->HighScore, &result->EnemyKill, &result->BossKill, &result->GoldEarn};
    const glm::vec2 rowSize = look.Required<glm::vec2>("rowSize");
    const float textSize = look.Optional("rowTextSize", 28.0f);
    const std::vector<JsonValue> rows = Entries(look.Required("rows"), 5);
    for (int i = 0; i < 5; ++i) {
        const JsonValue& row = rows[i];
        const eng::Color color = row.Optional("color", eng::Color::White());
        // Rows hang from the card's top with 10 units between them: at a row height of 50 they
        // start at -116, -176 and so on to -356. Row 1, the high score, gets a backing twice as
        // opaque, and the radius of half the height rounds the ends fully.
        eng::Image* line = MakePanel(world, row.Required<std::string>("key"), card,
                                     Placement(0.5f, 1.0f, 0.0f, -116.0f - i * (rowSize.y + 10.0f), rowSize),
                                     eng::Color{1.0f, 1.0f, 1.0f, i == 1 ? 0.12f : 0.06f}, rowSize.y * 0.5f);
        line->raycastTarget = false;
        eng::Object& obj = line->GetObject();
        // A row 50 high gives a 35-unit icon from 16 to 51, and the label starts at 63, 12 units
        // after it.
        const float icon = rowSize.y * 0.7f;
        MakeIcon(world, "Icon", &obj, Placement(0.0f, 0.5f, 16.0f, 0.0f, icon, icon), row.Required<std::string>("icon"), color);
        MakeLabel(world, "Label", &obj, Placement(0.0f, 0.5f, 28.0f + icon, 0.0f, rowSize.x * 0.5f, rowSize.y),
                  row.Required<std::string>("label"), textSize * 0.8f, eng::Color{1.0f, 1.0f, 1.0f, 0.75f}, true)
            ->alignment = eng::TextAnchor::MiddleLeft;
        eng::Text* value = MakeLabel(world, "Value", &obj, Placement(1.0f, 0.5f, -24.0f, 0.0f, rowSize.x * 0.4f, rowSize.y), "0",
                                     textSize, color, true);
        value->alignment = eng::TextAnchor::MiddleRight;
        *slots[i] = value;
    }

    const float buttonText = look.Optional("buttonTextSize", 26.0f);
    const glm::vec2 buttonSize = look.Required<glm::vec2>("buttonSize");
    const float buttonX = buttonSize.x * 0.5f + 14.0f;
    hud.btnRestart = BuildCardButton(world, *card, "Retry", -buttonX, look.Required("restart"), buttonSize, buttonText);
    hud.btnMenu2 = BuildCardButton(world, *card, "Menu", buttonX, look.Required("menu"), buttonSize, buttonText);
    // The fight is over: the card is all there is to press, and back has nowhere to go.
    panel->AddComponent<eng::FocusScope>()->modal = true;

    AddUiAnimator(world, *panel, "ui_gameover");
    panel->SetActive(false);
    // The result panel is reachable from both hud and refs; they hold the same object.
    hud.panGameOver = panel;
    refs.gameOverPanel = panel;
}
