#include "scenes/MenuPanels.h"

// Filled in with the panel's own content.
void BuildShopPanel(eng::World&, MenuRefs&) {}
