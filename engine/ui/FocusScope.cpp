/*
 * While enabled, a scope is known to the UI system's focus navigator; without that system in the
 * world nothing happens.
 */
#include "engine/ui/FocusScope.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void FocusScope::OnEnable() {
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->Focus().Register(*this);
}

void FocusScope::OnDisable() {
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->Focus().Unregister(*this);
}

}  // namespace eng
