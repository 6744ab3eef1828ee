/*
 * Passes its starting velocity to TraceLaunch, then on contact with a Ground-tagged collider shows
 * the impact object and stops the body's fall.
 */
#include "fighters/ElementRiseDown.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/ProjectileTrace.h"

void ElementRiseDown::Start() {
    myrb = GetObject().GetComponent<eng::Rigidbody2D>();
    TraceLaunch(GetObject(), myrb ? myrb->Velocity() : glm::vec2(0.0f));
}

void ElementRiseDown::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.GetObject().CompareTag("Ground")) return;
    if (prefabsHitGround) prefabsHitGround->SetActive(true);
    if (!myrb) return;
    myrb->SetGravityScale(0.0f);
    // X stays free; only height and rotation are locked.
    myrb->SetConstraints(eng::Constraints2D::kFreezePositionY | eng::Constraints2D::kFreezeRotation);
}
