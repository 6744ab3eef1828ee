#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/UiSystem.h"
#include "fighters/Characters.h"
#include "fighters/Player.h"
#include "tests/game/StageTestWorld.h"

namespace fighter_test {

// The layers of the packaged layer table that these tests put things on.
constexpr int kEnemyLayer = 11;
constexpr int kEnemyWeaponLayer = 13;
// A stretch of the stage's ground with no platform above it.
constexpr float kOpenGroundX = -9.0f;

// A fighter with nothing of its own, to stand in for an enemy; it counts its deaths.
class Dummy : public eng::Cloneable<Dummy, Characters> {
public:
    int deaths = 0;
    void DeadModify() override { ++deaths; }
};

// The stage as the game builds it, with the swordsman standing on open ground.
class FighterTestStage : public stage_test::StageTestWorld {
public:
    FighterTestStage() {
        ui = world.AddSystem(std::make_unique<eng::UiSystem>(world, Services().Resources().Root()));
        LoadMain();
        Frames(1);
        player = Player::Instance();
        EXPECT_NE(player, nullptr);
        if (!player) return;
        Teleport({kOpenGroundX, Position().y});
        Seconds(1.0f);
        EXPECT_TRUE(player && player->onGround) << "the player stands on the ground after a second";
    }

    eng::Rigidbody2D& Body() const { return *player->GetObject().GetComponent<eng::Rigidbody2D>(); }
    glm::vec2 Position() const { return glm::vec2(player->GetTransform().Position()); }
    // Puts the player somewhere at rest.
    void Teleport(glm::vec2 at) {
        player->GetTransform().SetPosition(glm::vec3(at, 0.0f));
        Body().SetVelocity({0.0f, 0.0f});
    }
    void Hold(SDL_Scancode key, bool down) {
        input->InjectKey(key, down);
        Frames(1);
    }

    // A trigger box tagged `tag` on the enemies' weapon layer, at `at`.
    eng::Object* Hazard(const std::string& tag, glm::vec2 at) {
        eng::Object* hazard = world.CreateObject("Hazard");
        hazard->SetTag(tag);
        hazard->SetLayer(kEnemyWeaponLayer);
        hazard->GetTransform().localPosition = glm::vec3(at, 0.0f);
        auto* box = hazard->AddComponent<eng::BoxCollider2D>();
        box->SetSize({1.0f, 2.0f});
        box->SetTrigger(true);
        return hazard;
    }

    // The floating texts shown so far.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& line : Events("floating_text")) texts.push_back(line["text"].get<std::string>());
        return texts;
    }
    // How often the player's state machine entered `state`.
    int Entered(const std::string& state) const {
        int count = 0;
        for (const auto& line : Events("anim_state"))
            if (line["object"] == "Player" && line["state"] == state) ++count;
        return count;
    }

    Player* player = nullptr;
    eng::UiSystem* ui = nullptr;
};

}  // namespace fighter_test
