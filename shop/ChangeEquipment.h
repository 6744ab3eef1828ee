#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class AnimatorController;
class Image;
class Object;
class UiSprite;
}  // namespace eng
struct CreateItems;

// The equipment shop: rows of hats, of the selected fighter's weapons and of gloves, a grid
// of body colours, try-on on the preview fighter, a confirmation panel that takes gold or
// view coins, and a free view coin every two minutes.
class ChangeEquipment : public eng::Cloneable<ChangeEquipment> {
public:
    static constexpr float kViewWaitMs = 120000.0f;  // between two free view coins
    static constexpr int kMaxViewPrice = 10;         // dearer items are not sold for view coins

    eng::Ref<eng::Object> shopButtonPrefab;  // child 0 price tag (0 gold text, 1 view holder), child 1 equipped mark
    eng::Ref<eng::Object> shopButtonContainer;   // hats
    eng::Ref<eng::Object> shopButtonContainer2;  // weapons
    eng::Ref<eng::Object> shopButtonContainer3;  // gloves
    eng::Ref<eng::Object> panColorContainer;
    eng::Ref<eng::Object> prefabsBtnColor;
    eng::Ref<eng::Object> panConfirm;
    eng::Ref<eng::Object> btnConfirmGold;  // child 1 carries the gold price
    eng::Ref<eng::Object> btnConfirmView;  // child 1 carries the view-coin price
    eng::Ref<eng::Image> imageConfirm;
    eng::Ref<eng::Object> buttonView;
    eng::Ref<eng::Object> textViewColldown;
    std::vector<std::shared_ptr<const eng::AnimatorController>> typeanimator;  // 0 swordsman, 1 spearman
    eng::Ref<eng::Object> player;  // the preview fighter
    std::vector<int> costGlo;      // gold price by glove index
    int typeSelect = 0;            // 0 hat, 1 weapon, 2 glove
    int itemSelect = 0;            // ownership bit of the selected item
    int itemIndex = 0;             // its position in its list
    int typeCharacter = 0;         // 0 swordsman, 1 spearman
    int weaponIndex = 0;
    int glowIndex = 0;

    virtual void CreateItems();
    virtual void ChangeHatSkin(int index);
    virtual void ChangeWeaSkin(int index);
    virtual void ChangeGloSkin(int typeCharacter, int index);
    virtual void RefreshSelect(int index, eng::Object* trans);
    virtual void BuyItem();
    virtual void BuyConfirm(int cost, int view, std::shared_ptr<eng::UiSprite> image);
    virtual void BtnBuyGold(int cost);
    virtual void BtnBuyView(int cost);
    virtual void ItemBuy();
    virtual void ButtonMoreView();
    bool IsChestReady(std::uint64_t lasttime, float msToWait);

    void Update() override;

private:
    const std::vector<::CreateItems>& Weapons() const;
    std::shared_ptr<eng::UiSprite> Icon(const std::string& path);
    eng::Object* AddItemButton(eng::Object& row, const std::string& icon, int cost, int costView, bool owned,
                               bool equipped);
    void FireChangeWeapon();
    void Equip(int equipSlot, int index, eng::Object* row);
    // Whether the selected item is owned, and the slots and row of its kind.
    struct Kind {
        int maskSlot;
        int equipSlot;
        eng::Object* row;
        const char* name;
    };
    Kind SelectedKind() const;
    bool Owns(int maskSlot, int bit) const;
    // The selected item is owned already: the player is told so.
    bool TellIfOwned() const;
    void Pay(int cost, bool withGold);
};
