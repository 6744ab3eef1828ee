#pragma once
#include <vector>

#include "data/CreateItems.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
class SpriteRenderer;
class Stickman;
class Text;
}  // namespace eng

// Dresses the fighter figure its scene wires in with what the player wears: the equipped
// hat, the selected fighter's weapon with the glove effect on it, and the body colour. It
// also keeps the scene's gold and view-coin labels and the stage theme preference.
class GameManagerTAM : public eng::Cloneable<GameManagerTAM> {
public:
    static GameManagerTAM* Instance() { return instance.Get(); }

    // The stage theme the main menu picks and the stage applies: 0 day, 1 winter, 2 dusk, 3 night.
    static constexpr const char* kThemeKey = "BGchoise";

    eng::Ref<eng::SpriteRenderer> partHAT;
    // Weapon objects: child 0 shows the picture, child 1 is the effect point holding one
    // glove effect per glove index, in sibling order.
    eng::Ref<eng::Object> partWEA;
    eng::Ref<eng::Object> partSpear;
    eng::Ref<eng::Text> goldText;  // optional
    eng::Ref<eng::Text> viewText;  // optional
    std::vector<eng::Ref<eng::Stickman>> skinColor;
    float cntAchivement = 0.0f;  // completed achievements, counted by the achievement screen
    int colorIndex = 0;          // the colour shown last, which may only be a preview
    // Which fighter the figure is: -1 the selected one (the menu's preview, the stage's
    // player); 0 or 1 always the swordsman or the spearman, for the character-select cards,
    // which show both fighters as the player has dressed them.
    int figureType = -1;

    virtual void SetTextView();
    virtual void ChangeColor(int index);
    virtual void SetEffect(int typeCharacter, const CreateItems& asset, int index);
    virtual void SetWeapon(eng::Object* wea, const CreateItems& asset);

    void SetGlow(eng::Object* wea, const CreateItems& asset, int index);
    void CheckData();
    // The gold label, when the scene has one, shows the gold the record holds now.
    void SetTextGold();

    void Awake() override;
    void Start() override;

private:
    static eng::InstanceSlot<GameManagerTAM> instance;
};
