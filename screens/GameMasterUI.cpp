/*
 * Controls the sliding panels that share one dark fade: the left panel, the level map and the
 * message dialog. A Show method records its panel in typeShow, triggers the slide and starts the
 * fade; ShowOffAll later reads typeShow to choose what to close. isFading is set when a fade-in
 * starts and cleared only when a fade-out ends, so it also means that a panel is open, and it
 * keeps a second one from opening. The level map's buttons are built anew each time it opens and
 * lead to ButtonLevel, which starts the chosen stage.
 */
#include "screens/GameMasterUI.h"

#include "core/GM_CORE.h"
#include "core/GM_Scene.h"
#include "data/GameManagerAudio.h"
#include "data/GameManagerData.h"
#include "data/GameManagerLanguage.h"
#include "data/UIText.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/GameManagerTAM.h"
#include "screens/GameManagerUI.h"

eng::InstanceSlot<GameMasterUI> GameMasterUI::instance;

namespace {
// Alpha moves by 0.05 per wait, so the half fade to 0.4 takes about eight steps.
constexpr float kFadeStep = 0.05f;
constexpr float kFadeHalf = 0.4f;

// Each panel slides on an animator of its own on this object; a trigger goes to the one
// whose controller knows it.
void Trigger(const eng::Ref<eng::Animator>& anim, const char* name) {
    if (!anim) return;
    // Walks the components because the object carries several animators; those without a
    // controller or without this parameter are passed over.
    for (const auto& component : anim->GetObject().Components())
        if (auto* animator = dynamic_cast<eng::Animator*>(component.get()))
            if (animator->Controller() && animator->Controller()->FindParameter(name) >= 0) animator->SetTrigger(name);
}

void Show(const eng::Ref<eng::Object>& object, bool state) {
    if (object) object->SetActive(state);
}
}  // namespace

void GameMasterUI::Awake() {
    instance.Offer(*this);
}

void GameMasterUI::Start() {
    if (panFade) panFade->color = eng::Color{0.0f, 0.0f, 0.0f, 0.0f};
    // Only one of the object's animators, but that is enough: Trigger uses it to reach the object
    // and then searches its other animators too.
    anim = GetObject().GetComponent<eng::Animator>();
    ButtonMoreGame(false);
}

void GameMasterUI::ButtonMoreGame(bool state) {
    Show(btnMoreGame1, state);
    Show(btnMoreGame2, state);
}

// Clears the pages and fills them again from the level data, so locks reflect the current
// progress. Without data, the button prefab or pages, the map is left empty.
void GameMasterUI::GenerateLevel() {
    levelIndex = 0;
    for (const auto& page : container)
        if (page)
            for (eng::Object* child : page->Children()) GetWorld().Destroy(child);

    GameManagerData* data = GameManagerData::Instance();
    if (!data || !prefabsButtonLevel || container.empty()) return;
    // Used as the highest open index: a value of 2 leaves levels 0, 1 and 2 open and locks those
    // from 3 on.
    const int cleared = data->GetLevel(5);
    int pageIndex = 0;
    for (const CreateLevelMap& level : data->levelMap) {
        // A copy for the listener below, because levelIndex has moved on by the time the button is
        // pressed.
        const int index = levelIndex;
        // With fifteen to a page, index 14 is still on the first page and 15 opens the second. The
        // first test keeps index 0, also a multiple of fifteen, from skipping a page.
        if (index > kLevelsPerPage - 1 && index % kLevelsPerPage == 0) ++pageIndex;
        // Levels beyond the pages the scene offers stay off the map rather than crowding the last.
        if (pageIndex >= static_cast<int>(container.size()) || !container[pageIndex]) break;

        eng::Object* button = GetWorld().Spawn(*prefabsButtonLevel, glm::vec3(0.0f), glm::quat(1, 0, 0, 0),
                                               container[pageIndex].Get());
        // A level whose definition was refused keeps its place, locked, so the others keep
        // their numbers.
        const bool playable = level.unavailable.empty();
        const bool locked = index > cleared || !playable;
        // The prefab's child order matters: the first child holds the label, the second is the
        // lock mark.
        if (eng::Object* label = button->Child(0))
            if (auto* text = label->GetComponentInChildren<eng::Text>(true)) {
                text->text = playable ? level.name : GameManagerLanguage::Localised(kUnavailableLabel);
                if (!playable) text->GetObject().AddComponent<UIText>()->label = kUnavailableLabel;
            }
        if (auto* click = button->GetComponent<eng::Button>()) {
            click->onClick.AddListener([this, index] { ButtonLevel(index); });
            if (locked) click->interactable = false;
        }
        if (eng::Object* lock = button->Child(1)) lock->SetActive(locked);
        levelIndex += 1;
    }
}

// Refuses a level whose definition was refused, even if the call does not come from a locked
// button. The level index is stored before startScene, so it is in place when the scene change is
// asked for.
void GameMasterUI::ButtonLevel(int index) {
    GameManagerData* data = GameManagerData::Instance();
    if (data && index >= 0 && index < static_cast<int>(data->levelMap.size()) &&
        !data->levelMap[index].unavailable.empty())
        return;
    if (GM_CORE* core = GM_CORE::Instance()) core->CurrentGameLevel = index;
    if (GM_Scene* scenes = GM_Scene::Instance()) scenes->startScene();
    if (GameManagerAudio* audio = GameManagerAudio::Instance()) audio->Pause("LightLoop");
}

// Hands out a gift unless a panel is open or still fading. The index is passed to AdsGift through
// giftRecived.
void GameMasterUI::BottomShow(int index) {
    if (isFading) return;
    giftRecived = index;
    AdsGift();
}

