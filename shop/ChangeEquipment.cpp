/*
 * Builds the shop rows from the GameManagerData record and turns clicks into try-on, equipping and
 * purchase. CreateItems spawns the buttons and resets the selection; a click in an item row then
 * stores kind, list position and ownership bit in typeSelect, itemIndex and itemSelect, previews
 * the item and equips it if it is owned. BuyItem reads that selection to fill the confirmation
 * panel, whose buttons go through Pay to ItemBuy. Ownership is kept as bit masks in equip slots 1,
 * 3, 5 and 7, and the worn list positions in slots 0, 2, 4 and 6. Update runs the wait for the
 * free view coin independently of the selection.
 */
#include "shop/ChangeEquipment.h"

#include <algorithm>

#include "data/CreateItems.h"
#include "data/GameManagerAudio.h"
#include "data/GameManagerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ArtSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/GameManagerTAM.h"
#include "screens/GameMasterUI.h"
#include "shop/ChestTimer.h"

namespace {

// Indexed by typeSelect, so the order has to stay hat, weapon, glove.
constexpr const char* kKindNames[] = {"hat", "weapon", "glove"};
constexpr const char* kAlreadyOwned = "You already have this item";
constexpr const char* kNotEnough = "You don't have enough coins to buy it.";

// A null object, or one without a text below it, is passed over, so callers can hand in the result
// of Child() unchecked.
void SetText(eng::Object* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponentInChildren<eng::Text>(true)) label->text = text;
}

void ClearChildren(eng::World& world, const eng::Ref<eng::Object>& parent) {
    if (!parent) return;
    for (eng::Object* child : parent->Children()) world.Destroy(child);
}

void SetSize(const eng::Ref<eng::Object>& object, float width, float height) {
    if (!object) return;
    if (auto* rect = object->GetComponent<eng::RectTransform>()) rect->sizeDelta = {width, height};
}

