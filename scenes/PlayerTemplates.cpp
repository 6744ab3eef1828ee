#include "scenes/StageParts.h"

void BuildPlayerTemplates(eng::World&, StageRefs&) {}
