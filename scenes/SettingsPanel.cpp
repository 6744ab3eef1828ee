#include "scenes/MenuPanels.h"

// Filled in with the panel's own content.
void BuildSettingsPanel(eng::World&, MenuRefs&) {}
