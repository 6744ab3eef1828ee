/*
 * Runs a skill button's cooldown from press to release. A click reaches TaskOnClick, which starts
 * the cooldown or, for a press in the air, leaves a flag that Update turns into a start on
 * landing. isClick marks a running cooldown: while it is set, Update drains the overlay and the
 * counter, and the mana check leaves the button alone.
 */
#include "screens/ButtonColldown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/Player.h"

void ButtonColldown::Start() {
    if (timerText) timerText->text.clear();
    t = delay;
    if (bg) bg->fillAmount = 0.0f;
    if (btn) btn->onClick.AddListener([this] { TaskOnClick(); });
}

void ButtonColldown::TaskOnClick() {
    const Player* player = Player::Instance();
    if (onGround && player && player->onAir) {
        m_waitsForGround = true;
        return;
    }
    StartCooldown();
}

void ButtonColldown::StartCooldown() {
    if (bg) bg->fillAmount = 1.0f;
    isClick = true;
    t = delay;
    if (btn) btn->interactable = false;
}

void ButtonColldown::Update() {
    const Player* player = Player::Instance();
    const bool enoughMana = player && player->mana >= static_cast<float>(manaCost);
    // A missing player counts as landed, so the request cannot stay pending.
    if (m_waitsForGround && !(player && player->onAir)) {
        m_waitsForGround = false;
        if (!isClick && (!usedMana || enoughMana)) StartCooldown();
    }
    if (usedMana && !isClick && btn) btn->interactable = enoughMana;
    if (!isClick) return;

    const float dt = GetWorld().GetTime().DeltaTime();
    // With a delay of 4, one second of play leaves the fill at 0.75 and t at 3.
    if (bg) bg->fillAmount = std::max(0.0f, bg->fillAmount - dt / delay);
    t -= dt;
    // The seconds are formatted only when the shown number changes.
    const int seconds = static_cast<int>(std::lround(t));
    // A delay of 0.3 rounds to 0, which equals the initial m_shownSeconds; the empty test still
    // gets it written.
    if (timerText && (seconds != m_shownSeconds || timerText->text.empty())) {
        m_shownSeconds = seconds;
        timerText->text = std::to_string(seconds);
    }
    // Without an overlay the seconds alone tell when the cooldown is over.
    if ((bg ? bg->fillAmount : t) <= 0.0f) {
        if (timerText) timerText->text.clear();
        isClick = false;
        if (btn) btn->interactable = true;
    }
}
