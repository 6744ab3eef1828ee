/*
 * Plays the drinking sound, has the core apply the mana gain, then shows the floating text.
 */
#include "enemies/ItemMP.h"

#include "core/GameManagerCore.h"
#include "data/GameManagerAudio.h"

void ItemMP::Obtained(eng::Collider2D&) {
    if (GameManagerAudio* audio = GameManagerAudio::Instance()) audio->Play("DrinkPotion");
    if (GameManagerCore* core = GameManagerCore::Instance()) core->MPPoision();
    ShowText("+40 MP");
}
