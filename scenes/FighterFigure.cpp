/*
 * Puts the player's fighter together on a root object. The stickman comes first because the weapon
 * and hat pictures are drawn with it; BuildWeapon then makes the sword and the spear in the same
 * way, one of them is switched off, and the hat is hung on its bone. WireAppearance passes the
 * resulting pointers on to GameManagerTAM. FigureFiles loads the fighter files and the glove
 * effects into a FigureLooks, the input BuildFighterFigure needs.
 */
#include "scenes/FighterFigure.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Stickman.h"
#include "fighters/GameManagerTAM.h"
#include "scenes/EquipmentDefinitions.h"
#include "scenes/FighterParts.h"
#include "scenes/StageBuild.h"

using eng::JsonValue;

namespace {

// The holder follows the bone, and picture and effects hang below it, so switching the holder off
// hides the whole weapon.
eng::Object* BuildWeapon(eng::World& world, eng::Object& root, eng::Stickman& figure, const JsonValue& weapon,
                         const FigureLooks& looks) {
    eng::Object* holder = OnBone(world, weapon.Required<std::string>("name"), root, weapon);
    Picture(*world.CreateObject("Picture", holder), weapon, figure);
    eng::Object* effect = Point(world, "Effect", *holder, weapon.Optional("effectPoint", glm::vec2(0.0f)));
    const int worn = looks.common.Required<int>("glove");
    // One child per glove effect, with just the worn one active: of four gloves with number 2
    // worn, Glove2 is on and the others are off. A worn number outside the list, such as -1,
    // leaves them all off.
    for (std::size_t i = 0; i < looks.gloveEffects.size(); ++i) {
        eng::Object* glove = world.CreateObject("Glove" + std::to_string(i), effect);
        Particles(*glove, looks.gloveEffects[i]);
        glove->SetActive(static_cast<int>(i) == worn);
    }
    return holder;
}

}  // namespace

// Both weapons are built whatever the type, so both pointers are set. Type 1 hides the sword; any
// other value hides the spear.
FighterFigure BuildFighterFigure(eng::World& world, eng::Object& root, const FigureLooks& looks, int type) {
    FighterFigure parts;
    parts.figure = root.AddComponent<eng::Stickman>();
    const JsonValue look = looks.common.Required("figure");
    parts.figure->sortingLayer = look.Required<std::string>("sortingLayer");
    parts.figure->orderInLayer = look.Optional("order", 0);
    parts.sword = BuildWeapon(world, root, *parts.figure, looks.sword, looks);
    parts.spear = BuildWeapon(world, root, *parts.figure, looks.spear, looks);
    (type == 1 ? parts.sword : parts.spear)->SetActive(false);
    const JsonValue hatLook = looks.common.Required("hat");
    eng::Object* hat = OnBone(world, "Hat", root, hatLook);
    parts.hat = Picture(*hat, hatLook, *parts.figure);
    return parts;
}

void WireAppearance(GameManagerTAM& tam, const FighterFigure& parts) {
    tam.partHAT = parts.hat;
    tam.partWEA = parts.sword;
    tam.partSpear = parts.spear;
    tam.skinColor.push_back(parts.figure);
}

// The looks are read out of the documents, so m_looks has to stay declared after them: members are
// initialised in declaration order and destroyed in reverse.
FigureFiles::FigureFiles(eng::World& world)
    : m_common(LoadStageJson(world, "Fighters/player.json")),
      m_sword(LoadStageJson(world, "Fighters/swordsman.json")),
      m_spear(LoadStageJson(world, "Fighters/spearman.json")),
      m_looks{m_common.Root(), m_sword.Root().Required("weapon"), m_spear.Root().Required("weapon"),
              PackagedGloveEffects(world)} {}

// With no app services the list is empty, and BuildWeapon then makes no glove children.
std::vector<std::string> PackagedGloveEffects(eng::World& world) {
    eng::AppServices* services = world.GetService<eng::AppServices>();
    return services ? LoadEquipmentDefinitions(services->Resources()).GloveEffects() : std::vector<std::string>{};
}
