/*
 * Runs a prize strip made of the gold slots already in rollContainer, followed by the hats, swords
 * and gloves that CreateItemSpin adds. numitem holds the running end of each group, and the draw,
 * the labels and the award depend on it matching the order of rolls. ChestClick or BtnMoreClick
 * starts a spin, LetRolling draws the winning slot and lays out the strip, Update slides it, and
 * Stop gives the prize and writes the record. The winning slot is settled before the strip moves,
 * so the animation has no say in it.
 */
#include "shop/Chest.h"

#include <algorithm>
#include <cmath>

#include "data/GameManagerAudio.h"
#include "data/GameManagerData.h"
#include "data/GameManagerLanguage.h"
#include "data/LabelTexts.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/ArtSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/GameManagerTAM.h"
#include "shop/ChestTimer.h"

namespace {

eng::Object* AddSlot(eng::World& world, const eng::Object& prefab, eng::RectTransform& strip, const std::string& icon) {
    eng::Object* slot = world.Spawn(prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &strip.GetObject());
    if (auto* image = slot->GetComponent<eng::Image>()) image->sprite = eng::ArtSprite::Load(world, icon);
    return slot;
}

// A gold slot's text from its name ("50 Gold"): the amount, or "???" for the random one.
std::string GoldSlotText(const std::string& name) {
    // The size test leaves a name that is nothing but the suffix unchanged. From "150 Gold", 8
    // characters less 5 leave "150" for the label.
    constexpr std::string_view kGold = " Gold";
    if (name == "Rand Gold") return FillLabel(GameManagerLanguage::Localised("SPIN_GOLD_SLOT"), {"???"});
    if (name.size() > kGold.size() && name.compare(name.size() - kGold.size(), kGold.size(), kGold) == 0)
        return FillLabel(GameManagerLanguage::Localised("SPIN_GOLD_SLOT"), {name.substr(0, name.size() - kGold.size())});
    return name;
}

// What a gold slot pays, by its name; an unknown name pays nothing.
int GoldOf(const std::string& name, eng::Random& random) {
    if (name == "25 Gold") return 25;
    if (name == "50 Gold") return 50;
    if (name == "100 Gold") return 100;
    if (name == "150 Gold") return 150;
    // The draw can come out as 0, and Stop then does not open the prize panel.
    if (name == "Rand Gold") return random.Range(0, 200);
    return 0;
}

}  // namespace

std::uint64_t Chest::Now() const {
    eng::AppServices* services = GetWorld().GetService<eng::AppServices>();
    return services ? static_cast<std::uint64_t>(services->Clock().NowTicks()) : 0;
}

// More than a question: once the wait is over it also replaces the countdown text with "SPIN!".
// While the wait lasts it leaves the text to Update.
bool Chest::IsChestReady(std::uint64_t lasttime) {
    if (!WaitIsOver(Now(), lasttime, msToWait)) return false;
    if (chestTimer) chestTimer->text = "SPIN!";
    return true;
}