// Gives null for a position outside the list. The sign is tested before the cast, since -1 as a
// size_t would be a huge number. The pointer leads into the list itself and holds only as long as
// the list is not changed.
const ::CreateItems* At(const std::vector<::CreateItems>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

// The result is a reference, so the case without a record needs a list that outlives the call: the
// static empty one. Callers then find no item in it and stop by themselves.
const std::vector<::CreateItems>& ChangeEquipment::Weapons() const {
    static const std::vector<::CreateItems> kNone;
    GameManagerData* record = GameManagerData::Instance();
    if (!record) return kNone;
    return typeCharacter == 1 ? record->itemWeaSpears : record->itemWeas;
}

std::shared_ptr<eng::UiSprite> ChangeEquipment::Icon(const std::string& path) {
    return path.empty() ? nullptr : eng::ArtSprite::Load(GetWorld(), path);
}

// Shifts the wanted bit down to the lowest place and tests it there. With a mask of 5, bit 2 gives
// 5 >> 2 = 1 and is owned, while bit 1 gives 2, whose lowest bit is 0, and is not. The remainder
// keeps the shift count below 32, and the unsigned cast keeps the sign out of the shift.
bool ChangeEquipment::Owns(int maskSlot, int bit) const {
    GameManagerData* record = GameManagerData::Instance();
    if (!record) return false;
    return (static_cast<unsigned>(record->GetEquip(maskSlot)) >> (static_cast<unsigned>(bit) % 32u) & 1u) != 0;
}

bool ChangeEquipment::TellIfOwned() const {
    if (!Owns(SelectedKind().maskSlot, itemSelect)) return false;
    GameMasterUI::DialogShowAnywhere(kAlreadyOwned);
    return true;
}

// Maps the selection to its mask slot, worn slot, row and name, in that order. Weapons have
// separate slots for each fighter, 7 and 6 for the spearman against 3 and 2 for the swordsman, so
// typeCharacter has to be current. Other values of typeSelect are treated as hats.
ChangeEquipment::Kind ChangeEquipment::SelectedKind() const {
    switch (typeSelect) {
        case 2: return {5, 4, shopButtonContainer3.Get(), kKindNames[2]};
        case 1:
            return typeCharacter == 1 ? Kind{7, 6, shopButtonContainer2.Get(), kKindNames[1]}
                                      : Kind{3, 2, shopButtonContainer2.Get(), kKindNames[1]};
        default: return {1, 0, shopButtonContainer.Get(), kKindNames[0]};
    }
}

// Relies on shopButtonPrefab being set, which CreateItems checks before it builds a row. The price
// tag shows only on items not yet owned, and its view-coin part only up to kMaxViewPrice: a price
// of 10 is shown, 11 is hidden.
eng::Object* ChangeEquipment::AddItemButton(eng::Object& row, const std::string& icon, int cost, int costView,
                                            bool owned, bool equipped) {
    eng::Object* button = GetWorld().Spawn(*shopButtonPrefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &row);
    if (auto* image = button->GetComponent<eng::Image>()) image->sprite = Icon(icon);
    if (eng::Object* tag = button->Child(0)) {
        tag->SetActive(!owned);
        if (!owned) {
            SetText(tag->Child(0), std::to_string(cost));
            if (eng::Object* view = tag->Child(1)) {
                view->SetActive(costView <= kMaxViewPrice);
                SetText(view, std::to_string(costView));
            }
        }
    }
    if (eng::Object* mark = button->Child(1)) mark->SetActive(equipped);
    return button;
}

void ChangeEquipment::CreateItems() {
    GameManagerData* record = GameManagerData::Instance();
    if (!record || !shopButtonPrefab) return;
    // This comes before the rows are built because Weapons() and the weapon slots depend on
    // typeCharacter. A stored value outside 0 and 1 is pulled to the nearer of the two.
    typeCharacter = std::clamp(record->GetEquip(9), 0, 1);
    if (player && static_cast<std::size_t>(typeCharacter) < typeanimator.size())
        if (auto* animator = player->GetComponent<eng::Animator>())
            animator->SetController(typeanimator[static_cast<std::size_t>(typeCharacter)]);

    eng::World& world = GetWorld();
    // The old buttons go first, so calling this again rebuilds the rows instead of adding to them.
    for (const auto* row : {&panColorContainer, &shopButtonContainer, &shopButtonContainer2, &shopButtonContainer3})
        ClearChildren(world, *row);

    // The preview starts from the worn glove and weapon, so trying on one of the two shows it
    // together with the other as worn.
    glowIndex = record->GetEquip(4);
    const std::vector<::CreateItems>& weapons = Weapons();
    const int wornWeapon = record->GetEquip(typeCharacter == 1 ? 6 : 2);
    weaponIndex = wornWeapon;

    const float colors = static_cast<float>(record->colorList.size());
    // The height grows by 80 for each full five colours, plus one more 80 for the rest: 12 colours
    // give 12 / 5 = 2 and so 240. The inner cast to int is what drops the remainder. The item rows
    // below are plain widths, 160 an item.
    SetSize(panColorContainer, 400.0f, 80.0f * static_cast<float>(static_cast<int>(colors) / 5) + 80.0f);
    SetSize(shopButtonContainer, 160.0f * static_cast<float>(record->itemHats.size()), 150.0f);
    SetSize(shopButtonContainer2, 160.0f * static_cast<float>(weapons.size()), 150.0f);
    SetSize(shopButtonContainer3, 160.0f * static_cast<float>(record->uiGLO.size()), 150.0f);
    // The selection starts over on the first hat; a position left from the last visit would
    // sell the first hat's bit with another hat's place.
    typeSelect = 0;
    itemSelect = 0;
    itemIndex = 0;

    if (panColorContainer && prefabsBtnColor)
        for (std::size_t i = 0; i < record->colorList.size(); ++i) {
            eng::Object* button = world.Spawn(*prefabsBtnColor, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), panColorContainer.Get());
            if (auto* image = button->GetComponent<eng::Image>()) image->color = record->colorList[i];
            if (auto* click = button->GetComponent<eng::Button>()) {
                click->onClick.RemoveAllListeners();
                // The index is copied into the handler, since the loop variable no longer exists
                // when the click comes.
                click->onClick.AddListener([index = static_cast<int>(i)] {
                    if (GameManagerTAM* tam = GameManagerTAM::Instance()) tam->ChangeColor(index);
                    eng::Trace::Emit("item_tried_on", {{"kind", "color"}, {"index", index}});
                });
            }
        }

    const auto listen = [](eng::Object* button, std::function<void()> call) {
        if (auto* click = button->GetComponent<eng::Button>()) {
            click->onClick.RemoveAllListeners();
            click->onClick.AddListener(std::move(call));
        }
    };
    if (shopButtonContainer)
        for (std::size_t i = 0; i < record->itemHats.size(); ++i) {
            const ::CreateItems& hat = record->itemHats[i];
            const int index = static_cast<int>(i);
            // Two different numbers are at work here: hat.index is the ownership bit, while index
            // is the position in the list. Owns takes the first; the worn slot, the click handler
            // and the row marks use the second. The weapon row below follows the same rule.
            eng::Object* button = AddItemButton(*shopButtonContainer, hat.icon, hat.cost, hat.costView, Owns(1, hat.index),
                                                index == record->GetEquip(0));
            listen(button, [this, index] { ChangeHatSkin(index); });
        }
    if (shopButtonContainer2)
        for (std::size_t i = 0; i < weapons.size(); ++i) {
            const ::CreateItems& weapon = weapons[i];
            const int index = static_cast<int>(i);
            eng::Object* button = AddItemButton(*shopButtonContainer2, weapon.icon, weapon.cost, weapon.costView,
                                                Owns(typeCharacter == 1 ? 7 : 3, weapon.index), index == wornWeapon);
            listen(button, [this, index] { ChangeWeaSkin(index); });
        }
    if (shopButtonContainer3)
        for (std::size_t i = 0; i < record->uiGLO.size(); ++i) {
            const int index = static_cast<int>(i);
            // A glove without an entry in costGlo is priced at 9999. The view price of 99 lies
            // above kMaxViewPrice, so gloves are offered for gold alone.
            const int cost = i < costGlo.size() ? costGlo[i] : 9999;
            eng::Object* button = AddItemButton(*shopButtonContainer3, record->uiGLO[i], cost, 99, Owns(5, index),
                                                index == record->GetEquip(4));
            listen(button, [this, index] { ChangeGloSkin(typeCharacter, index); });
        }
}

