#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "fighters/DestroySelf.h"
#include "scenes/StageBuild.h"

// Plain falling pictures that rest on the ground and go after a while; the pick-ups' own
// behaviour is added to these templates where the pick-ups are built.
std::vector<eng::Object*> BuildPickupTemplates(eng::World& world, const nlohmann::json& layout,
                                               const std::map<std::string, int>& layers) {
    const nlohmann::json pickups = layout.value("pickups", nlohmann::json::object());
    const auto item = layers.find("Item");
    std::vector<eng::Object*> templates;
    for (const nlohmann::json& kind : pickups.value("kinds", nlohmann::json::array())) {
        eng::Object* pickup = world.CreateTemplate(kind.value("name", "Pickup"));
        if (item != layers.end()) pickup->SetLayer(item->second);
        const glm::vec2 size = StageVec2(kind, "size", {1.0f, 1.0f});
        StageSprite(*pickup, kind.value("art", ""), size, "Default", 0);
        auto* body = pickup->AddComponent<eng::Rigidbody2D>();
        body->SetGravityScale(pickups.value("gravityScale", 1.0f));
        body->SetConstraints(eng::Constraints2D::kFreezeRotation);
        pickup->AddComponent<eng::BoxCollider2D>()->SetSize(size);
        pickup->AddComponent<DestroySelf>()->timer = pickups.value("life", 20.0f);
        templates.push_back(pickup);
    }
    return templates;
}
