/*
 * Drives the stage's display and turns its button presses into changes of the run. Start fills the
 * counters, wires the scene buttons and puts the stage into its waiting state; ButtonNextLevel
 * then moves the spawner and the game status on to the next wave or the boss. Other code pushes
 * new values in through the Refresh methods, since Update only watches for reasons to pause. The
 * pause flag, the stats panel and the world's time scale change together in ButtonPause, so
 * pausing should go through it.
 */
#include "screens/GameManagerUI.h"

#include "core/CameraFollow.h"
#include "core/GM_CORE.h"
#include "core/GM_Scene.h"
#include "core/GameManagerCore.h"
#include "data/GameManagerAudio.h"
#include "data/GameManagerData.h"
#include "enemies/EnemyBornV2.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/Characters.h"
#include "fighters/Player.h"
#include "screens/GameMasterUI.h"
#include "screens/ShortestDecimal.h"

eng::InstanceSlot<GameManagerUI> GameManagerUI::instance;

namespace {
// Waves below this number are ordinary; this one and later ones are started as the boss battle.
constexpr int kBossWave = 4;
constexpr float kTextRise = 2.0f;  // floating texts start above the fighter's feet

void Show(const eng::Ref<eng::Object>& object, bool state) {
    if (object) object->SetActive(state);
}

void Play(const char* sound) {
    if (GameManagerAudio* audio = GameManagerAudio::Instance()) audio->Play(sound);
}

void SetStatus(GM_CORE::GameStatus status) {
    if (GM_CORE* core = GM_CORE::Instance()) core->SetStatus(status);
}
}  // namespace

void GameManagerUI::Awake() {
    instance.Offer(*this);
}

// The potion count is read from the saved data once, here; afterwards HPPotion is the HUD's own
// copy, and RefreshHP has to follow a change to it.
void GameManagerUI::Start() {
    pause = false;
    GameManagerData* data = GameManagerData::Instance();
    HPPotion = data ? data->GetPotion() : 0;
    RefreshHP();
    RefreshGold();
    RefreshScore();
    // Takes the scene change as a member pointer, so the menu and restart buttons share one way
    // out through LeaveBy. The listeners below copy this lambda, which keeps it valid after Start
    // returns.
    auto leave = [this](void (GM_Scene::*change)()) { GM_Scene::LeaveBy(GetWorld(), change); };
    for (const auto& button : {btnMenu, btnMenu2})
        if (button) button->onClick.AddListener([leave] { leave(&GM_Scene::menuScene); });
    if (btnRestart) btnRestart->onClick.AddListener([leave] { leave(&GM_Scene::restartScene); });
    BeforeStartGame();
}

// Both ways to pause, the pause action and a lost window focus, end in ButtonPause. The early
// return below holds back both while the fade panel is up.
void GameManagerUI::Update() {
    // While a panel of the screen controller covers the HUD (the map level panel after the
    // door, a message) the pause button is out of reach, and a card opened beneath the panel
    // would take the keys unseen.
    const GameMasterUI* master = GameMasterUI::Instance();
    if (master && master->panFade && master->panFade->GetObject().ActiveSelf()) return;
    eng::Input* input = GetWorld().GetSystem<eng::Input>();
    // A key that is also the pause card's "back" may have resumed already this frame.
    if (input && input->GetActionDown("pause") && m_pausedAtFrame != GetWorld().GetTime().FrameCount()) ButtonPause();
    // A player who leaves the window mid-fight comes back to a paused stage.
    const eng::Display* display = GetWorld().GetService<eng::Display>();
    const GM_CORE* core = GM_CORE::Instance();
    // ButtonPause toggles, so without the !pause test losing focus on a paused stage would resume
    // it. After the game is over there is no fight left to pause.
    if (display && display->focusLost && !pause && !(core && core->CurrentStatus() == GM_CORE::GameStatus::GameOver)) {
        ButtonPause();
        eng::Trace::Emit("paused_on_focus_loss");
    }
}

void GameManagerUI::RefreshScore() {
    if (scoreText) scoreText->text = ShortestDecimal(RunScore());
}

void GameManagerUI::RefreshGold() {
    GameManagerData* data = GameManagerData::Instance();
    if (goldText) goldText->text = std::to_string(data ? data->GetGold() : 0);
}

void GameManagerUI::RefreshHP() {
    if (btnHPText) btnHPText->text = "x" + std::to_string(HPPotion);
}

// Reads the stats straight from the object tagged "Player" at the moment of the call; the labels
// do not follow later changes, which is why ButtonPause calls this before it shows the panel.
void GameManagerUI::RefreshStat() {
    eng::Object* player = GetWorld().FindWithTag("Player");
    if (!player) return;
    auto* fighter = player->GetComponent<Characters>();
    if (!fighter) return;
    // Pairs pointers to the label references with their values, so one loop can skip a label that
    // is not set.
    const std::pair<const eng::Ref<eng::Text>*, float> stats[] = {
        {&strText, fighter->strength}, {&agiText, fighter->agility},
        {&vitText, fighter->vitality}, {&engText, fighter->energy}};
    for (const auto& [label, value] : stats)
        if (*label) (*label)->text = ShortestDecimal(value);
}

void GameManagerUI::RefreshCombo(bool active, int cnt) {
    if (!textCombo) return;
    if (!active) {
        textCombo->SetActive(false);
        return;
    }
    if (!textCombo->ActiveSelf()) textCombo->SetActive(true);
    // Fired on each active call, so the animation is triggered again for a new hit even when the
    // display was already up.
    if (auto* animator = textCombo->GetComponent<eng::Animator>()) animator->SetTrigger("combo");
    if (eng::Object* count = textCombo->Child(0))
        if (auto* text = count->GetComponent<eng::Text>()) text->text = std::to_string(cnt);
}

