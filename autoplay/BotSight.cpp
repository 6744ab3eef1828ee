/*
 * Builds a fresh BotSight from the live scene, reading it through const references and pointers.
 * Look starts from the struct's defaults, fills the run's status itself, then hands the same
 * record to five LookAt helpers for the fighter, the foes, the pick-ups, the HUD and the menus.
 * Each helper writes its own fields and reads none that another wrote, so their order is free.
 * Whatever is absent keeps its default or stays an empty optional, so a reader must test hasPlayer
 * or the optional first. Button positions all pass through ButtonPoint, which gives a point only
 * where a click can land.
 */
#include "autoplay/BotSight.h"

#include <algorithm>

#include "core/GameManagerCore.h"
#include "data/GameManagerData.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "fighters/Characters.h"
#include "fighters/Joystick.h"
#include "fighters/Player.h"
#include "screens/ChangeLevel.h"
#include "screens/GameMenu.h"
#include "screens/GameManagerUI.h"
#include "screens/GameMasterUI.h"

namespace {

// The states in which a fighter stands, walks, falls or reels; any other is a move of its own
// (a wind-up, a blow, a throw, a leap), which a player reads from its pose.
bool Passive(std::string_view state) {
    // Names match exactly, and a name not listed counts as a move. A new resting state has to be
    // added here, or a foe standing in it is reported as acting.
    for (std::string_view name : {"Idle", "Walk", "Back", "Fall", "Hurt", "Dead", "Cheer", "Arrive", "Welcome"})
        if (state == name) return true;
    return false;
}

bool Glints(const eng::Object& object) {
    // The glint object may exist all the time, so it is its being active in the hierarchy that
    // counts; either weapon is enough.
    for (const char* weapon : {"Weapon/Glint", "Weapon2/Glint"})
        if (const eng::Object* glint = object.FindChild(weapon); glint && glint->ActiveInHierarchy()) return true;
    return false;
}

// The first entry of the fighter's range list, taken from Enemy before Boss; 0 when neither
// component has an entry.
float CloseReach(const eng::Object& object) {
    if (const auto* enemy = object.GetComponent<Enemy>(); enemy && !enemy->rangeBoss.empty())
        return enemy->rangeBoss.front().distance;
    if (const auto* boss = object.GetComponent<Boss>(); boss && !boss->rangeBoss.empty())
        return boss->rangeBoss.front().distance;
    return 0.0f;
}

glm::vec2 Where(const eng::Object& object) { return glm::vec2(object.GetTransform().Position()); }

// Where a button shows on the screen (the middle of it, in drawable pixels), when it shows
// there and takes presses.
std::optional<glm::vec2> ButtonPoint(const eng::World& world, const eng::Button* button) {
    // A null button is accepted and gives no point, so callers can pass a failed lookup straight
    // in.
    if (!button || !button->interactable || !button->GetObject().ActiveInHierarchy()) return std::nullopt;
    const auto* rect = button->GetObject().GetComponent<eng::RectTransform>();
    if (!rect) return std::nullopt;
    const eng::UiRect screen = rect->ScreenRect();
    if (screen.size.x <= 0.0f || screen.size.y <= 0.0f) return std::nullopt;
    const eng::Display* display = world.GetService<eng::Display>();
    // Without a Display service the bounds fall back to 1280 by 720. On that size a button centred
    // at x = 1600 is rejected below, while one centred exactly on the edge still passes.
    const glm::vec2 size = display ? glm::vec2(display->pixelWidth, display->pixelHeight) : glm::vec2(1280.0f, 720.0f);
    const glm::vec2 middle = screen.Center();
    if (middle.x < 0.0f || middle.y < 0.0f || middle.x > size.x || middle.y > size.y) return std::nullopt;  // paged away
    // A mask hides what lies outside it (the map panel's next page sits beside the page shown,
    // still on the screen): a press there lands on whatever shows instead.
    for (const eng::Object* above = button->GetObject().Parent(); above; above = above->Parent()) {
        // The walk goes up to the root, as masks can nest and any one of them can hide the point.
        // Only an object with both a rect and a mask clips.
        const auto* clip = above->GetComponent<eng::RectTransform>();
        if (clip && above->GetComponent<eng::RectMask>() && !clip->ScreenRect().Contains(middle)) return std::nullopt;
    }
    return middle;
}

std::optional<glm::vec2> ObjectButton(const eng::World& world, const eng::Ref<eng::Object>& object) {
    return object ? ButtonPoint(world, object->GetComponent<eng::Button>()) : std::nullopt;
}

void LookAtPlayer(const eng::World& world, BotSight& sight) {
    const Player* player = Player::Instance();
    // Leaving here keeps hasPlayer false and the fighter's other fields at their defaults.
    if (!player || !player->GetObject().ActiveInHierarchy()) return;
    sight.hasPlayer = true;
    sight.player = Where(player->GetObject());
    if (player->myrb) sight.playerVelocity = player->myrb->Velocity();
    sight.faceRight = player->faceRight;
    sight.onGround = player->onGround;
    if (const eng::Animator* animator = player->anim.Get()) {
        const std::string_view state = animator->GetCurrentAnimatorStateInfo().name;
        // These are the states that count as free; with no animator the fighter is taken as busy.
        sight.free = state == "Idle" || state == "Run" || state == "Land";
    }
    sight.blade = player->typeCharacter == 1 ? 3.0f : 2.2f;
    sight.health = player->health;
    // Falls back to 1, so that health divided by maxHealth stays defined.
    sight.maxHealth = player->maxHealth > 0.0f ? player->maxHealth : 1.0f;
    sight.mana = player->mana;
    if (const Joystick* stick = player->joyStick ? player->joyStick->GetComponent<Joystick>() : nullptr)
        sight.potionButton = ButtonPoint(world, stick->btnHP.Get());
}

void LookAtFoes(const eng::World& world, BotSight& sight) {
    for (const char* tag : {"Enemy", "Boss"}) {
        for (const eng::Object* object : world.FindAllWithTag(tag)) {
            const auto* fighter = object->GetComponent<Characters>();
            // The dead and the hidden are left out, so sight.foes holds only fighters still in
            // play.
            if (!fighter || fighter->isDead() || !object->ActiveInHierarchy()) continue;
            BotSight::Foe foe;
            foe.position = Where(*object);
            if (const eng::Rigidbody2D* body = fighter->myrb.Get()) foe.velocity = body->Velocity();
            // Either the fighter's own flag or the tag makes a boss. The std::string makes this
            // compare text; two plain char pointers would compare addresses.
            foe.boss = fighter->isBoss || std::string(tag) == "Boss";
            foe.closeReach = CloseReach(*object);
            foe.glinting = Glints(*object);
            foe.faceRight = fighter->faceRight;
            if (const eng::Animator* animator = fighter->anim.Get()) {
                const eng::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo();
                foe.acting = !Passive(state.name);
                foe.pose = state.name;
                // Normalized time is a share of the clip, turned here into seconds at the playing
                // speed. At 0.4 of a 1 second clip played at speed 2, the pose is 0.2 s old and
                // has 0.3 s left. The floor of 0.01 avoids dividing by zero; at speed 0 or below
                // actingLeft stays 0, and past the clip's end it is clamped to 0.
                foe.actingFor = state.normalizedTime * state.length / std::max(state.speed, 0.01f);
                if (state.speed > 0.0f)
                    foe.actingLeft = std::max(0.0f, 1.0f - state.normalizedTime) * state.length / state.speed;
                // Both names are also passive ones, so a recovering foe is never acting at the
                // same time.
                foe.recovering = state.name == "Back" || state.name == "Hurt";
            }
            sight.foes.push_back(foe);
        }
    }
    const auto* physics = world.GetSystem<eng::PhysicsWorld>();
    for (const eng::Object* object : world.FindAllWithTag("Element")) {
        if (!object->ActiveInHierarchy()) continue;
        // The body that moves the threat may sit on a parent of the tagged object.
        const auto* body = object->GetComponentInParent<eng::Rigidbody2D>();
        BotSight::Threat threat{Where(*object), glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.3f)};
        // The collider's box replaces the transform's position and the default half size of 0.3
        // only while it is in the physics world. A box of 1.0 by 0.4 gives a half of 0.5 by 0.2.
        if (const auto* shape = object->GetComponent<eng::Collider2D>(); shape && shape->IsInPhysicsWorld()) {
            const eng::Bounds2D box = shape->Bounds();
            threat.position = box.Center();
            threat.half = 0.5f * box.Size();
        }
        if (body) {
            threat.velocity = body->Velocity();
            // Gravity does not bend a kinematic body's path, so its threat keeps zero here and
            // flies straight.
            if (physics && !body->IsKinematic()) threat.gravity = physics->Gravity() * body->GravityScale();
        }
        sight.threats.push_back(threat);
    }
}

