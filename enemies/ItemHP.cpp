#include "enemies/ItemHP.h"

#include "core/GameManagerCore.h"
#include "data/GameManagerAudio.h"

void ItemHP::Obtained(eng::Collider2D&) {
    if (GameManagerAudio* audio = GameManagerAudio::Instance()) audio->Play("DrinkPotion");
    // The run keeper shows "+40 HP" over the player.
    if (GameManagerCore* core = GameManagerCore::Instance()) core->HPPoision();
    Collected("+40 HP");
}
