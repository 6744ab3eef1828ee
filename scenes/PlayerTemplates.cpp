/*
 * Builds the swordsman and spearman player templates, and the effect templates they use, from the
 * tuning documents in Fighters/. The documents, layer numbers and looks are gathered in one
 * SharedParts; BuildAll adds the controllers and effects to it, builds both players from it and
 * then hands the results to StageRefs. Lists kept by fighter type share one order, 0 swordsman and
 * 1 spearman. The health bar, mana bar and joystick travel the other way, from StageRefs into the
 * players, so they have to be set before this runs.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "enemies/BossBehaviours.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Stickman.h"
#include "fighters/BarScript.h"
#include "fighters/BeInstantPrefabs.h"
#include "fighters/DestroySelf.h"
#include "fighters/GameManagerTAM.h"
#include "fighters/FighterBehaviours.h"
#include "fighters/Player.h"
#include "fighters/SlideBehaviour.h"
#include "scenes/FighterFigure.h"
#include "scenes/FighterParts.h"
#include "scenes/StageBuild.h"
#include "scenes/StageParts.h"

namespace {

using eng::JsonValue;

// Holds what both fighters share; the files by type below add the weapon's look, the hitbox and
// the controller name.
constexpr const char* kCommonTuning = "Fighters/player.json";
// In fighter type order: 0 swordsman, 1 spearman.
const char* const kKindTuning[] = {"Fighters/swordsman.json", "Fighters/spearman.json"};

// The slide's effect: a puff that stays where the slide began (child 0) and a trail
// (child 1) that the slide takes along with the fighter.
eng::Object* DashTemplate(eng::World& world, const JsonValue& effects) {
    // The children get their indexes from the order of creation, so a new child has to come after
    // these two.
    eng::Object* dash = world.CreateTemplate("DashEffect");
    dash->AddComponent<DestroySelf>()->timer = effects.Required<float>("dashLife");
    Particles(*world.CreateObject("Puff", dash), effects.Required<std::string>("dashBurst"));
    Particles(*world.CreateObject("Trail", dash), effects.Required<std::string>("dashTrail"));
    return dash;
}

// What both BuildPlayer calls draw on, filled in two steps: BuildPlayerTemplates sets the
// documents, layers and looks, then BuildAll sets the controllers and the four effect templates.
// BuildPlayer copies the pointers as it finds them, so both steps must be done before it runs.
struct SharedParts {
    JsonValue common;
    std::vector<JsonValue> kinds;  // by fighter type
    LayerNumbers layers;
    // By fighter type, like kinds; an entry is null when the world has no animation library.
    std::vector<std::shared_ptr<const eng::AnimatorController>> controllers;
    eng::Object* hit = nullptr;
    eng::Object* bossHit = nullptr;
    eng::Object* dash = nullptr;
    eng::Object* skill = nullptr;
    FigureLooks looks;
};

// Writes the movement values and base stats. BuildPlayer calls CalculatorStat right after this, so
// the stats have to be in place by the end of it.
void ConfigureMotion(Player& player, const JsonValue& common, const LayerNumbers& layers) {
    player.movementSpeed = common.Required<float>("movementSpeed");
    player.jumpForce = common.Required<float>("jumpForce");
    player.dashSpeed = common.Required<float>("dashSpeed");
    player.smoothSpeed = common.Required<float>("smoothSpeed");
    player.wallJumpClimb = common.Required<glm::vec2>("wallJumpClimb");
    player.wallLeap = common.Required<glm::vec2>("wallLeap");
    // The tuning lists layers, and MaskOf turns each list into one mask, so ground and wall can be
    // told apart or overlap as the document says.
    player.whatisGround = layers.MaskOf(common.Required("groundLayers"));
    player.whatisWall = layers.MaskOf(common.Required("wallLayers"));
    const JsonValue stats = common.Required("stats");
    player.canModify = true;
    player.strength = stats.Required<float>("strength");
    player.agility = stats.Required<float>("agility");
    player.vitality = stats.Required<float>("vitality");
    player.energy = stats.Required<float>("energy");
    player.whoIamI = common.Required<int>("whoIamI");
}

// Builds one template. The kind must be 0 or 1, as it indexes both the kind documents and the
// controllers; everything else about the two players comes from the common document.
eng::Object* BuildPlayer(eng::World& world, const StageRefs& refs, const SharedParts& shared, int kind) {
    const JsonValue& common = shared.common;
    const JsonValue& own = shared.kinds[static_cast<std::size_t>(kind)];
    eng::Object* root = world.CreateTemplate("Player");
    root->SetTag("Player");
    const JsonValue body = common.Required("body");
    root->SetLayer(shared.layers.Of(body.Required("layer")));
    BuildBody(*root, body);

    // The parts hold both weapons for either kind, and both are used below without a null check.
    const FighterFigure parts = BuildFighterFigure(world, *root, shared.looks, kind);
    eng::Stickman* figure = parts.figure;
    eng::Object* sword = parts.sword;
    eng::Object* spear = parts.spear;
    const JsonValue& swordLook = shared.looks.sword;
    const JsonValue& spearLook = shared.looks.spear;
    const JsonValue hatLook = common.Required("hat");

    const int weaponLayer = shared.layers.Of(common.Required("weaponLayer"));
    // The normal hitbox comes from the fighter's own document and the skill hitbox from the common
    // one; both lie on the weapon layer.
    Hitbox(world, *root, "Hitbox", own.Required("hitbox"), weaponLayer);
    Hitbox(world, *root, "SkillHitbox", common.Required("skillHitbox"), weaponLayer);

    const JsonValue probes = common.Required("probes");
    auto* player = root->AddComponent<Player>();
    ConfigureMotion(*player, common, shared.layers);
    // A copy is alive from its spawn on, also in the frames before its first run fills in
    // the real values: the spawner tells a dead player by its health.
    player->CalculatorStat();
    // CalculatorStat has to come first, or health would take the maximum from before the stats
    // were read.
    player->health = player->maxHealth;
    player->groundCheck1 = Point(world, "GroundCheck1", *root, probes.Required<glm::vec2>("groundFrom"));
    player->groundCheck2 = Point(world, "GroundCheck2", *root, probes.Required<glm::vec2>("groundTo"));
    player->wallCheck = Point(world, "WallCheck", *root, probes.Required<glm::vec2>("wall"));
    player->spawner = Point(world, "Spawner", *root, common.Required<glm::vec2>("spawner"));
    const JsonValue effects = common.Required("effects");
    eng::Object* dust = Point(world, "RunEffect", *root, effects.Optional("runOffset", glm::vec2(0.0f)));
    Particles(*dust, effects.Required<std::string>("run"));
    // Switched off in the template, so a copy starts without dust until something activates it.
    dust->SetActive(false);
    player->runEffect = dust;
    // Both templates point at the same bars and joystick of the stage, not at parts of their own.
    player->healthStat.bar = refs.hpBar;
    player->mpStat.bar = refs.mpBar;
    player->joyStick = refs.joystick;
    player->prefabsHit = shared.hit;
    player->prefabsHit2 = shared.bossHit;
    player->skin = {figure};
    player->skinColor = common.Required<eng::Color>("bodyColor");
    player->skinHat = hatLook.Required<std::string>("art");
    player->skinHatColor = hatLook.Required<eng::Color>("color");
    player->skinHatObj = &parts.hat->GetObject();
    player->skinWea = swordLook.Required<std::string>("art");
    // The weapon's picture is its first child, so each weapon needs at least one child.
    player->skinWeaObj = sword->Child(0);
    player->skinWea2 = spearLook.Required<std::string>("art");
    player->skinWea2Obj = spear->Child(0);
    player->typeanimator = shared.controllers;
    // Same order as typeanimator: index 0 is the sword with the swordsman's controller, 1 the
    // spear with the spearman's.
    player->weapon = {sword, spear};
    // After the player, so its first run dresses the figure over the template's own look.
    WireAppearance(*root->AddComponent<GameManagerTAM>(), parts);

    // The template starts with its own type's controller, so the object templates filled in
    // below belong to the behaviour instances that its copies keep.
    auto* animator = root->AddComponent<eng::Animator>();
    animator->SetController(shared.controllers[static_cast<std::size_t>(kind)]);
    // The behaviours come with the controller, so both loops have to follow SetController; before
    // it they would find nothing to fill in.
    for (SlideBehaviour* slide : animator->GetBehaviours<SlideBehaviour>()) slide->dasheffect = shared.dash;
    for (BeInstantPrefabs* burst : animator->GetBehaviours<BeInstantPrefabs>()) burst->prefabsInstant = shared.skill;
    return root;
}

// Everything built from the tuning documents; a fault there throws, and nothing half-made
// is handed on.
void BuildAll(eng::World& world, StageRefs& refs, SharedParts& shared) {
    auto* library = world.GetService<eng::AnimationLibrary>();
    for (const JsonValue& kind : shared.kinds) {
        const std::string controller = kind.Required<std::string>("controller");
        // One entry is pushed for each kind even without a library, so that controllers[1] still
        // belongs to the spearman.
        shared.controllers.push_back(library ? library->Controller(controller) : nullptr);
    }

    const JsonValue effects = shared.common.Required("effects");
    // All four effects come before the players, which would otherwise be given null templates. The
    // dash and skill effects reach the players through their behaviours and are not passed on in
    // refs.
    shared.hit = EffectTemplate(world, "HitEffect", effects.Required<std::string>("hit"));
    shared.bossHit = EffectTemplate(world, "BossHitEffect", effects.Required<std::string>("bossHit"));
    shared.dash = DashTemplate(world, effects);
    shared.skill = EffectTemplate(world, "SkillEffect", effects.Required<std::string>("skill"));
    eng::Object* swordsman = BuildPlayer(world, refs, shared, 0);
    eng::Object* spearman = BuildPlayer(world, refs, shared, 1);
    // Written only after both players are built, so a throw above leaves these fields as they
    // were.
    refs.hitEffectTemplate = shared.hit;
    refs.bossHitEffectTemplate = shared.bossHit;
    refs.swordsmanTemplate = swordsman;
    refs.spearmanTemplate = spearman;
}

}  // namespace

void BuildPlayerTemplates(eng::World& world, StageRefs& refs) {
    // Both sets of behaviours are registered before BuildAll asks for the first controller.
    RegisterFighterBehaviours();
    RegisterBossBehaviours();  // the door state ends the fight with one of them
    const eng::JsonDocument common = LoadStageJson(world, kCommonTuning);
    std::vector<eng::JsonDocument> kinds;
    for (const char* path : kKindTuning) kinds.push_back(LoadStageJson(world, path));
    std::vector<JsonValue> kindRoots;
    // Taken in a second pass, when the list of documents has stopped growing and no longer moves
    // its elements.
    for (const eng::JsonDocument& kind : kinds) kindRoots.push_back(kind.Root());
    // Each figure carries both weapons, so the looks take the sword from document 0 and the spear
    // from document 1 whichever fighter is built.
    FigureLooks looks{common.Root(), kindRoots[0].Required("weapon"), kindRoots[1].Required("weapon"),
                      PackagedGloveEffects(world)};
    // Filled by position: the empty braces are the controllers and the four nulls are hit,
    // bossHit, dash and skill. A field added to SharedParts has to be added here at the same
    // place.
    SharedParts shared{common.Root(), kindRoots, ApplyPhysicsLayers(world), {}, nullptr, nullptr, nullptr, nullptr, looks};
    BuildAll(world, refs, shared);
    // The checks wait until both players are built, because BuildPlayer is still reading the
    // common document and its own kind's.
    common.CheckAllRead();
    for (const eng::JsonDocument& kind : kinds) kind.CheckAllRead();
}
