/*
 * Launches a shot, turns it along its flight and makes it stick on contact. Start hides the sprite
 * and effect, sets the velocity and leaves ShowAfter to reveal both later. Update follows the
 * velocity until OnTriggerEnter2D sets `stick`, which ends both steering and further contacts.
 * From then on the arrow is a child of what it hit and waits out its lifetime.
 */
#include "fighters/Arrow.h"

#include <cmath>

#include "core/GameManagerCore.h"
#include "data/GameManagerAudio.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/AttachTo.h"
#include "fighters/Player.h"
#include "fighters/ProjectileTrace.h"

namespace {
constexpr float kDegreesPerRadian = 57.29578f;

void Show(const eng::Ref<eng::Object>& part, bool shown) {
    if (part) part->SetActive(shown);
}
}  // namespace

void Arrow::Start() {
    Show(sprite, false);
    Show(effect, false);
    StartRoutine(ShowAfter(ShowDelay()));
    myrb = GetObject().GetComponent<eng::Rigidbody2D>();
    if (myrb) myrb->SetVelocity(forceAngle);
    TraceLaunch(GetObject(), forceAngle);
}

eng::Routine Arrow::ShowAfter(float seconds) {
    co_await eng::Wait(seconds);
    Show(sprite, true);
    Show(effect, true);
}

void Arrow::Update() {
    // A stuck arrow has zero velocity, which would turn it to angle 0, so it keeps its last angle.
    // In flight, a velocity of (0, -5) gives -90 degrees.
    if (stick || !myrb) return;
    const glm::vec2 velocity = myrb->Velocity();
    GetTransform().SetAngle(std::atan2(velocity.y, velocity.x) * kDegreesPerRadian);
}

void Arrow::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::Object& hit = other.GetObject();
    if (hit.CompareTag("Enemy") || stick) return;
    eng::World& world = GetWorld();
    if (hit.CompareTag("Ground")) {
        // Characters ignores contacts tagged "Untagged", so a grounded arrow deals no damage.
        GetObject().SetTag("Untagged");
    } else if (hit.CompareTag("Weapon")) {
        world.Destroy(&GetObject());
    } else if (PassesSlidingPlayer()) {
        // Returning before `stick` is set leaves the arrow in flight, still able to hit something
        // later.
        if (Player* player = Player::Instance(); player && player->isSlide) return;
    }
    if (myrb) {
        myrb->SetVelocity({0.0f, 0.0f});
        myrb->SetKinematic(true);
        // Stuck, it can neither hurt nor stick again: it rides what it hit and leaves the
        // physics, where a pile of spent shots would cost every passing body a look.
        myrb->SetSimulated(false);
    }
    stick = true;
    AttachTo(GetObject(), hit);
    // Knocked off by the blade it is already on its way out this frame.
    if (!GetObject().IsDestroyed()) {
        const float life = static_cast<float>(timeDestroy);
        if (GameManagerCore* core = GameManagerCore::Instance()) StartRoutine(core->DestroyYourSelf(&GetObject(), life));
        else world.Destroy(&GetObject(), life);
    }
    if (prefabsColider) {
        const glm::vec3 at = sprite ? sprite->GetTransform().Position() : GetTransform().Position();
        world.Spawn(*prefabsColider, at);
    }
    if (GameManagerAudio* audio = GameManagerAudio::Instance()) audio->Play(audioColider);
    Show(effect, false);
}
