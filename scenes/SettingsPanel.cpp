/*
 * Builds the settings screen from UI/settings.json: general settings in a left column, a scrolling
 * list of key and pad bindings in a right one. The widgets keep no settings; their callbacks go to
 * one PanelSetting component, which in turn receives the sliders, texts and button images it has
 * to refresh. That component is added before the columns, because the builders store pointers to
 * it in their callbacks. BuildControls also creates the message line, so it has to run before the
 * save file buttons, which borrow that line.
 */
#include <functional>

#include "data/GameSettings.h"
#include "engine/core/World.h"
#include "engine/platform/BrowserPage.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/HudWidgets.h"
#include "scenes/MenuPanels.h"
#include "screens/PanelSetting.h"
#include "screens/SaveTransfer.h"

using eng::JsonValue;

namespace {

// Where a row's label ends and its control begins, as a part of the column's width: room for
// the longest label in every language.
constexpr float kLabelEnd = 0.5f;

// What every row of the panel shares.
struct Look {
    // The distance from one row's top to the next, not the visible height: a row is drawn
    // rowHeight - gap high.
    float rowHeight;
    float gap;
    float labelSize;
    eng::Color labelColor;
    float valueSize;
    // Serves both as the ground of ordinary buttons and as the colour of the languages that are
    // not chosen.
    eng::Color button;
    eng::Color chosen;
    eng::Color buttonText;
    float radius;
};

// Fills the part x0..x1 of the parent's width, its whole height.
eng::RectTransform* Span(eng::Object& object, float x0, float x1) {
    // The object must already have its RectTransform, as those from MakeRect and MakePanel do.
    auto* rect = object.GetComponent<eng::RectTransform>();
    rect->anchorMin = {x0, 0.0f};
    rect->anchorMax = {x1, 1.0f};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = glm::vec2(0.0f);
    // With the anchors apart, sizeDelta is added to the anchored box, so zero means exactly that
    // box. This also wipes the placeholder 10 x 10 size that callers pass to Placement.
    rect->sizeDelta = glm::vec2(0.0f);
    return rect;
}

// Row `index` from the top of `parent`, as wide as the parent.
eng::Object* Row(eng::World& world, eng::Object& parent, const std::string& name, int index, const Look& look) {
    // With rowHeight 60 and gap 10, row 2 starts 120 below the parent's top, is 50 high, and row 3
    // follows at 180.
    eng::Object* row = MakeRect(world, name, &parent, Placement(0.5f, 1.0f, 0.0f, 0.0f, 0.0f, look.rowHeight - look.gap));
    auto* rect = row->GetComponent<eng::RectTransform>();
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->anchoredPosition = {0.0f, -look.rowHeight * static_cast<float>(index)};
    return row;
}

// The text is a child spanning x0..x1 of its parent, aligned left; callers that want it centred
// change the alignment on the returned label.
eng::Text* Label(eng::World& world, eng::Object& parent, const std::string& text, float x0, float x1, float size,
                 eng::Color color) {
    eng::Text* label = MakeLabel(world, "Label", &parent, Placement(0.0f, 0.5f, 0.0f, 0.0f, 10.0f, 10.0f), text, size, color, true);
    Span(label->GetObject(), x0, x1);
    label->alignment = eng::TextAnchor::MiddleLeft;
    return label;
}

// A rounded button over x0..x1 of the row with a centred label; returns the label.
eng::Text* TextButton(eng::World& world, eng::Object& row, const std::string& name, const std::string& text, float x0,
                      float x1, const Look& look, std::function<void()> click) {
    // The label becomes a direct child of this panel. BuildGeneral relies on that: it finds the
    // button's image through the label's parent.
    eng::Image* back = MakePanel(world, name, &row, Placement(0.5f, 0.5f, 0.0f, 0.0f, 10.0f, 10.0f), look.button, look.radius);
    Span(back->GetObject(), x0, x1);
    back->GetObject().AddComponent<eng::Button>()->onClick.AddListener(std::move(click));
    eng::Text* label = Label(world, back->GetObject(), text, 0.0f, 1.0f, look.valueSize, look.buttonText);
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->outlineWidth = 0.0f;
    return label;
}

// Builds an area holding the Slider, in it the track, and in the track the fill and the knob. No
// starting value is set here; the caller gets the slider to wire up and to hand to the panel.
eng::Slider* BuildSlider(eng::World& world, eng::Object& row, const JsonValue& style, float x0, float x1) {
    eng::Object* area = MakeRect(world, "Slider", &row, Placement(0.5f, 0.5f, 0.0f, 0.0f, 10.0f, 10.0f));
    Span(*area, x0, x1);
    area->AddComponent<eng::Image>()->color = eng::Color{0.0f, 0.0f, 0.0f, 0.0f};  // takes presses beside the bar
    auto* slider = area->AddComponent<eng::Slider>();
    slider->minValue = 0.0f;
    slider->maxValue = 100.0f;
    // Whole steps from 0 to 100 let the volume callbacks cast the value to int without losing a
    // fraction.
    slider->wholeNumbers = true;
    slider->keyStep = style.Optional("step", 5.0f);

    const float height = style.Optional("height", 14.0f);
    // Half the height as corner radius gives the track round ends; the width of 10 is a
    // placeholder until the anchors below stretch it.
    eng::Image* bar = MakePanel(world, "Track", area, Placement(0.5f, 0.5f, 0.0f, 0.0f, 10.0f, height),
                                style.Optional("track", eng::Color::Black()), height * 0.5f);
    auto* barRect = bar->GetObject().GetComponent<eng::RectTransform>();
    // Span would stretch the track to the whole row height, so the anchors are set by hand: full
    // width, but a fixed height around the middle.
    barRect->anchorMin = {0.0f, 0.5f};
    barRect->anchorMax = {1.0f, 0.5f};
    barRect->sizeDelta = {0.0f, height};
    // The track and its fill let presses through to the area behind them, which carries the
    // slider.
    bar->raycastTarget = false;
    eng::Image* fill = MakePanel(world, "Fill", &bar->GetObject(), Placement(0.5f, 0.5f, 0.0f, 0.0f, 10.0f, 10.0f),
                                 style.Optional("fill", eng::Color::White()), height * 0.5f);
    Span(fill->GetObject(), 0.0f, 1.0f);
    // The fill covers the whole track and is drawn in part, so its rectangle need not change with
    // the value.
    fill->type = eng::Image::Type::Filled;
    fill->raycastTarget = false;
    const float knob = style.Optional("handleSize", 30.0f);
    // With the default sizes, a knob of 30 on a track of 14 stands out 8 above and 8 below.
    eng::Image* handle = MakePanel(world, "Handle", &bar->GetObject(), Placement(0.0f, 0.5f, 0.0f, 0.0f, knob, knob),
                                   style.Optional("handle", eng::Color::White()), knob * 0.5f);
    // The knob stands half past the bar's ends and above and below it: it takes the presses
    // that land on it, for its slider.
    handle->raycastTarget = true;
    slider->fill = fill;
    slider->handle = handle->GetObject().GetComponent<eng::RectTransform>();
    return slider;
}

// Rows are numbered by one running index: 0 and 1 the volumes, 2 the language title, 3 the
// language buttons, 4 to 6 the switches. A row added in between moves the later ones down by
// itself.
void BuildGeneral(eng::World& world, eng::Object& column, const JsonValue& layout, const Look& look, PanelSetting& panel) {
    // The callbacks run long after this function has returned, so they copy this pointer; the
    // component has to live as long as the widgets.
    PanelSetting* settings = &panel;
    int index = 0;
    const JsonValue sliderStyle = layout.Required("slider");
    // The keys must be the GameSettings constants themselves: the end of the loop compares
    // pointers, not characters, to decide which slider is the music one.
    const std::tuple<const char*, const char*, const char*> volumes[] = {{"Music", "@MUSIC", GameSettings::kMusicVolume},
                                                                         {"Effects", "@EFFECTS", GameSettings::kSfxVolume}};
    for (const auto& [name, text, key] : volumes) {
        eng::Object* row = Row(world, column, name, index++, look);
        Label(world, *row, text, 0.0f, kLabelEnd, look.labelSize, look.labelColor);
        eng::Slider* slider = BuildSlider(world, *row, sliderStyle, kLabelEnd + 0.03f, 0.97f);
        // A plain copy for the lambdas, which before C++20 can't capture a structured binding.
        const char* stored = key;
        // Changes along the way go to PreviewVolume, the settled value to CommitVolume, both under
        // the same stored key.
        slider->onValueChanged = [settings, stored](float value) { settings->PreviewVolume(stored, static_cast<int>(value)); };
        slider->onValueCommitted = [settings, stored](float value) { settings->CommitVolume(stored, static_cast<int>(value)); };
        (stored == GameSettings::kMusicVolume ? panel.musicSlider : panel.sfxSlider) = slider;
    }

    // The language names are long in their own scripts: the buttons get a row of their own.
    Label(world, *Row(world, column, "Language", index++, look), "@LANGUAGE", 0.0f, 1.0f, look.labelSize, look.labelColor);
    eng::Object* languages = Row(world, column, "Languages", index++, look);
    const std::vector<JsonValue> choices = layout.Required("languages").Elements();
    // The max avoids a division by zero when the layout lists no languages. Three languages get a
    // third of the row each, less 0.01 on either side, so neighbours stand 0.02 apart.
    const float width = 1.0f / static_cast<float>(std::max<std::size_t>(1, choices.size()));
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const std::string code = choices[i].Required<std::string>("code");
        const float x0 = width * static_cast<float>(i);
        eng::Text* label = TextButton(world, *languages, code, choices[i].Required<std::string>("label"), x0 + 0.01f,
                                      x0 + width - 0.01f, look, [settings, code] { settings->SetLanguage(code); });
        // Codes and button images are parallel lists: entry i of one belongs to entry i of the
        // other, so both must be filled together.
        panel.languageCodes.push_back(code);
        panel.languageButtons.push_back(label->GetObject().Parent()->GetComponent<eng::Image>());
    }
    // The panel gets both colours so that it can repaint the language buttons when the choice
    // changes.
    panel.chosenColor = look.chosen;
    panel.otherColor = look.button;

