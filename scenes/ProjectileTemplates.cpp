/*
 * Turns the projectile files named in the index into templates and stores each in StageRefs under
 * its file name. The "kind" in a file picks a builder from the table in Kinds(). The builder makes
 * the common root with Root, then adds the component that moves it, its picture and its particles.
 * Arrow, Element and Stone share the rest of their setup in BuildSticking, while a bomb also gets
 * a separate blast template with a damaging part of its own.
 */
#include <map>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/Boomerang.h"
#include "fighters/DestroySelf.h"
#include "fighters/Element.h"
#include "fighters/ElementDame.h"
#include "fighters/ElementRiseDown.h"
#include "fighters/ElementRiseUp.h"
#include "fighters/ElementStone.h"
#include "fighters/Explosie_Move.h"
#include "fighters/SoulFindTarget.h"
#include "scenes/FighterParts.h"
#include "scenes/StageBuild.h"
#include "scenes/StageParts.h"

// The projectiles and hazards that enemies and bosses throw, one template per file of
// Fighters/Projectiles/ in the order of its index. Each hurts through a collider tagged
// "Element" carrying an ElementDame; throwers write their damage there before a spawn.
namespace {

using eng::JsonValue;

constexpr const char* kIndex = "Fighters/Projectiles/index.json";

// What a builder needs to make one file's template. The world, layers and data are held by
// reference, so a Builder must not be kept beyond the call it is made for.
struct Builder {
    eng::World& world;
    const LayerNumbers& layers;
    const std::string name;
    const JsonValue& data;
};

// Adds the file's "picture" as a child, so it can be offset or turned apart from the root. Without
// the optional keys it is drawn on layer "Default" at order 20, with its pivot in the middle.
eng::Object* Picture(const Builder& b, eng::Object& parent, const std::string& childName) {
    const JsonValue look = b.data.Required("picture");
    eng::Object* object = b.world.CreateObject(childName, &parent);
    object->GetTransform().localPosition = glm::vec3(look.Optional("offset", glm::vec2(0.0f)), 0.0f);
    eng::SpriteRenderer* sprite = StageSprite(*object, look.Required<std::string>("art"), look.Required<glm::vec2>("size"),
                                              look.Optional("sortingLayer", "Default"), look.Optional("order", 20));
    sprite->pivot = look.Optional("pivot", glm::vec2(0.5f, 0.5f));
    return object;
}

// Particles are optional: without the key no child is made and the result is null. Callers that go
// on to use the child have to check for that, as BuildRiseDown does.
eng::Object* ParticleChild(const Builder& b, eng::Object& parent, const std::string& childName, const std::string& key) {
    if (!b.data.Has(key)) return nullptr;
    eng::Object* object = b.world.CreateObject(childName, &parent);
    Particles(*object, b.data.Required<std::string>(key));
    return object;
}

// The shape that touches: a circle ("radius") or a box ("size", "offset").
eng::Collider2D* Shape(eng::Object& object, const JsonValue& shape, bool trigger) {
    eng::Collider2D* collider = nullptr;
    // The radius decides: an entry with both "radius" and "size" becomes a circle and its size is
    // not read.
    if (shape.Has("radius")) {
        auto* circle = object.AddComponent<eng::CircleCollider2D>();
        circle->SetRadius(shape.Required<float>("radius"));
        collider = circle;
    } else {
        auto* box = object.AddComponent<eng::BoxCollider2D>();
        box->SetSize(shape.Required<glm::vec2>("size"));
        collider = box;
    }
    // The offset counts for circles as well as boxes; without one the shape is centred on its
    // object.
    collider->SetOffset(shape.Optional("offset", glm::vec2(0.0f)));
    collider->SetTrigger(trigger);
    return collider;
}

// The template's root: its layer, body, the collider that hurts and the damage it carries.
eng::Object* Root(const Builder& b, bool trigger = true) {
    // The collider is a trigger unless the caller says otherwise, which BuildBomb alone does.
    eng::Object* root = b.world.CreateTemplate(b.name);
    root->SetTag("Element");
    root->SetLayer(b.layers.Of(b.data.Required("layer")));
    const JsonValue body = b.data.Required("body");
    auto* rigidbody = root->AddComponent<eng::Rigidbody2D>();
    // Without these keys the body is dynamic and falls with normal gravity.
    rigidbody->SetKinematic(body.Optional("kinematic", false));
    rigidbody->SetGravityScale(body.Optional("gravityScale", 1.0f));
    // Collisions cannot set the projectile spinning.
    rigidbody->SetConstraints(eng::Constraints2D::kFreezeRotation);
    Shape(*root, b.data.Required("collider"), trigger);
    root->AddComponent<ElementDame>()->damage = b.data.Required<float>("damage");
    // Without "life" the root gets no DestroySelf here, so its end is left to its other
    // components.
    if (b.data.Has("life")) root->AddComponent<DestroySelf>()->timer = b.data.Required<float>("life");
    return root;
}

// Arrows, thrown blades and stones: they stick where they hit. A second, untagged collider on
// the layer that meets the player's blade lets the blade knock them away without the player
// being hurt by its own parry.
eng::Object* BuildSticking(const Builder& b, Arrow& shot, eng::Object* root) {
    // The shot must already sit on the root; this fills in its fields and adds the children and
    // the impact template.
    shot.sprite = Picture(b, *root, "Sprite");
    shot.effect = ParticleChild(b, *root, "Effect", "trail");
    eng::Object* parry = b.world.CreateObject("Parry", root);
    parry->SetLayer(b.layers.Of(b.data.Required("parryLayer")));
    // Reads the same "collider" entry as the root, so the blade meets exactly the shape that
    // hurts. Only the layer and the missing tag set the two apart.
    Shape(*parry, b.data.Required("collider"), true);
    shot.prefabsColider = EffectTemplate(b.world, b.name + "Impact", b.data.Required<std::string>("impact"));
    shot.audioColider = b.data.Required<std::string>("sound");
    // Falls back on the value the component already holds, so a file without this key keeps the
    // component's default.
    shot.timeDestroy = b.data.Optional("timeDestroy", shot.timeDestroy);
    shot.forceAngle = b.data.Optional("forceAngle", glm::vec2(0.0f));
    return root;
}

eng::Object* BuildArrow(const Builder& b) {
    eng::Object* root = Root(b);
    return BuildSticking(b, *root->AddComponent<Arrow>(), root);
}

eng::Object* BuildElement(const Builder& b) {
    eng::Object* root = Root(b);
    // Element is passed on as an Arrow, so the sticking setup fills in the same component that
    // holds timerActive.
    auto* blade = root->AddComponent<Element>();
    blade->timerActive = b.data.Required<float>("timerActive");
    return BuildSticking(b, *blade, root);
}

eng::Object* BuildStone(const Builder& b) {
    eng::Object* root = Root(b);
    // Stays beside the Arrow on the same root; the sticking setup goes to the Arrow.
    root->AddComponent<ElementStone>();
    return BuildSticking(b, *root->AddComponent<Arrow>(), root);
}

eng::Object* BuildBoomerang(const Builder& b) {
    eng::Object* root = Root(b);
    auto* boomerang = root->AddComponent<Boomerang>();
    // The part to rotate is the picture child, not the root that holds the collider and the trail.
    boomerang->itemToRotate = Picture(b, *root, "Spin");
    ParticleChild(b, *root, "Trail", "trail");
    boomerang->moveTarget = b.data.Required<glm::vec2>("moveTarget");
    boomerang->time = b.data.Required<float>("time");
    boomerang->speedrot = b.data.Required<float>("speedrot");
    boomerang->speedmov = b.data.Required<float>("speedmov");
    return root;
}

// The blast a bomb leaves: a burst of fire and smoke, and for a moment a collider that hurts.
eng::Object* BuildBlast(const Builder& b) {
    // The "blast" entry serves twice: its "effect" and "hurtTime" are read here, and its radius or
    // size is read by Shape. The damage is the same value the bomb's own body carries.
    const JsonValue blast = b.data.Required("blast");
    eng::Object* effect = EffectTemplate(b.world, b.name + "Blast", blast.Required<std::string>("effect"));
    eng::Object* hurt = b.world.CreateObject("Hurt", effect);
    hurt->SetTag("Element");
    hurt->SetLayer(b.layers.Of(b.data.Required("layer")));
    Shape(*hurt, blast, true);
    hurt->AddComponent<ElementDame>()->damage = b.data.Required<float>("damage");
    // This timer sits on the child, apart from the effect itself, so the harm can end while fire
    // and smoke go on.
    hurt->AddComponent<DestroySelf>()->timer = blast.Required<float>("hurtTime");
    return effect;
}

eng::Object* BuildBomb(const Builder& b) {
    // A solid collider: the bomb is stopped by what its layer collides with instead of passing
    // through it.
    eng::Object* root = Root(b, false);
    auto* bomb = root->AddComponent<Explosie_Move>();
    bomb->initialAngle = b.data.Required<float>("initialAngle");
    // The blast is a template of its own and not a child, so it does not depend on the bomb's
    // object.
    bomb->prefabsEffect = BuildBlast(b);
    Picture(b, *root, "Sprite");
    ParticleChild(b, *root, "Fuse", "fuse");
    return root;
}

// A soul has no picture; it is seen only through its glow and wisp, and each of those is optional.
eng::Object* BuildSoul(const Builder& b) {
    eng::Object* root = Root(b);
    root->AddComponent<SoulFindTarget>()->waitTime = b.data.Required<float>("waitTime");
    ParticleChild(b, *root, "Glow", "glow");
    ParticleChild(b, *root, "Wisp", "wisp");
    return root;
}

eng::Object* BuildRiseUp(const Builder& b) {
    eng::Object* root = Root(b);
    root->AddComponent<ElementRiseUp>();
    Picture(b, *root, "Sprite");
    auto* animator = root->AddComponent<eng::Animator>();
    // Read before the library is asked for, so the key counts as read even in a world without one;
    // the animator then stays without a controller.
    const std::string controller = b.data.Required<std::string>("controller");
    if (auto* library = b.world.GetService<eng::AnimationLibrary>()) animator->SetController(library->Controller(controller));
    return root;
}

eng::Object* BuildRiseDown(const Builder& b) {
    eng::Object* root = Root(b);
    auto* spike = root->AddComponent<ElementRiseDown>();
    Picture(b, *root, "Sprite");
    eng::Object* landed = ParticleChild(b, *root, "HitGround", "hitGround");
    // The landing particles start switched off; without "hitGround" there is no child and the
    // spike is given null.
    if (landed) landed->SetActive(false);
    spike->prefabsHitGround = landed;
    return root;
}

using Build = eng::Object* (*)(const Builder&);
// The table is made on the first call and kept from then on. Its keys are the exact "kind" strings
// of the files, so a new builder can be reached only once it is listed here.
const std::map<std::string, Build>& Kinds() {
    static const std::map<std::string, Build> kinds{
        {"Arrow", BuildArrow},         {"Element", BuildElement}, {"Stone", BuildStone},
        {"Boomerang", BuildBoomerang}, {"Bomb", BuildBomb},       {"Soul", BuildSoul},
        {"RiseUp", BuildRiseUp},       {"RiseDown", BuildRiseDown},
    };
    return kinds;
}

}  // namespace

void BuildProjectileTemplates(eng::World& world, StageRefs& refs) {
    const LayerNumbers layers = ApplyPhysicsLayers(world);
    const eng::JsonDocument index = LoadStageJson(world, kIndex);
    for (const JsonValue& entry : index.Root().Required("templates").Elements()) {
        const std::string name = entry.As<std::string>();
        // The listed name serves as file name, template name and key: an entry "Axe" would load
        // Axe.json and end up in projectiles["Axe"]. A name listed twice is built twice, and the
        // later template takes the key.
        const eng::JsonDocument file = LoadStageJson(world, "Fighters/Projectiles/" + name + ".json");
        const JsonValue kind = file.Root().Required("kind");
        const auto build = Kinds().find(kind.As<std::string>());
        // Fail must not return here, as the next statement uses the table entry that was not
        // found.
        if (build == Kinds().end()) kind.Fail("no projectile kind \"" + kind.As<std::string>() + "\"");
        // The value from file.Root() is a temporary that lives to the end of this statement, which
        // covers the whole build.
        refs.projectiles[name] = build->second(Builder{world, layers, name, file.Root()});
        // Checked once the builder is done, since each kind reads keys of its own.
        file.CheckAllRead();
    }
    index.CheckAllRead();
}
