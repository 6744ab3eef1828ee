#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "fighters/StatTest.h"

namespace eng {
class Animator;
class Collider2D;
class Object;
class Rigidbody2D;
class Stickman;
}  // namespace eng

// The base of every fighter on the stage, the player's and the enemies': four stats and
// what they give (damage, defence, health, mana), hits taken through trigger contacts,
// the damage roll with its floating number and sound, hurt and death, fade-out and removal.
class Characters : public eng::Component {
public:
    static constexpr int kDeadLayer = 14;

    bool canModify = false;
    float strength = 0.0f;
    float agility = 0.0f;
    float vitality = 0.0f;
    float energy = 0.0f;
    StatTest healthStat;
    float damage = 0.0f;
    float defense = 0.0f;
    float health = 0.0f;
    float mana = 0.0f;
    eng::Ref<eng::Object> groundCheck1;
    eng::Ref<eng::Object> groundCheck2;
    eng::Ref<eng::Object> wallCheck;
    std::uint32_t whatisGround = 0;
    std::uint32_t whatisWall = 0;
    int whoIamI = 0;
    float movementSpeed = 0.0f;
    float jumpForce = 0.0f;
    float dashSpeed = 0.0f;
    float smoothSpeed = 0.0f;
    bool onGround = false;
    eng::Ref<eng::Object> prefabsHit;
    eng::Ref<eng::Object> prefabsHit2;
    std::vector<eng::Ref<eng::Stickman>> skin;
    eng::Color skinColor = eng::Color::Clear();
    std::string skinHat;
    eng::Color skinHatColor = eng::Color::Clear();
    eng::Ref<eng::Object> skinHatObj;
    std::string skinWea;
    eng::Color skinWeaColor = eng::Color::Clear();
    eng::Ref<eng::Object> skinWeaObj;
    std::string skinWea2;
    eng::Color skinWea2Color = eng::Color::Clear();
    eng::Ref<eng::Object> skinWea2Obj;
    float delayAttack = 1.8f;
    float maxHealth = 0.0f;
    float maxMana = 0.0f;
    glm::vec3 mvelocity{0.0f};
    float tmp_strength = 0.0f;
    float tmp_agility = 0.0f;
    float tmp_vitality = 0.0f;
    float tmp_energy = 0.0f;
    int defaultLayer = 0;
    eng::Ref<eng::Object> spawner;
    bool faceRight = false;
    // Looked up at first run; subclasses read them.
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::Rigidbody2D> myrb;
    bool isDamage = false;
    bool isSlide = false;
    bool canMove = false;
    bool isBoss = false;

    bool isDead() const { return health <= 0.0f; }

    // First-run set-up; subclasses override it and call it first.
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    virtual void TakeDameModify() {}
    virtual void DeadModify() {}
    virtual void CalculatorStat();
    virtual void UpdateHP(float HP);
    virtual void Killer();
    virtual void TestDame();
    virtual void Attack();
    virtual void Jump();
    virtual void Slide();
    virtual void Dead();
    virtual void Damage();

    // The damage routine; callers start it on the fighter. `by` names what struck (the
    // attacker, or the projectile) for the trace.
    eng::Routine TakeDame(float damage, std::string by = {});
    void ChangeDirection();
    void AudioTakeDame(bool crit);
    eng::Routine FadeOut();
    // Where a floating text over the fighter goes: scattered, so that the texts of quick
    // hits do not cover each other.
    glm::vec2 TextPosition();

protected:
    Characters() = default;
    Characters(const Characters&) = default;

private:
    void ApplySkins();
};
