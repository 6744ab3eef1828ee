/*
 * Builds fighter templates from JSON files. The file's class name picks a builder out of a
 * registry; that builder adds the fighter component to a new template root, and the shared steps
 * then fill in the same component and hang figure, probes, hitboxes, health bar and controller on
 * that root. The order matters: later steps write into the component the builder returns, and
 * health can be set only once the stats are read. The roster loader repeats this for each name it
 * lists.
 */
#include "scenes/EnemyTemplates.h"

#include <map>

#include "enemies/Enemy.h"
#include "enemies/EnemyBehaviours.h"
#include "enemies/JumpToPlay.h"
#include "enemies/TemplateField.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Stickman.h"
#include "fighters/AutoHideHP.h"
#include "fighters/FighterBehaviours.h"
#include "scenes/BossTemplates.h"
#include "scenes/FighterParts.h"
#include "scenes/HudParts.h"
#include "scenes/StageBuild.h"
#include "scenes/StageParts.h"

namespace {
using eng::JsonValue;

constexpr const char* kRoster = "Fighters/roster.json";

// The map is built on the first call, so a registration made during static initialisation would
// still find it ready. Returning a reference lets registration and lookup share one map.
std::map<std::string, FighterClassBuilder>& Classes() {
    static std::map<std::string, FighterClassBuilder> classes;
    return classes;
}

// The range table is required even for a plain enemy, while a missing score keeps the component's
// own default. JumpToPlay is added only when the file has "leap", which must then give an angle.
Characters* BuildEnemyClass(eng::World&, eng::Object& root, const JsonValue& file) {
    auto* enemy = root.AddComponent<Enemy>();
    enemy->rangeBoss = ReadRangeTable(file.Required("rangeBoss"));
    enemy->score = file.Optional("score", enemy->score);
    if (const auto leap = file.Optional("leap"))
        root.AddComponent<JumpToPlay>()->initialAngle = leap->Required<float>("initialAngle");
    return enemy;
}

// Runs on every template build. Registering a name again just overwrites its entry, so the repeats
// don't pile up.
void RegisterClasses() {
    RegisterFighterClass("Enemy", BuildEnemyClass);
    // Classes of their own add their line here.
    RegisterBossClass();
}

// A picture on a bone that the spawner may re-dress: the hat, a weapon. The picture is the
// holder's first child. A "glint" is a second, hidden child that attack clips flash during
// the wind-up ("Weapon/Glint").
eng::Object* Dress(eng::World& world, eng::Object& root, eng::Stickman& figure, const std::string& name,
                   const JsonValue& look) {
    eng::Object* holder = OnBone(world, name, root, look);
    eng::Object* picture = world.CreateObject("Picture", holder);
    // The file's tint is the template's own colouring, which a kind with a clear tint keeps.
    const eng::Color tint = look.Optional("color", eng::Color::Clear());
    // Only a tint that is not clear replaces the colour the art has after this call.
    eng::SpriteRenderer* art = Picture(*picture, look, figure);
    if (tint != eng::Color::Clear()) art->color = tint;
    if (const auto glint = look.Optional("glint")) {
        eng::Object* shine = Point(world, "Glint", *holder, glint->Optional("offset", glm::vec2(0.0f)));
        Picture(*shine, *glint, figure);
        shine->SetActive(false);
    }
    // Callers get the picture, not its holder, because a change of look has to reach the object
    // that carries the sprite.
    return picture;
}

void ReadStats(Characters& fighter, const JsonValue& stats) {
    fighter.strength = stats.Required<float>("strength");
    fighter.agility = stats.Required<float>("agility");
    fighter.vitality = stats.Required<float>("vitality");
    fighter.energy = stats.Required<float>("energy");
}

// Besides building the visible figure, this records each look in the fighter's skin fields. Hat
// and weapons are optional; without the key their fields keep the component's defaults, but a
// piece that is present must name its "art".
void DressFigure(eng::World& world, eng::Object& root, Characters& fighter, const JsonValue& file) {
    auto* figure = root.AddComponent<eng::Stickman>();
    const JsonValue look = file.Required("figure");
    if (look.Has("skeleton")) figure->SetSkeleton(look.Required<std::string>("skeleton"));
    figure->sortingLayer = look.Optional("sortingLayer", "Default");
    figure->orderInLayer = look.Optional("order", 0);
    fighter.skin = {figure};
    fighter.skinColor = look.Optional("bodyColor", eng::Color::Clear());
    // Clear stands for "no colour given": skinColor records it, but the figure keeps its own
    // colour.
    if (fighter.skinColor != eng::Color::Clear()) figure->color = fighter.skinColor;
    const float scale = look.Optional("scale", 1.0f);
    // The scale goes on the root, so it also affects what hangs below it. A scale of 1.5 gives
    // {1.5, 1.5, 1}.
    root.GetTransform().localScale = {scale, scale, 1.0f};

    if (const auto hat = file.Optional("hat")) {
        fighter.skinHatObj = Dress(world, root, *figure, "Hat", *hat);
        fighter.skinHat = hat->Required<std::string>("art");
        fighter.skinHatColor = hat->Optional("color", eng::Color::Clear());
    }
    if (const auto weapon = file.Optional("weapon")) {
        fighter.skinWeaObj = Dress(world, root, *figure, "Weapon", *weapon);
        fighter.skinWea = weapon->Required<std::string>("art");
        fighter.skinWeaColor = weapon->Optional("color", eng::Color::Clear());
    }
    if (const auto weapon = file.Optional("weapon2")) {
        fighter.skinWea2Obj = Dress(world, root, *figure, "Weapon2", *weapon);
        fighter.skinWea2 = weapon->Required<std::string>("art");
        fighter.skinWea2Color = weapon->Optional("color", eng::Color::Clear());
    }
}

void PlaceProbes(eng::World& world, eng::Object& root, Characters& fighter, const JsonValue& file) {
    const JsonValue probes = file.Required("probes");
    fighter.groundCheck1 = Point(world, "GroundCheck1", root, probes.Required<glm::vec2>("groundFrom"));
    fighter.groundCheck2 = Point(world, "GroundCheck2", root, probes.Required<glm::vec2>("groundTo"));
    fighter.wallCheck = Point(world, "WallCheck", root, probes.Required<glm::vec2>("wall"));
    // Unlike the other points, this one is read from the top level of the file, not from "probes".
    fighter.spawner = Point(world, "Spawner", root, file.Required<glm::vec2>("spawner"));
}

void ReadMotion(Characters& fighter, const JsonValue& file, const LayerNumbers& layers) {
    fighter.whoIamI = file.Required<int>("whoIamI");
    fighter.movementSpeed = file.Required<float>("movementSpeed");
    fighter.smoothSpeed = file.Required<float>("smoothSpeed");
    fighter.jumpForce = file.Optional("jumpForce", 0.0f);
    // The fallback is the value already in the component, so a delay set by the class builder
    // survives when the key is absent. jumpForce above falls back to 0 instead.
    fighter.delayAttack = file.Optional("delayAttack", fighter.delayAttack);
    fighter.whatisGround = layers.MaskOf(file.Required("groundLayers"));
    // Without "wallLayers" the walls use the ground layers, so both masks come out equal.
    fighter.whatisWall = layers.MaskOf(file.Optional("wallLayers").value_or(file.Required("groundLayers")));
    ReadStats(fighter, file.Required("stats"));
}

void SetController(eng::World& world, eng::Object& root, const JsonValue& file) {
    auto* animator = root.AddComponent<eng::Animator>();
    auto* library = world.GetService<eng::AnimationLibrary>();
    if (!library) return;
    // The controller's behaviours name projectile and effect templates, looked up as they load.
    TemplateField::Scope scope([&world](const std::string& name) { return world.FindTemplate(name); });
    // The scope above has to be open during this call, since that is when behaviours resolve their
    // template names. It closes when the function returns.
    animator->SetController(library->Controller(file.Required<std::string>("controller")));
}
}  // namespace

