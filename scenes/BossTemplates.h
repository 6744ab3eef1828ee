#pragma once

// Makes the fighter class "Boss" known to the enemy template loader, with the boss state
// behaviours its controllers use.
void RegisterBossClass();
