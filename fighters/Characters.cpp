/*
 * Turns four stats into combat values, and contacts into damage, feedback and death. Start saves
 * the base stats, derives the rest through CalculatorStat and fills health and mana.
 * OnTriggerEnter2D sorts contacts by tag and starts TakeDame, which rolls the damage, lowers
 * health through UpdateHP and then takes either the hurt path or the death path. The hooks
 * TakeDameModify and DeadModify let subclasses add to each path. Waits inside TakeDame time the
 * fade and removal, so it must run as a routine on the fighter.
 */
#include "fighters/Characters.h"

#include <algorithm>

#include "core/GameManagerCore.h"
#include "data/GameManagerAudio.h"
#include "data/GameManagerData.h"
#include "data/GameSettings.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Stickman.h"
#include "fighters/ElementDame.h"
#include "fighters/NumberText.h"
#include "screens/GameManagerUI.h"

namespace {
constexpr float kCritChance = 0.9f;  // a roll above this is critical
// The pad's answer to the player being hit: short, harder on a critical.
constexpr float kRumbleHit = 0.45f;
constexpr float kRumbleCrit = 0.8f;
constexpr float kRumbleSeconds = 0.15f;
// Least damage of a normal hit and of a critical one, however high the defence.
constexpr float kNormalFloor = 5.0f;
constexpr float kCritFloor = 8.0f;
constexpr eng::Color kEvasionColor{0.1273585f, 1.0f, 0.861714f, 0.8f};
constexpr eng::Color kCritColor{0.8396226f, 0.2439786f, 0.0f, 1.0f};
constexpr float kEvasionSize = 0.5f;
constexpr float kCritSize = 0.6f;
constexpr float kNormalSize = 0.7f;

// An empty sprite name leaves the renderer untouched, colour included. A clear colour means none
// was chosen, so the renderer keeps its own.
void Tint(const eng::Ref<eng::Object>& holder, const std::string& sprite, const eng::Color& color) {
    if (sprite.empty() || !holder) return;
    auto* renderer = holder->GetComponent<eng::SpriteRenderer>();
    if (!renderer) return;
    renderer->sprite = sprite;
    if (color != eng::Color::Clear()) renderer->color = color;
}
}  // namespace

void Characters::Start() {
    // The base values must be saved before CalculatorStat, which overwrites the stats; health and
    // mana are filled after it, once their maxima are known.
    tmp_strength = strength;
    tmp_agility = agility;
    tmp_vitality = vitality;
    tmp_energy = energy;
    faceRight = true;
    anim = GetObject().GetComponent<eng::Animator>();
    myrb = GetObject().GetComponent<eng::Rigidbody2D>();
    CalculatorStat();
    health = maxHealth;
    mana = maxMana;
    healthStat.Initialize(health);
    defaultLayer = GetObject().Layer();
    ApplySkins();
}

void Characters::ApplySkins() {
    Tint(skinHatObj, skinHat, skinHatColor);
    Tint(skinWeaObj, skinWea, skinWeaColor);
    Tint(skinWea2Obj, skinWea2, skinWea2Color);
    if (skinColor == eng::Color::Clear()) return;
    for (const eng::Ref<eng::Stickman>& mesh : skin)
        if (mesh) mesh->color = skinColor;
}

void Characters::CalculatorStat() {
    if (canModify) {
        if (GameManagerData* data = GameManagerData::Instance()) {
            // Index 4 is the level that selects the row; indices 0 to 3 are the points added to
            // each stat.
            const int level = data->GetLevel(4);
            for (const LevelData& row : data->gameData.LevelUps) {
                if (row.Level != level) continue;
                // A short row in the data adds nothing for the stats it leaves out.
                auto base = [&row](std::size_t i) { return i < row.Stats.size() ? row.Stats[i] : 0.0f; };
                // Starting from the saved base rather than the current stat lets this run
                // repeatedly without adding the bonuses twice.
                strength = tmp_strength + base(0) + data->GetLevel(0);
                agility = tmp_agility + base(1) + data->GetLevel(1);
                vitality = tmp_vitality + base(2) + data->GetLevel(2);
                energy = tmp_energy + base(3) + data->GetLevel(3);
            }
        }
    }
    // Negative stats count as zero, so the constants are minimums. Strength 5 gives damage 15,
    // vitality 3 gives 130 health and energy 4 gives 70 mana.
    damage = std::max(0.0f, strength) + 10.0f;
    defense = std::max(0.0f, agility);
    maxHealth = std::max(0.0f, vitality) * 10.0f + 100.0f;
    maxMana = std::max(0.0f, energy) * 5.0f + 50.0f;
}