void Chest::Start() {
    btn_Chest = GetObject().GetComponent<eng::Button>();
    GameManagerData* record = GameManagerData::Instance();
    // The gold slots are counted before CreateItemSpin adds the others under the same parent;
    // afterwards they could not be told apart by number.
    if (rollContainer) numitem[0] = static_cast<int>(rollContainer->GetObject().Children().size());
    if (record) {
        // Running totals, not sizes: 5 gold slots, 10 hats, 8 swords and 6 gloves give 5, 15, 23
        // and 29.
        numitem[1] = numitem[0] + static_cast<int>(record->itemHats.size());
        numitem[2] = numitem[1] + static_cast<int>(record->itemWeas.size());
        numitem[3] = numitem[2] + static_cast<int>(record->uiGLO.size());
    }
    CreateItemSpin();
    if (record && btn_Chest && !IsChestReady(record->GetTimeChest(1))) btn_Chest->interactable = false;
    if (record && btn_100 && record->GetGold() < cost) btn_100->interactable = false;
    rolls.clear();
    if (!rollContainer) return;
    // Slots are collected after CreateItemSpin and before ShowLabels, which leads to FillEnds. The
    // copies made there hang under the same parent and would otherwise be taken for prizes.
    for (eng::Object* slot : rollContainer->GetObject().Children())
        rolls.push_back(slot->GetComponent<eng::RectTransform>());
    // Until the first spin the strip shows its slots in order, the middle one under the marker.
    m_order.clear();
    for (std::size_t i = 0; i < rolls.size(); ++i) {
        m_order.push_back(static_cast<int>(i));
        if (rolls[i]) rolls[i]->anchoredPosition = {ROLL_OFFSET * static_cast<float>(i), 20.0f};
    }
    // With 29 slots, 29 / 2 = 14, so the strip moves 14 steps left and slot 14 stands under the
    // marker.
    rollContainer->anchoredPosition = {-ROLL_OFFSET * static_cast<float>(rolls.size() / 2), 0.0f};
    ShowLabels();
}

// The strip is a row with two ends: a spin starts with its first slot right of the marker and
// stops with the prize, its last slot, under it. Past each end the window shows copies of the
// slots from the other end, as on a reel, so it is full from edge to edge however wide it is.
void Chest::FillEnds() {
    const int count = static_cast<int>(m_order.size());
    if (!rollContainer || !prefabsItemSpin || count == 0) return;
    const eng::Object* parent = rollContainer->GetObject().Parent();
    const auto* window = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
    const auto* prefabRect = prefabsItemSpin->GetComponent<eng::RectTransform>();
    // Half a slot is added to half the window because a slot whose centre lies just outside the
    // edge still shows partly. Without a window only the half slot counts.
    const float reach = (window ? window->Size().x * 0.5f : 0.0f) + (prefabRect ? prefabRect->sizeDelta.x * 0.5f : 0.0f);
    // One more than the window's half holds: the spin starts a slot right of the marker.
    const int perEnd = static_cast<int>(std::ceil(reach / ROLL_OFFSET)) + 1;
    eng::World& world = GetWorld();
    // Copies are kept from spin to spin and only refilled; more are spawned when a wider window
    // needs them. If reach is 2.3 steps, perEnd is 3 + 1 = 4 and 8 copies are needed.
    while (m_ends.size() < static_cast<std::size_t>(2 * perEnd))
        m_ends.push_back(world.Spawn(*prefabsItemSpin, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &rollContainer->GetObject())
                             ->GetComponent<eng::RectTransform>());
    // Takes over the picture and label text of the slot at the given place in m_order, so the
    // order and the labels must be up to date before FillEnds runs.
    const auto copy = [this](eng::RectTransform* end, int place, float x) {
        const auto& slot = rolls[static_cast<std::size_t>(m_order[static_cast<std::size_t>(place)])];
        if (!end || !slot) return;
        end->anchoredPosition = {x, 20.0f};
        auto* image = end->GetObject().GetComponent<eng::Image>();
        const auto* own = slot->GetObject().GetComponent<eng::Image>();
        if (image && own) image->sprite = own->sprite;
        eng::Object* label = end->GetObject().Child(0);
        const eng::Object* ownLabel = slot->GetObject().Child(0);
        const auto* ownText = ownLabel ? ownLabel->GetComponent<eng::Text>() : nullptr;
        if (auto* text = label ? label->GetComponent<eng::Text>() : nullptr) text->text = ownText ? ownText->text : "";
    };
    for (int j = 0; j < perEnd; ++j) {
        // Even entries go left of the strip and odd ones right. On the left the places run
        // backwards from the last: with 5 slots, j = 0 takes place 4 and j = 1 place 3, and at j =
        // 5 the remainder of -1 is lifted back to 4. On the right j = 0 repeats place 0 one step
        // past the end.
        copy(m_ends[static_cast<std::size_t>(2 * j)].Get(), ((count - 1 - j) % count + count) % count,
             -ROLL_OFFSET * static_cast<float>(j + 1));
        copy(m_ends[static_cast<std::size_t>(2 * j + 1)].Get(), j % count, ROLL_OFFSET * static_cast<float>(count + j));
    }
}

