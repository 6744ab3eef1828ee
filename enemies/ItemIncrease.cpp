#include "enemies/ItemIncrease.h"

#include "data/GameManagerAudio.h"
#include "data/GameManagerData.h"
#include "engine/core/World.h"
#include "fighters/Player.h"

namespace {
struct StatDraw {
    float from;  // the draw at or above which this stat is chosen
    int kind;    // stat kind of the record: 0 strength, 1 agility, 2 vitality, 3 energy
    const char* text;
};
constexpr StatDraw kDraws[] = {
    {0.75f, 0, "+1 Strength"},
    {0.5f, 1, "+1 Agility"},
    {0.25f, 2, "+1 Vitality"},
    {0.0f, 3, "+1 Energy"},
};
}  // namespace

void ItemIncrease::Obtained(eng::Collider2D&) {
    const float r = GetWorld().GetRandom().Value();
    const StatDraw* draw = &kDraws[3];
    for (const StatDraw& row : kDraws)
        if (r >= row.from) {
            draw = &row;
            break;
        }
    if (GameManagerData* data = GameManagerData::Instance()) data->SetLevel(draw->kind, 1);
    if (GameManagerAudio* audio = GameManagerAudio::Instance()) audio->Play("ScrollHit");
    if (Player* player = Player::Instance()) player->CalculatorStat();
    ShowText(draw->text);
}
