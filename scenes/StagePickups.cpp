/*
 * Builds one object template for each pick-up kind in the stage layout and returns them in layout
 * order. Each template gets its physics body and two boxes, a picture with a coloured glow, an
 * animator, and the item component that matches its kind. The values common to the kinds come from
 * the enclosing "pickups" section, and the templates share one burst effect.
 */
#include <map>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "enemies/ItemCoin.h"
#include "enemies/ItemHP.h"
#include "enemies/ItemIncrease.h"
#include "enemies/ItemMP.h"
#include "scenes/FighterParts.h"
#include "scenes/StageBuild.h"

namespace {

using eng::JsonValue;

// Matches the kind's name exactly and adds the component for it. BuildPickup uses the result
// without a null test, so it relies on Fail not returning for an unknown name.
Items* AddKind(eng::Object& pickup, const JsonValue& kind) {
    const std::string name = kind.Required<std::string>("kind");
    if (name == "ItemCoin") return pickup.AddComponent<ItemCoin>();
    if (name == "ItemHP") return pickup.AddComponent<ItemHP>();
    if (name == "ItemMP") return pickup.AddComponent<ItemMP>();
    if (name == "ItemIncrease") return pickup.AddComponent<ItemIncrease>();
    kind.Required("kind").Fail("no pick-up kind \"" + name + "\" (ItemCoin, ItemHP, ItemMP, ItemIncrease)");
    return nullptr;
}

eng::BoxCollider2D* Box(eng::Object& object, glm::vec2 size, bool trigger) {
    auto* box = object.AddComponent<eng::BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
}

// A pick-up: a solid box that rests on the ground and a wider trigger that the player
// touches; child 0 holds the picture (child 0) and the glow in the pick-up's colour (child 1).
eng::Object* BuildPickup(eng::World& world, const JsonValue& kind, int type, const JsonValue& pickups, int layer,
                         eng::Object* burst) {
    eng::Object* pickup = world.CreateTemplate(kind.Required<std::string>("name"));
    pickup->SetLayer(layer);
    auto* body = pickup->AddComponent<eng::Rigidbody2D>();
    body->SetGravityScale(pickups.Optional("gravityScale", 1.0f));
    // Keeps the box from tipping over when it lands or is pushed.
    body->SetConstraints(eng::Constraints2D::kFreezeRotation);
    const glm::vec2 size = kind.Optional("size", glm::vec2(1.0f, 1.0f));
    eng::BoxCollider2D* solid = Box(*pickup, size, false);
    // At the defaults, a 1 by 1 solid box gets a 1.4 by 1.4 trigger, which reaches 0.2 past it on
    // each side. The player can therefore touch the trigger without first running into the solid
    // box.
    eng::BoxCollider2D* trigger = Box(*pickup, size * pickups.Optional("triggerScale", 1.4f), true);

    eng::Object* look = world.CreateObject("Look", pickup);
    StageSprite(*world.CreateObject("Picture", look), kind.Required<std::string>("art"), size, "Default", 10);
    eng::Object* glow = world.CreateObject("Glow", look);
    // The start colour is set per kind, so several kinds can use one particle preset and still
    // glow differently.
    Particles(*glow, kind.Required<std::string>("glow"))->settings.SetStartColor(kind.Required<eng::Color>("color"));

    auto* animator = pickup->AddComponent<eng::Animator>();
    // Read outside the test below, so a layout without a controller fails even in a world that has
    // no animation library. In such a world the animator is simply left without a controller.
    const std::string controller = pickups.Required<std::string>("controller");
    if (auto* library = world.GetService<eng::AnimationLibrary>()) animator->SetController(library->Controller(controller));

    Items* item = AddKind(*pickup, kind);
    item->isTrigger = trigger;
    item->isCollider = solid;
    item->prefabsItemPickUp = burst;
    item->whoIamI = type;
    return pickup;
}

}  // namespace

std::vector<eng::Object*> BuildPickupTemplates(eng::World& world, const eng::JsonValue& layout,
                                               const LayerNumbers& layers) {
    const JsonValue pickups = layout.Required("pickups");
    // The explicit std::string selects the overload for names given in code.
    const int layer = layers.Of(std::string("Item"));
    // Stays null when the layout names no burst, and each item is then given that null.
    eng::Object* burst = nullptr;
    if (const auto preset = pickups.Optional("burst")) burst = EffectTemplate(world, "PickupBurst", preset->As<std::string>());
    std::vector<eng::Object*> templates;
    // The type number is the count of templates built so far: the first kind gets 0, the second 1.
    // Reordering the kinds in the layout therefore renumbers them.
    for (const JsonValue& kind : pickups.Required("kinds").Elements())
        templates.push_back(BuildPickup(world, kind, static_cast<int>(templates.size()), pickups, layer, burst));
    return templates;
}
