/*
 * Builds the canvas that holds the level map, a dialog, a side panel and the two buttons at the
 * bottom. BuildMasterUI loads the layout and creates the GameMasterUI controller, then each helper
 * builds its part, stores pointers in the controller and adds listeners that mostly call back into
 * it. The order of creation is also the drawing order: the bottom buttons, the dark overlay, the
 * side panel, the level panel, and the dialog on top.
 */
#include <algorithm>

#include "core/GM_Scene.h"
#include "data/GameManagerData.h"
#include "data/LabelTexts.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/HudParts.h"
#include "scenes/HudWidgets.h"
#include "screens/ChangeLevel.h"
#include "screens/ControlsHelp.h"
#include "screens/GameMasterUI.h"

using eng::JsonValue;

namespace {

// One map level button: the name on child 0, the lock mark on child 1.
eng::Object* BuildLevelButton(eng::World& world, const JsonValue& look, glm::vec2 cell) {
    eng::Object* root = world.CreateTemplate("LevelButton");
    Place(*root, Placement(0.5f, 0.5f, 0.0f, 0.0f, cell.x, cell.y));
    auto* back = root->AddComponent<eng::Image>();
    back->color = look.Optional("open", eng::Color::White());
    back->cornerRadius = look.Optional("radius", 16.0f);
    root->AddComponent<eng::Button>();

    // The label is 16 smaller than the cell both ways, which leaves a margin of 8 on each side.
    // Long names wrap inside it.
    eng::Text* name = MakeLabel(world, "Label", root, Placement(0.5f, 0.5f, 0.0f, 0.0f, cell.x - 16.0f, cell.y - 16.0f),
                                "", look.Optional("textSize", 18.0f), look.Optional("text", eng::Color::White()), true);
    name->horizontalOverflow = eng::Text::HorizontalOverflow::Wrap;

    eng::Object* lock = MakeFill(world, "Lock", root);
    auto* shade = lock->AddComponent<eng::Image>();
    shade->color = look.Optional("lock", eng::Color::Black());
    // The opacity has its own key and replaces whatever alpha the "lock" colour brings along.
    shade->color.a = look.Optional("lockAlpha", 0.55f);
    shade->cornerRadius = back->cornerRadius;
    // The shade covers the whole button, so it lets the pointer through: a press on a locked level
    // still reaches the button.
    shade->raycastTarget = false;
    const float side = look.Optional("lockSize", 30.0f);
    const float inset = look.Optional("lockInset", 8.0f);
    // Anchored to the upper right corner, so the inset is taken off both ways: 8 puts the mark 8
    // left of and 8 below that corner.
    MakeIcon(world, "Mark", lock, Placement(1.0f, 1.0f, -inset, -inset, side, side), look.Required<std::string>("lockIcon"),
             look.Optional("lockTint", eng::Color::White()));
    lock->SetActive(false);
    return root;
}

// Rounds up, so a page that is only partly filled still counts: if a page held 15 levels, 31 of
// them would need (31 + 14) / 15 = 3 pages. Without GameManagerData the level count is 0 and the
// layout's number decides.
int PagesNeeded(const eng::World& world, int atLeast) {
    const GameManagerData* data = world.FindComponent<GameManagerData>();
    const int levels = data ? static_cast<int>(data->levelMap.size()) : 0;
    // Enough pages for every level button (the right arrow leads up to the last of them).
    const int perPage = GameMasterUI::kLevelsPerPage;
    return std::max(atLeast, (levels + perPage - 1) / perPage);
}

void BuildLevelPanel(eng::World& world, eng::Object& root, const JsonValue& look, GameMasterUI& master, bool homeButton) {
    const glm::vec2 size = look.Required<glm::vec2>("size");
    // The panel is built 760 units below the centre and switched off at the end of this function.
    eng::Image* panel = MakePanel(world, "LevelPanel", &root, Placement(0.5f, 0.5f, 0.0f, -760.0f, size),
                                  look.Optional("color", eng::Color::White()), look.Optional("radius", 28.0f));
    eng::Object& obj = panel->GetObject();
    MakeLabel(world, "Title", &obj, Placement(0.5f, 1.0f, 0.0f, -24.0f, 600.0f, 60.0f), look.Optional("title", ""),
              look.Optional("titleSize", 40.0f), look.Optional("titleColor", eng::Color::White()), true);

    const glm::vec2 viewportSize = look.Required<glm::vec2>("viewport");
    eng::Object* viewport = MakeRect(world, "Viewport", &obj, Placement(0.5f, 0.5f, 0.0f, -28.0f, viewportSize));
    // The strip below is as wide as all the pages together; the mask cuts it down to the part
    // inside the viewport.
    viewport->AddComponent<eng::RectMask>();
    const float pageWidth = look.Optional("pageWidth", ChangeLevel::kPageWidth);
    const float pageHeight = viewportSize.y;
    const int pages = PagesNeeded(world, look.Optional("pages", 1));
    // Strip and pages are anchored at their parent's left edge, so page i begins at pageWidth * i.
    // Three pages of 800 make a strip of 2400 with page 2 starting at 1600, and moving the strip
    // left by 800 brings up the next page.
    eng::Object* strip = MakeRect(world, "Pages", viewport, Placement(0.0f, 0.5f, 0.0f, 0.0f, pageWidth * pages, pageHeight));

    const glm::vec2 cell = look.Required<glm::vec2>("cell");
    const glm::vec2 spacing = look.Optional("spacing", glm::vec2(0.0f));
    const int columns = look.Optional("columns", 5);
    for (int i = 0; i < pages; ++i) {
        eng::Object* page = MakeRect(world, "Page" + std::to_string(i), strip,
                                     Placement(0.0f, 0.5f, pageWidth * i, 0.0f, pageWidth, pageHeight));
        auto* grid = page->AddComponent<eng::GridLayoutGroup>();
        grid->cellSize = cell;
        grid->spacing = spacing;
        // The column count is fixed, so more buttons on a page add rows, not width. The pages are
        // left empty here; the controller gets them in page order along with the button template.
        grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = columns;
        grid->childAlignment = eng::TextAnchor::MiddleCenter;
        master.container.push_back(page);
    }
    master.prefabsButtonLevel = BuildLevelButton(world, look.Required("button"), cell);

    auto* pager = obj.AddComponent<ChangeLevel>();
    pager->menuContainer = strip->GetComponent<eng::RectTransform>();
    const JsonValue arrow = look.Required("arrow");
    const float offset = arrow.Optional("offset", 410.0f);
    const glm::vec2 arrowSize = arrow.Required<glm::vec2>("size");
    const eng::Color arrowColor = arrow.Optional("color", eng::Color::White());
    // One pass per arrow, mirrored about the centre: an offset of 410 puts them at -410 and 410.
    // The listener copies the direction, because the loop variable is gone by the time the button
    // is pressed.
    for (bool left : {true, false}) {
        eng::Button* button = MakeRoundButton(world, left ? "ArrowLeft" : "ArrowRight", &obj,
                                              Placement(0.5f, 0.5f, left ? -offset : offset, -28.0f, arrowSize),
                                              arrowColor, left ? "UI/Icons/arrow_left.svg" : "UI/Icons/arrow_right.svg", 0.6f);
        // Replaces the radius of a round button, which gives the arrows rounded corners instead.
        button->GetObject().GetComponent<eng::Image>()->cornerRadius = 18.0f;
        button->onClick.AddListener([pager, left] { pager->ButtonLeftorRight(left); });
        (left ? pager->btnLeft : pager->btnRight) = &button->GetObject();
    }
    // In the stage the panel cannot be dismissed: after the door it is all there is to press,
    // so it carries the way home, and back takes it. In the menu back closes the panel.
    GameMasterUI* controller = &master;
    // The section is read even when no home button is wanted. Otherwise its keys would stay unread
    // in that case, and CheckAllRead in BuildMasterUI would object to them.
    const JsonValue home = look.Required("home");
    const float inset = home.Optional("inset", 20.0f);
    const UiPlace homePlace = Placement(0.0f, 0.0f, inset, inset, home.Required<glm::vec2>("size"));
    const eng::Color homeColor = home.Optional("color", eng::Color::White());
    auto* scope = obj.AddComponent<eng::FocusScope>();
    // In front of everything, under its own dark overlay that takes the pointer's presses: it
    // takes the keys too, even from the result card beneath it.
    scope->modal = true;
    if (homeButton) {
        eng::Button* button = MakeRoundButton(world, "Home", &obj, homePlace, homeColor, "UI/Icons/home.svg", 0.55f);
        button->onClick.AddListener([controller] { GM_Scene::LeaveBy(controller->GetWorld(), &GM_Scene::menuScene); });
        // Back goes through the button's own click, so both ways home run the same listener.
        scope->onBack.AddListener([button] { button->Click(); });
    } else {
        scope->onBack.AddListener([controller] { controller->ShowOffAll(); });
    }
    obj.SetActive(false);
}

// The message is left empty here and its label is given to the controller to fill. Like the level
// panel, the dialog is switched off once built.
void BuildDialog(eng::World& world, eng::Object& root, const JsonValue& look, GameMasterUI& master) {
    const glm::vec2 size = look.Required<glm::vec2>("size");
    eng::Image* box = MakePanel(world, "Dialog", &root, Placement(0.5f, 0.5f, 0.0f, 0.0f, size),
                                look.Optional("color", eng::Color::White()), look.Optional("radius", 24.0f));
    eng::Object& obj = box->GetObject();
    // One group over box, text and button lets their opacity be changed together.
    obj.AddComponent<eng::CanvasGroup>();
    const float width = size.x;
    eng::Text* text = MakeLabel(world, "Text", &obj, Placement(0.5f, 1.0f, 0.0f, -30.0f, width - 60.0f, 150.0f), "",
                                look.Optional("textSize", 28.0f), look.Optional("textColor", eng::Color::White()), true);
    text->horizontalOverflow = eng::Text::HorizontalOverflow::Wrap;
    master.textDialog = text;
    const JsonValue ok = look.Required("ok");
    eng::Button* button = MakePillButton(world, "Ok", &obj, Placement(0.5f, 0.0f, 0.0f, 26.0f, ok.Required<glm::vec2>("size")),
                                         ReadPill(ok), ok.Optional("textSize", 26.0f));
    GameMasterUI* controller = &master;
    button->onClick.AddListener([controller] { controller->DialogShowOff(); });
    auto* scope = obj.AddComponent<eng::FocusScope>();
    scope->modal = true;
    // Starts with OK selected, so the dialog can be answered by key without moving the focus
    // first. Back clicks OK too, and both end in DialogShowOff.
    scope->firstSelected = button;
    scope->onBack.AddListener([button] { button->Click(); });
    obj.SetActive(false);
}

void BuildLeftPanel(eng::World& world, eng::Object& root, const JsonValue& look, GameMasterUI& master) {
    const glm::vec2 size = look.Required<glm::vec2>("size");
    eng::Image* panel = MakePanel(world, "LeftPanel", &root, Placement(0.0f, 0.5f, 0.0f, 0.0f, size),
                                  look.Optional("color", eng::Color::White()), look.Optional("radius", 24.0f));
    eng::Object& obj = panel->GetObject();
    // The panel hangs from the left screen edge by its own right edge, so at x = 0 it lies wholly
    // outside. For a panel 400 wide, x = 400 brings it fully into view. This has to follow
    // MakePanel, which sets the rectangle up.
    panel->GetObject().GetComponent<eng::RectTransform>()->pivot = {1.0f, 0.5f};
    const float width = size.x;
    MakeLabel(world, "Title", &obj, Placement(0.0f, 1.0f, 28.0f, -28.0f, width - 110.0f, 50.0f),
              look.Optional("title", ""), look.Optional("titleSize", 32.0f), look.Optional("titleColor", eng::Color::White()), true)
        ->alignment = eng::TextAnchor::MiddleLeft;
    // A label here names the player's controls in its gaps: filled from the bindings, not
    // shown as it stands.
    const std::string help = look.Optional("text", std::string());
    // Starts 100 below the panel's top, under the title, and is 130 shorter than the panel, which
    // leaves 30 free at the bottom.
    eng::Text* body = MakeLabel(world, "Body", &obj, Placement(0.5f, 1.0f, 0.0f, -100.0f, width - 56.0f, size.y - 130.0f),
                                IsLabelKey(help) ? "" : help, look.Optional("textSize", 20.0f), eng::Color::White(), false);
    // The first character only marks the text as a label key, so it is cut off before the name is
    // passed on.
    if (IsLabelKey(help)) body->GetObject().AddComponent<ControlsHelp>()->label = help.substr(1);
    body->horizontalOverflow = eng::Text::HorizontalOverflow::Wrap;
    body->alignment = eng::TextAnchor::UpperLeft;
    body->lineSpacing = 1.35f;
    eng::Button* close = MakeRoundButton(world, "Close", &obj, Placement(1.0f, 1.0f, -16.0f, -16.0f, 56.0f, 56.0f),
                                         look.Optional("closeColor", eng::Color::White()), "UI/Icons/close.svg", 0.5f);
    GameMasterUI* controller = &master;
    close->onClick.AddListener([controller] { controller->LeftShowOff(); });
    // At rest the panel waits off the left edge, which closes its scope. Open, it is in front
    // of the result card, as the level panel is, and holds the keys.
    auto* scope = obj.AddComponent<eng::FocusScope>();
    scope->modal = true;
    scope->onBack.AddListener([close] { close->Click(); });
}

void BuildMoreGames(eng::World& world, eng::Object& root, const JsonValue& look, GameMasterUI& master) {
    const float gap = look.Optional("gap", 250.0f);
    const float y = look.Optional("y", 40.0f);
    const glm::vec2 size = look.Required<glm::vec2>("size");
    const float textSize = look.Optional("textSize", 22.0f);
    GameMasterUI* controller = &master;
    // The two buttons share the colour; each has its own icon and label.
    PillLook first = ReadPill(look.Required("first"));
    PillLook second = ReadPill(look.Required("second"));
    // Set after both pills are read, so the shared colour replaces any that came with their own
    // sections.
    first.color = second.color = look.Optional("color", eng::Color::White());
    // The gap is measured between the two centres: 250 puts the buttons at -125 and 125 from the
    // middle of the bottom edge.
    eng::Button* one = MakePillButton(world, "MoreGame1", &root, Placement(0.5f, 0.0f, -gap * 0.5f, y, size), first, textSize);
    one->onClick.AddListener([controller] { controller->NextLevelShow(); });
    eng::Button* two = MakePillButton(world, "MoreGame2", &root, Placement(0.5f, 0.0f, gap * 0.5f, y, size), second, textSize);
    two->onClick.AddListener([controller] { controller->LeftShow(); });
    master.btnMoreGame1 = &one->GetObject();
    master.btnMoreGame2 = &two->GetObject();
}

}  // namespace

