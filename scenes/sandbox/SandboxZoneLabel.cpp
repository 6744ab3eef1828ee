/*
 * Shows a label while at least one player collider is in the zone. It counts entries and exits, so
 * a player with several colliders keeps the label until the last one leaves.
 */
#include "scenes/sandbox/SandboxZoneLabel.h"

#include "engine/physics/Collider2D.h"

namespace {
// The tag may also be on the direct parent, for colliders on a child object.
bool IsPlayer(eng::Collider2D& other) {
    const eng::Object& object = other.GetObject();
    return object.CompareTag("Player") || (object.Parent() && object.Parent()->CompareTag("Player"));
}
}  // namespace

void SandboxZoneLabel::Start() {
    if (label) label->SetActive(m_inside > 0);
}

void SandboxZoneLabel::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!IsPlayer(other)) return;
    ++m_inside;
    if (label) label->SetActive(true);
}

void SandboxZoneLabel::OnTriggerExit2D(eng::Collider2D& other) {
    if (!IsPlayer(other) || m_inside == 0) return;
    if (--m_inside == 0 && label) label->SetActive(false);
}
