#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/GM_CORE.h"

namespace eng {
class Button;
class Object;
class World;
}  // namespace eng

// What the bot sees of the stage in one frame: what a player reads off the screen (the
// fighters, what flies at them, what lies on the ground, the HUD's buttons), gathered from
// the scene without changing anything in it.
struct BotSight {
    struct Foe {
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        bool boss = false;
        bool acting = false;      // in an attack or a move of its own, not walking or standing
        float actingFor = 0.0f;   // seconds into the pose it is in
        float actingLeft = 0.0f;  // seconds until that pose is played out (a wind-up's rhythm is learnt)
        bool recovering = false;  // backing off after a blow, or reeling from one: it will not strike now
        bool glinting = false;    // its weapon glints: a blow or a rush along the ground is coming
        bool faceRight = true;
        std::string pose;         // the name of the pose it holds (its animator state)
        float closeReach = 0.0f;  // how near it comes before its close blow (what a player learns of each kind)
    };
    struct Threat {
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        glm::vec2 gravity{0.0f};  // how its flight bends, as the eye reads the arc
        glm::vec2 half{0.3f};     // half its drawn size, around `position`
    };
    struct LevelChoice {
        int index = 0;
        bool open = false;   // playable: cleared already or the newest
        std::optional<glm::vec2> point;  // on the page shown
    };

    GM_CORE::GameStatus status = GM_CORE::GameStatus::BeforeGameStart;
    int mapLevel = 0;  // the map level being played
    int fighterLevel = 1;     // the record's
    bool levelUpKey = false;  // the developer key that raises it is live (a --debug run on the stage)

    bool hasPlayer = false;
    glm::vec2 player{0.0f};
    glm::vec2 playerVelocity{0.0f};
    bool faceRight = true;
    bool onGround = false;
    bool free = false;  // standing or running: a slide or a swing starts at once
    float blade = 2.2f; // how far in front of the fighter its weapon lands (the spear reaches farther)
    float health = 0.0f;
    float maxHealth = 1.0f;
    float mana = 0.0f;
    int potions = 0;

    std::vector<Foe> foes;
    std::vector<Threat> threats;   // colliders tagged "Element": they hurt only the player
    struct Pickup {
        glm::vec2 position{0.0f};
        int type = 0;  // 0 coin, 1 health potion, 2 mana potion, 3 stat scroll
    };
    std::vector<Pickup> pickups;
    std::optional<float> doorX;    // once the exit gate stands

    // Centres of the buttons on screen (drawable pixels), when they show and can be pressed.
    std::optional<glm::vec2> nextWaveButton;
    std::optional<glm::vec2> doorButton;
    std::optional<glm::vec2> potionButton;
    std::optional<glm::vec2> restartButton;
    std::optional<glm::vec2> playButton;  // the main menu's start: the way to the map
    std::vector<LevelChoice> levels;      // the map level panel's buttons, while it is open
    std::optional<glm::vec2> nextPage;    // its arrows
    std::optional<glm::vec2> previousPage;

    static BotSight Look(const eng::World& world);
};
