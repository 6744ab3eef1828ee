/*
 * Supplies the shared world for the tests of the shop, the chest and the training card. The
 * constructor creates the managers and a canvas, then empties the item lists and the event trace,
 * so a test starts from a known state. Small helpers build widgets under a parent, and Record
 * gives direct access to the player's data.
 */
#pragma once
#include <string>

#include "data/GameManagerData.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/GameManagerTAM.h"
#include "screens/GameMasterUI.h"
#include "tests/game/GameTestWorld.h"

namespace shop_test {

// A bare canvas with the record's data manager, the dialog controller and the appearance
// manager with a gold label: what the shop, the chest and the achievement screen talk to.
// The data manager starts with no items; tests give it the few they need.
class ShopTestWorld : public game_test::GameTestWorld {
public:
    // In clock ticks, the unit of Now(). The 60LL keeps the product in 64 bits.
    static constexpr std::int64_t kMinute = 60LL * eng::LocalClock::kTicksPerSecond;

    ShopTestWorld() {
        data = world.CreateObject("DataManager")->AddComponent<GameManagerData>();
        master = world.CreateObject("Map")->AddComponent<GameMasterUI>();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<eng::RectTransform>();
        canvas->AddComponent<eng::Canvas>();
        tam = world.CreateObject("Look")->AddComponent<GameManagerTAM>();
        tam->goldText = Label("Gold", canvas);
        // Cleared after the managers are created, so whatever they loaded at that point is gone
        // and positions in the lists start at 0.
        data->itemHats.clear();
        data->itemWeas.clear();
        data->itemWeaSpears.clear();
        data->uiGLO.clear();
        // Comes last, so events raised during setup are not counted by a test.
        trace.clear();
    }

    eng::Object* Ui(const std::string& name, eng::Object* parent) {
        eng::Object* object = world.CreateObject(name, parent);
        object->AddComponent<eng::RectTransform>();
        return object;
    }
    eng::Text* Label(const std::string& name, eng::Object* parent) {
        return Ui(name, parent)->AddComponent<eng::Text>();
    }
    // Adds the image as well, so the object should not have one yet.
    eng::Button* ButtonOn(eng::Object* object) {
        object->AddComponent<eng::Image>();
        return object->AddComponent<eng::Button>();
    }
    // Texts are derived from the index, so item 3 is "item 3" with icon3.svg and worn3.svg.
    static CreateItems Item(int index, int cost, int costView) {
        CreateItems item;
        item.index = index;
        item.name = "item " + std::to_string(index);
        item.icon = "icon" + std::to_string(index) + ".svg";
        item.image = "worn" + std::to_string(index) + ".svg";
        item.cost = cost;
        item.costView = costView;
        return item;
    }
    // Writing through this reference neither saves nor refreshes a label. Tests step a frame or
    // call a refresh before they look at the widgets.
    MyData& Record() { return data->playInfo.MyData; }
    std::int64_t Now() { return Services().Clock().NowTicks(); }
    void Press(eng::Object* object) { object->GetComponent<eng::Button>()->Click(); }

    GameManagerData* data = nullptr;
    GameMasterUI* master = nullptr;
    GameManagerTAM* tam = nullptr;
    eng::Object* canvas = nullptr;
};

}  // namespace shop_test
