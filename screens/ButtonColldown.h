#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

// The cooldown of a skill button: a radial overlay that empties over the cooldown, a
// seconds counter, and mana gating. The button's own action is a separate listener.
// With `onGround` set, a press in the air starts no cooldown at once: the cooldown starts
// on landing, when the skill can be cast.
class ButtonColldown : public eng::Cloneable<ButtonColldown> {
public:
    eng::Ref<eng::Text> timerText;
    eng::Ref<eng::Image> bg;
    eng::Ref<eng::Button> btn;
    float delay = 1.0f;
    bool usedMana = false;
    bool onGround = false;
    int manaCost = 0;
    float t = 0.0f;
    bool isClick = false;

    void TaskOnClick();

    void Start() override;
    void Update() override;

private:
    void StartCooldown();
    // Pressed in the air with `onGround` set: the skill waits for the landing (the player
    // holds the request), and so does its cooldown.
    bool m_waitsForGround = false;
    int m_shownSeconds = 0;  // what the timer text shows while it is not empty
};
