/*
 * The building blocks shared by the HUD builders: readers that turn layout JSON into UiPlace and
 * PillLook values, and makers that create objects from them. The makers stack up: Place sets a
 * rect, MakeRect creates an object around it, panels, icons and labels add a component to that,
 * and the buttons combine all three. Makers of images, labels and buttons return the component,
 * whose GetObject gives the parent for further children. No state is kept between calls.
 */
#include "scenes/HudWidgets.h"

#include <algorithm>

#include "data/GameManagerLanguage.h"
#include "data/LabelTexts.h"
#include "data/UIText.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/ArtSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

UiPlace ReadPlace(const eng::JsonValue& place) {
    UiPlace read;
    read.anchor = place.Optional("anchor", read.anchor);
    // The pivot falls back to the anchor just read, so the anchor has to be read first. With an
    // anchor of (1, 1) and no pivot, the widget hangs inward from the top-right corner.
    read.pivot = place.Optional("pivot", read.anchor);
    read.pos = place.Optional("pos", read.pos);
    // A size may be missing: Place then leaves the rect's size alone, and the button makers use a
    // default for their proportions.
    if (const auto size = place.Optional("size")) read.size = size->As<glm::vec2>();
    return read;
}

UiPlace Placement(float ax, float ay, float x, float y, float w, float h) { return Placement(ax, ay, x, y, {w, h}); }

UiPlace Placement(float ax, float ay, float x, float y, glm::vec2 size) {
    // One point serves as anchor and pivot, so x and y are the distance between that point on the
    // widget and the same point on its parent. For example, (1, 0.5, -22, 0) puts the right edge
    // 22 units inside the parent's right edge.
    return UiPlace{{ax, ay}, {ax, ay}, {x, y}, size};
}

PillLook ReadPill(const eng::JsonValue& look) {
    // Keys missing from the layout keep the values PillLook starts with.
    PillLook read;
    read.color = look.Optional("color", read.color);
    read.icon = look.Optional("icon", read.icon);
    read.label = look.Optional("label", read.label);
    return read;
}

eng::JsonDocument LoadUiLayout(eng::World& world, const std::string& path) {
    eng::AppServices* services = world.GetService<eng::AppServices>();
    // A world without AppServices ends in the same exception type as a layout fault, with the path
    // in its message, so one handler covers both.
    if (!services) throw eng::JsonError(path + ": no resource store in this world");
    return eng::JsonDocument::Load(services->Resources(), path);
}

eng::RectTransform* Place(eng::Object& object, const UiPlace& place) {
    // An existing rect is reused, so this works on fresh objects and on ones that already have a
    // rect.
    auto* rect = object.GetComponent<eng::RectTransform>();
    if (!rect) rect = object.AddComponent<eng::RectTransform>();
    // With both anchors on one point the rect does not stretch with its parent, and sizeDelta is
    // its actual size.
    rect->anchorMin = rect->anchorMax = place.anchor;
    rect->pivot = place.pivot;
    rect->anchoredPosition = place.pos;
    if (place.size) rect->sizeDelta = *place.size;
    return rect;
}

eng::Object* MakeRect(eng::World& world, const std::string& name, eng::Object* parent, const UiPlace& place) {
    eng::Object* object = world.CreateObject(name, parent);
    Place(*object, place);
    return object;
}

eng::Object* MakeFill(eng::World& world, const std::string& name, eng::Object* parent) {
    eng::Object* object = world.CreateObject(name, parent);
    object->AddComponent<eng::RectTransform>()->Stretch();
    return object;
}