void Chest::ShowLabels() {
    for (std::size_t i = 0; i < rolls.size(); ++i) {
        eng::Object* child = rolls[i] ? rolls[i]->GetObject().Child(0) : nullptr;
        auto* text = child ? child->GetComponent<eng::Text>() : nullptr;
        if (!text) continue;
        const int at = static_cast<int>(i);
        // The slot's index is compared with the running ends: with 5, 15 and 23, index 4 is the
        // last gold slot, 5 the first hat and 23 the first glove.
        text->text = at < numitem[0]   ? GoldSlotText(rolls[i]->GetObject().Name())
                     : at < numitem[1] ? GameManagerLanguage::Localised("SPIN_HAT")
                     : at < numitem[2] ? GameManagerLanguage::Localised("SPIN_WEAPON")
                                       : GameManagerLanguage::Localised("SPIN_GLOW");
    }
    FillEnds();
}

// An empty prize means gold. Otherwise the text must be one of the names LetRolling puts in
// giftname; whatever is neither hat nor weapon is announced as a glow.
std::string Chest::PrizeMessage(int gold, const std::string& prize) {
    if (prize.empty())
        return FillLabel(GameManagerLanguage::Localised("SPIN_WON_GOLD"),
                         {"<b><color=#EDEF00>" + FillLabel(GameManagerLanguage::Localised("SPIN_GOLD_AMOUNT"), {std::to_string(gold)}) +
                          "</color></b>"});
    const std::string key = prize == "hat" ? "SPIN_PRIZE_HAT" : prize == "weapon" ? "SPIN_PRIZE_WEAPON" : "SPIN_PRIZE_GLOW";
    return FillLabel(GameManagerLanguage::Localised("SPIN_WON_ITEM"),
                     {"<b><color=#00C1EE>" + GameManagerLanguage::Localised(key) + "</color></b>"});
}

// The groups must be added in the order in which Start sums them up in numitem. Weapons come from
// itemWeas alone, so the spearman's are not among the prizes.
void Chest::CreateItemSpin() {
    GameManagerData* record = GameManagerData::Instance();
    if (!record || !rollContainer || !prefabsItemSpin) return;
    eng::World& world = GetWorld();
    for (const CreateItems& hat : record->itemHats) AddSlot(world, *prefabsItemSpin, *rollContainer, hat.icon);
    for (const CreateItems& sword : record->itemWeas) AddSlot(world, *prefabsItemSpin, *rollContainer, sword.icon);
    for (const std::string& glove : record->uiGLO) AddSlot(world, *prefabsItemSpin, *rollContainer, glove);
}

void Chest::ChestClick() {
    GameManagerData* record = GameManagerData::Instance();
    if (isRolling || !record) return;
    // The wait for the next free spin counts from the click, not from the end of the roll.
    record->SetTimeChest(std::to_string(Now()), 1);
    if (btn_Chest) btn_Chest->interactable = false;
    m_paid = false;
    LetRolling();
}

void Chest::BtnMoreClick() {
    GameManagerData* record = GameManagerData::Instance();
    if (isRolling || !record || record->GetGold() < cost) return;
    // The price is taken at the start; Stop later writes the record with the price and the prize
    // in it.
    record->SetGold(cost, false);
    // The counter shows the price gone while the strip rolls, not only once the prize is in.
    if (GameManagerTAM* tam = GameManagerTAM::Instance()) tam->SetTextGold();
    if (btn_100) btn_100->interactable = false;
    m_paid = true;
    LetRolling();
}