    // Each entry carries the address of the panel field that receives its button's text. The
    // buttons are built with an empty label, and through that field the panel can write the
    // current state.
    const std::tuple<const char*, const char*, eng::Ref<eng::Text>*, std::function<void()>> switches[] = {
        {"Fullscreen", "@FULLSCREEN", &panel.fullscreenText, [settings] { settings->ToggleFullscreen(); }},
        {"Screen shake", "@SCREEN_SHAKE", &panel.shakeText, [settings] { settings->ToggleSwitch(GameSettings::kScreenShake); }},
        {"Pad rumble", "@PAD_RUMBLE", &panel.rumbleText, [settings] { settings->ToggleSwitch(GameSettings::kPadRumble); }},
    };
    for (const auto& [name, label, text, toggle] : switches) {
        eng::Object* row = Row(world, column, name, index++, look);
        Label(world, *row, label, 0.0f, kLabelEnd, look.labelSize, look.labelColor);
        *text = TextButton(world, *row, "Toggle", "", kLabelEnd + 0.03f, 0.88f, look, toggle);
    }
}

// The save file's two buttons, beside the panel's title: only in the browser, where the save
// lives in the page's storage (the desktop game's is a file of its data folder). They speak
// through the panel's message line.
void BuildSaveFileButtons(eng::World& world, eng::Object& frame, const Look& look, const PanelSetting& panel) {
    if (!eng::BrowserPage::InBrowser()) return;
    auto* transfer = frame.AddComponent<SaveTransfer>();
    // This copies the reference as it is now, so BuildControls must already have set messageText.
    transfer->messageText = panel.messageText;
    eng::Object* bar = MakeRect(world, "SaveFile", &frame, Placement(0.0f, 1.0f, 24.0f, -20.0f, 380.0f, 56.0f));
    // Anchor and pivot both at the top left: the bar's own corner sits 24 in from the frame's left
    // edge and 20 below its top.
    bar->GetComponent<eng::RectTransform>()->pivot = {0.0f, 1.0f};
    TextButton(world, *bar, "Download", "@SAVE_DOWNLOAD", 0.0f, 0.49f, look, [transfer] { transfer->Download(); });
    TextButton(world, *bar, "Load", "@SAVE_LOAD", 0.51f, 1.0f, look, [transfer] { transfer->ChooseFile(); });
}

