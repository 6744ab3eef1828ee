#include "fighters/MoveInToMap.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

void MoveInToMap::OnTriggerEnter2D(eng::Collider2D& other) {
    // A collider on a child of its body would leave the body behind: move what falls.
    eng::Rigidbody2D* body = other.GetAttachedRigidbody();
    eng::Object& fallen = body ? body->GetObject() : other.GetObject();
    fallen.GetTransform().SetPosition(glm::vec3(0.0f));
}
