#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/GameManagerAudio.h"
#include "data/GameManagerLanguage.h"
#include "data/GameSettings.h"
#include "data/UIText.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/InputBindings.h"
#include "screens/PanelSetting.h"
#include "shop/Chest.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/game/screens/MenuTestWorld.h"

namespace {

// The "setting_changed" lines traced while it lives.
struct SettingTrace {
    SettingTrace() {
        eng::Trace::SetListener([](const nlohmann::json& line, void* self) {
            if (line.value("event", "") == "setting_changed") static_cast<SettingTrace*>(self)->keys.push_back(line.value("key", ""));
        }, this);
    }
    ~SettingTrace() { eng::Trace::SetListener(nullptr, nullptr); }
    std::vector<std::string> keys;
};

// The main menu with its settings panel open.
class SettingsPanelTest : public ::testing::Test {
protected:
    SettingsPanelTest() { Open(); }
    void Open() {
        t.Menu().btnSetting();
        t.Seconds(1.0f);
        panel = t.world.FindComponent<PanelSetting>();
        ASSERT_NE(panel, nullptr);
    }
    // The line that reads `label` (the test's language is English); a missing one fails.
    int Row(const std::string& label) const {
        for (std::size_t i = 0; i < panel->rows.size(); ++i)
            if (GameManagerLanguage::Shown(panel->rows[i].label) == label) return static_cast<int>(i);
        ADD_FAILURE() << "no line " << label;
        return 0;
    }
    void Tap(SDL_Scancode key) {
        t.input->InjectKey(key, true);
        t.Frames(1);
        t.input->InjectKey(key, false);
        t.Frames(1);
    }