void Characters::UpdateHP(float HP) {
    healthStat.SetCurrentVal(HP);
    // Health is read back from `healthStat`, so the fighter and its stat agree on the value.
    health = healthStat.CurrentVal();
}

glm::vec2 Characters::TextPosition() {
    eng::Random& random = GetWorld().GetRandom();
    // A fighter at (4, 0) gets its text between x 2.5 and 5.5, and between y 0 and 1.5.
    const float x = random.Range(-1.5f, 1.5f);
    const float y = random.Range(0.0f, 1.5f);
    return glm::vec2(GetTransform().Position()) + glm::vec2(x, y);
}

// What struck, as the trace names it: the fighter a blade belongs to, or the projectile,
// whatever it sticks in (a bomb's blast is a child of the burst).
static std::string Source(const eng::Object& hit) {
    if (hit.CompareTag("Weapon"))
        if (const Characters* attacker = hit.GetComponentInParent<Characters>()) return attacker->GetObject().Name();
    // Climbs to the topmost ancestor but stops below a fighter, so a projectile stuck in one is
    // still named as itself.
    const eng::Object* top = &hit;
    while (top->Parent() && !top->Parent()->GetComponent<Characters>()) top = top->Parent();
    return top->Name();
}

void Characters::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::Object& hit = other.GetObject();
    if (health <= 0.0f || hit.CompareTag("Untagged")) return;
    const bool isPlayer = GetObject().CompareTag("Player");
    // Checked before the damage branches, so a sliding player takes none. An "Element" is also
    // spent here and cannot hurt once the slide ends.
    if (isSlide && isPlayer) {
        if (hit.CompareTag("Element")) hit.SetTag("Untagged");
        if (GameManagerUI* ui = GameManagerUI::Instance())
            ui->SpawnText(TextPosition(), "EVASION", kEvasionColor, kEvasionSize, false);
        eng::Trace::Emit("hit", {{"victim", GetObject().Name()}, {"by", Source(hit)},
                                 {"damage", 0}, {"crit", false}, {"evaded", true}, {"health", health}});
        return;
    }
    if (hit.CompareTag("Weapon")) {
        // The attacker is looked up among the blade's parents, and its `damage` is read at the
        // moment of contact.
        if (Characters* attacker = hit.GetComponentInParent<Characters>())
            StartRoutine(TakeDame(attacker->damage, attacker->GetObject().Name()));
        return;
    }
    if (hit.CompareTag("Element") && isPlayer) {
        // Untagging spends the projectile, so later contacts with it are ignored at the top of
        // this method.
        hit.SetTag("Untagged");
        auto* element = hit.GetComponent<ElementDame>();
        if (element && health > 0.0f) StartRoutine(TakeDame(element->damage, Source(hit)));
    }
}