// Sets the mark on the button at the given place and clears it on the others; an index outside the
// row clears them all. It compares sibling positions with list positions, so the buttons must
// stand in the order of their list.
void ChangeEquipment::RefreshSelect(int index, eng::Object* trans) {
    if (!trans) return;
    for (eng::Object* child : trans->Children())
        if (eng::Object* mark = child->Child(1)) mark->SetActive(child->SiblingIndex() == index);
}

// Does not test the record: its callers arrive here only after finding the item in the record's
// own lists. They also set typeSelect first, as the trace takes the kind's name from it.
void ChangeEquipment::Equip(int equipSlot, int index, eng::Object* row) {
    GameManagerData* record = GameManagerData::Instance();
    RefreshSelect(index, row);
    record->SetEquip(equipSlot, index);
    record->WriteData();
    eng::Trace::Emit("item_equipped", {{"kind", kKindNames[typeSelect]}, {"index", index}});
}

void ChangeEquipment::FireChangeWeapon() {
    if (player)
        if (auto* animator = player->GetComponent<eng::Animator>()) animator->SetTrigger("changewea");
}

// A position outside the list leaves preview and selection as they were. A hat not yet owned is
// shown but not written to the record; it stays selected, and that is what BuyItem then offers.
// The weapon and glove versions work the same way.
void ChangeEquipment::ChangeHatSkin(int index) {
    GameManagerData* record = GameManagerData::Instance();
    const ::CreateItems* hat = record ? At(record->itemHats, index) : nullptr;
    if (!hat) return;
    typeSelect = 0;
    itemSelect = hat->index;
    itemIndex = index;
    if (GameManagerTAM* tam = GameManagerTAM::Instance())
        if (tam->partHAT) tam->partHAT->sprite = hat->image;
    eng::Trace::Emit("item_tried_on", {{"kind", "hat"}, {"index", index}});
    if (Owns(1, hat->index)) Equip(0, index, shopButtonContainer.Get());
}

