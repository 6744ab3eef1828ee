/*
 * Puts the character select together from UI/select.json in two halves: cards, title and back
 * button on the canvas, and the fighters' figures as objects in the world. A BtnCharacter ties the
 * halves together: BuildCard fills in its button, highlight and lock, and BuildCardFigure later
 * adds the splash and places the figure by the card's "Stand" rectangle. Cards therefore have to
 * exist before figures. Both cards share one "card" entry for their look, and the component on
 * "SelectManager" receives both results and every press.
 */
#include "scenes/MenuSelectScene.h"

#include <string>

#include "data/UIText.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/GameManagerTAM.h"
#include "scenes/FighterFigure.h"
#include "scenes/HudParts.h"
#include "scenes/HudWidgets.h"
#include "scenes/MenuCommon.h"
#include "scenes/SceneCommon.h"
#include "screens/MenuMusic.h"
#include "screens/UI_logo_Character_Select.h"

using eng::JsonValue;

namespace {

constexpr const char* kLayout = "UI/select.json";

// The lock over the spearman's card: a dark veil, the lock and what it asks for.
eng::Object* BuildLock(eng::World& world, eng::Object& card, const JsonValue& look, float radius) {
    eng::Object* lock = MakeFill(world, "Lock", &card);
    auto* veil = lock->AddComponent<eng::Image>();
    // The veil takes the card's own corner radius, so that its corners follow the card's.
    veil->color = look.Required<eng::Color>("color");
    veil->cornerRadius = radius;
    // The veil takes no raycasts, so it does not itself keep a press from the button on the card
    // underneath.
    veil->raycastTarget = false;
    const float icon = look.Required<float>("iconSize");
    MakeIcon(world, "Mark", lock, Placement(0.5f, 0.5f, 0.0f, 30.0f, icon, icon), look.Required<std::string>("icon"),
             look.Required<eng::Color>("tint"));
    MakeLabel(world, "Text", lock, Placement(0.5f, 0.5f, 0.0f, -50.0f, 260.0f, 40.0f), look.Required<std::string>("text"),
              look.Required<float>("textSize"), look.Required<eng::Color>("textColor"), true);
    return lock;
}

// One fighter's card: an ink frame, a gold one around it when chosen, the rectangle its
// figure stands on, the name, and for the spearman the lock over the figure.
BtnCharacter BuildCard(eng::World& world, eng::Object& canvas, const std::string& name, const JsonValue& look,
                       const JsonValue& own, bool lockable) {
    // Two members are not always set here: particle1 waits for BuildCardFigure, and lockobj keeps
    // its default on a card that is not lockable.
    BtnCharacter fighter;
    const glm::vec2 size = look.Required<glm::vec2>("size");
    const glm::vec2 pos = own.Required<glm::vec2>("pos");
    const float radius = look.Required<float>("radius");
    const float ring = look.Required<float>("highlightWidth");
    // Same centre as the card but larger by the ring on each side: a 300 by 400 card with a
    // highlightWidth of 6 gets a 312 by 412 highlight, of which 6 units show all round.
    eng::Image* highlight = MakeIcon(world, name + "Chosen", &canvas, Placement(0.5f, 0.5f, pos.x, pos.y, size + 2.0f * ring),
                                     look.Required<std::string>("frame"), look.Required<eng::Color>("highlight"));
    // The frame picture has to stretch to the computed size; keeping its own proportions would
    // make the ring uneven.
    highlight->preserveAspect = false;
    fighter.particle2 = &highlight->GetObject();

    // An ink frame over the paper: the figure is drawn in the world, under the canvas.
    eng::Image* card = MakeIcon(world, name, &canvas, Placement(0.5f, 0.5f, pos.x, pos.y, size), look.Required<std::string>("frame"),
                                look.Required<eng::Color>("color"));
    card->preserveAspect = false;
    // The button is pressed through this picture, so it must take raycasts.
    card->raycastTarget = true;
    eng::Object& cardObject = card->GetObject();
    cardObject.AddComponent<eng::Button>();
    AddUiAnimator(world, cardObject, "ui_character_select");
    fighter.button = &cardObject;

    // Height and size of the stand are shared by both cards; just the x comes from the fighter's
    // own entry.
    const JsonValue stand = look.Required("stand");
    // Each fighter stands where its weapon stays on the card.
    const glm::vec2 standPos{own.Required<float>("standX"), stand.Required<float>("y")};
    const glm::vec2 standSize = stand.Required<glm::vec2>("size");
    // BuildCardFigure looks this child up by the name "Stand" and reads its position and size, so
    // the name has to stay the same in both places.
    MakeRect(world, "Stand", &cardObject, Placement(0.5f, 0.5f, standPos.x, standPos.y, standSize));
    MakeLabel(world, "Name", &cardObject, Placement(0.5f, 0.0f, 0.0f, look.Required<float>("nameY"), size.x - 40.0f, 44.0f),
              own.Required<std::string>("name"), look.Required<float>("nameSize"), look.Required<eng::Color>("nameColor"), true);
    if (lockable) fighter.lockobj = BuildLock(world, cardObject, look.Required("lock"), radius);
    return fighter;
}

// The fighter's figure on its card, over an ink splash of its own.
void BuildCardFigure(eng::World& world, const std::string& name, const FigureLooks& looks, int type, const JsonValue& look,
                     BtnCharacter& fighter) {
    // Created without a parent, so the figure is a world object and not part of the canvas.
    eng::Object* figure = world.CreateObject(name);
    // Each card shows its fighter in what the player has bought for it: the hat, glove and
    // colour both share, and the card's own kind of weapon.
    auto* tam = figure->AddComponent<GameManagerTAM>();
    tam->figureType = type;
    WireAppearance(*tam, BuildFighterFigure(world, *figure, looks, type));
    const JsonValue splashLook = look.Required("splash");
    eng::Object* splash = world.CreateObject("Splash", figure);
    // Centred on the card, not on the figure, which stands off centre for its weapon.
    const eng::RectTransform& stand = *fighter.button->FindChild("Stand")->GetComponent<eng::RectTransform>();
    const float figureHeight = look.Required<float>("figureHeight");
    // The stand is sizeDelta.y canvas units high and the figure figureHeight of its own units, so
    // their ratio turns canvas units into the figure's. The minus leads from the stand back to the
    // card's centre: a stand at x -30, 300 high, with a figureHeight of 2.5 gives 30 * 2.5 / 300 =
    // 0.25, a shift to the right.
    const float toCard = -stand.anchoredPosition.x * figureHeight / stand.sizeDelta.y;
    splash->GetTransform().localPosition = {toCard, splashLook.Required<float>("lift"), 0.0f};
    auto* picture = splash->AddComponent<eng::SpriteRenderer>();
    picture->sprite = splashLook.Required<std::string>("art");
    picture->size = splashLook.Required<glm::vec2>("size");
    picture->color = splashLook.Required<eng::Color>("color");
    // Behind sprites of order 0 on the same sorting layer.
    picture->orderInLayer = -1;
    fighter.particle1 = splash;
    // The splash is the figure's child, so it follows wherever the figure is placed and needs no
    // placing of its own.
    StandOn(*figure, *fighter.button->FindChild("Stand"), figureHeight);
}

}  // namespace

