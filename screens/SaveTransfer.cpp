/*
 * Moves the save record out of and into the browser build. Download encodes the current record and
 * offers it as a file. Loading spans frames: ChooseFile only opens the chooser, Update polls for
 * the result, and Load replaces the record and reloads the scene. A file that cannot be read or
 * accepted ends in Refused, which shows the reason.
 */
#include "screens/SaveTransfer.h"

#include <system_error>

#include "data/GameManagerData.h"
#include "data/GameManagerLanguage.h"
#include "data/LabelTexts.h"
#include "data/PlayInfoCodec.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/BrowserPage.h"
#include "engine/ui/Text.h"

void SaveTransfer::Download() {
    const GameManagerData* data = GameManagerData::Instance();
    if (!data) return;
    eng::BrowserPage::OfferDownload(data->filename, EncodePlayInfo(data->playInfo));
    Say(FillLabel(GameManagerLanguage::Localised("SAVE_DOWNLOADED"), {data->filename}));
}

void SaveTransfer::ChooseFile() {
    // Clears the message of an earlier attempt.
    Say("");
    eng::BrowserPage::ChooseFile("", kMaxSaveFileBytes);  // a save has no extension of its own
}

void SaveTransfer::Load(std::span<const std::uint8_t> bytes) {
    GameManagerData* data = GameManagerData::Instance();
    if (!data) return;
    std::string reason;
    // A refusal returns before the reload, so the scene carries on as it was.
    if (!data->ReplaceRecord(bytes, &reason)) {
        Refused(reason);
        return;
    }
    // Every view of the scene was built from the old record.
    GetWorld().LoadScene(GetWorld().ActiveSceneName());
}

void SaveTransfer::Update() {
    const auto chosen = eng::BrowserPage::TakeChosenFile();
    if (!chosen) return;
    eng::ReadFailure failure;
    const auto bytes = eng::ReadWholeFile(*chosen, &failure, kMaxSaveFileBytes);
    std::error_code ignored;
    // The chosen file is deleted once read, whether or not the reading worked; an error from the
    // deletion is ignored and does not affect the load.
    std::filesystem::remove(*chosen, ignored);
    if (bytes)
        Load(*bytes);
    else
        Refused(failure.fault == eng::ReadFault::TooLarge ? "not a save file: larger than any save" : failure.reason);
}

void SaveTransfer::Refused(const std::string& reason) {
    Say(FillLabel(GameManagerLanguage::Localised("SAVE_REFUSED"), {reason}));
}

void SaveTransfer::Say(const std::string& text) {
    if (messageText) messageText->text = text;
}
