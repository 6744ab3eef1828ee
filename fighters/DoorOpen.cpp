/*
 * Turns the HUD's door button on when an object tagged Player enters the zone and off when it
 * leaves; without a HUD nothing happens.
 */
#include "fighters/DoorOpen.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "screens/GameManagerUI.h"

namespace {
void Offer(eng::Collider2D& other, bool state) {
    if (!other.GetObject().CompareTag("Player")) return;
    if (GameManagerUI* hud = GameManagerUI::Instance()) hud->ButtonDoor(state);
}
}  // namespace

void DoorOpen::OnTriggerEnter2D(eng::Collider2D& other) { Offer(other, true); }

void DoorOpen::OnTriggerExit2D(eng::Collider2D& other) { Offer(other, false); }