eng::Routine Characters::TakeDame(float damage, std::string by) {
    // A fighter dies once: a late hit (a clear-all on one already falling) would otherwise
    // count the death, its drops and its score again.
    if (health <= 0.0f) co_return;
    eng::Random& random = GetWorld().GetRandom();
    const bool crit = random.Value() > kCritChance;
    const float k = crit ? static_cast<float>(random.Range(3, 5)) : static_cast<float>(random.Range(-2, 2));
    // Damage 20 against defence 5 with k = 3 gives 18. Damage 10 against defence 12 with k = 1
    // gives -1, raised to the floor of 5.
    const float dmg = std::max(damage + k - defense, crit ? kCritFloor : kNormalFloor);

    const bool isPlayer = GetObject().CompareTag("Player");
    const std::string text = (isPlayer ? "-" : "") + GeneralNumber(dmg) + (crit ? "!" : "");
    const glm::vec2 where = TextPosition();
    if (GameManagerUI* ui = GameManagerUI::Instance()) {
        if (crit)
            ui->SpawnText(where, text, kCritColor, kCritSize, true);
        else
            ui->SpawnText(where, text, eng::Color::White(), kNormalSize, false);
    }
    // Only hits on others build the combo; ResetCombo is called after each one is counted.
    if (!isPlayer) {
        if (GameManagerCore* core = GameManagerCore::Instance()) {
            core->comboCnt += 1;
            if (GameManagerUI* ui = GameManagerUI::Instance()) ui->RefreshCombo(true, core->comboCnt);
            core->ResetCombo();
        }
    }
    health -= dmg;
    UpdateHP(health);
    eng::Trace::Emit("hit", {{"victim", GetObject().Name()}, {"by", by}, {"damage", dmg}, {"crit", crit},
                             {"evaded", false}, {"health", health}});
    AudioTakeDame(crit);
    if (isPlayer) GameSettings::Rumble(GetWorld(), crit ? kRumbleCrit : kRumbleHit, kRumbleSeconds);

    if (health <= 0.0f) {
        // The living layer stays in `defaultLayer`, saved by Start.
        GetObject().SetLayer(kDeadLayer);
        Dead();
        DeadModify();
        co_await eng::Wait(0.7f);
        // Only sideways motion stops; the vertical speed is kept so a fighter killed in the air
        // goes on falling.
        if (eng::Rigidbody2D* body = myrb.Get()) body->SetVelocity({0.0f, body->Velocity().y});
        co_await eng::Wait(2.0f);
        StartRoutine(FadeOut());
        // The fade needs about 2 seconds to reach zero, so it is over before the object is
        // destroyed.
        co_await eng::Wait(3.0f);
        // The player's object stays in the world after death; others are destroyed about 5.7
        // seconds after the fatal hit.
        if (!GetObject().CompareTag("Player")) GetWorld().Destroy(&GetObject());
        co_return;
    }
    TakeDameModify();
    Damage();
    if (prefabsHit) {
        // A boss uses its own effect; a boss without one shows none.
        if (eng::Object* effect = isBoss ? prefabsHit2.Get() : prefabsHit.Get())
            GetWorld().Spawn(*effect, GetTransform().Position(), glm::quat(1, 0, 0, 0), &GetObject());
    }
    co_await eng::NextFrame();
}

// Goes through the normal damage roll, so defence still counts against the 9999.
void Characters::Killer() { StartRoutine(TakeDame(9999.0f)); }

void Characters::TestDame() { StartRoutine(TakeDame(30.0f)); }

void Characters::Attack() {
    if (eng::Animator* animator = anim.Get()) animator->SetTrigger("attack");
}

void Characters::Jump() {
    if (eng::Rigidbody2D* body = myrb.Get()) body->SetVelocity({body->Velocity().x, jumpForce});
}

void Characters::Slide() {
    if (eng::Animator* animator = anim.Get()) animator->SetTrigger("slide");
}

void Characters::Dead() {
    if (GameManagerData* data = GameManagerData::Instance()) data->SetAchivement(whoIamI);
    if (eng::Animator* animator = anim.Get()) {
        animator->SetTrigger("dead");
        animator->SetTrigger("deadUI");
    }
}

void Characters::Damage() {
    // Bosses and airborne fighters lose health without playing the hurt animation.
    if (isBoss || !onGround) return;
    if (eng::Animator* animator = anim.Get()) animator->SetTrigger("damage");
}

void Characters::ChangeDirection() {
    // The flag and the mirrored scale must flip together; Boomerang reads the boss's facing from
    // the sign of `localScale.x`.
    faceRight = !faceRight;
    GetTransform().localScale.x = -GetTransform().localScale.x;
}

void Characters::AudioTakeDame(bool crit) {
    const int n = GetWorld().GetRandom().Range(1, 4);
    GameManagerAudio* audio = GameManagerAudio::Instance();
    if (!audio) return;
    // Criticals share one fixed clip; other hits pick a numbered one, such as "SwordHit2".
    audio->Play(crit ? std::string("SwordHitCrit") : "SwordHit" + std::to_string(n));
}

eng::Routine Characters::FadeOut() {
    float f = 1.0f;
    for (;;) {
        for (const eng::Ref<eng::Stickman>& mesh : skin)
            if (mesh) mesh->color.a = f;
        co_await eng::Wait(0.1f);
        // From 1.0, 20 steps of 0.05 at 0.1 seconds each bring the alpha to about zero.
        f -= 0.05f;
    }
}
