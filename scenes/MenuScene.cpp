/*
 * Builds the main menu from one layout document. BuildMenuScene makes the canvas and the managers
 * first, since the buttons, counters and panel frames below are wired to them. What the panel
 * builders need is gathered in a MenuRefs on the way: BuildPanels stores each frame's empty
 * content object there, and the builders run last to fill them. Each key of the layout has to be
 * read before CheckAllRead, which comes between the frames and those builders.
 */
#include "scenes/MenuScene.h"

#include <memory>
#include <string>
#include <vector>

#include "core/GM_Scene.h"
#include "data/GameManagerLanguage.h"
#include "data/LabelTexts.h"
#include "data/UIText.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enemies/BossBehaviours.h"
#include "fighters/FighterBehaviours.h"
#include "fighters/GameManagerTAM.h"
#include "scenes/HudParts.h"
#include "scenes/HudWidgets.h"
#include "scenes/FighterFigure.h"
#include "scenes/MenuCommon.h"
#include "scenes/MenuPanels.h"
#include "scenes/SceneCommon.h"
#include "screens/Cointext.h"
#include "screens/GameMenu.h"
#include "screens/MenuMusic.h"
#include "screens/UINotice.h"
#include "screens/UI_ButtonURL.h"

using eng::JsonValue;

namespace {

constexpr const char* kLayout = "UI/menu.json";

// A dark pill with an icon and a number: the gold and view-coin counters.
eng::Text* BuildCounter(eng::World& world, eng::Object& canvas, const std::string& name, const JsonValue& look,
                        const JsonValue& kind) {
    // `look` holds what both counters share, `kind` what differs: position, icon and text colour.
    const glm::vec2 size = look.Required<glm::vec2>("size");
    const glm::vec2 pos = kind.Required<glm::vec2>("pos");
    eng::Image* back = MakePanel(world, name, &canvas, Placement(1.0f, 1.0f, pos.x, pos.y, size),
                                 look.Required<eng::Color>("back"), look.Required<float>("radius"));
    const float icon = look.Required<float>("iconSize");
    MakeIcon(world, "Icon", &back->GetObject(), Placement(0.0f, 0.5f, 12.0f, 0.0f, icon, icon),
             kind.Required<std::string>("icon"), eng::Color::White());
    // The 36 is the 12 left of the icon, the 16 right of the number and 8 between them. A pill 200
    // wide with a 40 icon leaves 124 for the number.
    eng::Text* value = MakeLabel(world, "Value", &back->GetObject(),
                                 Placement(1.0f, 0.5f, -16.0f, 0.0f, size.x - icon - 36.0f, size.y), "0",
                                 look.Required<float>("textSize"), kind.Required<eng::Color>("color"), true);
    value->alignment = eng::TextAnchor::MiddleRight;
    return value;
}

eng::Button* BuildPill(eng::World& world, eng::Object& parent, const std::string& name, const UiPlace& place,
                       const JsonValue& look, float textSize) {
    return MakePillButton(world, name, &parent, place, ReadPill(look), textSize);
}

// The column of main-menu buttons: start on top, then the four panels.
void BuildMenuButtons(eng::World& world, eng::Object& group, const JsonValue& look, GameMenu& menu) {
    eng::Object* column = MakeRect(world, "Buttons", &group, ReadPlace(look.Required("place")));
    // The column's width comes from the size in its "place" and is used for every button in it, so
    // that size should not be left out of the layout.
    const float width = column->GetComponent<eng::RectTransform>()->sizeDelta.x;
    const JsonValue start = look.Required("start");
    const float startHeight = start.Required<float>("height");
    PillLook startLook = ReadPill(start);
    eng::Button* startButton = MakePillButton(world, "Start", column, Placement(0.5f, 1.0f, 0.0f, 0.0f, width, startHeight),
                                              startLook, start.Required<float>("textSize"));
    // Start gets no listener here, unlike the buttons below; the menu is handed the button itself.
    menu.btnStart = startButton;
    group.AddComponent<eng::FocusScope>()->firstSelected = startButton;

    const float height = look.Required<float>("height");
    const float gap = look.Required<float>("gap");
    const float textSize = look.Required<float>("textSize");
    // `key` is the button's section in the layout, `name` the name of its object, and `press` the
    // GameMenu method it calls.
    struct Entry {
        const char* key;
        const char* name;
        void (GameMenu::*press)();
    };
    const Entry entries[] = {{"shop", "Shop", &GameMenu::btnShop},
                             {"spin", "Spin", &GameMenu::btnSpin},
                             {"achievements", "Achievements", &GameMenu::btnAchivement},
                             {"settings", "Settings", &GameMenu::btnSetting}};
    // The gap under the start button is half as wide again as the others. With a start height of
    // 100, a gap of 20 and a height of 80, the buttons are placed at -130, -230, -330 and -430.
    float y = -startHeight - gap * 1.5f;
    for (const Entry& entry : entries) {
        eng::Button* button =
            BuildPill(world, *column, entry.name, Placement(0.5f, 1.0f, 0.0f, y, width, height), look.Required(entry.key), textSize);
        GameMenu* target = &menu;
        auto press = entry.press;
        // Both captures are copies, because `entry` and its array are gone by the time the button
        // is pressed. The menu is held by plain pointer and has to live as long as its buttons.
        button->onClick.AddListener([target, press] { (target->*press)(); });
        y -= height + gap;
    }
}

// Four swatches for the stage themes; a ring marks the one chosen.
void BuildThemeButtons(eng::World& world, eng::Object& group, const JsonValue& look, GameMenu& menu, int chosen) {
    eng::Object* row = MakeRect(world, "Themes", &group, ReadPlace(look.Required("place")));
    const float side = look.Required<float>("size");
    const float gap = look.Required<float>("gap");
    const std::vector<eng::Color> colors = look.Required<std::vector<eng::Color>>("colors");
    const std::vector<std::string> icons = look.Required<std::vector<std::string>>("icons");
    // The loop below indexes both lists with the same number, so a shorter icon list would be read
    // past its end.
    if (icons.size() != colors.size()) look.Required("icons").Fail("expected one icon per theme colour");
    const float ring = look.Required<float>("ringWidth");
    // This replaces any size given in "place", so the row grows with the number of colours. Four
    // swatches of 50 with a gap of 10 make it 240 wide and 80 tall; the extra 30 of height leaves
    // room for the title.
    row->GetComponent<eng::RectTransform>()->sizeDelta = {colors.size() * (side + gap), side + 30.0f};
    MakeLabel(world, "Title", row, Placement(0.0f, 1.0f, 2.0f, 0.0f, 200.0f, 26.0f), look.Required<std::string>("title"),
              look.Required<float>("titleSize"), look.Required<eng::Color>("titleColor"), true)
        ->alignment = eng::TextAnchor::MiddleLeft;
    // Every button's listener has to reach all the rings, including those made after it, and still
    // reach them once this function has returned. The listeners therefore share one list that is
    // filled as the loop goes on.
    auto marks = std::make_shared<std::vector<eng::Ref<eng::Object>>>();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const float x = static_cast<float>(i) * (side + gap);
        // The ring reaches `ring` units beyond the swatch on every side. For a side of 50 and a
        // ring of 4 it starts at x - 4, is 58 wide and has a radius of 29, half its width, which
        // makes a circle.
        eng::Image* mark = MakePanel(world, "Chosen" + std::to_string(i), row,
                                     Placement(0.0f, 0.0f, x - ring, -ring, side + ring * 2.0f, side + ring * 2.0f),
                                     look.Required<eng::Color>("ring"), side * 0.5f + ring);
        // The ring is larger than its swatch and only marks it, so it must not catch presses.
        mark->raycastTarget = false;
        // A saved number outside the list matches no index and leaves every ring hidden until a
        // swatch is pressed.
        mark->GetObject().SetActive(static_cast<int>(i) == chosen);
        marks->push_back(&mark->GetObject());
        eng::Button* button = MakeRoundButton(world, "Theme" + std::to_string(i), row,
                                              Placement(0.0f, 0.0f, x, 0.0f, side, side), colors[i], icons[i], 0.7f);
        const int type = static_cast<int>(i);
        GameMenu* target = &menu;
        // After a press exactly the ring with this number is on. Each reference is tested first,
        // so a ring that no longer exists is skipped.
        button->onClick.AddListener([target, type, marks] {
            target->ThemeColor(type);
            for (std::size_t k = 0; k < marks->size(); ++k)
                if ((*marks)[k]) (*marks)[k]->SetActive(static_cast<int>(k) == type);
        });
    }
}

