#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The map screen controller that lives in every scene: messages to the player go through
// its dialog.
class GameMasterUI : public eng::Cloneable<GameMasterUI> {
public:
    static GameMasterUI* Instance() { return instance.Get(); }

    void Awake() override;
    virtual void DialogShow(const std::string& text);
    // The dialog of the scene's controller when there is one; the message is traced either way.
    static void DialogShowAnywhere(const std::string& text);

    const std::string& LastDialog() const { return m_lastDialog; }

private:
    std::string m_lastDialog;
    static eng::Ref<GameMasterUI> instance;
};