// Turns the running ends back into a group's size: with 5 and 15, category 1 has 10 slots.
int Chest::CategoryCount(int category) const {
    return category == 0 ? numitem[0] : numitem[static_cast<std::size_t>(category)] - numitem[static_cast<std::size_t>(category - 1)];
}

int Chest::RandomItem() {
    eng::Random& random = GetWorld().GetRandom();
    const float r1 = random.Value();
    const float r2 = random.Value();
    type = 0;
    // Gold comes up in about 75% of spins. The other quarter is split by a third draw: half to
    // hats (12.5%), three tenths to weapons (7.5%) and a fifth to glows (5%).
    if (r1 > 0.75f) {
        const float r3 = random.Value();
        type = r3 > 0.8f ? 3 : r3 > 0.5f ? 2 : 1;
    }
    const int count = CategoryCount(type);
    // r2 may be exactly 1: that draw takes the category's last place rather than one past it.
    tempitem = std::min(static_cast<int>(r2 * static_cast<float>(count)), std::max(count - 1, 0));
    // tempitem counts back from the end of the group: for hats ending at 15, a tempitem of 3 gives
    // slot 15 - 3 - 1 = 11. Stop relies on this when it turns tempitem back into a list position.
    item = numitem[static_cast<std::size_t>(type)] - tempitem - 1;
    return std::clamp(item, 0, std::max(numitem[3] - 1, 0));
}

void Chest::LetRolling() {
    if (rolls.empty()) return;
    isRolling = true;
    transition = 0.0f;
    const int w = RandomItem();
    // RandomItem leaves its number in item before limiting it to the strip. Stop uses item as an
    // index into rolls, so the limited value is stored over it.
    item = w;
    std::vector<int> others;
    for (int i = 0; i < static_cast<int>(rolls.size()); ++i)
        if (i != w) others.push_back(i);
    eng::Random& random = GetWorld().GetRandom();
    m_order.clear();
    // Draws the remaining slots one by one without putting them back, so each appears once in the
    // new order. The winner is added after them because the roll ends on the last place.
    while (!others.empty()) {
        const int pick = random.Range(0, static_cast<int>(others.size()));
        m_order.push_back(others[pick]);
        others.erase(others.begin() + pick);
    }
    m_order.push_back(w);
    for (std::size_t place = 0; place < m_order.size(); ++place)
        if (const auto& slot = rolls[static_cast<std::size_t>(m_order[place])])
            slot->anchoredPosition = {ROLL_OFFSET * static_cast<float>(place), 20.0f};
    FillEnds();
    switch (type) {
        case 1: giftname = "hat"; break;
        case 2: giftname = "weapon"; break;
        case 3: giftname = "glow"; break;
        // For gold the slot object's name becomes giftname, and GoldOf later reads the amount from
        // it.
        default: giftname = rolls[static_cast<std::size_t>(w)] ? rolls[static_cast<std::size_t>(w)]->GetObject().Name() : ""; break;
    }
    // The earlier state is remembered so that a button which was already off stays off after the
    // spin. A null entry is stored as false, which keeps the two lists in step.
    m_lockWasInteractable.clear();
    for (const auto& button : lockedWhileRolling) {
        m_lockWasInteractable.push_back(button && button->interactable);
        if (button) button->interactable = false;
    }
}

void Chest::Update() {
    GameManagerData* record = GameManagerData::Instance();
    if (record && btn_Chest && !btn_Chest->interactable) {
        if (IsChestReady(record->GetTimeChest(1))) {
            btn_Chest->interactable = true;
            return;
        }
        if (chestTimer) chestTimer->text = record->ClockCal(record->GetTimeChest(1), msToWait, 3);
    }
    if (!isRolling) {
        // Gold earned elsewhere while the panel was closed buys a spin too.
        if (record && btn_100) btn_100->interactable = record->GetGold() >= cost;
        return;
    }
    const float slots = static_cast<float>(rolls.size());
    const float t = std::clamp(rollcurve.Evaluate(transition), 0.0f, 1.0f);
    // With 29 slots the strip goes from one step right of the marker at t = 0 to 28 steps left at
    // t = 1, where the last slot stands under it. The clamp on t keeps a curve that overshoots
    // from pulling the strip past either end.
    if (rollContainer) rollContainer->anchoredPosition = {ROLL_OFFSET + (-ROLL_OFFSET * (slots - 1.0f) - ROLL_OFFSET) * t, 0.0f};
    // Longer strips roll longer: 24 slots use up a DeltaTime total of 4. The division is sound
    // because LetRolling starts no roll with an empty strip.
    transition += GetWorld().GetTime().DeltaTime() / (slots / 6.0f);
    if (transition > 1.0f) Stop();
}