void BuildMenuSelectScene(eng::World& world) {
    AddSceneCommon(world);
    const eng::JsonDocument document = LoadUiLayout(world, kLayout);
    const JsonValue layout = document.Root();
    AddMenuCamera(world, layout.Required<eng::Color>("paper"));
    eng::Object* canvas = AddMenuCanvas(world, "SelectCanvas", layout.Required("canvas"));

    eng::Object* managers = world.CreateObject("SelectManager");
    // The listeners below keep this raw pointer, so the component has to live as long as the
    // buttons that call it.
    auto* select = managers->AddComponent<UI_logo_Character_Select>();
    managers->AddComponent<MenuMusic>();

    const JsonValue title = layout.Required("title");
    MakeLabel(world, "Title", canvas, ReadPlace(title.Required("place")), title.Required<std::string>("text"),
              title.Required<float>("size"), title.Required<eng::Color>("color"), true);

    const JsonValue card = layout.Required("card");
    // The last argument decides the lock: the swordsman's card never gets one, so lockobj is
    // filled in for the spearman alone.
    select->btnSword = BuildCard(world, *canvas, "Swordsman", card, layout.Required("sword"), false);
    select->btnSpear = BuildCard(world, *canvas, "Spearman", card, layout.Required("spear"), true);
    select->btnSword.button->GetComponent<eng::Button>()->onClick.AddListener([select] { select->BtnSword(); });
    select->btnSpear.button->GetComponent<eng::Button>()->onClick.AddListener([select] { select->BtnSpear(); });

    const JsonValue back = layout.Required("back");
    eng::Button* home = MakePillButton(world, "Back", canvas, ReadPlace(back.Required("place")), ReadPill(back),
                                       back.Required<float>("textSize"));
    // The caption is found by the child name "Label" that MakePillButton gives it.
    home->GetObject().FindChild("Label")->AddComponent<UIText>()->yourText = UIText::TypeText::TEXT_MENU;
    home->onClick.AddListener([select] { select->BtnMenu(); });
    auto* scope = canvas->AddComponent<eng::FocusScope>();
    // Focus starts on the swordsman's card, the one that has no lock.
    scope->firstSelected = select->btnSword.button->GetComponent<eng::Button>();
    // Going back clicks the button itself, so a back key and a press both end in BtnMenu through
    // the same listener.
    scope->onBack.AddListener([home] { home->Click(); });

    const FigureFiles files(world);
    // The number is the fighter type, 0 swordsman and 1 spearman; it goes to figureType and to
    // BuildFighterFigure, so it must match the card passed beside it.
    BuildCardFigure(world, "SwordsmanFigure", files.Looks(), 0, card, select->btnSword);
    BuildCardFigure(world, "SpearmanFigure", files.Looks(), 1, card, select->btnSpear);
    // Has to follow the figures: they are the last to read the layout, taking "splash" and
    // "figureHeight" from the card entry.
    document.CheckAllRead();
    BuildMasterUI(world);
}
