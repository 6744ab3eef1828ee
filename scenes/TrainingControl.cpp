/*
 * Builds the training card of the main menu from UI/training.json. The card's object carries the
 * Training component, which is handed the level, stats and price texts and the button. The level
 * and stats labels are created empty, and a click on the button goes straight to
 * Training::LevelUp.
 */
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/HudWidgets.h"
#include "scenes/MenuPanels.h"
#include "screens/GameMenu.h"
#include "shop/Training.h"

using eng::JsonValue;

// A card on the main menu, with the other menu buttons (so a panel hides it too): the next
// level, the stats it brings and the button that buys it.
void BuildTrainingControl(eng::World& world, MenuRefs& refs) {
    // Falls back to the menu canvas when there is no menu or it has no btnUI. With no canvas
    // either, nothing is built and the layout is not loaded.
    eng::Object* parent = refs.menu && refs.menu->btnUI ? refs.menu->btnUI.Get() : refs.menuCanvas;
    if (!parent) return;
    const eng::JsonDocument document = LoadUiLayout(world, "UI/training.json");
    const JsonValue look = document.Root();
    const UiPlace place = ReadPlace(look.Required("place"));
    // The width also sets that of the labels, which are 20 narrower: 310 for the default 330.
    const glm::vec2 size = place.size.value_or(glm::vec2(330.0f, 178.0f));
    eng::Image* card = MakePanel(world, "Training", parent, place, look.Required<eng::Color>("back"), look.Required<float>("radius"));
    eng::Object& body = card->GetObject();
    auto* training = body.AddComponent<Training>();

    const float titleSize = look.Required<float>("titleSize");
    MakeLabel(world, "Title", &body, Placement(0.5f, 1.0f, 0.0f, -10.0f, size.x - 20.0f, titleSize + 6.0f),
              look.Required<std::string>("title"), titleSize, look.Required<eng::Color>("titleColor"), true);
    const float levelSize = look.Required<float>("levelSize");
    // The offset is the title's 10 plus its height of titleSize + 6. With a title size of 24, the
    // level line is placed at -40.
    training->txtLevel = MakeLabel(world, "Level", &body, Placement(0.5f, 1.0f, 0.0f, -titleSize - 16.0f, size.x - 20.0f, levelSize + 6.0f),
                                   "", levelSize, look.Required<eng::Color>("textColor"), true);
    const float statsSize = look.Required<float>("statsSize");
    // Continues the stacking with a gap of 4. For sizes 24 and 20, the level line takes 26 from
    // -40 down to -66, and this one is placed at -70.
    training->txtStats = MakeLabel(world, "Stats", &body,
                                   Placement(0.5f, 1.0f, 0.0f, -titleSize - levelSize - 26.0f, size.x - 20.0f, statsSize + 6.0f), "",
                                   statsSize, look.Required<eng::Color>("statsColor"), false);
    eng::Button* train = MakePillButton(world, "Train", &body, Placement(0.5f, 0.0f, 0.0f, 14.0f, look.Required<glm::vec2>("buttonSize")),
                                        ReadPill(look.Required("button")), look.Required<float>("buttonTextSize"));
    training->btnTrain = train;
    // The price is written on the button's own label, so this needs MakePillButton to create a
    // child named "Label" that has a Text.
    training->txtPrice = train->GetObject().FindChild("Label")->GetComponent<eng::Text>();
    // The listener keeps a plain pointer to the component, which sits on the button's parent
    // object.
    train->onClick.AddListener([training] { training->LevelUp(); });
    document.CheckAllRead();
}