    screens_test::MenuTestWorld t;
    PanelSetting* panel = nullptr;
};

TEST_F(SettingsPanelTest, EverySettingIsKeptInTheStoreAndApplied) {
    SettingTrace trace;
    panel->CommitVolume(GameSettings::kMusicVolume, 40);
    panel->CommitVolume(GameSettings::kSfxVolume, 150);  // past the end: kept at 100
    panel->ToggleSwitch(GameSettings::kScreenShake);
    panel->ToggleSwitch(GameSettings::kPadRumble);
    panel->ToggleFullscreen();
    panel->SetLanguage("VN");
    EXPECT_EQ(trace.keys, (std::vector<std::string>{"MusicVolume", "SfxVolume", "ScreenShake", "PadRumble", "fullscreen",
                                                     "Language"}));

    eng::PreferenceStore reread(t.Services().Preferences().File());  // what the next start reads
    EXPECT_EQ(reread.GetInt("MusicVolume"), 40);
    EXPECT_EQ(reread.GetInt("SfxVolume"), 100);
    EXPECT_EQ(reread.GetInt("ScreenShake"), 0);
    EXPECT_EQ(reread.GetInt("PadRumble"), 0);
    EXPECT_EQ(reread.GetInt("fullscreen"), 1);
    EXPECT_EQ(reread.GetString("Language"), "VN");

    // The sounds play at once at the chosen volumes, and on through the next scene.
    t.Load("MenuSelect");
    t.Load("Menu");
    for (const Sound& sound : GameManagerAudio::Instance()->sounds)
        EXPECT_NEAR(sound.source->Volume(), sound.volume * (sound.loop ? 0.4f : 1.0f), 1e-5f) << sound.name;
    Open();
    EXPECT_EQ(panel->musicSlider->Value(), 40.0f);
    EXPECT_EQ(panel->shakeText->text, "Tắt") << "in the language picked";
    EXPECT_EQ(panel->rumbleText->text, "Tắt");
    EXPECT_EQ(panel->fullscreenText->text, "Bật");
}

// The music is heard at the new volume while the knob is dragged; the store takes the value
// when the knob is let go. The knob is grabbed where it stands at full volume, on its outer
// half and off the bar's line, as a player's finger would.
TEST_F(SettingsPanelTest, TheMusicFollowsTheDraggedKnobAndIsKeptOnRelease) {
    ASSERT_EQ(panel->musicSlider->Value(), 100.0f);
    const eng::UiRect knob = panel->musicSlider->handle->ScreenRect();
    const eng::UiRect bar = panel->musicSlider->GetObject().GetComponent<eng::RectTransform>()->ScreenRect();
    const auto finger = [&](eng::PointerPhase phase, glm::vec2 at) {
        t.input->InjectPointer({0, phase, at});
        t.Frames(1);
    };
    const auto musicAt = [](float share) {
        for (const Sound& sound : GameManagerAudio::Instance()->sounds)
            if (sound.loop) { EXPECT_NEAR(sound.source->Volume(), sound.volume * share, 1e-5f) << sound.name; }
    };
    finger(eng::PointerPhase::Down, knob.min + knob.size * glm::vec2(0.8f, 0.2f));
    finger(eng::PointerPhase::Move, {bar.min.x + bar.size.x * 0.25f, knob.Center().y});
    EXPECT_EQ(panel->musicSlider->Value(), 25.0f);
    musicAt(0.25f);
    EXPECT_EQ(t.Services().Preferences().GetInt(GameSettings::kMusicVolume, 100), 100) << "kept only on release";
    finger(eng::PointerPhase::Move, {bar.min.x + bar.size.x * 0.6f, knob.Center().y});
    musicAt(0.6f);
    finger(eng::PointerPhase::Up, {bar.min.x + bar.size.x * 0.6f, knob.Center().y});
    EXPECT_EQ(t.Services().Preferences().GetInt(GameSettings::kMusicVolume), 60);
}

// Every screen's labels, the label kinds and our own, the texts made of labels and numbers,
// and the labels of the next scene.
TEST_F(SettingsPanelTest, AnotherLanguageRelabelsTheSceneAtOnce) {
    eng::Object* label = t.world.CreateObject("Ready");
    label->AddComponent<eng::Text>();
    label->AddComponent<UIText>()->yourText = UIText::TypeText::TEXT_READY;
    t.Frames(1);
    eng::Object& canvas = *t.world.Find("MenuCanvas");
    const auto text = [&canvas](const std::string& path) { return canvas.FindChild(path)->GetComponent<eng::Text>()->text; };
    struct Case {
        const char* code;
        const char* ready;
        const char* shop;
        const char* music;
        const char* gloves;
        const char* training;
        const char* hat;   // an item slot of the lucky spin
        const char* gold;  // its first gold slot
    };
    const Case cases[] = {{"RU", "готовы", "МАГАЗИН", "Музыка", "ПЕРЧАТКИ", "Ур. 1 > 2", "ШЛЯПА", "25 золота"},
                          {"VN", "Bắt đầu", "CỬA HÀNG", "Nhạc", "GĂNG TAY", "Cấp 1 > 2", "MŨ", "25 vàng"},
                          {"EN", "Ready", "SHOP", "Music", "GLOVES", "Lv 1 > 2", "HAT", "25 Gold"}};
    // The lucky spin's strip, filled when its panel first opened.
    t.Menu().btnSpin();
    t.Seconds(1.0f);
    const Chest* chest = t.world.FindComponent<Chest>();
    ASSERT_GT(chest->rolls.size(), static_cast<std::size_t>(chest->numitem[0]));
    const auto slot = [chest](int i) { return chest->rolls[static_cast<std::size_t>(i)]->GetObject().Child(0)->GetComponent<eng::Text>()->text; };
    ASSERT_EQ(chest->rolls[0]->GetObject().Name(), "25 Gold");
    for (const Case& c : cases) {
        panel->SetLanguage(c.code);
        EXPECT_EQ(label->GetComponent<eng::Text>()->text, c.ready);
        EXPECT_EQ(text("MenuButtons/Buttons/Shop/Label"), c.shop);
        EXPECT_EQ(text("ShopPanel/Title"), c.shop);
        EXPECT_EQ(text("SettingsPanel/Content/General/Music/Label"), c.music);
        EXPECT_EQ(text("ShopPanel/Content/Tab2/Label"), c.gloves);
        EXPECT_EQ(text("MenuButtons/Training/Level"), c.training);
        EXPECT_EQ(slot(chest->numitem[0]), c.hat);
        EXPECT_EQ(slot(0), c.gold);
    }
    panel->SetLanguage("RU");
    t.Load("MenuSelect");
    EXPECT_EQ(t.world.Find("SelectCanvas")->FindChild("Spearman/Name")->GetComponent<eng::Text>()->text, "КОПЕЙЩИК");
}

TEST_F(SettingsPanelTest, APressedKeyIsBoundKeptInThePlayersFileAndPlaysAtOnce) {
    panel->ListenForBinding(Row("Attack"), BindingEditor::Device::Key);
    EXPECT_TRUE(panel->Listening());
    Tap(SDL_SCANCODE_K);
    EXPECT_FALSE(panel->Listening());
    EXPECT_EQ(panel->keyTexts[Row("Attack")]->text, "K");
    Tap(SDL_SCANCODE_K);
    t.input->InjectKey(SDL_SCANCODE_K, true);
    t.Frames(1);
    EXPECT_TRUE(t.input->GetActionDown("attack")) << "the new key plays without a restart";
    t.input->InjectKey(SDL_SCANCODE_K, false);

    // A clash inside the fight's keys swaps them, and says so.
    panel->ListenForBinding(Row("Jump"), BindingEditor::Device::Key);
    Tap(SDL_SCANCODE_K);
    EXPECT_EQ(panel->keyTexts[Row("Jump")]->text, "K");
    EXPECT_EQ(panel->keyTexts[Row("Attack")]->text, "Space");
    EXPECT_FALSE(panel->messageText->text.empty());

    std::ifstream file(t.ConfigDir() / kPlayerBindingsFile);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("\"key K\""), std::string::npos) << text.str();

