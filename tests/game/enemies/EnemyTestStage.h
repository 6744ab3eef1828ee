#pragma once
#include <string>
#include <vector>

#include "core/GM_CORE.h"
#include "core/GameManagerCore.h"
#include "data/GameManagerData.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBornV2.h"
#include "tests/game/fighters/FighterTestStage.h"

namespace enemy_test {

using Status = GM_CORE::GameStatus;

// The stage as the game builds it, with the swordsman on open ground, the packaged enemy
// templates, and a map level of the test's own in place of the packaged ones.
class EnemyTestStage : public fighter_test::FighterTestStage {
public:
    EnemyTestStage() {
        spawner = EnemyBornV2::Instance();
        core = GameManagerCore::Instance();
        EXPECT_TRUE(spawner && core);
    }

    // One kind of the test level: the green stickman's template with these stats.
    static EnemyStatus Kind(const std::string& hat = {}, int strength = 1) {
        EnemyStatus kind;
        kind.prefabsEnemy = "EnemyStick";
        kind.skinHat = hat;
        kind.strength = strength;
        kind.agility = 2;
        kind.vitality = 3;
        kind.energy = 4;
        kind.speedMove = 6;
        kind.speedAttack = 1.5f;
        return kind;
    }

    // Makes `level` the one being played.
    void UseLevel(CreateLevelMap level) {
        GameManagerData::Instance()->levelMap = {std::move(level)};
        spawner->currentLevel = 0;
    }
    void SetStatus(Status status) { GM_CORE::Instance()->SetStatus(status); }
    Status CurrentStatus() const { return GM_CORE::Instance()->CurrentStatus(); }

    // A copy of a packaged template, `dx` units to the player's right on the same ground.
    Enemy* SpawnEnemy(float dx, const std::string& name = "EnemyStick") {
        eng::Object* original = world.FindTemplate(name);
        EXPECT_NE(original, nullptr) << name;
        if (!original) return nullptr;
        const glm::vec2 at = Position() + glm::vec2(dx, 0.2f);
        return world.Spawn(*original, glm::vec3(at, 0.0f))->GetComponent<Enemy>();
    }
    // The triggers set on objects named `object`, with the frame each was set in.
    std::vector<std::pair<int, std::string>> Triggers(const std::string& object) const {
        std::vector<std::pair<int, std::string>> found;
        for (const auto& line : Events("trigger"))
            if (line["object"] == object) found.emplace_back(line["frame"].get<int>(), line["trigger"].get<std::string>());
        return found;
    }
    // Copies of the four pick-up templates made so far.
    int Drops() const {
        int count = 0;
        for (const auto& line : Events("spawned"))
            for (const eng::Ref<eng::Object>* pickup : {&core->prefabsCoin, &core->prefabsHP, &core->prefabsMP,
                                                        &core->prefabsIncrease})
                if (*pickup && line["template"] == (*pickup)->Name()) ++count;
        return count;
    }

    EnemyBornV2* spawner = nullptr;
    GameManagerCore* core = nullptr;
};

}  // namespace enemy_test
