/*
 * Sells the fighter's next level for gold and keeps the control's texts and button in step with
 * the game record. Update compares the record's gold and level with the values last shown and
 * calls Refresh when either differs. LevelUp works out the price again from the record, pays,
 * raises the level and saves before it refreshes the display. A price of -1 stands for "nothing to
 * buy" throughout.
 */
#include "shop/Training.h"

#include <cmath>

#include "data/GameManagerData.h"
#include "data/GameManagerLanguage.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fighters/GameManagerTAM.h"

namespace {

// The result points into `data`, so it holds only while LevelUps is unchanged; null when no row
// has this level.
const LevelData* LevelRow(const GameData& data, int level) {
    const LevelData* found = nullptr;
    for (const LevelData& row : data.LevelUps)
        if (row.Level == level) found = &row;  // the last of several rows counts, as for the fighter
    return found;
}

std::string StatsText(const LevelData& row) {
    static const char* const kNames[] = {"STR", "AGI", "VIT", "ENG"};
    std::string text;
    for (std::size_t i = 0; i < 4 && i < row.Stats.size(); ++i) {
        if (!text.empty()) text += "  ";
        // Rounds to the nearest whole number, halves away from zero: 12.5 shows as 13.
        text += std::string(kNames[i]) + " " + std::to_string(static_cast<int>(std::lround(row.Stats[i])));
    }
    return text;
}

}  // namespace

int Training::PriceOf(const GameData& data, int level) {
    const std::string name = "Level " + std::to_string(level);
    // The first row with exactly this name sets the price; a duplicate further down has no effect.
    for (const ShopItem& item : data.ShopItems)
        if (item.Item == name) return item.Cost;
    return -1;
}

void Training::Start() { Refresh(); }

void Training::Update() {
    const GameManagerData* record = GameManagerData::Instance();
    if (record && (record->GetGold() != m_shownGold || record->GetLevel(4) != m_shownLevel)) Refresh();
}

void Training::Refresh() {
    const GameManagerData* record = GameManagerData::Instance();
    if (!record) return;
    m_shownGold = record->GetGold();
    m_shownLevel = record->GetLevel(4);
    const int next = m_shownLevel + 1;
    // At level 99 the table is not asked: the price is -1, which shows the level as the highest
    // and disables the button.
    const int price = m_shownLevel < kMaxLevel ? PriceOf(record->gameData, next) : -1;
    const LevelData* row = LevelRow(record->gameData, next);
    const std::string level = GameManagerLanguage::Localised("LEVEL_SHORT") + " " + std::to_string(m_shownLevel);
    if (txtLevel)
        txtLevel->text = price < 0 ? level + " (" + GameManagerLanguage::Localised("LEVEL_MAX") + ")"
                                   : level + " > " + std::to_string(next);
    if (txtStats) txtStats->text = price >= 0 && row ? StatsText(*row) : "";
    if (txtPrice) txtPrice->text = price < 0 ? "-" : std::to_string(price);
    if (btnTrain) btnTrain->interactable = price >= 0 && m_shownGold >= price;
}

void Training::LevelUp() {
    GameManagerData* record = GameManagerData::Instance();
    if (!record) return;
    const int level = record->GetLevel(4);
    // Taken from the record and not from the shown values, which may be a frame old when the
    // button is pressed.
    const int price = level < kMaxLevel ? PriceOf(record->gameData, level + 1) : -1;
    if (price < 0 || record->GetGold() < price) return;
    record->SetGold(price, false);
    record->SetLevel(4, 1);
    record->WriteData();  // the price and the level reach the file together
    if (GameManagerTAM* tam = GameManagerTAM::Instance()) tam->SetTextGold();
    eng::Trace::Emit("fighter_trained", {{"level", level + 1}, {"price", price}});
    Refresh();
}