    panel->ResetBindings();
    EXPECT_EQ(panel->keyTexts[Row("Attack")]->text, "X");
    EXPECT_EQ(t.input->Bindings(), t.input->DefaultBindings());
}

// The how-to-play text names the controls the player has: rebound ones at once, in the
// language chosen, and the pad's while a pad was used last.
TEST_F(SettingsPanelTest, TheHowToPlayTextNamesThePlayersOwnControls) {
    const eng::Text* help = t.world.Find("MasterCanvas")->FindChild("GameMasterUI/LeftPanel/Body")->GetComponent<eng::Text>();
    const auto shows = [&help](const std::string& part) { return help->text.find(part) != std::string::npos; };
    EXPECT_TRUE(shows("<b>Move</b>   \u2190 \u2192\n")) << help->text;
    EXPECT_TRUE(shows("<b>Attack</b>   X, ")) << help->text;
    EXPECT_TRUE(shows("<b>Pause</b>   Escape\n")) << help->text;
    EXPECT_FALSE(shows("{")) << "every gap filled: " << help->text;

    panel->ListenForBinding(Row("Attack"), BindingEditor::Device::Key);
    Tap(SDL_SCANCODE_K);
    panel->ListenForBinding(Row("Run left"), BindingEditor::Device::Key);
    Tap(SDL_SCANCODE_J);
    t.Frames(1);
    EXPECT_TRUE(shows("<b>Attack</b>   K, ")) << help->text;
    EXPECT_TRUE(shows("<b>Move</b>   J \u2192\n")) << help->text;
    panel->SetLanguage("RU");
    EXPECT_TRUE(shows("<b>Атака</b>   K, ")) << help->text;

    t.input->OnSdlEvent(input_test::PadButton(0, SDL_CONTROLLER_BUTTON_B, true));
    t.Frames(1);
    t.input->OnSdlEvent(input_test::PadButton(0, SDL_CONTROLLER_BUTTON_B, false));
    t.Frames(1);
    EXPECT_TRUE(shows("<b>Бег</b>   стик или Pad \u2190 Pad \u2192\n")) << help->text;
    EXPECT_TRUE(shows("<b>Атака</b>   Pad X, ")) << help->text;
    EXPECT_TRUE(shows("<b>Пауза</b>   Pad Start\n")) << help->text;
    Tap(SDL_SCANCODE_M);
    EXPECT_TRUE(shows("<b>Атака</b>   K, ")) << "a key press names the keys again: " << help->text;
}

TEST_F(SettingsPanelTest, AWaitForAKeyEndsByItself) {
    panel->ListenForBinding(Row("Confirm"), BindingEditor::Device::Pad);
    Tap(SDL_SCANCODE_K);  // a key is no pad button
    EXPECT_TRUE(panel->Listening());
    t.Seconds(PanelSetting::kListenSeconds);
    EXPECT_FALSE(panel->Listening());
    EXPECT_EQ(panel->padTexts[Row("Confirm")]->text, "Pad A");
}

// With the keys: the focus starts on the music slider, and right and left move its value.
TEST(SettingsPanelKeys, TheFocusStartsOnTheMusicSliderWhichTheArrowsMove) {
    screens_test::MenuTestWorld t;
    eng::UiSystem* ui = t.ui;
    t.Menu().btnSetting();
    t.Seconds(1.0f);
    auto* panel = t.world.FindComponent<PanelSetting>();
    ASSERT_EQ(ui->Focus().Focused(), panel->musicSlider.Get());
    t.input->InjectKey(SDL_SCANCODE_LEFT, true);
    t.Frames(1);
    t.input->InjectKey(SDL_SCANCODE_LEFT, false);
    t.Frames(1);
    EXPECT_EQ(panel->musicSlider->Value(), 95.0f);
    EXPECT_EQ(t.Services().Preferences().GetInt(GameSettings::kMusicVolume), 95);
    ui->Focus().Back();
    t.Seconds(1.0f);
    EXPECT_FALSE(panel->IsActiveAndEnabled()) << "back closes the panel";
}

// A player's file can still say nothing for an action (edited by hand, or older): the
// action keeps its packaged inputs instead of becoming unpressable.
TEST(PlayerBindingsFile, AnActionLeftWithoutInputsKeepsTheDefaults) {
    game_test::GameTestWorld t;
    std::filesystem::create_directories(t.ConfigDir());
    std::ofstream(t.ConfigDir() / kPlayerBindingsFile) << R"({"confirm": [], "back": [], "jump": ["key W"]})";
    auto* input = t.world.AddSystem(std::make_unique<eng::Input>());
    eng::LogCapture log;
    InstallInputBindings(t.world, t.Services());
    EXPECT_EQ(*input->Bindings().Find("confirm"), *input->DefaultBindings().Find("confirm"));
    EXPECT_EQ(*input->Bindings().Find("back"), *input->DefaultBindings().Find("back"));
    EXPECT_EQ(eng::ActionBindings::Text(input->Bindings().Find("jump")->inputs.at(0)), "key W");
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
