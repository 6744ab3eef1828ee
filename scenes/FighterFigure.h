#pragma once
#include <string>
#include <vector>

#include "engine/platform/JsonReader.h"

class GameManagerTAM;

namespace eng {
class Object;
class SpriteRenderer;
class Stickman;
class World;
}  // namespace eng

// The player's fighter as every scene shows it: the ink figure with a hat on its head and a
// sword and a spear in hand, each weapon holding one glove effect per glove (child 0 the
// picture, child 1 the effect point), as GameManagerTAM dresses it.
struct FighterFigure {
    eng::Stickman* figure = nullptr;
    eng::SpriteRenderer* hat = nullptr;
    eng::Object* sword = nullptr;
    eng::Object* spear = nullptr;
};

// The looks the figure is built from: the common fighter file ("figure", "hat", "glove"),
// each fighter type's "weapon" (0 swordsman, 1 spearman), and the glove effects by glove.
struct FigureLooks {
    eng::JsonValue common;
    eng::JsonValue sword;
    eng::JsonValue spear;
    std::vector<std::string> gloveEffects;
};

// Builds the figure on `root`, showing the weapon of fighter type `type`.
FighterFigure BuildFighterFigure(eng::World& world, eng::Object& root, const FigureLooks& looks, int type);
// Wires the figure into `tam`, which dresses it in what the player wears when it first runs.
void WireAppearance(GameManagerTAM& tam, const FighterFigure& parts);

// The fighter files, kept open for the looks read from them; for the scenes that show the
// figure without building the fighters (their files are checked where the fighters are built).
class FigureFiles {
public:
    explicit FigureFiles(eng::World& world);
    const FigureLooks& Looks() const { return m_looks; }

private:
    eng::JsonDocument m_common;
    eng::JsonDocument m_sword;
    eng::JsonDocument m_spear;
    FigureLooks m_looks;
};

// The glove effects of the packaged equipment, by glove index; none without a resource store.
std::vector<std::string> PackagedGloveEffects(eng::World& world);
