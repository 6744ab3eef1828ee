/*
 * Builds the achievement list from a layout file: a completion line at the top and a clipped,
 * scrolling list under it. BuildAchievementPanel makes the frame and hands the Achievement
 * component a row template, the container for rows and the completion text. RowTemplate builds
 * that one row and stores its widgets in the fields of an AchievementLog, so that code working on
 * a row finds them without searching. Sizes, colours and icons come from the layout, whose keys
 * and this code have to change together.
 */
#include <string>
#include <vector>

#include "achievements/Achievement.h"
#include "achievements/AchievementLog.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/ArtSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/HudWidgets.h"
#include "scenes/MenuPanels.h"
#include "scenes/ShopLayout.h"

using eng::JsonValue;

namespace {

constexpr float kRim = 5.0f;  // the width of a row's rim, in reference units

// One row: background, tier-tinted icon, title, description, percentage, reward, claim
// button and the mark of a claimed row.
eng::Object* RowTemplate(eng::World& world, const JsonValue& look, const JsonValue& icons, const std::string& itemIcon) {
    const glm::vec2 size = look.Required<glm::vec2>("size");
    eng::Object* row = world.CreateTemplate("AchievementRow");
    Place(*row, Placement(0.5f, 1.0f, 0.0f, 0.0f, size));
    // The row's own image is its rim, which a claimable row colours; the card inside it stays
    // dark, so the row's texts, coloured the same, stay readable.
    const eng::Color backColor = look.Required<eng::Color>("back");
    const float radius = look.Required<float>("radius");
    auto* rim = row->AddComponent<eng::Image>();
    rim->color = backColor;
    rim->cornerRadius = radius;
    eng::Object* card = MakeFill(world, "Card", row);
    auto* cardImage = card->AddComponent<eng::Image>();
    cardImage->color = backColor;
    // The inner corner is rounder by the rim's width less, which keeps the rim even around the
    // bend: a radius of 20 gives the card 15.
    cardImage->cornerRadius = radius - kRim;
    cardImage->raycastTarget = false;
    // The card is stretched over the row, so its sizeDelta is relative to the row: -10 on each
    // axis leaves 5 units of rim on every side.
    card->GetComponent<eng::RectTransform>()->sizeDelta = glm::vec2(-2.0f * kRim);
    auto* log = row->AddComponent<AchievementLog>();
    log->bg = rim;

    const glm::vec2 iconSize = look.Required<glm::vec2>("icon");
    log->icon = MakeIcon(world, "Icon", row, Placement(0.0f, 0.5f, 20.0f, 0.0f, iconSize), itemIcon);
    // The whole icon set is loaded once into the template, in the order of the layout's list.
    for (const std::string& path : icons.As<std::vector<std::string>>()) log->spriteIcon.push_back(eng::ArtSprite::Load(world, path));

    const eng::Color text = look.Required<eng::Color>("textColor");
    // A margin, the icon and a gap: an icon 80 wide puts the texts at 120.
    const float left = 20.0f + iconSize.x + 20.0f;
    const JsonValue claim = look.Required("claim");
    const glm::vec2 claimSize = claim.Required<glm::vec2>("size");
    // The 170 keeps the texts clear of the coin and the reward. A row of 1000 with left at 120 and
    // a claim button of 160 leaves 550.
    const float textWidth = size.x - left - claimSize.x - 170.0f;
    log->achievementTitle = MakeLabel(world, "Title", row, Placement(0.0f, 1.0f, left, -16.0f, textWidth, 36.0f), "",
                                      look.Required<float>("titleSize"), text, true);
    log->achievementContents = MakeLabel(world, "Description", row, Placement(0.0f, 1.0f, left, -58.0f, textWidth, 30.0f), "",
                                         look.Required<float>("textSize"), text, false);
    log->achimentPercent = MakeLabel(world, "Percent", row, Placement(0.0f, 0.0f, left, 14.0f, textWidth, 34.0f), "",
                                     look.Required<float>("percentSize"), text, true);
    for (auto* label : {&log->achievementTitle, &log->achievementContents, &log->achimentPercent})
        (*label)->alignment = eng::TextAnchor::MiddleLeft;

    // Counted leftward from the row's right edge, past the claim button and its margins: a button
    // of 160 gives -200 for the reward, and the coin sits at -296.
    const float rightColumn = -claimSize.x - 40.0f;
    MakeIcon(world, "Coin", row, Placement(1.0f, 0.5f, rightColumn - 96.0f, 0.0f, 30.0f, 30.0f), "Art/coin.svg");
    log->achimentGold = MakeLabel(world, "Gold", row, Placement(1.0f, 0.5f, rightColumn, 0.0f, 90.0f, 36.0f), "",
                                  look.Required<float>("titleSize"), look.Required<eng::Color>("gold"), true);
    log->achimentGold->alignment = eng::TextAnchor::MiddleLeft;
    log->btn = MakePillButton(world, "Claim", row, Placement(1.0f, 0.5f, -20.0f, 0.0f, claimSize), ReadPill(claim),
                              look.Required<float>("claimTextSize"));
    // A claimed row's mark covers its spent claim button, so the two never show one on the other.
    eng::Image* done = MakePanel(world, "Done", row, Placement(1.0f, 0.5f, -20.0f, 0.0f, claimSize), backColor, claimSize.y * 0.5f);
    done->raycastTarget = false;
    MakeIcon(world, "Mark", &done->GetObject(), Placement(0.5f, 0.5f, 0.0f, 0.0f, 56.0f, 56.0f), look.Required<std::string>("done"),
             look.Required<eng::Color>("doneColor"));
    log->done = &done->GetObject();
    // Hidden in the template, so a new row starts with its claim button uncovered.
    log->done->SetActive(false);

    log->cDone = look.Required<eng::Color>("claimable");
    const std::vector<eng::Color> tiers = look.Required<std::vector<eng::Color>>("tiers");
    // The loop below writes one entry per colour, so a longer list would run past the end of
    // cLevel and a shorter one would leave tiers without a colour from the layout.
    if (tiers.size() != log->cLevel.size()) look.Required("tiers").Fail("expected one colour per tier");
    for (std::size_t i = 0; i < tiers.size(); ++i) log->cLevel[i] = tiers[i];
    return row;
}

}  // namespace

