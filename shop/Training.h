#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
struct GameData;

// The training control of the main menu: the fighter's next level with the stats it brings,
// and a button that buys it for the gold the price table asks ("Level N" rows).
class Training : public eng::Cloneable<Training> {
public:
    static constexpr int kMaxLevel = 99;

    eng::Ref<eng::Text> txtLevel;  // "Lv 3 > 4"
    eng::Ref<eng::Text> txtStats;  // the next level's stats
    eng::Ref<eng::Text> txtPrice;
    eng::Ref<eng::Button> btnTrain;

    // Raises the fighter one level when the gold covers the price, and saves.
    virtual void LevelUp();
    // Shows the next level and whether it can be bought now.
    void Refresh();

    // The gold asked for reaching `level`; -1 when the table has no price for it.
    static int PriceOf(const GameData& data, int level);

    void Start() override;
    void Update() override;

private:
    int m_shownGold = -1;
    int m_shownLevel = -1;
};