// A stretched rectangle's edges as distances from its anchors: lower-left and upper-right.
void SetOffsets(eng::RectTransform& rect, glm::vec2 lowerLeft, glm::vec2 upperRight) {
    // The size must be set first, as the position is worked out from it and from the pivot the
    // rect has now. With lower-left (20, 30), upper-right (-20, -80) and a centred pivot, the size
    // is (-40, -110) and the position (0, -25). Changing the pivot afterwards would shift the
    // edges.
    rect.sizeDelta = upperRight - lowerLeft;
    rect.anchoredPosition = lowerLeft + rect.sizeDelta * rect.pivot;
}

// A panel's frame: backing, title and close button over an empty content area.
eng::Object* BuildPanelFrame(eng::World& world, eng::Object& canvas, const std::string& name, const JsonValue& look,
                             const JsonValue& own, GameMenu& menu, eng::Object*& content) {
    eng::Object* panel = world.CreateObject(name, &canvas);
    auto* rect = panel->AddComponent<eng::RectTransform>();
    rect->SetAnchors(own.Required<glm::vec2>("anchorMin"), own.Required<glm::vec2>("anchorMax"));
    const std::vector<float> offsets = own.Required<std::vector<float>>("offsets");  // left, bottom, right, top
    // The count is checked before the four values are indexed below.
    if (offsets.size() != 4) own.Required("offsets").Fail("expected four offsets: left, bottom, right, top");
    SetOffsets(*rect, {offsets[0], offsets[1]}, {offsets[2], offsets[3]});
    auto* back = panel->AddComponent<eng::Image>();
    back->color = look.Required<eng::Color>("color");
    back->cornerRadius = look.Required<float>("radius");

    const float closeSize = look.Required<float>("closeSize");
    // The title spans the top, clear of the close button on either side so it stays centred.
    eng::Text* title = MakeLabel(world, "Title", panel, Placement(0.5f, 1.0f, 0.0f, -20.0f, 0.0f, 56.0f),
                                 own.Required<std::string>("title"), look.Required<float>("titleSize"),
                                 look.Required<eng::Color>("titleColor"), true);
    auto* titleRect = title->GetObject().GetComponent<eng::RectTransform>();
    // MakeLabel placed the title at a fixed point; from here it is stretched along the panel's top
    // edge instead, so its width follows the panel's.
    titleRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    titleRect->pivot = {0.5f, 1.0f};
    titleRect->anchoredPosition = {0.0f, -20.0f};
    // On a stretched axis the size is added to the parent's, so a negative width insets the title.
    // A close button of 60 takes off 176, or 88 a side: the button, its 14 margin and 14 more.
    titleRect->sizeDelta = {-2.0f * (closeSize + 28.0f), 56.0f};
    eng::Button* close = MakeRoundButton(world, "Close", panel, Placement(1.0f, 1.0f, -14.0f, -14.0f, closeSize, closeSize),
                                         look.Required<eng::Color>("closeColor"), "UI/Icons/close.svg", 0.5f);
    GameMenu* target = &menu;
    eng::Ref<eng::Object> self = panel;
    // The shop panel is compared when the button is pressed, not when it is built, because
    // BuildPanels assigns menu.panelSHOP only after this function has returned.
    close->onClick.AddListener([target, self] {
        target->btnClose(0.0f);
        // btnClose hides the shop panel only; every other panel hides itself as well.
        if (self.Get() != target->panelSHOP.Get()) target->StartRoutine(target->emuButton(0.0f, target->btnUI, self));
    });
    // Keys and pad move in the open panel; back closes it, and the focus goes back to the
    // menu button that opened it.
    panel->AddComponent<eng::FocusScope>()->onBack.AddListener([close] { close->Click(); });

    // `content` is a reference to a field of MenuRefs, so this assignment is what hands the area
    // to the panel's own builder.
    content = world.CreateObject("Content", panel);
    auto* area = content->AddComponent<eng::RectTransform>();
    area->Stretch();
    const std::vector<float> padding = look.Required<std::vector<float>>("padding");  // left, top, right, bottom
    if (padding.size() != 4) look.Required("padding").Fail("expected four paddings: left, top, right, bottom");
    // The paddings are listed in another order than the offsets above, and count inwards. {20, 80,
    // 20, 30} gives lower-left (20, 30) and upper-right (-20, -80), hence the minus signs on the
    // right and top.
    SetOffsets(*area, {padding[0], padding[3]}, {-padding[2], -padding[1]});
    // The panel is hidden once its frame is complete, so the builder that later fills its content
    // works on an inactive object.
    panel->SetActive(false);
    return panel;
}