// Stacks a fixed header, the scrolling list and a fixed bottom bar. The panel's rows, keyTexts and
// padTexts grow together, one entry per layout line, and share one index.
void BuildControls(eng::World& world, eng::Object& column, const JsonValue& layout, const Look& look, PanelSetting& panel) {
    PanelSetting* settings = &panel;
    const float headerSize = layout.Optional("headerSize", 22.0f);
    const eng::Color headerColor = layout.Optional("headerColor", eng::Color::White());
    eng::Object* header = Row(world, column, "Header", 0, look);
    Label(world, *header, "@CONTROLS", 0.0f, 0.44f, headerSize, headerColor);
    // Centred, since it stands over a column of buttons with centred labels; the x ranges here
    // follow those of the buttons below.
    Label(world, *header, "@KEY", 0.46f, 0.72f, headerSize, headerColor)->alignment = eng::TextAnchor::MiddleCenter;
    Label(world, *header, "@PAD", 0.74f, 1.0f, headerSize, headerColor)->alignment = eng::TextAnchor::MiddleCenter;

    // The list fills the column between the header and the bottom bar, and scrolls.
    eng::Object* viewport = MakeRect(world, "List", &column, Placement(0.5f, 0.5f, 0.0f, 0.0f, 10.0f, 10.0f));
    auto* view = Span(*viewport, 0.0f, 1.0f);
    // Takes one row height off the top and one off the bottom, as the view is centred. In a column
    // 600 high with rows of 60, the list is 480 high.
    view->sizeDelta = {0.0f, -2.0f * look.rowHeight};
    view->anchoredPosition = {0.0f, 0.0f};
    viewport->AddComponent<eng::Image>()->color = layout.Optional("list", eng::Color{1.0f, 1.0f, 1.0f, 0.04f});
    viewport->AddComponent<eng::RectMask>();
    auto* scroll = viewport->AddComponent<eng::ScrollRect>();
    scroll->horizontal = false;

    const std::vector<JsonValue> lines = layout.Required("controls").Elements();
    // The content is as high as all its rows together, which gives the scroll its range: 12 lines
    // of 60 make 720, so a view of 480 can move by 240.
    eng::Object* content = MakeRect(world, "Content", viewport,
                                    Placement(0.5f, 1.0f, 0.0f, 0.0f, 10.0f, look.rowHeight * static_cast<float>(lines.size())));
    auto* contentRect = content->GetComponent<eng::RectTransform>();
    contentRect->anchorMin = {0.0f, 1.0f};
    contentRect->anchorMax = {1.0f, 1.0f};
    // Replaces the placeholder width of 10, so the content is exactly as wide as the view.
    contentRect->sizeDelta.x = 0.0f;
    scroll->content = contentRect;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const JsonValue& line = lines[i];
        BindingRow row{line.Required<std::string>("action"), line.Optional("side", 0), line.Required<std::string>("label"),
                       line.Required<std::string>("group")};
        eng::Object* object = Row(world, *content, row.label, static_cast<int>(i), look);
        Label(world, *object, row.label, 0.02f, 0.44f, look.labelSize * 0.9f, look.labelColor);
        // The callbacks keep the index rather than the row, which is a loop local and is moved
        // away below. It must match the position in panel.rows.
        const int index = static_cast<int>(i);
        panel.keyTexts.push_back(TextButton(world, *object, "Key", "", 0.46f, 0.72f, look,
                                            [settings, index] { settings->ListenForBinding(index, BindingEditor::Device::Key); }));
        panel.padTexts.push_back(TextButton(world, *object, "Pad", "", 0.74f, 0.99f, look,
                                            [settings, index] { settings->ListenForBinding(index, BindingEditor::Device::Pad); }));
        // Moved last, because the label is still read above.
        panel.rows.push_back(std::move(row));
    }

    // Row counts from the top, so this bar is set up by hand to hang on the column's bottom edge,
    // in the space the list leaves free.
    eng::Object* bottom = MakeRect(world, "Bottom", &column, Placement(0.5f, 0.0f, 0.0f, 0.0f, 10.0f, look.rowHeight - look.gap));
    auto* bottomRect = bottom->GetComponent<eng::RectTransform>();
    bottomRect->anchorMin = {0.0f, 0.0f};
    bottomRect->anchorMax = {1.0f, 0.0f};
    bottomRect->pivot = {0.5f, 0.0f};
    TextButton(world, *bottom, "Reset", layout.Required<std::string>("reset"), 0.0f, 0.34f, look,
               [settings] { settings->ResetBindings(); });
    // Starts empty and is shared: the panel keeps it, and in the browser the save file buttons
    // write to it too.
    panel.messageText = Label(world, *bottom, "", 0.37f, 1.0f, layout.Optional("messageSize", 20.0f),
                              layout.Optional("messageColor", eng::Color::White()));
    // A long message breaks into further lines instead of running past the bar.
    panel.messageText->horizontalOverflow = eng::Text::HorizontalOverflow::Wrap;
}

}  // namespace