GameMasterUI* BuildMasterUI(eng::World& world, bool homeButton) {
    const eng::JsonDocument document = LoadUiLayout(world, "UI/master.json");
    const JsonValue layout = document.Root();
    eng::Object* canvasObject = world.CreateObject("MasterCanvas");
    canvasObject->AddComponent<eng::RectTransform>();
    canvasObject->AddComponent<eng::Canvas>()->sortingOrder = layout.Optional("sortingOrder", 10);

    eng::Object* root = MakeFill(world, "GameMasterUI", canvasObject);
    // One animator per panel: a clip resets what the other clips of its controller move, and
    // a dialog may open over either panel.
    for (const char* panel : {"ui_master_left", "ui_master_dialog", "ui_master_level"})
        AddUiAnimator(world, *root, panel);
    auto* master = root->AddComponent<GameMasterUI>();

    // Under the overlay, so an open panel dims them and takes their presses.
    BuildMoreGames(world, *root, layout.Required("moreGames"), *master);
    eng::Object* fade = MakeFill(world, "Fade", root);
    auto* overlay = fade->AddComponent<eng::Image>();
    overlay->color = layout.Optional("fadeColor", eng::Color::Black());
    // A press on the dark overlay closes what it covers.
    fade->AddComponent<eng::Button>()->onClick.AddListener([master] { master->ShowOffAll(); });
    // Off until a panel opens: an active overlay would darken the two buttons under it and catch
    // their presses.
    fade->SetActive(false);
    master->panFade = overlay;

    BuildLeftPanel(world, *root, layout.Required("leftPanel"), *master);
    BuildLevelPanel(world, *root, layout.Required("levelPanel"), *master, homeButton);
    BuildDialog(world, *root, layout.Required("dialog"), *master);
    // Comes after the last helper, since each of them reads its own section. A key that a helper
    // skips on some path would be reported here.
    document.CheckAllRead();
    return master;
}
