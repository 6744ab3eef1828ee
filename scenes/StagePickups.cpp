#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/DestroySelf.h"
#include "scenes/StageBuild.h"

// Plain falling pictures that rest on the ground and go after a while; the pick-ups' own
// behaviour is added to these templates where the pick-ups are built.
std::vector<eng::Object*> BuildPickupTemplates(eng::World& world, const eng::JsonValue& layout,
                                               const LayerNumbers& layers) {
    const eng::JsonValue pickups = layout.Required("pickups");
    const int item = layers.Of(std::string("Item"));
    const float gravityScale = pickups.Optional("gravityScale", 1.0f);
    const float life = pickups.Optional("life", 20.0f);
    std::vector<eng::Object*> templates;
    for (const eng::JsonValue& kind : pickups.Required("kinds").Elements()) {
        eng::Object* pickup = world.CreateTemplate(kind.Required<std::string>("name"));
        pickup->SetLayer(item);
        const glm::vec2 size = kind.Optional("size", glm::vec2(1.0f, 1.0f));
        StageSprite(*pickup, kind.Required<std::string>("art"), size, "Default", 0);
        auto* body = pickup->AddComponent<eng::Rigidbody2D>();
        body->SetGravityScale(gravityScale);
        body->SetConstraints(eng::Constraints2D::kFreezeRotation);
        pickup->AddComponent<eng::BoxCollider2D>()->SetSize(size);
        pickup->AddComponent<DestroySelf>()->timer = life;
        templates.push_back(pickup);
    }
    return templates;
}
