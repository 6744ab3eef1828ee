#include "screens/GameMasterUI.h"

#include "engine/core/Trace.h"

eng::Ref<GameMasterUI> GameMasterUI::instance;

void GameMasterUI::Awake() {
    if (!instance) instance = this;
}

void GameMasterUI::DialogShow(const std::string& text) {
    m_lastDialog = text;
    eng::Trace::Emit("dialog_shown", {{"text", text}});
}

void GameMasterUI::DialogShowAnywhere(const std::string& text) {
    if (GameMasterUI* ui = Instance()) ui->DialogShow(text);
    else eng::Trace::Emit("dialog_shown", {{"text", text}});
}
