#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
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
#include "scenes/StageBuild.h"
#include "scenes/StageParts.h"

namespace {

using nlohmann::json;
using LayerNumbers = std::map<std::string, int>;

constexpr const char* kCommonTuning = "Fighters/player.json";
// In fighter type order: 0 swordsman, 1 spearman.
const char* const kKindTuning[] = {"Fighters/swordsman.json", "Fighters/spearman.json"};

int LayerOf(const LayerNumbers& layers, const json& name) {
    auto it = layers.find(name.get<std::string>());
    return it == layers.end() ? 0 : it->second;
}

std::uint32_t MaskOf(const LayerNumbers& layers, const json& names) {
    std::uint32_t mask = 0;
    for (const json& name : names) mask |= 1u << LayerOf(layers, name);
    return mask;
}

eng::ParticleSystem* Particles(eng::Object& object, const std::string& preset) {
    auto* particles = object.AddComponent<eng::ParticleSystem>();
    particles->LoadPreset(preset);
    return particles;
}

eng::Object* EffectTemplate(eng::World& world, const std::string& name, const std::string& preset) {
    eng::Object* effect = world.CreateTemplate(name);
    Particles(*effect, preset);
    return effect;
}

// The slide's effect: a puff that stays where the slide began (child 0) and a trail
// (child 1) that the slide takes along with the fighter.
eng::Object* DashTemplate(eng::World& world, const json& effects) {
    eng::Object* dash = world.CreateTemplate("DashEffect");
    dash->AddComponent<DestroySelf>()->timer = effects.at("dashLife").get<float>();
    Particles(*world.CreateObject("Puff", dash), effects.at("dashBurst").get<std::string>());
    Particles(*world.CreateObject("Trail", dash), effects.at("dashTrail").get<std::string>());
    return dash;
}

eng::Object* Point(eng::World& world, const std::string& name, eng::Object& parent, glm::vec2 at) {
    eng::Object* point = world.CreateObject(name, &parent);
    point->GetTransform().localPosition = glm::vec3(at, 0.0f);
    return point;
}

// A picture that hangs on a bone of the figure and is drawn with it.
eng::SpriteRenderer* Picture(eng::Object& object, const json& look, eng::Stickman& figure) {
    auto* picture = object.AddComponent<eng::SpriteRenderer>();
    picture->sprite = look.at("art").get<std::string>();
    picture->size = StageVec2(look, "size", {0.0f, 0.0f});
    picture->pivot = StageVec2(look, "pivot", {0.5f, 0.5f});
    picture->drawWith = &figure;
    return picture;
}

eng::Object* OnBone(eng::World& world, const std::string& name, eng::Object& root, const json& look) {
    eng::Object* object = world.CreateObject(name, &root);
    auto* follower = object->AddComponent<eng::BoneFollower>();
    follower->bone = look.at("bone").get<std::string>();
    follower->offset = StageVec2(look, "offset", {0.0f, 0.0f});
    follower->angle = look.value("angle", 0.0f);
    return object;
}

// A weapon as the equipment screens expect it: child 0 the picture, child 1 the effect
// point holding one glove effect per glove, only the worn one shown.
eng::Object* BuildWeapon(eng::World& world, eng::Object& root, eng::Stickman& figure, const json& weapon,
                         const json& common) {
    eng::Object* holder = OnBone(world, weapon.at("name").get<std::string>(), root, weapon);
    Picture(*world.CreateObject("Picture", holder), weapon, figure);
    eng::Object* effect = Point(world, "Effect", *holder, StageVec2(weapon, "effectPoint", {0.0f, 0.0f}));
    const int worn = common.at("glove").get<int>();
    const json& gloves = common.at("gloves");
    for (std::size_t i = 0; i < gloves.size(); ++i) {
        eng::Object* glove = world.CreateObject("Glove" + std::to_string(i), effect);
        Particles(*glove, common.at("effects").at("glove").get<std::string>())
            ->settings.SetStartColor(StageColor(gloves[i], eng::Color::White()));
        glove->SetActive(static_cast<int>(i) == worn);
    }
    return holder;
}

// An attack collider that the attack clips switch on for the swing only.
void Hitbox(eng::World& world, eng::Object& root, const std::string& name, const json& box, int layer) {
    eng::Object* hitbox = Point(world, name, root, StageVec2(box, "offset", {0.0f, 0.0f}));
    hitbox->SetTag("Weapon");
    hitbox->SetLayer(layer);
    auto* collider = hitbox->AddComponent<eng::BoxCollider2D>();
    collider->SetSize(StageVec2(box, "size", {1.0f, 1.0f}));
    collider->SetTrigger(true);
    hitbox->SetActive(false);
}

struct SharedParts {
    json common;
    std::vector<json> kinds;  // by fighter type
    LayerNumbers layers;
    std::vector<std::shared_ptr<const eng::AnimatorController>> controllers;
    eng::Object* hit = nullptr;
    eng::Object* bossHit = nullptr;
    eng::Object* dash = nullptr;
    eng::Object* skill = nullptr;
};

void ConfigureMotion(Player& player, const json& common, const LayerNumbers& layers) {
    player.movementSpeed = common.at("movementSpeed").get<float>();
    player.jumpForce = common.at("jumpForce").get<float>();
    player.dashSpeed = common.at("dashSpeed").get<float>();
    player.smoothSpeed = common.at("smoothSpeed").get<float>();
    player.wallJumpClimb = StageVec2(common, "wallJumpClimb", {0.0f, 0.0f});
    player.wallLeap = StageVec2(common, "wallLeap", {0.0f, 0.0f});
    player.whatisGround = MaskOf(layers, common.at("groundLayers"));
    player.whatisWall = MaskOf(layers, common.at("wallLayers"));
    const json& stats = common.at("stats");
    player.canModify = true;
    player.strength = stats.at("strength").get<float>();
    player.agility = stats.at("agility").get<float>();
    player.vitality = stats.at("vitality").get<float>();
    player.energy = stats.at("energy").get<float>();
    player.whoIamI = common.at("whoIamI").get<int>();
}

void BuildBody(eng::Object& root, const json& body) {
    auto* rigidbody = root.AddComponent<eng::Rigidbody2D>();
    rigidbody->SetConstraints(eng::Constraints2D::kFreezeRotation);
    rigidbody->SetGravityScale(body.at("gravityScale").get<float>());
    // Probes and trigger contacts must keep working while the fighter stands still.
    rigidbody->SetSleepingAllowed(false);
    auto* collider = root.AddComponent<eng::BoxCollider2D>();
    collider->SetSize(StageVec2(body, "size", {1.0f, 2.0f}));
    collider->SetOffset(StageVec2(body, "offset", {0.0f, 1.0f}));
    collider->SetMaterial({body.at("friction").get<float>(), 0.0f});
}

eng::Object* BuildPlayer(eng::World& world, const StageRefs& refs, const SharedParts& shared, int kind) {
    const json& common = shared.common;
    const json& own = shared.kinds[static_cast<std::size_t>(kind)];
    eng::Object* root = world.CreateTemplate("Player");
    root->SetTag("Player");
    root->SetLayer(LayerOf(shared.layers, common.at("body").at("layer")));
    BuildBody(*root, common.at("body"));

    auto* figure = root->AddComponent<eng::Stickman>();
    figure->sortingLayer = common.at("figure").at("sortingLayer").get<std::string>();
    figure->orderInLayer = common.at("figure").at("order").get<int>();

    const json& swordLook = shared.kinds[0].at("weapon");
    const json& spearLook = shared.kinds[1].at("weapon");
    eng::Object* sword = BuildWeapon(world, *root, *figure, swordLook, common);
    eng::Object* spear = BuildWeapon(world, *root, *figure, spearLook, common);
    eng::Object* hat = OnBone(world, "Hat", *root, common.at("hat"));
    Picture(*hat, common.at("hat"), *figure);

    const int weaponLayer = LayerOf(shared.layers, common.at("weaponLayer"));
    Hitbox(world, *root, "Hitbox", own.at("hitbox"), weaponLayer);
    Hitbox(world, *root, "SkillHitbox", common.at("skillHitbox"), weaponLayer);

    const json& probes = common.at("probes");
    auto* player = root->AddComponent<Player>();
    ConfigureMotion(*player, common, shared.layers);
    // A copy is alive from its spawn on, also in the frames before its first run fills in
    // the real values: the spawner tells a dead player by its health.
    player->CalculatorStat();
    player->health = player->maxHealth;
    player->groundCheck1 = Point(world, "GroundCheck1", *root, StageVec2(probes, "groundFrom", {0.0f, 0.0f}));
    player->groundCheck2 = Point(world, "GroundCheck2", *root, StageVec2(probes, "groundTo", {0.0f, 0.0f}));
    player->wallCheck = Point(world, "WallCheck", *root, StageVec2(probes, "wall", {0.0f, 0.0f}));
    player->spawner = Point(world, "Spawner", *root, StageVec2(common, "spawner", {0.0f, 0.0f}));
    eng::Object* dust = Point(world, "RunEffect", *root, StageVec2(common.at("effects"), "runOffset", {0.0f, 0.0f}));
    Particles(*dust, common.at("effects").at("run").get<std::string>());
    dust->SetActive(false);
    player->runEffect = dust;
    player->healthStat.bar = refs.hpBar;
    player->mpStat.bar = refs.mpBar;
    player->joyStick = refs.joystick;
    player->prefabsHit = shared.hit;
    player->prefabsHit2 = shared.bossHit;
    player->skin = {figure};
    player->skinColor = StageColor(common.at("bodyColor"), eng::Color::Clear());
    player->skinHat = common.at("hat").at("art").get<std::string>();
    player->skinHatColor = StageColor(common.at("hat").at("color"), eng::Color::Clear());
    player->skinHatObj = hat;
    player->skinWea = swordLook.at("art").get<std::string>();
    player->skinWeaObj = sword->Child(0);
    player->skinWea2 = spearLook.at("art").get<std::string>();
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

// Everything built from the tuning documents; a value missing there throws, and nothing
// half-made is handed on.
void BuildAll(eng::World& world, StageRefs& refs, SharedParts& shared) {
    auto* library = world.GetService<eng::AnimationLibrary>();
    for (const json& kind : shared.kinds)
        shared.controllers.push_back(library ? library->Controller(kind.at("controller").get<std::string>()) : nullptr);

    const json& effects = shared.common.at("effects");
    shared.hit = EffectTemplate(world, "HitEffect", effects.at("hit").get<std::string>());
    shared.bossHit = EffectTemplate(world, "BossHitEffect", effects.at("bossHit").get<std::string>());
    shared.dash = DashTemplate(world, effects);
    shared.skill = EffectTemplate(world, "SkillEffect", effects.at("skill").get<std::string>());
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
    SharedParts shared;
    shared.common = LoadStageJson(world, kCommonTuning);
    for (const char* path : kKindTuning) shared.kinds.push_back(LoadStageJson(world, path));
    shared.layers = ApplyPhysicsLayers(world);
    try {
        BuildAll(world, refs, shared);
    } catch (const json::exception& error) {
        // The stage still loads, without a fighter, and the log names the missing value.
        eng::Log::Error(std::string("fighter tuning (Fighters/*.json): ") + error.what());
    }
}
