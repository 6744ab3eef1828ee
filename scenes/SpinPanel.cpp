#include "scenes/MenuPanels.h"

// Filled in with the panel's own content.
void BuildSpinPanel(eng::World&, MenuRefs&) {}