// `look` carries the style all the frames share, and the section named for each panel carries its
// title, anchors and offsets.
void BuildPanels(eng::World& world, eng::Object& canvas, const JsonValue& look, GameMenu& menu, MenuRefs& refs) {
    menu.panelSHOP = BuildPanelFrame(world, canvas, "ShopPanel", look, look.Required("shop"), menu, refs.shopContent);
    menu.panelSPIN = BuildPanelFrame(world, canvas, "SpinPanel", look, look.Required("spin"), menu, refs.spinContent);
    menu.panelACHI =
        BuildPanelFrame(world, canvas, "AchievementPanel", look, look.Required("achievements"), menu, refs.achievementContent);
    menu.panelSETTING =
        BuildPanelFrame(world, canvas, "SettingsPanel", look, look.Required("settings"), menu, refs.settingsContent);
}

// The preview fighter, standing on its rectangle of the layout, dressed by the scene's
// GameManagerTAM.
eng::Object* BuildPreview(eng::World& world, eng::Object& canvas, const JsonValue& look, GameManagerTAM& tam) {
    // The stand is a rectangle on the canvas, but the figure is created without a parent, as an
    // object of the world. StandOn at the end is what links the two.
    eng::Object* stand = MakeRect(world, "Stand", &canvas, ReadPlace(look.Required("place")));
    eng::Object* preview = world.CreateObject("Preview");
    const FigureFiles files(world);
    // Which weapon shows is the dresser's to say when it first runs; the shop gives the
    // figure the selected fighter's controller.
    WireAppearance(tam, BuildFighterFigure(world, *preview, files.Looks(), 0));
    RegisterFighterBehaviours();
    RegisterBossBehaviours();  // the door state of the fighters' controllers ends a fight with one
    // Without an animation library the figure gets no Animator at all and stays in its built pose.
    if (auto* library = world.GetService<eng::AnimationLibrary>())
        preview->AddComponent<eng::Animator>()->SetController(library->Controller("swordsman"));
    StandOn(*preview, *stand, look.Required<float>("figureHeight"));
    return preview;
}

