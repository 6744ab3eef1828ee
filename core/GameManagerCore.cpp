/*
 * Keeps the running totals of a stage and carries out what follows from its events: rewards,
 * potions, dropped items, combo expiry and the boss finish. Callers reach it through the shared
 * slot; it changes the state first and then has the HUD, if there is one, show it. A boss's death
 * starts a routine that slows the clock, brings it back in steps and opens the gate, which also
 * takes the camera off the player. Start tints the stage from the stored theme.
 */
#include "core/GameManagerCore.h"

#include "core/CameraFollow.h"
#include "data/GameManagerData.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AppServices.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/Characters.h"
#include "fighters/Player.h"
#include "screens/GameManagerUI.h"

eng::InstanceSlot<GameManagerCore> GameManagerCore::instance;

namespace {
constexpr float kDropLift = 3.0f;  // pick-ups appear above the fallen fighter and drop down
constexpr eng::Color kHealthTextColor{1.0f, 0.0f, 0.137579f, 1.0f};
constexpr float kHealthTextSize = 0.7f;
constexpr const char* kThemeKey = "BGchoise";

void Tint(const eng::Ref<eng::Object>& picture, const eng::Color& color) {
    if (!picture) return;
    for (eng::SpriteRenderer* sprite : picture->GetComponentsInChildren<eng::SpriteRenderer>(true)) sprite->color = color;
}
}  // namespace

void GameManagerCore::Awake() {
    instance.Offer(*this);
}

void GameManagerCore::Start() { ColorChange(); }

void GameManagerCore::Update() {
    ForTest();
    // The combo outlives the frame in which the timer drops below zero; the next update clears it.
    // From then on the count is zeroed and the HUD told so every frame until ResetCombo refills
    // the timer.
    if (comboTimer >= 0.0f) {
        comboTimer -= GetWorld().GetTime().DeltaTime();
        return;
    }
    comboCnt = 0;
    if (GameManagerUI* hud = GameManagerUI::Instance()) hud->RefreshCombo(false, 0);
}

// The developer keys (T defeats every enemy, Y hits the player for 30, L raises the fighter's
// level, which the next stage's fighter takes on) only in a --debug run: for a player, a stray
// Y would be a real hit.
void GameManagerCore::ForTest() {
    const eng::AppServices* services = GetWorld().GetService<eng::AppServices>();
    eng::Input* input = GetWorld().GetSystem<eng::Input>();
    if (!services || !services->Debug() || !input) return;
    if (input->GetActionDown("debug-kill")) KillAllEnemy();
    if (input->GetActionDown("debug-hit"))
        if (Player* player = Player::Instance()) player->TestDame();
    if (input->GetActionDown("debug-levelup")) LevelUp();
}

void GameManagerCore::AddScore(float scoreadd) {
    score += scoreadd;
    if (GameManagerUI* hud = GameManagerUI::Instance()) hud->RefreshScore();
}

void GameManagerCore::AddGold(int goldadd) {
    if (GameManagerData* data = GameManagerData::Instance()) data->SetGold(goldadd, true);
    if (GameManagerUI* hud = GameManagerUI::Instance()) hud->RefreshGold();
}

void GameManagerCore::SpawnItem(glm::vec2 position, int type) {
    const eng::Ref<eng::Object>* templates[] = {&prefabsCoin, &prefabsHP, &prefabsMP, &prefabsIncrease};
    // The type indexes the table above, so its order and this limit must change together with the
    // numbers callers pass.
    if (type < 0 || type >= 4) return;
    const eng::Ref<eng::Object>& item = *templates[type];
    if (!item) return;
    GetWorld().Spawn(*item, {position.x, position.y + kDropLift, 0.0f});
}

void GameManagerCore::HPPoision() {
    Player* player = Player::Instance();
    if (!player) return;
    // UpdateHP is given the new total, not the change: a health of 50 asks for 90. No upper limit
    // is applied here.
    player->UpdateHP(player->health + kPotionAmount);
    if (GameManagerUI* hud = GameManagerUI::Instance())
        hud->SpawnText(glm::vec2(player->GetTransform().Position()), "+40 HP", kHealthTextColor, kHealthTextSize, false);
}