void ChangeEquipment::ChangeWeaSkin(int index) {
    const ::CreateItems* weapon = At(Weapons(), index);
    if (!weapon) return;
    itemIndex = index;
    typeSelect = 1;
    weaponIndex = index;
    FireChangeWeapon();
    itemSelect = weapon->index;
    if (GameManagerTAM* tam = GameManagerTAM::Instance()) {
        tam->SetWeapon(typeCharacter == 1 ? tam->partSpear.Get() : tam->partWEA.Get(), *weapon);
        // The effect depends on weapon and glove together, so the glove last tried on or worn is
        // passed along with the new weapon.
        tam->SetEffect(typeCharacter, *weapon, glowIndex);
    }
    eng::Trace::Emit("item_tried_on", {{"kind", "weapon"}, {"index", index}});
    if (Owns(typeCharacter == 1 ? 7 : 3, weapon->index))
        Equip(typeCharacter == 1 ? 6 : 2, index, shopButtonContainer2.Get());
}

void ChangeEquipment::ChangeGloSkin(int fighter, int index) {
    GameManagerData* record = GameManagerData::Instance();
    if (!record || index < 0 || static_cast<std::size_t>(index) >= record->uiGLO.size()) return;
    typeSelect = 2;
    // Gloves have no ownership number of their own: the list position serves as the bit too, so
    // one value fills all three fields.
    itemSelect = itemIndex = glowIndex = index;
    const std::vector<::CreateItems>& weapons = fighter == 1 ? record->itemWeaSpears : record->itemWeas;
    if (GameManagerTAM* tam = GameManagerTAM::Instance())
        if (const ::CreateItems* weapon = At(weapons, weaponIndex)) tam->SetEffect(fighter, *weapon, index);
    FireChangeWeapon();
    eng::Trace::Emit("item_tried_on", {{"kind", "glove"}, {"index", index}});
    if (Owns(5, index)) Equip(4, index, shopButtonContainer3.Get());
}

void ChangeEquipment::BuyItem() {
    GameManagerData* record = GameManagerData::Instance();
    if (!record) return;
    if (TellIfOwned()) return;
    // Gloves are plain icon paths in the record, so their price comes from costGlo, with the same
    // 9999 and 99 as in CreateItems. Hats and weapons carry both prices in their list entry, found
    // by position and not by ownership bit.
    if (typeSelect == 2) {
        const int cost = itemSelect >= 0 && static_cast<std::size_t>(itemSelect) < costGlo.size() ? costGlo[static_cast<std::size_t>(itemSelect)] : 9999;
        const std::string icon = static_cast<std::size_t>(itemSelect) < record->uiGLO.size() ? record->uiGLO[static_cast<std::size_t>(itemSelect)] : "";
        BuyConfirm(cost, 99, Icon(icon));
        return;
    }
    const ::CreateItems* item = At(typeSelect == 1 ? Weapons() : record->itemHats, itemIndex);
    if (item) BuyConfirm(item->cost, item->costView, Icon(item->icon));
}

void ChangeEquipment::BuyConfirm(int cost, int view, std::shared_ptr<eng::UiSprite> image) {
    if (panConfirm) panConfirm->SetActive(true);
    if (imageConfirm) imageConfirm->sprite = std::move(image);
    if (btnConfirmGold) {
        SetText(btnConfirmGold->Child(1), std::to_string(cost));
        if (auto* click = btnConfirmGold->GetComponent<eng::Button>()) {
            // The panel is reused from item to item. Without this the handler of an earlier item
            // would still be attached, and one click would pay that price as well.
            click->onClick.RemoveAllListeners();
            click->onClick.AddListener([this, cost] { BtnBuyGold(cost); });
        }
    }
    if (btnConfirmView) {
        btnConfirmView->SetActive(view <= kMaxViewPrice);
        if (view <= kMaxViewPrice) {
            SetText(btnConfirmView->Child(1), std::to_string(view));
            if (auto* click = btnConfirmView->GetComponent<eng::Button>()) {
                click->onClick.RemoveAllListeners();
                click->onClick.AddListener([this, view] { BtnBuyView(view); });
            }
        }
    }
}