// Does nothing when the menu has no settings page. Values read with Required must be in the
// layout, the others fall back to the defaults given here.
void BuildSettingsPanel(eng::World& world, MenuRefs& refs) {
    if (!refs.settingsContent) return;
    const eng::JsonDocument document = LoadUiLayout(world, "UI/settings.json");
    const JsonValue layout = document.Root();
    const JsonValue button = layout.Required("button");
    // The values are matched to Look's fields by position, so a field added or moved there needs
    // the same change here.
    const Look look{layout.Required<float>("rowHeight"),
                    layout.Optional("gap", 10.0f),
                    layout.Optional("labelSize", 24.0f),
                    layout.Optional("labelColor", eng::Color::White()),
                    layout.Optional("valueSize", 22.0f),
                    button.Required<eng::Color>("color"),
                    button.Required<eng::Color>("chosen"),
                    button.Optional("text", eng::Color::White()),
                    button.Optional("radius", 14.0f)};

    eng::Object& content = *refs.settingsContent;
    auto* panel = content.AddComponent<PanelSetting>();
    // With the default of 0.46 the general column takes 0 to 0.46 of the width and the bindings
    // 0.51 to 1.
    const float split = layout.Optional("generalWidth", 0.46f);
    eng::Object* general = MakeRect(world, "General", &content, Placement(0.5f, 0.5f, 0.0f, 0.0f, 10.0f, 10.0f));
    Span(*general, 0.0f, split);
    BuildGeneral(world, *general, layout, look, *panel);
    eng::Object* controls = MakeRect(world, "Controls", &content, Placement(0.5f, 0.5f, 0.0f, 0.0f, 10.0f, 10.0f));
    Span(*controls, split + 0.05f, 1.0f);
    BuildControls(world, *controls, layout, look, *panel);
    // Comes after both columns are built, since they read their own parts of the layout.
    document.CheckAllRead();

    // The panel is one focus place (the menu's frame makes it one, back closing it); the
    // focus starts on the first slider.
    eng::Object* frame = content.Parent();
    BuildSaveFileButtons(world, *frame, look, *panel);
    // A scope that is already on the frame keeps its own back handling; the close listener is
    // added only to one created here, so back doesn't click twice.
    auto* scope = frame->GetComponent<eng::FocusScope>();
    if (!scope) {
        scope = frame->AddComponent<eng::FocusScope>();
        if (eng::Object* close = frame->FindChild("Close"))
            if (auto* closeButton = close->GetComponent<eng::Button>())
                scope->onBack.AddListener([closeButton] { closeButton->Click(); });
    }
    // Set by BuildGeneral, so this has to follow it.
    scope->firstSelected = panel->musicSlider.Get();
}
