#pragma once
#include <memory>
#include <vector>
#include <glm/glm.hpp>

#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"
#include "fighters/Characters.h"

namespace eng {
class AnimatorController;
class Object;
}  // namespace eng

// The fighter that the user steers: keys and on-screen buttons merge into pending
// requests, the physics step runs, jumps (buffered, from walls) and slides, and the
// animation states turn attack and skill requests into moves.
class Player : public eng::Cloneable<Player, Characters> {
public:
    static constexpr float kSkillMana = 20.0f;
    static constexpr float kSkillRequestLife = 0.5f;
    static constexpr float kManaTick = 1.5f;
    static constexpr float kWallProbeRadius = 0.1f;
    static constexpr float kWallSlideFactor = 0.9f;

    static Player* Instance() { return instance.Get(); }

    bool onWall = false;
    bool onAir = false;
    eng::Ref<eng::Object> slasheffct;
    eng::Ref<eng::Object> runEffect;
    eng::Ref<eng::Object> joyStick;
    glm::vec2 wallJumpClimb{0.0f};
    glm::vec2 wallLeap{0.0f};
    StatTest mpStat;
    bool Landing = false;
    bool Idle = false;
    float dtime = 3.0f;
    bool buttonjump = false;
    bool butttonattack = false;
    bool buttonslide = false;
    bool buttonskill = false;
    bool oneshot = true;
    int jump = 0;
    bool jumpAttack = false;
    int attackCombo = 0;
    int typeCharacter = 0;
    std::vector<std::shared_ptr<const eng::AnimatorController>> typeanimator;
    std::vector<eng::Ref<eng::Object>> weapon;

    virtual void UpdateMP(float MP);

    void BtnAttack() { butttonattack = true; }
    void BtnSlide() { buttonslide = true; }
    void BtnJump() { buttonjump = true; }
    void BtnSkill() { buttonskill = true; }
    void BtnDoor();
    void UpdateMana();
    void ResetTrigger();
    void HandleInput();
    void HandleMovement(float horizontal);
    void Flip(float horizontal);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    float StickHorizontal() const;
    void RequestSkill();
    // A skill asked for in the air: the skill starts only on the ground, so the request
    // waits for the landing instead of lapsing in mid-air.
    bool m_skillWaitsForGround = false;
    static eng::InstanceSlot<Player, eng::SlotPolicy::LastCreatedWins> instance;
};