// Pick-ups are copies of the run keeper's four templates, and a copy keeps its template's name.
void LookAtPickups(const eng::World& world, BotSight& sight) {
    const GameManagerCore* run = GameManagerCore::Instance();
    if (!run) return;
    // The order is the meaning of Pickup::type: a body named like prefabsMP, at index 2, becomes a
    // mana potion. Reordering this list would mislabel the pick-ups.
    const eng::Ref<eng::Object>* kinds[] = {&run->prefabsCoin, &run->prefabsHP, &run->prefabsMP, &run->prefabsIncrease};
    for (const eng::Rigidbody2D* body : world.FindComponents<eng::Rigidbody2D>()) {
        const eng::Object& object = body->GetObject();
        if (!object.ActiveInHierarchy()) continue;
        for (int type = 0; type < 4; ++type)
            if (*kinds[type] && object.Name() == (*kinds[type])->Name()) sight.pickups.push_back({Where(object), type});
    }
    if (run->gate && run->gate->ActiveInHierarchy()) sight.doorX = Where(*run->gate).x;
}

void LookAtHud(const eng::World& world, BotSight& sight) {
    const GameManagerUI* hud = GameManagerUI::Instance();
    if (!hud) return;
    sight.potions = hud->HPPotion;
    sight.nextWaveButton = ObjectButton(world, hud->btnNextLevel);
    sight.doorButton = ObjectButton(world, hud->btnDoor);
    if (hud->panGameOver && hud->panGameOver->ActiveInHierarchy()) sight.restartButton = ButtonPoint(world, hud->btnRestart.Get());
}

