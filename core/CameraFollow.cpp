/*
 * Places the camera late in the frame, in one of two modes chosen by two flags. While follow1 is
 * set, the camera sits on the target inside the bounds; otherwise Glide eases it along. Clearing
 * followPlayer sends it to the stage centre; setting it again eases it back towards the target
 * until their x positions are within kSnapDistance, when follow1 locks it on.
 */
#include "core/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"

eng::InstanceSlot<CameraFollow, eng::SlotPolicy::LastCreatedWins> CameraFollow::instance;

void CameraFollow::Awake() { instance.Offer(*this); }

void CameraFollow::Start() {
    target = GetWorld().FindWithTag("Player");
    followPlayer = true;
    follow1 = true;
}

void CameraFollow::LateUpdate() {
    eng::Transform& camera = GetTransform();
    if (follow1) {
        if (!target) {
            target = GetWorld().FindWithTag("Player");
            return;
        }
        const eng::Transform& followed = target->GetTransform();
        const glm::vec3 at = followed.Position();
        camera.localPosition = {std::clamp(at.x, xMin, xMax), std::clamp(at.y, yMin, yMax), camera.localPosition.z};
        // The player is drawn between physics steps; the camera follows the drawn figure so
        // the two do not shimmer against each other.
        const glm::vec3 drawn = at + followed.renderOffset;
        // Both ends are clamped, so the drawn camera keeps to the bounds too: with xMax 10, a
        // target at 9.9 drawn at 10.1 gives an offset of 0.1, not 0.2.
        camera.renderOffset = {std::clamp(drawn.x, xMin, xMax) - camera.localPosition.x,
                               std::clamp(drawn.y, yMin, yMax) - camera.localPosition.y, 0.0f};
    }
    if (followPlayer) {
        if (follow1 || !target) return;
        Glide(target->GetTransform().Position().x, kCentreY);
        if (std::abs(camera.localPosition.x - target->GetTransform().Position().x) < kSnapDistance) follow1 = true;
        return;
    }
    follow1 = false;
    Glide(0.0f, kCentreY);
}

void CameraFollow::Glide(float x, float y) {
    eng::Transform& camera = GetTransform();
    const float fraction = time * GetWorld().GetTime().DeltaTime();
    // The camera keeps its own depth: only the picture's position glides.
    camera.localPosition.x = glm::mix(camera.localPosition.x, x, fraction);
    camera.localPosition.y = glm::mix(camera.localPosition.y, y, fraction);
    camera.renderOffset = glm::vec3(0.0f);
}
