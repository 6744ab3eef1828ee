#include "autoplay/MenuBot.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "achievements/Achievement.h"
#include "achievements/AchievementLog.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/BotHands.h"
#include "autoplay/BotSight.h"
#include "core/GameManagerCore.h"
#include "data/GameManagerData.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "screens/GameMasterUI.h"
#include "screens/GameMenu.h"
#include "shop/ChangeEquipment.h"
#include "shop/Chest.h"
#include "shop/Training.h"

namespace {

// Kept by the world across scene loads: the run has shown the main menu, so a cleared level
// leads back there. A run opened on the stage plays on from level to level instead.
class MenuSeen : public eng::WorldSystem {};

eng::Button* ButtonAt(const eng::Object* parent, const std::string& path) {
    const eng::Object* object = parent ? parent->FindChild(path) : nullptr;
    return object ? object->GetComponent<eng::Button>() : nullptr;
}

eng::Object* OpenPanel(const GameMenu& menu) {
    for (const eng::Ref<eng::Object>* panel : {&menu.panelSHOP, &menu.panelSPIN, &menu.panelACHI, &menu.panelSETTING})
        if (*panel && (*panel)->ActiveSelf()) return panel->Get();
    return nullptr;
}

bool Shows(const eng::Ref<eng::Object>& object) { return object && object->ActiveInHierarchy(); }

bool Within(const eng::Object* object, const eng::Object& root) {
    for (; object; object = object->Parent())
        if (object == &root) return true;
    return false;
}

// The shop's row of a page; each child is an item button whose child 0, the price tag,
// shows only while the item is not owned, with the gold price on its child 0.
eng::Object* Row(const ChangeEquipment& shop, int page) {
    const eng::Ref<eng::Object>* rows[] = {&shop.shopButtonContainer, &shop.shopButtonContainer2, &shop.shopButtonContainer3};
    return rows[page]->Get();
}

std::optional<int> PriceTag(const eng::Object& item) {
    const eng::Object* tag = item.Child(0);
    if (!tag || !tag->ActiveSelf() || !tag->Child(0)) return std::nullopt;
    const auto* label = tag->Child(0)->GetComponent<eng::Text>();
    if (!label || label->text.empty()) return std::nullopt;
    char* end = nullptr;
    const long price = std::strtol(label->text.c_str(), &end, 10);
    if (*end != '\0' || price < 0) return std::nullopt;
    return static_cast<int>(price);
}

// The focus key that brings the focus from where it rests toward `button` (at `middle` on the
// screen), or confirm when it rests there; nothing while no widget has the focus.
const char* FocusKeyToward(const eng::FocusNavigator& focus, const eng::Button& button, glm::vec2 middle) {
    const eng::Component* focused = focus.Focused();
    if (focused == &button) return "confirm";
    const auto* from = focused ? focused->GetObject().GetComponent<eng::RectTransform>() : nullptr;
    if (!from) return nullptr;
    const glm::vec2 way = middle - from->ScreenRect().Center();  // screen y grows downward
    if (std::abs(way.x) >= std::abs(way.y)) return way.x > 0.0f ? "right" : "left";
    return way.y > 0.0f ? "down" : "up";
}

}  // namespace

bool MenuBot::Act(eng::World& world, const BotSight& sight, BotHands& hands, eng::Random& random) {
    m_random = &random;
    m_frame = world.GetTime().FrameCount();
    const float dt = world.GetTime().UnscaledDeltaTime();
    if (dt > 0.0f) m_frameSeconds = dt;
    m_clock += dt;
    if (GameMenu::Instance()) {
        if (!world.GetSystem<MenuSeen>()) world.AddSystem(std::make_unique<MenuSeen>());
        return InMenu(world, hands);
    }
    // The map level panel in the stage: the door was taken.
    if (GameManagerCore::Instance() && !sight.levels.empty() && world.GetSystem<MenuSeen>()) return LeaveStage(world, hands);
    return false;
}