void LookAtMap(const eng::World& world, BotSight& sight) {
    if (const GameMenu* menu = GameMenu::Instance()) sight.playButton = ButtonPoint(world, menu->btnStart.Get());
    const GameMasterUI* map = GameMasterUI::Instance();
    // Leaving here keeps sight.levels empty, which MenuBot::Act reads as the level panel not being
    // open.
    if (!map || map->typeShow != 4) return;
    int index = 0;
    for (const auto& page : map->container) {
        if (!page) continue;
        for (const eng::Object* child : page->Children()) {
            const auto* button = child->GetComponent<eng::Button>();
            BotSight::LevelChoice choice;
            // Counts on across the pages and includes children without a button. If the first page
            // has 10 children, the second page starts at index 10.
            choice.index = index++;
            choice.open = button && button->interactable;
            // A locked level, or one on a page out of view, keeps its entry but has no point, so
            // an open level may first need paging to.
            choice.point = ButtonPoint(world, button);
            sight.levels.push_back(choice);
        }
    }
    if (const ChangeLevel* pager = world.FindComponent<ChangeLevel>()) {
        sight.nextPage = ObjectButton(world, pager->btnRight);
        sight.previousPage = ObjectButton(world, pager->btnLeft);
    }
}

}  // namespace

BotSight BotSight::Look(const eng::World& world) {
    BotSight sight;
    if (const GM_CORE* core = GM_CORE::Instance()) {
        sight.status = core->CurrentStatus();
        sight.mapLevel = core->CurrentGameLevel;
    }
    if (const GameManagerData* data = GameManagerData::Instance()) sight.fighterLevel = data->GetLevel(4);
    const eng::AppServices* services = world.GetService<eng::AppServices>();
    // Needs a debug run and a live GameManagerCore together; either one missing leaves the key
    // off.
    sight.levelUpKey = services && services->Debug() && GameManagerCore::Instance();
    LookAtPlayer(world, sight);
    LookAtFoes(world, sight);
    LookAtPickups(world, sight);
    LookAtHud(world, sight);
    LookAtMap(world, sight);
    return sight;
}
