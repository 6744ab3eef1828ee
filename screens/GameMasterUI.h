#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class Image;
class Object;
class Text;
}  // namespace eng

// The screen-level controller that lives in every scene: the dark overlay with its fade,
// the left panel, the typewriter message dialog, the map level panel and the gifts that
// other screens ask for. Every other screen talks to the player through its dialog.
class GameMasterUI : public eng::Cloneable<GameMasterUI> {
public:
    static GameMasterUI* Instance() { return instance.Get(); }

    eng::Ref<eng::Text> textDialog;
    // One map level button: child 0 carries the level's name, child 1 is the lock mark.
    eng::Ref<eng::Object> prefabsButtonLevel;
    std::vector<eng::Ref<eng::Object>> container;  // pages of fifteen level buttons
    eng::Ref<eng::Image> panFade;
    eng::Ref<eng::Object> btnMoreGame1;
    eng::Ref<eng::Object> btnMoreGame2;
    int giftRecived = 0;
    int levelIndex = 0;
    // What the overlay shows: 0 nothing, 1 the left panel, 3 a dialog, 4 the map level panel.
    int typeShow = 0;
    bool isFading = false;
    eng::Ref<eng::Animator> anim;

    static constexpr int kLevelsPerPage = 15;
    // The label of a level whose definition could not be read or checked.
    static constexpr const char* kUnavailableLabel = "UNAVAILABLE";  // a label key

    virtual void ButtonMoreGame(bool state);
    virtual void GenerateLevel();
    virtual void AdsGift();
    virtual void LeftShow();
    virtual void LeftShowOff();
    virtual void BottomShow(int index);
    virtual void ShowOffAll();
    virtual void DialogShow(const std::string& text);
    virtual void DialogShowOff();
    virtual void FadeIn(bool fadeHalforFull);
    virtual void FadeOut(bool fadeHalforFull);
    virtual void NextLevelShow();
    virtual void NextLevelShowOff();

    void ButtonLevel(int index);
    eng::Routine TypeSentence(std::string text);
    eng::Routine Fade(bool fadeIn, bool fadeHalf);

    // The dialog of the scene's controller when there is one; the message is traced either way.
    static void DialogShowAnywhere(const std::string& text);
    // The text of the last dialog asked for, whether or not a dialog box shows it.
    const std::string& LastDialog() const { return m_lastDialog; }

    void Awake() override;
    void Start() override;

private:
    std::string m_lastDialog;
    int m_sentence = 0;  // the dialog being typed; an older typewriter stops when it changes
    static eng::InstanceSlot<GameMasterUI> instance;
};