eng::Image* MakePanel(eng::World& world, const std::string& name, eng::Object* parent, const UiPlace& place,
                      eng::Color color, float radius) {
    auto* image = MakeRect(world, name, parent, place)->AddComponent<eng::Image>();
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

eng::Image* MakeFillImage(eng::World& world, const std::string& name, eng::Object* parent, eng::Color color,
                          float radius) {
    eng::Object* object = MakeFill(world, name, parent);
    auto* image = object->AddComponent<eng::Image>();
    // A filled image shows only part of its width, which is how a bar changes length without its
    // rect being resized.
    image->type = eng::Image::Type::Filled;
    image->fillMethod = eng::Image::FillMethod::Horizontal;
    image->color = color;
    image->cornerRadius = radius;
    image->raycastTarget = false;
    return image;
}

eng::Image* MakeIcon(eng::World& world, const std::string& name, eng::Object* parent, const UiPlace& place,
                     const std::string& art, eng::Color color) {
    auto* image = MakeRect(world, name, parent, place)->AddComponent<eng::Image>();
    image->sprite = eng::ArtSprite::Load(world, art);
    image->color = color;
    // Art that is not square is fitted inside the rect, not distorted.
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

eng::Text* MakeLabel(eng::World& world, const std::string& name, eng::Object* parent, const UiPlace& place,
                     const std::string& text, float size, eng::Color color, bool bold) {
    auto* label = MakeRect(world, name, parent, place)->AddComponent<eng::Text>();
    // Layout texts arrive here unchanged, so a label in the JSON can be plain text or a key. The
    // first character only marks a key and is cut off before the lookup.
    if (IsLabelKey(text)) {
        // A named label: its text now, and again whenever the player picks another language.
        const std::string key = text.substr(1);
        label->text = GameManagerLanguage::Localised(key);
        label->GetObject().AddComponent<UIText>()->label = key;
    } else {
        label->text = text;
    }
    label->fontSize = size;
    label->color = color;
    label->font = bold ? eng::kBoldFont : eng::kRegularFont;
    // Centred by default; callers that want another alignment set it on the returned label.
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->horizontalOverflow = eng::Text::HorizontalOverflow::Overflow;
    return label;
}

eng::Button* MakeRoundButton(eng::World& world, const std::string& name, eng::Object* parent,
                             const UiPlace& place, eng::Color color, const std::string& icon, float iconScale) {
    const glm::vec2 size = place.size.value_or(glm::vec2(64.0f));
    // Half the shorter side as radius turns a square place into a circle: 64 by 64 gives 32, and
    // an iconScale of 0.5 gives an icon of 32 a side.
    eng::Image* back = MakePanel(world, name, parent, place, color, std::min(size.x, size.y) * 0.5f);
    const float side = std::min(size.x, size.y) * iconScale;
    MakeIcon(world, "Icon", &back->GetObject(), Placement(0.5f, 0.5f, 0.0f, 0.0f, side, side), icon);
    // The button sits on the backing's object, and the icon ignores presses, so the backing image
    // takes them.
    return back->GetObject().AddComponent<eng::Button>();
}

eng::Button* MakePillButton(eng::World& world, const std::string& name, eng::Object* parent,
                            const UiPlace& place, const PillLook& look, float textSize) {
    const glm::vec2 size = place.size.value_or(glm::vec2(200.0f, 64.0f));
    eng::Image* back = MakePanel(world, name, parent, place, look.color, size.y * 0.5f);
    // The proportions follow the height. For 200 by 64 the inset is 22.4 and the icon 35.2, so the
    // label starts at 57.6 and is 200 - 57.6 - 11.2 = 131.2 wide. Without an icon it starts at
    // 22.4 and is 166.4 wide.
    const float iconSide = size.y * 0.55f;
    const float inset = size.y * 0.35f;
    float labelLeft = inset;
    if (!look.icon.empty()) {
        MakeIcon(world, "Icon", &back->GetObject(), Placement(0.0f, 0.5f, inset, 0.0f, iconSide, iconSide), look.icon);
        labelLeft += iconSide;
    }
    auto* label = MakeLabel(world, "Label", &back->GetObject(),
                            Placement(0.0f, 0.5f, labelLeft, 0.0f, size.x - labelLeft - inset * 0.5f, size.y),
                            look.label, textSize, eng::Color::White(), true);
    label->outlineWidth = 0.0f;
    return back->GetObject().AddComponent<eng::Button>();
}

eng::Animator* AddUiAnimator(eng::World& world, eng::Object& object, const std::string& controller) {
    auto* animator = object.AddComponent<eng::Animator>();
    // Unscaled time keeps these animations running when game time is slowed or stopped, which the
    // stats card shown during a pause relies on.
    animator->useUnscaledTime = true;
    // In a world without an animation library the animator is still added and returned, just with
    // no controller set.
    if (auto* library = world.GetService<eng::AnimationLibrary>()) animator->SetController(library->Controller(controller));
    return animator;
}