bool MenuBot::InMenu(eng::World& world, BotHands& hands) {
    if (!Ready()) return m_chore != Chore::Done;
    // A message (not enough coins, already owned) is read and put away first.
    if (const GameMasterUI* master = GameMasterUI::Instance(); master && master->typeShow == 3 && master->textDialog) {
        Press(world, hands, ButtonAt(master->textDialog->GetObject().Parent(), "Ok"));
        return true;
    }
    if (m_chore == Chore::Done) return !CloseAll(world, hands);
    // A chore that does not come to its end (a press that never takes) is given up, so the
    // round always reaches the stage.
    if (DoChore(world, hands) || m_choreDeeds > kPatience) {
        m_chore = static_cast<Chore>(static_cast<int>(m_chore) + 1);
        m_choreDeeds = 0;
    }
    return true;
}

// The chores in their order: what the achievements pay first, as it may buy more.
bool MenuBot::DoChore(eng::World& world, BotHands& hands) {
    switch (m_chore) {
        case Chore::Claim: return Claim(world, hands);
        case Chore::Spin: return Spin(world, hands);
        case Chore::Train: return Train(world, hands);
        default: return Shop(world, hands);
    }
}

// Every row whose claim button is lit, one press each; the claimable rows sort to the top.
bool MenuBot::Claim(eng::World& world, BotHands& hands) {
    const GameMenu& menu = *GameMenu::Instance();
    if (!Open(world, hands, menu.panelACHI.Get(), "Achievements")) return false;
    const Achievement* screen = Achievement::Instance();
    if (screen && screen->container)
        for (const eng::Object* row : screen->container->Children()) {
            const auto* log = row->GetComponent<AchievementLog>();
            if (log && log->btn && log->btn->interactable && log->btn->GetObject().ActiveInHierarchy()) {
                Press(world, hands, log->btn.Get());
                return false;
            }
        }
    return true;
}

// The free spin when its button is lit, then the prize card's OK; a paid spin is left alone,
// as gold is worth more in the shop.
bool MenuBot::Spin(eng::World& world, BotHands& hands) {
    const GameMenu& menu = *GameMenu::Instance();
    if (!Open(world, hands, menu.panelSPIN.Get(), "Spin")) return false;
    const Chest* chest = menu.panelSPIN->GetComponentInChildren<Chest>();
    if (!chest) return true;
    if (chest->isRolling) return false;  // its close is locked until the prize is in
    if (Shows(chest->itemCollect)) {
        Press(world, hands, ButtonAt(chest->itemCollect.Get(), "OK"));
        return false;
    }
    if (!m_spun && chest->btn_Chest && chest->btn_Chest->interactable) {
        m_spun = true;
        Press(world, hands, chest->btn_Chest.Get());
        return false;
    }
    return true;
}

// One level at a time while the fighter is below the newest map level's number and the gold
// covers the price (the train button lights only then).
bool MenuBot::Train(eng::World& world, BotHands& hands) {
    if (!CloseAll(world, hands)) return false;
    const GameMenu& menu = *GameMenu::Instance();
    const Training* training = menu.btnUI ? menu.btnUI->GetComponentInChildren<Training>() : nullptr;
    const GameManagerData* record = GameManagerData::Instance();
    if (!training || !record || !training->btnTrain) return true;
    const int wanted = record->GetLevel(5) + 1;
    if (record->GetLevel(4) >= wanted || !training->btnTrain->interactable) return true;
    Press(world, hands, training->btnTrain.Get());
    return false;
}

