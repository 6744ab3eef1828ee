#include "scenes/StageParts.h"

void BuildStageHud(eng::World&, StageRefs&) {}
