#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/AchimentData.h"
#include "data/MyAchievement.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Image;
class Object;
class Text;
class UiSprite;
}  // namespace eng

// One row of the achievement screen: what is counted, how far the player is, the reward and
// the claim button. A row is filled once from its definition and the counters as they are
// when the screen is built.
class AchievementLog : public eng::Cloneable<AchievementLog> {
public:
    eng::Ref<eng::Text> achievementContents;
    eng::Ref<eng::Text> achievementTitle;
    eng::Ref<eng::Text> achimentPercent;
    eng::Ref<eng::Text> achimentGold;
    eng::Ref<eng::Button> btn;
    std::vector<std::shared_ptr<eng::UiSprite>> spriteIcon;  // by the kind's icon entry, 0 to 8
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Image> bg;
    eng::Ref<eng::Object> done;
    eng::Color cDone = eng::Color::White();
    std::array<eng::Color, 3> cLevel{eng::Color::White(), eng::Color::White(), eng::Color::White()};  // icon tint by tier
    MyAchievement mydata;
    std::string description;
    std::string title;
    std::string percent;

    virtual void AcceptAchievement(const AchimentData& data);
    virtual void ReceivedReward(const AchimentData& data);

    // progess / target as a percentage, within 0 .. 100 (0 for a target that cannot be met).
    static float CalculatorPercent(float progess, float target);

private:
    bool Filled(const AchimentData& data);
};