void BuildExtras(eng::World& world, eng::Object& group, const JsonValue& layout) {
    const JsonValue notice = layout.Required("notice");
    eng::Object* noticeObject = MakeRect(world, "Notice", &group, ReadPlace(notice.Required("place")));
    auto* label = noticeObject->AddComponent<eng::Text>();
    label->fontSize = notice.Required<float>("textSize");
    label->color = notice.Required<eng::Color>("color");
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->horizontalOverflow = eng::Text::HorizontalOverflow::Wrap;
    auto* noticeText = noticeObject->AddComponent<UINotice>();
    // UINotice writes to the text component on the same object, so the label is made first and
    // handed over here.
    noticeText->textContents = label;
    const std::string contents = notice.Required<std::string>("text");
    noticeText->contents = GameManagerLanguage::Shown(contents);
    // Only a text of the "@KEY" form gets a UIText, whose label is the key without its "@":
    // "@HELLO" becomes "HELLO". Plain text is shown as written.
    if (IsLabelKey(contents)) noticeObject->AddComponent<UIText>()->label = contents.substr(1);
    noticeText->size = notice.Required<glm::vec2>("size");

    const JsonValue link = layout.Required("link");
    eng::Button* linkButton =
        BuildPill(world, group, "Website", ReadPlace(link.Required("place")), link, link.Required<float>("textSize"));
    linkButton->GetObject().AddComponent<UI_ButtonURL>()->URLlink = link.Required<std::string>("url");

    const JsonValue fighter = layout.Required("fighter");
    eng::Button* select =
        BuildPill(world, group, "Fighter", ReadPlace(fighter.Required("place")), fighter, fighter.Required<float>("textSize"));
    // The scene manager is looked up at each press and not captured, so the button does nothing if
    // there is none at that moment.
    select->onClick.AddListener([] {
        if (GM_Scene* scenes = GM_Scene::Instance()) scenes->characterScense();
    });
}

