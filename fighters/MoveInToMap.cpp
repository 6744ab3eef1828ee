#include "fighters/MoveInToMap.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/ElementDame.h"

void MoveInToMap::OnTriggerEnter2D(eng::Collider2D& other) {
    // A collider on a child of its body would leave the body behind: move what falls.
    eng::Rigidbody2D* body = other.GetAttachedRigidbody();
    eng::Object& fallen = body ? body->GetObject() : other.GetObject();
    // A shot or hazard put back at the origin would fall out of the sky still able to hurt.
    if (fallen.GetComponent<ElementDame>()) {
        GetWorld().Destroy(&fallen);
        return;
    }
    fallen.GetTransform().SetPosition(glm::vec3(0.0f));
}
