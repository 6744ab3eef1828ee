/*
 * Runs the life of a pick-up from its pop out of a foe to its collection. Start caches the body
 * and animator, throws the item upward and takes its colour from the aura. After that the trigger
 * callback sorts each touch by tag and name: player, ground, other object or twin. Only the
 * player's touch reaches the kind's own Obtained, then the counter, the burst and the removal.
 */
#include "enemies/Items.h"

#include "data/GameManagerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "screens/GameManagerUI.h"

namespace {
constexpr float kTextSize = 0.7f;
constexpr float kTwinPush = 3.0f;
constexpr float kTwinLift = 2.0f;
// Counter numbers of the pick-ups by kind: coins, health potions, mana potions, scrolls.
constexpr int kCounters[] = {21, 23, 24, 25};
// The burst is an effect turned to face up out of the screen.
const glm::quat kBurstRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f));

// Each missing link in the chain gives null, so a pick-up without the effect keeps its default
// colour.
eng::ParticleSystem* Aura(const eng::Object& item) {
    const eng::Object* look = item.Child(0);
    const eng::Object* aura = look ? look->Child(1) : nullptr;
    return aura ? aura->GetComponent<eng::ParticleSystem>() : nullptr;
}
}  // namespace

eng::Rigidbody2D* Items::myrb() const { return m_myrb.Get(); }

eng::Animator* Items::anim() const { return m_anim.Get(); }

void Items::Start() {
    eng::World& world = GetWorld();
    // Keeps the pick-up's own trigger and solid collider from reacting to each other.
    if (auto* physics = world.GetSystem<eng::PhysicsWorld>(); physics && isTrigger && isCollider)
        physics->IgnoreCollision(*isTrigger, *isCollider);
    m_myrb = GetObject().GetComponent<eng::Rigidbody2D>();
    m_anim = GetObject().GetComponent<eng::Animator>();
    eng::Random& random = world.GetRandom();
    const float a = random.Range(-1.5f, 1.5f);
    const float b = random.Range(0.5f, 1.0f);
    // Sideways speed lies between -3 and 3, upward speed between 7.5 and 15.
    if (myrb()) myrb()->SetVelocity({2.0f * a, 15.0f * b});
    if (const eng::ParticleSystem* aura = Aura(GetObject())) c = aura->settings.startColor;
    const glm::vec3 at = GetTransform().Position();
    eng::Trace::Emit("drop", {{"type", whoIamI}, {"position", {at.x, at.y}}});
}

void Items::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::World& world = GetWorld();
    const eng::Object& touched = other.GetObject();
    if (touched.CompareTag("Player")) {
        Obtained(other);
        DeadData(whoIamI);
        if (prefabsItemPickUp) {
            // The colour is written onto the shared template, so it must be set just before the
            // spawn; another pick-up may have left its own there.
            if (auto* burst = prefabsItemPickUp->GetComponent<eng::ParticleSystem>()) burst->settings.SetStartColor(c);
            world.Spawn(*prefabsItemPickUp, GetTransform().Position(), kBurstRotation);
        }
        world.Destroy(&GetObject());
        return;
    }
    if (touched.CompareTag("Ground")) {
        if (anim()) anim()->SetTrigger(kOnGround);
        return;
    }
    // Anything with a different name is passed through from now on; only a same-named twin gets as
    // far as the push below.
    if (touched.Name() != GetObject().Name()) {
        if (auto* physics = world.GetSystem<eng::PhysicsWorld>(); physics && isCollider)
            physics->IgnoreCollision(*isCollider, other);
        return;
    }
    if (!oneshot || !myrb()) return;
    const float x = world.GetRandom().Range(0, 2) == 0 ? -kTwinPush : kTwinPush;
    // The lift adds to the current vertical speed: falling at -1 becomes rising at 1, with 3 to
    // the left or right.
    myrb()->SetVelocity({x, myrb()->Velocity().y + kTwinLift});
    oneshot = false;
}

void Items::DeadData(int num) {
    GameManagerData* data = GameManagerData::Instance();
    // Kind 2 selects counter 24; a kind outside 0 to 3 counts nothing.
    if (!data || num < 0 || num >= static_cast<int>(std::size(kCounters))) return;
    data->SetAchivement(kCounters[num]);
}

void Items::ShowText(const std::string& text) {
    Collected(text);
    if (GameManagerUI* hud = GameManagerUI::Instance())
        hud->SpawnText(glm::vec2(GetTransform().Position()), text, c, kTextSize, false);
}

void Items::Collected(const std::string& text) {
    eng::Trace::Emit("pickup_collected", {{"type", whoIamI}, {"text", text}});
}
