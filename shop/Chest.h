#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Object;
class RectTransform;
class Text;
}  // namespace eng

// The lucky spin: a strip of prize slots (gold amounts, every hat, sword and glove) rolls past
// a fixed marker and stops on the prize. One free spin each time its timer runs out, or a
// spin bought for gold. The price is taken when the spin starts and the prize added when it
// stops, so while the strip rolls the panel's way out is locked, and a panel hidden or
// destroyed mid-roll settles the spin at once.
class Chest : public eng::Cloneable<Chest> {
public:
    static constexpr float ROLL_OFFSET = 200.0f;

    bool isRolling = false;
    float transition = 0.0f;
    eng::AnimationCurve rollcurve;
    float msToWait = 0.0f;
    eng::Ref<eng::RectTransform> rollContainer;
    eng::Ref<eng::Text> chestTimer;
    eng::Ref<eng::Object> prefabsItemSpin;
    eng::Ref<eng::Object> prefabsEffectOpen;
    eng::Ref<eng::Object> itemCollect;
    eng::Ref<eng::Button> btn_Chest;
    eng::Ref<eng::Button> btn_100;
    std::vector<eng::Ref<eng::RectTransform>> rolls;
    std::array<int, 4> numitem{0, 0, 0, 0};
    std::string giftname;
    int item = 0;
    int type = 0;
    int tempitem = 0;
    int cost = 100;
    // The panel's back and close buttons: not pressable while the strip rolls.
    std::vector<eng::Ref<eng::Button>> lockedWhileRolling;

    virtual void ChestClick();
    virtual void BtnMoreClick();
    virtual void LetRolling();
    virtual int RandomItem();
    virtual void CreateItemSpin();
    bool IsChestReady(std::uint64_t lasttime);
    // Writes the slots' texts in the player's language again (after a change of language).
    void ShowLabels();
    // The result card's text in the player's language: `gold` won, or the item kind `prize`
    // ("hat", "weapon", "glow") when not empty.
    static std::string PrizeMessage(int gold, const std::string& prize);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Stop();
    void FillEnds();
    int CategoryCount(int category) const;
    std::uint64_t Now() const;
    bool m_paid = false;  // the running spin was bought
    std::vector<bool> m_lockWasInteractable;
    std::vector<int> m_order;  // the slot at each place of the strip, first to last
    // Copies beyond the strip's ends, in pairs (one left, one right) from the ends outward.
    std::vector<eng::Ref<eng::RectTransform>> m_ends;
};
