#pragma once

// Makes the boss state behaviours known to controller data by their names. Safe to call
// more than once; call it before any boss controller is set on an animator.
void RegisterBossBehaviours();
