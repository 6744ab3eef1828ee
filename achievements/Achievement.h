#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

// The achievement screen: one row per definition of the game data tables, claimable rows at
// the top and claimed ones at the bottom, and the share of claimed achievements.
class Achievement : public eng::Cloneable<Achievement> {
public:
    static Achievement* Instance() { return instance.Get(); }

    static constexpr float kRowWidth = 800.0f;
    static constexpr float kRowHeight = 144.0f;

    eng::Ref<eng::Object> prefabs;    // one row, with an AchievementLog
    eng::Ref<eng::Object> container;  // the scrolling list
    eng::Ref<eng::Text> txtcntAchivement;
    std::vector<int> questDone;         // complete and not claimed, in row order
    std::vector<int> questAlreadyDone;  // claimed, in row order

    virtual void Sort();

    void Awake() override;
    void Start() override;

private:
    static eng::InstanceSlot<Achievement> instance;
};