void RegisterFighterClass(const std::string& className, FighterClassBuilder builder) { Classes()[className] = builder; }

std::vector<RangeBoss> ReadRangeTable(const JsonValue& rows) {
    std::vector<RangeBoss> table;
    for (const JsonValue& row : rows.Elements()) {
        RangeBoss entry;
        entry.distance = row.Required<float>("distance");
        entry.action = row.Required<std::string>("action");
        // Equal distances pass: 2, 2, 5 is accepted, while 2, 5, 4 fails on the third row.
        if (!table.empty() && entry.distance < table.back().distance)
            row.Fail("rows go in ascending order of distance");
        table.push_back(entry);
    }
    if (table.empty()) rows.Fail("a range table needs at least one row");
    return table;
}

eng::Object* BuildFighterTemplate(eng::World& world, const std::string& name, const StageRefs& refs) {
    RegisterFighterBehaviours();
    RegisterEnemyBehaviours();
    RegisterClasses();
    const eng::JsonDocument document = LoadStageJson(world, "Fighters/" + name + ".json");
    const JsonValue file = document.Root();
    const LayerNumbers layers = ApplyPhysicsLayers(world);

    const JsonValue kind = file.Required("class");
    const auto builder = Classes().find(kind.As<std::string>());
    // Fail throws, so the iterator is dereferenced further down only when the class was found.
    if (builder == Classes().end()) kind.Fail("unknown fighter class \"" + kind.As<std::string>() + "\"");

    eng::Object* root = world.CreateTemplate(name);
    const JsonValue body = file.Required("body");
    root->SetTag(file.Required<std::string>("tag"));
    root->SetLayer(layers.Of(body.Required("layer")));
    BuildBody(*root, body);
    // Must run before the shared steps, which need the component it returns.
    Characters* fighter = builder->second(world, *root, file);
    DressFigure(world, *root, *fighter, file);
    PlaceProbes(world, *root, *fighter, file);
    ReadMotion(*fighter, file, layers);
    const int weaponLayer = layers.Of(file.Required("weaponLayer"));
    for (const auto& [boxName, box] : file.Required("hitboxes").Members()) Hitbox(world, *root, boxName, box, weaponLayer);
    fighter->prefabsHit = refs.hitEffectTemplate;
    fighter->prefabsHit2 = refs.bossHitEffectTemplate;
    // A copy is alive from its spawn on, before its first run fills in the real values.
    fighter->CalculatorStat();
    // Copies the maximum after CalculatorStat, which in turn has to follow ReadMotion, where the
    // stats are read.
    fighter->health = fighter->maxHealth;
    root->AddComponent<AutoHideHP>();
    AddHealthBar(world, *root, *fighter, refs);
    SetController(world, *root, file);
    // Stays behind every step that reads the file, including the class builder and SetController,
    // or their keys would still count as unread.
    document.CheckAllRead();
    return root;
}

// Templates are built in roster order. Projectile and effect templates that the controllers name
// have to exist before this call.
void BuildEnemyTemplates(eng::World& world, StageRefs& refs) {
    const eng::JsonDocument roster = LoadStageJson(world, kRoster);
    for (const std::string& name : roster.Root().Required<std::vector<std::string>>("templates"))
        BuildFighterTemplate(world, name, refs);
    roster.CheckAllRead();
}
