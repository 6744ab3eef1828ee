/*
 * Charges a fighter for a skill on state entry, floats the cost over it and passes the remaining
 * mana to the player. An owner without Characters is left alone.
 */
#include "fighters/BePlayerSkill.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "fighters/Characters.h"
#include "fighters/Player.h"
#include "screens/GameManagerUI.h"

namespace {
constexpr eng::Color kManaColor{0.04705883f, 0.7294118f, 0.9450981f, 1.0f};
constexpr float kTextSize = 0.7f;
}  // namespace

void BePlayerSkill::DeclareFields(eng::BehaviourFields& fields) {
    fields.Add("manaCost", manaCost);
    fields.Add("nameTrigger", nameTrigger);
}

void BePlayerSkill::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    eng::Object& owner = animator.GetObject();
    auto* fighter = owner.GetComponent<Characters>();
    if (!fighter) return;
    // With 50 mana and a cost of 20, 30 remains and the text reads "-20".
    fighter->mana -= static_cast<float>(manaCost);
    if (GameManagerUI* ui = GameManagerUI::Instance())
        ui->SpawnText(fighter->TextPosition(), "-" + std::to_string(manaCost), kManaColor, kTextSize, false);
    if (Player* player = Player::Instance()) player->UpdateMP(fighter->mana);
}

void BePlayerSkill::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    // Drops a trigger set again during the skill, which could otherwise fire a later transition.
    animator.ResetTrigger(nameTrigger);
}
