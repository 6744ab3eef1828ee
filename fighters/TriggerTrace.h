#pragma once

// Every animator trigger set on a fighter goes to the trace as "trigger" (object, trigger).
void InstallTriggerTrace();