int ChosenTheme(eng::World& world) {
    eng::AppServices* services = world.GetService<eng::AppServices>();
    // Theme 0 is chosen both when nothing has been saved yet and when the world has no app
    // services.
    return services ? services->Preferences().GetInt(GameManagerTAM::kThemeKey, 0) : 0;
}

}  // namespace

void BuildMenuScene(eng::World& world) {
    AddSceneCommon(world);
    const eng::JsonDocument document = LoadUiLayout(world, kLayout);
    const JsonValue layout = document.Root();
    AddMenuCamera(world, layout.Required<eng::Color>("paper"));
    eng::Object* canvas = AddMenuCanvas(world, "MenuCanvas", layout.Required("canvas"));

    // The menu logic, the dresser and the music share one object. It is made before any widget
    // because the builders below take the menu or the dresser by reference.
    eng::Object* managers = world.CreateObject("MenuManager");
    auto* menu = managers->AddComponent<GameMenu>();
    auto* tam = managers->AddComponent<GameManagerTAM>();
    managers->AddComponent<MenuMusic>();

    const JsonValue title = layout.Required("title");
    MakeLabel(world, "Title", canvas, ReadPlace(title.Required("place")), title.Required<std::string>("text"),
              title.Required<float>("size"), title.Required<eng::Color>("color"), false)
        ->alignment = eng::TextAnchor::MiddleLeft;

    // The buttons, the themes and the extras go under this group, which the menu keeps as btnUI.
    // The title, the counters and the panels are attached to the canvas itself, so switching the
    // group off does not take them with it.
    eng::Object* group = MakeFill(world, "MenuButtons", canvas);
    menu->btnUI = group;
    MenuRefs refs;
    refs.menu = menu;
    refs.tam = tam;
    refs.menuCanvas = canvas;
    // The figure is built before the panel builders run, since they find it in `refs`.
    refs.preview = BuildPreview(world, *canvas, layout.Required("stand"), *tam);
    BuildMenuButtons(world, *group, layout.Required("buttons"), *menu);
    BuildThemeButtons(world, *group, layout.Required("themes"), *menu, ChosenTheme(world));
    BuildExtras(world, *group, layout);

    const JsonValue counters = layout.Required("counters");
    refs.goldText = BuildCounter(world, *canvas, "Gold", counters, counters.Required("gold"));
    refs.viewText = BuildCounter(world, *canvas, "ViewCoins", counters, counters.Required("view"));
    // The dresser keeps the same two labels as `refs`, so both sides write to one text for each
    // counter.
    tam->goldText = refs.goldText;
    tam->viewText = refs.viewText;
    refs.goldText->GetObject().AddComponent<Cointext>()->goldText = refs.goldText;

    BuildPanels(world, *canvas, layout.Required("panels"), *menu, refs);
    // A key that nothing has read by now stops the scene, so a new section of the menu's layout
    // must be read above this line. The panel builders below are not given this document.
    document.CheckAllRead();

    // By now `refs` holds the menu, the figure, the labels and all the content areas. Moving a
    // builder above BuildPanels would give it a null content object.
    BuildShopPanel(world, refs);
    BuildSpinPanel(world, refs);
    BuildAchievementPanel(world, refs);
    BuildSettingsPanel(world, refs);
    BuildTrainingControl(world, refs);
    BuildMasterUI(world);
}