// The waiting state between waves: the status changes and the next-wave button comes back.
// GameInProgress is the counterpart that hides the button.
void GameManagerUI::BeforeStartGame() {
    SetStatus(GM_CORE::GameStatus::BeforeGameStart);
    Show(btnNextLevel, true);
}

void GameManagerUI::GameInProgress() { Show(btnNextLevel, false); }

void GameManagerUI::GameOver() { Show(panGameOver, true); }

void GameManagerUI::ButtonDoor(bool state) { Show(btnDoor, state); }

void GameManagerUI::ButtonDoor2() {
    if (Player* player = Player::Instance()) player->BtnDoor();
}

// Advances the spawner's wave and resets its timer and count first, then picks the banner and
// status from the new number. If currentWave was 2, this starts wave 3 as an ordinary one; the
// next press gives 4 and the boss battle.
void GameManagerUI::ButtonNextLevel() {
    Play("StartGame");
    EnemyBornV2* spawner = EnemyBornV2::Instance();
    // Stays 0 without a spawner, which takes the ordinary branch with the banner "- Wave 0 -".
    int wave = 0;
    if (spawner) {
        spawner->currentWave += 1;
        spawner->timeForNextEnemy = 0.0f;
        spawner->countEnemy = 0;
        wave = spawner->currentWave;
    }
    std::string banner;
    if (wave < kBossWave) {
        banner = "- Wave " + std::to_string(wave) + " -";
        SetStatus(GM_CORE::GameStatus::GameInProgress);
    } else {
        banner = "- Boss Battle - ";
        SetStatus(GM_CORE::GameStatus::BornBoss);
        // The camera stops following the player for the boss battle; nothing in this class turns
        // the following back on.
        StopCameraFollow();
    }
    if (spawner) spawner->enough = false;
    eng::Trace::Emit("wave_started", {{"wave", wave}});

    eng::Trace::Emit("wave_banner", {{"text", banner}});
    if (prefabText && textStage) {
        // Spawned under textStage, and the text is set on the copy, so the banner prefab itself
        // keeps its own text.
        eng::Object* copy = GetWorld().Spawn(*prefabText, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), textStage.Get());
        if (auto* text = copy->GetComponent<eng::Text>()) text->text = banner;
    }
    GameInProgress();
}

// With no potions left the press does nothing, so the count never goes below zero here.
void GameManagerUI::ButtonHP() {
    if (HPPotion == 0) return;
    DrinkPotion();
    Play("DrinkPotion");
    HPPotion -= 1;
    RefreshHP();
}

void GameManagerUI::AddHPPotion() {
    // With a maximum of 5 the test is HPPotion > 4: a fourth potion can become a fifth, and a
    // sixth is refused with a message.
    if (HPPotion > kMaxPotions - 1) {
        GameMasterUI::DialogShowAnywhere("You only get maximum 5 HP potion");
        return;
    }
    HPPotion += 1;
    RefreshHP();
}

// A toggle for both directions. The frame is noted on resume as well as on pause, so that Update
// does not answer the same key press with a second toggle.
void GameManagerUI::ButtonPause() {
    m_pausedAtFrame = GetWorld().GetTime().FrameCount();
    pause = !pause;
    if (btnPauseIcon) btnPauseIcon->sprite = pause ? imgPauseDeactive : imgPauseActive;
    if (pause) {
        RefreshStat();
        Show(panStat, true);
        GetWorld().GetTime().SetTimeScale(0.0f);
    } else {
        // On resume the panel is not deactivated here: its animator is asked to play it out, while
        // time starts running again at once.
        if (panStat)
            if (auto* animator = panStat->GetComponent<eng::Animator>()) animator->SetTrigger("ShowOff");
        GetWorld().GetTime().SetTimeScale(1.0f);
    }
    eng::Trace::Emit("pause", {{"paused", pause}});
}

// Unlike the wave banner, the text is written into the prefab before the spawn, so the copy starts
// out with it. The prefab keeps the last values, so whatever varies between texts has to be set on
// each call.
void GameManagerUI::SpawnText(glm::vec2 position, const std::string& text, eng::Color c, float size, bool crit) {
    eng::Trace::Emit("floating_text",
                     {{"text", text}, {"color", {c.r, c.g, c.b, c.a}}, {"size", size}, {"crit", crit}});
    if (!prefabTextUp) return;
    eng::Object* holder = prefabTextUp->Child(0);
    eng::Object* label = holder ? holder->Child(0) : nullptr;
    if (auto* widget = label ? label->GetComponent<eng::Text>() : nullptr) {
        widget->font = crit ? fCrit : fNormal;
        widget->fontSize = size;
        widget->text = text;
        widget->color = c;
    }
    // The rise is added to y only: a fighter at (3, 1) gets its text at (3, 3).
    GetWorld().Spawn(*prefabTextUp, glm::vec3(position.x, position.y + kTextRise, 0.0f));
}

float GameManagerUI::RunScore() const {
    const GameManagerCore* run = GameManagerCore::Instance();
    return run ? run->score : 0.0f;
}

void GameManagerUI::DrinkPotion() {
    if (GameManagerCore* run = GameManagerCore::Instance()) run->HPPoision();
}

void GameManagerUI::StopCameraFollow() {
    if (CameraFollow* camera = CameraFollow::Instance()) camera->followPlayer = false;
}