// The end of a spin: the prize goes to the record and the record is written.
void Chest::Stop() {
    // Cleared before anything else, as OnDisable and OnDestroy test it and would otherwise end the
    // same spin again.
    isRolling = false;
    for (std::size_t i = 0; i < lockedWhileRolling.size() && i < m_lockWasInteractable.size(); ++i)
        if (lockedWhileRolling[i]) lockedWhileRolling[i]->interactable = m_lockWasInteractable[i];
    GameManagerData* record = GameManagerData::Instance();
    if (!record) return;
    int gold = 0;
    int won = -1;
    std::string message;
    if (type == 0) {
        gold = GoldOf(giftname, GetWorld().GetRandom());
        record->SetGold(gold, true);
        message = PrizeMessage(gold, "");
        if (GameManagerAudio* audio = GameManagerAudio::Instance()) audio->Play("AchiGold");
    } else {
        const int count = CategoryCount(type);
        // Turns the count from the group's end into a position from its start: with 10 hats and a
        // tempitem of 3 this is 6, which is slot 11 when the hats begin at 5.
        tempitem = count - 1 - tempitem;
        won = tempitem;
        // These are the ownership slots that ChangeEquipment reads for hats, the swordsman's
        // weapons and gloves.
        const int mask = type == 1 ? 1 : type == 2 ? 3 : 5;
        const unsigned bit = 1u << (static_cast<unsigned>(tempitem) % 32u);
        // A prize owned already leaves the mask as it is; message and panel appear all the same.
        if ((static_cast<unsigned>(record->GetEquip(mask)) & bit) == 0)
            record->SetEquip(mask, static_cast<int>(bit));
        // Stop also runs from OnDisable, so the opening effect is spawned only while the object is
        // still active.
        if (prefabsEffectOpen && GetObject().ActiveInHierarchy())
            GetWorld().Spawn(*prefabsEffectOpen, glm::vec3(0.0f));
        message = PrizeMessage(0, giftname);
    }
    if ((gold > 0 || type != 0) && itemCollect) {
        itemCollect->SetActive(true);
        const auto& slot = rolls[static_cast<std::size_t>(item)];
        if (eng::Object* picture = itemCollect->Child(0))
            if (auto* image = picture->GetComponent<eng::Image>())
                if (slot)
                    if (auto* own = slot->GetObject().GetComponent<eng::Image>()) image->sprite = own->sprite;
        if (eng::Object* label = itemCollect->Child(1))
            if (auto* text = label->GetComponent<eng::Text>()) text->text = message;
    }
    if (btn_100 && record->GetGold() >= cost) btn_100->interactable = true;
    if (GameManagerTAM* tam = GameManagerTAM::Instance()) tam->SetTextGold();
    record->WriteData();
    eng::Trace::Emit("chest_spun", {{"paid", m_paid}, {"price", m_paid ? cost : 0}, {"prize", giftname},
                                    {"gold", gold}, {"item", won}});
}

// Leaving the panel mid-roll would leave the price taken and the prize not given: the spin
// ends where it is going to end anyway.
void Chest::OnDisable() {
    if (isRolling) Stop();
}

void Chest::OnDestroy() {
    // If OnDisable has already ended the spin, isRolling is false here and the prize is not given
    // twice.
    if (isRolling) Stop();
}
