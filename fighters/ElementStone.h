#pragma once
#include "engine/core/Component.h"

// Marks a stone hazard; it does nothing itself.
class ElementStone : public eng::Cloneable<ElementStone> {};
