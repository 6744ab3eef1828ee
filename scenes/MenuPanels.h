#pragma once
#include "engine/platform/JsonReader.h"

class GameManagerTAM;
class GameMenu;

namespace eng {
class Object;
class Text;
class World;
}  // namespace eng

// What the main menu hands the builders of its panels. The menu builds each panel's frame
// (backing, title, close button) and leaves an empty, stretched `...Content` object for the
// panel's own builder to fill; the panels start hidden and GameMenu opens them.
struct MenuRefs {
    GameMenu* menu = nullptr;
    GameManagerTAM* tam = nullptr;   // dresses `preview`; keeps the gold and view-coin labels
    eng::Object* preview = nullptr;  // the preview fighter (a figure in the world, not on a canvas)
    eng::Object* menuCanvas = nullptr;
    eng::Text* goldText = nullptr;
    eng::Text* viewText = nullptr;

    eng::Object* shopContent = nullptr;         // inside GameMenu::panelSHOP
    eng::Object* spinContent = nullptr;         // inside GameMenu::panelSPIN
    eng::Object* achievementContent = nullptr;  // inside GameMenu::panelACHI
    eng::Object* settingsContent = nullptr;     // inside GameMenu::panelSETTING
};

// Each fills its panel's content and wires what it needs (the shop sets the menu's
// hatUI, weaUI and gloUI pages). Called in this order once the menu, the preview fighter
// and the panel frames exist.
void BuildShopPanel(eng::World& world, MenuRefs& refs);         // scenes/ShopPanel.cpp
void BuildSpinPanel(eng::World& world, MenuRefs& refs);         // scenes/SpinPanel.cpp
void BuildAchievementPanel(eng::World& world, MenuRefs& refs);  // scenes/AchievementPanel.cpp
void BuildSettingsPanel(eng::World& world, MenuRefs& refs);     // scenes/SettingsPanel.cpp
// The training card among the menu's own buttons.
void BuildTrainingControl(eng::World& world, MenuRefs& refs);   // scenes/TrainingControl.cpp
