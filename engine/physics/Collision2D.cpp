/*
 * Finds the object behind the other collider; `collider` must be set before OtherObject is called.
 */
#include "engine/physics/Collision2D.h"

#include "engine/physics/Collider2D.h"

namespace eng {

Object& Collision2D::OtherObject() const { return collider->GetObject(); }

}  // namespace eng
