#pragma once
#include "engine/core/Component.h"

// The exit door zone: offers the door button while the player stands in it.
class DoorOpen : public eng::Cloneable<DoorOpen> {
public:
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
};