void BuildAchievementPanel(eng::World& world, MenuRefs& refs) {
    // A menu without the content object gets no panel, and the layout is not even loaded.
    if (!refs.achievementContent) return;
    const eng::JsonDocument document = LoadUiLayout(world, kAchievementLayout);
    const JsonValue look = document.Root();
    eng::Object& content = *refs.achievementContent;

    const JsonValue completion = look.Required("completion");
    eng::Text* line = MakeLabel(world, "Completion", &content,
                                Placement(0.5f, 1.0f, 0.0f, 0.0f, completion.Required<glm::vec2>("size")), "",
                                completion.Required<float>("textSize"), completion.Required<eng::Color>("color"), false);

    eng::Object* view = MakeRect(world, "List", &content, {});
    auto* viewRect = view->GetComponent<eng::RectTransform>();
    viewRect->Stretch();
    viewRect->sizeDelta = {0.0f, -completion.Required<glm::vec2>("size").y - 10.0f};
    viewRect->anchoredPosition = {0.0f, viewRect->sizeDelta.y * 0.5f};
    // Cuts off rows that scroll beyond the view; without it they would be drawn over the
    // completion line.
    view->AddComponent<eng::RectMask>();
    const JsonValue row = look.Required("row");
    eng::Object* rows = MakeRect(world, "Rows", view, Placement(0.5f, 1.0f, 0.0f, 0.0f, row.Required<glm::vec2>("size")));
    auto* layout = rows->AddComponent<eng::VerticalLayoutGroup>();
    layout->spacing = row.Required<float>("gap");
    layout->childAlignment = eng::TextAnchor::UpperCenter;
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    // The scroll view moves the container of the rows, not the view, so the mask stays put while
    // the rows pass behind it.
    scroll->content = rows->GetComponent<eng::RectTransform>();
    scroll->horizontal = false;

    auto* screen = content.AddComponent<Achievement>();
    screen->prefabs = RowTemplate(world, row, look.Required("icons"), look.Required<std::string>("itemIcon"));
    screen->container = rows;
    screen->txtcntAchivement = line;
    // Has to stay the last step: RowTemplate reads from the same document, and a check made before
    // it would meet keys that are still unread.
    document.CheckAllRead();
}
