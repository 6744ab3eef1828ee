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
#include "engine/platform/AppServices.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/BoneFollower.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Stickman.h"
#include "fighters/BarScript.h"
#include "fighters/BeInstantPrefabs.h"
#include "fighters/DestroySelf.h"
#include "fighters/FighterBehaviours.h"
#include "fighters/Player.h"
#include "fighters/SlideBehaviour.h"
#include "scenes/EquipmentDefinitions.h"
#include "scenes/FighterParts.h"
#include "scenes/StageBuild.h"
#include "scenes/StageParts.h"

namespace {

using eng::JsonValue;

constexpr const char* kCommonTuning = "Fighters/player.json";
// In fighter type order: 0 swordsman, 1 spearman.
const char* const kKindTuning[] = {"Fighters/swordsman.json", "Fighters/spearman.json"};

// The slide's effect: a puff that stays where the slide began (child 0) and a trail
// (child 1) that the slide takes along with the fighter.
eng::Object* DashTemplate(eng::World& world, const JsonValue& effects) {
    eng::Object* dash = world.CreateTemplate("DashEffect");
    dash->AddComponent<DestroySelf>()->timer = effects.Required<float>("dashLife");
    Particles(*world.CreateObject("Puff", dash), effects.Required<std::string>("dashBurst"));
    Particles(*world.CreateObject("Trail", dash), effects.Required<std::string>("dashTrail"));
    return dash;
}

// A weapon as the equipment screens expect it: child 0 the picture, child 1 the effect
// point holding one glove effect per glove, only the worn one shown.
eng::Object* BuildWeapon(eng::World& world, eng::Object& root, eng::Stickman& figure, const JsonValue& weapon,
                         const JsonValue& common, const std::vector<std::string>& gloveEffects) {
    eng::Object* holder = OnBone(world, weapon.Required<std::string>("name"), root, weapon);
    Picture(*world.CreateObject("Picture", holder), weapon, figure);
    eng::Object* effect = Point(world, "Effect", *holder, weapon.Optional("effectPoint", glm::vec2(0.0f)));
    const int worn = common.Required<int>("glove");
    for (std::size_t i = 0; i < gloveEffects.size(); ++i) {
        eng::Object* glove = world.CreateObject("Glove" + std::to_string(i), effect);
        Particles(*glove, gloveEffects[i]);
        glove->SetActive(static_cast<int>(i) == worn);
    }
    return holder;
}

struct SharedParts {
    JsonValue common;
    std::vector<JsonValue> kinds;  // by fighter type
    LayerNumbers layers;
    std::vector<std::shared_ptr<const eng::AnimatorController>> controllers;
    eng::Object* hit = nullptr;
    eng::Object* bossHit = nullptr;
    eng::Object* dash = nullptr;
    eng::Object* skill = nullptr;
    std::vector<std::string> gloveEffects;  // by glove index
};

void ConfigureMotion(Player& player, const JsonValue& common, const LayerNumbers& layers) {
    player.movementSpeed = common.Required<float>("movementSpeed");
    player.jumpForce = common.Required<float>("jumpForce");
    player.dashSpeed = common.Required<float>("dashSpeed");
    player.smoothSpeed = common.Required<float>("smoothSpeed");
    player.wallJumpClimb = common.Required<glm::vec2>("wallJumpClimb");
    player.wallLeap = common.Required<glm::vec2>("wallLeap");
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

eng::Object* BuildPlayer(eng::World& world, const StageRefs& refs, const SharedParts& shared, int kind) {
    const JsonValue& common = shared.common;
    const JsonValue& own = shared.kinds[static_cast<std::size_t>(kind)];
    eng::Object* root = world.CreateTemplate("Player");
    root->SetTag("Player");
    const JsonValue body = common.Required("body");
    root->SetLayer(shared.layers.Of(body.Required("layer")));
    BuildBody(*root, body);

    auto* figure = root->AddComponent<eng::Stickman>();
    const JsonValue look = common.Required("figure");
    figure->sortingLayer = look.Required<std::string>("sortingLayer");
    figure->orderInLayer = look.Optional("order", 0);

    const JsonValue swordLook = shared.kinds[0].Required("weapon");
    const JsonValue spearLook = shared.kinds[1].Required("weapon");
    eng::Object* sword = BuildWeapon(world, *root, *figure, swordLook, common, shared.gloveEffects);
    eng::Object* spear = BuildWeapon(world, *root, *figure, spearLook, common, shared.gloveEffects);
    const JsonValue hatLook = common.Required("hat");
    eng::Object* hat = OnBone(world, "Hat", *root, hatLook);
    Picture(*hat, hatLook, *figure);

    const int weaponLayer = shared.layers.Of(common.Required("weaponLayer"));
    Hitbox(world, *root, "Hitbox", own.Required("hitbox"), weaponLayer);
    Hitbox(world, *root, "SkillHitbox", common.Required("skillHitbox"), weaponLayer);

    const JsonValue probes = common.Required("probes");
    auto* player = root->AddComponent<Player>();
    ConfigureMotion(*player, common, shared.layers);
    // A copy is alive from its spawn on, also in the frames before its first run fills in
    // the real values: the spawner tells a dead player by its health.
    player->CalculatorStat();
    player->health = player->maxHealth;
    player->groundCheck1 = Point(world, "GroundCheck1", *root, probes.Required<glm::vec2>("groundFrom"));
    player->groundCheck2 = Point(world, "GroundCheck2", *root, probes.Required<glm::vec2>("groundTo"));
    player->wallCheck = Point(world, "WallCheck", *root, probes.Required<glm::vec2>("wall"));
    player->spawner = Point(world, "Spawner", *root, common.Required<glm::vec2>("spawner"));
    const JsonValue effects = common.Required("effects");
    eng::Object* dust = Point(world, "RunEffect", *root, effects.Optional("runOffset", glm::vec2(0.0f)));
    Particles(*dust, effects.Required<std::string>("run"));
    dust->SetActive(false);
    player->runEffect = dust;
    player->healthStat.bar = refs.hpBar;
    player->mpStat.bar = refs.mpBar;
    player->joyStick = refs.joystick;
    player->prefabsHit = shared.hit;
    player->prefabsHit2 = shared.bossHit;
    player->skin = {figure};
    player->skinColor = common.Required<eng::Color>("bodyColor");
    player->skinHat = hatLook.Required<std::string>("art");
    player->skinHatColor = hatLook.Required<eng::Color>("color");
    player->skinHatObj = hat;
    player->skinWea = swordLook.Required<std::string>("art");
    player->skinWeaObj = sword->Child(0);
    player->skinWea2 = spearLook.Required<std::string>("art");
    player->skinWea2Obj = spear->Child(0);
    player->typeanimator = shared.controllers;
    player->weapon = {sword, spear};

    // The template starts with its own type's controller, so the object templates filled in
    // below belong to the behaviour instances that its copies keep.
    auto* animator = root->AddComponent<eng::Animator>();
    animator->SetController(shared.controllers[static_cast<std::size_t>(kind)]);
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
        shared.controllers.push_back(library ? library->Controller(controller) : nullptr);
    }

    const JsonValue effects = shared.common.Required("effects");
    shared.hit = EffectTemplate(world, "HitEffect", effects.Required<std::string>("hit"));
    shared.bossHit = EffectTemplate(world, "BossHitEffect", effects.Required<std::string>("bossHit"));
    shared.dash = DashTemplate(world, effects);
    shared.skill = EffectTemplate(world, "SkillEffect", effects.Required<std::string>("skill"));
    eng::Object* swordsman = BuildPlayer(world, refs, shared, 0);
    eng::Object* spearman = BuildPlayer(world, refs, shared, 1);
    refs.hitEffectTemplate = shared.hit;
    refs.bossHitEffectTemplate = shared.bossHit;
    refs.swordsmanTemplate = swordsman;
    refs.spearmanTemplate = spearman;
}

}  // namespace

void BuildPlayerTemplates(eng::World& world, StageRefs& refs) {
    RegisterFighterBehaviours();
    RegisterBossBehaviours();  // the door state ends the fight with one of them
    const eng::JsonDocument common = LoadStageJson(world, kCommonTuning);
    std::vector<eng::JsonDocument> kinds;
    for (const char* path : kKindTuning) kinds.push_back(LoadStageJson(world, path));
    SharedParts shared{common.Root(), {}, ApplyPhysicsLayers(world)};
    for (const eng::JsonDocument& kind : kinds) shared.kinds.push_back(kind.Root());
    if (eng::AppServices* services = world.GetService<eng::AppServices>())
        shared.gloveEffects = LoadEquipmentDefinitions(services->Resources()).GloveEffects();
    BuildAll(world, refs, shared);
    common.CheckAllRead();
    for (const eng::JsonDocument& kind : kinds) kind.CheckAllRead();
}