void GameManagerCore::MPPoision() {
    if (Player* player = Player::Instance()) player->UpdateMP(player->mana + kPotionAmount);
}

// Restarts the time window only; comboCnt keeps its value, so a hit inside the four seconds
// extends the combo.
void GameManagerCore::ResetCombo() { comboTimer = kComboWindow; }

void GameManagerCore::BossDied() { StartRoutine(TimeScale()); }

eng::Routine GameManagerCore::TimeScale() {
    eng::Time& clock = GetWorld().GetTime();
    clock.SetTimeScale(0.25f);
    // The comparison is in double precision on purpose: the float sum reaches 0.7000001,
    // which ends the climb after nine steps.
    while (static_cast<double>(clock.TimeScale()) < 0.7) {
        // The scale climbs from 0.25 to 0.30 and on to about 0.70. Each wait runs in scaled time,
        // so the first lasts about 0.67 real seconds and the last about 0.29, nearly 3.9 seconds
        // for the whole climb.
        clock.SetTimeScale(clock.TimeScale() + 0.05f);
        co_await eng::Wait(0.2f);
    }
    clock.SetTimeScale(1.0f);
    co_await eng::Wait(0.5f);
    InstantGate();
}

void GameManagerCore::InstantGate() {
    eng::Trace::Emit("gate_opened");
    if (gate) gate->SetActive(true);
    // With following off, CameraFollow glides to the stage centre.
    if (CameraFollow* follower = CameraFollow::Instance()) follower->followPlayer = false;
}

void GameManagerCore::KillAllEnemy() {
    for (eng::Object* enemy : GetWorld().FindAllWithTag("Enemy"))
        if (Characters* fighter = enemy->GetComponent<Characters>()) fighter->Killer();
}

void GameManagerCore::LevelUp() {
    GameManagerData* data = GameManagerData::Instance();
    if (!data) return;
    data->SetLevel(4, 1);
    data->WriteData();
}

// The handle is taken by value so that it lives in the routine across the wait. It is looked up
// again afterwards, because the object may already have gone by then.
eng::Routine GameManagerCore::DestroyYourSelf(eng::Ref<eng::Object> other, float time) {
    co_await eng::Wait(time);
    if (eng::Object* target = other.Get()) target->GetWorld().Destroy(target);
}

void GameManagerCore::ColorChange() {
    int theme = 0;
    if (auto* services = GetWorld().GetService<eng::AppServices>()) theme = services->Preferences().GetInt(kThemeKey, 0);
    // The preference file is the player's to edit; a theme the stage has no colours for
    // falls back to the first one instead of reading past the tables.
    const auto valid = [&theme](const std::vector<eng::Color>& table) {
        // The negative test must come first, since the cast would turn -1 into a huge index. The
        // theme is captured by reference, so the checks further down test the value left after the
        // fallback.
        return theme >= 0 && static_cast<std::size_t>(theme) < table.size();
    };
    // One short table sends all four back to theme 0, so the stage never mixes themes. An empty
    // table still fails at 0, and its pictures keep their colours.
    if (!valid(colorCamera) || !valid(colorBG) || !valid(colorGrass) || !valid(colorGround)) theme = 0;

    if (effectSnow) effectSnow->SetActive(theme == 1);
    if (valid(colorBG))
        for (const auto& picture : oBG) Tint(picture, colorBG[theme]);
    if (valid(colorGrass)) Tint(oGrass, colorGrass[theme]);
    if (valid(colorGround))
        for (const auto& picture : oGround) Tint(picture, colorGround[theme]);
    if (valid(colorCamera))
        if (eng::Camera* camera = eng::Camera::Main(GetWorld())) camera->backgroundColor = colorCamera[theme];
}
