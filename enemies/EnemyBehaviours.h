#pragma once

// Makes the enemies' state behaviours known to controller data by their names. Safe to call
// more than once; call it before any controller is set on an animator.
void RegisterEnemyBehaviours();
