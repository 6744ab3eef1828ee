#include "scenes/StageParts.h"

void BuildStage(eng::World&, StageRefs&) {}