// Looks through the three pages for the cheapest item the gold covers, then tries it on,
// presses buy and pays in gold.
bool MenuBot::Shop(eng::World& world, BotHands& hands) {
    GameMenu& menu = *GameMenu::Instance();
    if (!Open(world, hands, menu.panelSHOP.Get(), "Shop")) return false;
    ChangeEquipment* shop = menu.panelSHOP->GetComponentInChildren<ChangeEquipment>();
    if (!shop) return true;
    const eng::Object& content = shop->GetObject();
    const eng::Ref<eng::Object>* pages[] = {&menu.hatUI, &menu.weaUI, &menu.gloUI};
    const int page = m_browsed < 3 ? m_browsed : (m_pick ? m_pick->page : -1);
    if (page < 0) return true;
    if (!Shows(*pages[page])) {
        Press(world, hands, ButtonAt(&content, "Tab" + std::to_string(page)));
        return false;
    }
    if (m_browsed < 3) {
        Browse(*shop, page);
        ++m_browsed;
        return false;
    }
    const eng::Object* row = Row(*shop, page);
    const eng::Object* item = row ? row->Child(static_cast<std::size_t>(m_pick->index)) : nullptr;
    if (!item || !PriceTag(*item)) return true;  // bought (or gone)
    if (Shows(shop->panConfirm)) {
        Press(world, hands, shop->btnConfirmGold ? shop->btnConfirmGold->GetComponent<eng::Button>() : nullptr);
        return false;
    }
    // The preview wears the item it was last tried on with.
    if (shop->typeSelect == page && shop->itemIndex == m_pick->index) Press(world, hands, ButtonAt(&content, "Buy"));
    else Press(world, hands, item->GetComponent<eng::Button>());
    return false;
}

void MenuBot::Browse(const ChangeEquipment& shop, int page) {
    const GameManagerData* record = GameManagerData::Instance();
    const eng::Object* row = Row(shop, page);
    if (!row || !record) return;
    for (const eng::Object* item : row->Children()) {
        const std::optional<int> price = PriceTag(*item);
        if (!price || *price > record->GetGold() || (m_pick && m_pick->price <= *price)) continue;
        m_pick = Pick{page, static_cast<int>(item->SiblingIndex()), *price};
    }
}

bool MenuBot::Open(eng::World& world, BotHands& hands, eng::Object* panel, const char* opener) {
    const GameMenu& menu = *GameMenu::Instance();
    const eng::Object* open = OpenPanel(menu);
    if (open == panel) return true;
    if (open) {
        CloseAll(world, hands);
        return false;
    }
    if (!Shows(menu.btnUI)) return false;  // a panel still on its way
    Press(world, hands, ButtonAt(menu.btnUI.Get(), std::string("Buttons/") + opener));
    return false;
}

bool MenuBot::CloseAll(eng::World& world, BotHands& hands) {
    const GameMenu& menu = *GameMenu::Instance();
    eng::Object* open = OpenPanel(menu);
    if (!open) return Shows(menu.btnUI);
    Press(world, hands, ButtonAt(open, "Close"));
    return false;
}

// From the map level panel in the stage: its home button.
bool MenuBot::LeaveStage(eng::World& world, BotHands& hands) {
    const GameMasterUI* master = GameMasterUI::Instance();
    if (!master) return false;
    if (Ready()) Press(world, hands, ButtonAt(&master->GetObject(), "LevelPanel/Home"));
    return true;
}

// A click where the button shows and nothing covers it; else the focus key toward it (a row of
// a scroll view scrolls into view as the focus reaches it), or confirm once it is there.
void MenuBot::Press(eng::World& world, BotHands& hands, const eng::Button* button) {
    Deed();
    auto* ui = world.GetSystem<eng::UiSystem>();
    if (!ui || !button || !button->interactable || !button->GetObject().ActiveInHierarchy()) return;
    const auto* rect = button->GetObject().GetComponent<eng::RectTransform>();
    if (!rect) return;
    const glm::vec2 middle = rect->ScreenRect().Center();
    if (Within(ui->Raycast(middle), button->GetObject())) hands.Click(Later(), middle);
    else if (const char* key = FocusKeyToward(ui->Focus(), *button, middle)) hands.Press(Later(), key);
}

void MenuBot::PressAction(BotHands& hands, const char* action) {
    Deed();
    hands.Press(Later(), action);
}

// Whatever a deed turns out to be, the next waits for the screen to answer it.
void MenuBot::Deed() {
    m_nextDeed = m_clock + kSettle;
    ++m_choreDeeds;
}

// The stage bot's reaction time: a hand is never exactly on time.
std::uint64_t MenuBot::Later() {
    const float delay = AutoPlayer::kReaction + m_random->Range(0.0f, AutoPlayer::kReactionSpread);
    return m_frame + static_cast<std::uint64_t>(std::ceil(delay / m_frameSeconds));
}