// Grants the gift named by giftRecived and then resets it to 0, so a second call without a new
// choice grants nothing. An unknown number falls through to the reset as well.
void GameMasterUI::AdsGift() {
    GameManagerData* data = GameManagerData::Instance();
    switch (giftRecived) {
        case 1:
            if (GameManagerUI* hud = GameManagerUI::Instance()) hud->AddHPPotion();
            break;
        case 3:
            // The colour previewed last on the fighter becomes the saved one.
            if (data) {
                if (const GameManagerTAM* tam = GameManagerTAM::Instance()) data->SetEquip(8, tam->colorIndex);
                data->WriteData();
            }
            break;
        case 4:
            if (data) {
                data->SetView(1, true);
                // Called after SetView, so that the fighter's text is refreshed with the new view
                // already recorded.
                if (GameManagerTAM* tam = GameManagerTAM::Instance()) tam->SetTextView();
                // The shop's two-minute wait restarts even when the coin was refused.
                eng::AppServices* services = GetWorld().GetService<eng::AppServices>();
                // Without the app services the time is stored as 0 rather than left at its old
                // value.
                const long long now = services ? services->Clock().NowTicks() : 0;
                data->SetTimeChest(std::to_string(now), 2);
                data->WriteData();
            }
            break;
        default:
            break;
    }
    giftRecived = 0;
}

void GameMasterUI::LeftShow() {
    if (isFading) return;
    typeShow = 1;
    if (panFade) panFade->GetObject().SetActive(true);
    Trigger(anim, "LeftShow");
    FadeIn(true);
}

void GameMasterUI::LeftShowOff() {
    Trigger(anim, "LeftShowOff");
    FadeOut(true);
}

// The map is generated after the fade and the slide have been started, within the same call.
void GameMasterUI::NextLevelShow() {
    if (isFading) return;
    typeShow = 4;
    FadeIn(true);
    Trigger(anim, "LevelShow");
    GenerateLevel();
}

void GameMasterUI::NextLevelShowOff() {
    FadeOut(true);
    Trigger(anim, "LevelShowOff");
}

// Unlike the other panels, a dialog is not turned away while one is open: it takes over typeShow,
// so the next ShowOffAll closes the dialog.
void GameMasterUI::DialogShow(const std::string& text) {
    m_lastDialog = text;
    eng::Trace::Emit("dialog_shown", {{"text", text}});
    // A dialog over an open panel starts no second fade.
    if (!isFading) FadeIn(true);
    typeShow = 3;
    if (panFade) panFade->GetObject().SetActive(true);
    StartRoutine(TypeSentence(text));
    Trigger(anim, "DialogShow");
}

void GameMasterUI::DialogShowOff() {
    Trigger(anim, "DialogShowOff");
    FadeOut(true);
}

// One way to dismiss whatever is open, chosen by typeShow. After a finished fade-out typeShow is
// 0, so a further call does nothing.
void GameMasterUI::ShowOffAll() {
    switch (typeShow) {
        case 1:
            LeftShowOff();
            break;
        case 3:
            DialogShowOff();
            break;
        case 4: {
            // In the stage the level panel is the way on; it cannot be dismissed.
            GM_CORE* core = GM_CORE::Instance();
            if (core && core->CurrentType() == GM_CORE::GameType::Main1) break;
            Trigger(anim, "LevelShowOff");
            FadeOut(true);
            break;
        }
        default:
            break;
    }
}

void GameMasterUI::FadeIn(bool fadeHalforFull) { StartRoutine(Fade(true, fadeHalforFull)); }

void GameMasterUI::FadeOut(bool fadeHalforFull) { StartRoutine(Fade(false, fadeHalforFull)); }

// Runs over many frames as a routine. A fade-in leaves isFading set at its end, because the panel
// is now open; the matching fade-out must run to its end before LeftShow, NextLevelShow or
// BottomShow respond again.
eng::Routine GameMasterUI::Fade(bool fadeIn, bool fadeHalf) {
    const float target = fadeHalf ? kFadeHalf : 1.0f;
    if (fadeIn) {
        isFading = true;
        if (panFade) panFade->GetObject().SetActive(true);
        for (float alpha = 0.0f; alpha < target; alpha += kFadeStep) {
            if (panFade) panFade->color.a = alpha;
            co_await eng::Wait(kFadeStep);
        }
    } else {
        for (float alpha = target; alpha > 0.0f; alpha -= kFadeStep) {
            if (panFade) panFade->color.a = alpha;
            co_await eng::Wait(kFadeStep);
        }
        // The overlay is deactivated before the flags are released; the HUD also reads its active
        // state to decide whether pausing is allowed.
        if (panFade) panFade->GetObject().SetActive(false);
        isFading = false;
        typeShow = 0;
    }
}

// The text is taken by value because the routine outlives the call that started it; a reference
// could point at a string already gone.
eng::Routine GameMasterUI::TypeSentence(std::string text) {
    // A second message before the first is typed out replaces it instead of mixing into it.
    const int sentence = ++m_sentence;
    if (textDialog) textDialog->text.clear();
    // Whole UTF-8 characters, so Russian and Vietnamese messages never show half a letter.
    std::size_t i = 0;
    while (i < text.size() && sentence == m_sentence) {
        // Bytes of the form 10xxxxxx continue a character, so a two-byte letter moves next on by
        // two and is appended whole.
        std::size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        if (textDialog) textDialog->text.append(text, i, next - i);
        i = next;
        co_await eng::NextFrame();
    }
}

// For callers that cannot know whether this screen exists: without an instance the message is only
// traced, and nothing is shown.
void GameMasterUI::DialogShowAnywhere(const std::string& text) {
    if (GameMasterUI* ui = Instance()) ui->DialogShow(text);
    else eng::Trace::Emit("dialog_shown", {{"text", text}});
}