void ChangeEquipment::BtnBuyGold(int cost) { Pay(cost, true); }

void ChangeEquipment::BtnBuyView(int cost) { Pay(cost, false); }

// Checks the balance, then ownership, then gives the item and takes the price. A balance equal to
// the price is enough. When either check fails the panel stays open and the record is untouched.
void ChangeEquipment::Pay(int cost, bool withGold) {
    GameManagerData* record = GameManagerData::Instance();
    if (!record) return;
    if ((withGold ? record->GetGold() : record->GetView()) < cost) {
        GameMasterUI::DialogShowAnywhere(kNotEnough);
        return;
    }
    // ItemBuy makes the same test but returns nothing, so without this one the price would be
    // taken even though no item was given.
    if (TellIfOwned()) return;  // and nothing is taken for it
    ItemBuy();
    if (withGold) {
        record->SetGold(cost, false);
        record->WriteData();  // the item was saved before the price was taken
    } else {
        record->SetView(cost, false);  // writes the record
    }
    if (GameManagerTAM* tam = GameManagerTAM::Instance()) {
        tam->SetTextGold();
        tam->SetTextView();
    }
    if (panConfirm) panConfirm->SetActive(false);
    eng::Trace::Emit("item_bought", {{"kind", kKindNames[typeSelect]}, {"index", itemIndex}, {"price", cost},
                                     {"currency", withGold ? "gold" : "view"}});
}

void ChangeEquipment::ItemBuy() {
    GameManagerData* record = GameManagerData::Instance();
    if (!record) return;
    if (TellIfOwned()) return;
    const Kind kind = SelectedKind();
    // Just the bought item's own bit is handed over, not the combined mask: ownership bit 3
    // becomes 1 << 3 = 8. The shift is done unsigned, so that bit 31 does not run into the sign.
    record->SetEquip(kind.maskSlot, static_cast<int>(1u << (static_cast<unsigned>(itemSelect) % 32u)));
    record->SetEquip(kind.equipSlot, itemIndex);
    // CreateItems spawned the buttons in list order, so itemIndex also finds the item's button in
    // its row. Its price tag goes away without rebuilding the shop.
    if (kind.row)
        if (eng::Object* button = kind.row->Child(static_cast<std::size_t>(itemIndex)))
            if (eng::Object* tag = button->Child(0)) tag->SetActive(false);
    // The bought item is worn now, so its row's mark moves to it at once.
    RefreshSelect(itemIndex, kind.row);
    if (GameManagerAudio* audio = GameManagerAudio::Instance()) audio->Play("AchiGold");
    record->WriteData();
    eng::Trace::Emit("item_equipped", {{"kind", kind.name}, {"index", itemIndex}});
}

void ChangeEquipment::ButtonMoreView() {
    if (GameMasterUI* master = GameMasterUI::Instance()) master->BottomShow(4);
    if (GameManagerTAM* tam = GameManagerTAM::Instance()) tam->SetTextView();
}

// When the services are missing, the current time counts as 0. The wait itself is judged by
// WaitIsOver, which the prize strip in Chest uses too.
bool ChangeEquipment::IsChestReady(std::uint64_t lasttime, float msToWait) {
    eng::AppServices* services = GetWorld().GetService<eng::AppServices>();
    const std::uint64_t now = services ? static_cast<std::uint64_t>(services->Clock().NowTicks()) : 0;
    return WaitIsOver(now, lasttime, msToWait);
}

void ChangeEquipment::Update() {
    GameManagerData* record = GameManagerData::Instance();
    if (!record) return;
    // Time slot 2 belongs to the free view coin; Chest keeps its own wait in slot 1. Button and
    // countdown take turns: one is shown exactly when the other is not.
    const std::uint64_t last = record->GetTimeChest(2);
    const bool ready = IsChestReady(last, kViewWaitMs);
    if (buttonView) buttonView->SetActive(ready);
    if (textViewColldown) {
        textViewColldown->SetActive(!ready);
        if (!ready) SetText(textViewColldown.Get(), record->ClockCal(last, kViewWaitMs, 2));
    }
}
