#include "scenes/HudWidgets.h"

#include <algorithm>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/ArtSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
glm::vec2 Vec2(const nlohmann::json& place, const char* key, glm::vec2 fallback) {
    const auto it = place.find(key);
    if (it == place.end() || !it->is_array() || it->size() != 2) return fallback;
    return {it->at(0).get<float>(), it->at(1).get<float>()};
}
}  // namespace

nlohmann::json LoadUiLayout(eng::World& world, const std::string& path) {
    eng::AppServices* services = world.GetService<eng::AppServices>();
    const std::optional<std::string> text = services ? services->Resources().LoadText(path) : std::nullopt;
    if (!text) {
        eng::Log::Error(path + ": layout not found");
        return nlohmann::json::object();
    }
    nlohmann::json layout = nlohmann::json::parse(*text, nullptr, false);
    if (!layout.is_object()) {
        eng::Log::Error(path + ": not a layout object");
        return nlohmann::json::object();
    }
    return layout;
}

eng::Color UiColor(const nlohmann::json& value, eng::Color fallback) {
    if (!value.is_string()) return fallback;
    return eng::ParseHtmlColor(value.get<std::string>()).value_or(fallback);
}

nlohmann::json Placement(float ax, float ay, float x, float y, float w, float h) {
    return {{"anchor", {ax, ay}}, {"pivot", {ax, ay}}, {"pos", {x, y}}, {"size", {w, h}}};
}

nlohmann::json Placement(float ax, float ay, float x, float y, const nlohmann::json& size) {
    return Placement(ax, ay, x, y, size.at(0).get<float>(), size.at(1).get<float>());
}

eng::RectTransform* Place(eng::Object& object, const nlohmann::json& place) {
    auto* rect = object.GetComponent<eng::RectTransform>();
    if (!rect) rect = object.AddComponent<eng::RectTransform>();
    const glm::vec2 anchor = Vec2(place, "anchor", glm::vec2(0.5f));
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = Vec2(place, "pivot", anchor);
    rect->anchoredPosition = Vec2(place, "pos", glm::vec2(0.0f));
    rect->sizeDelta = Vec2(place, "size", rect->sizeDelta);
    return rect;
}

eng::Object* MakeRect(eng::World& world, const std::string& name, eng::Object* parent, const nlohmann::json& place) {
    eng::Object* object = world.CreateObject(name, parent);
    Place(*object, place);
    return object;
}

eng::Object* MakeFill(eng::World& world, const std::string& name, eng::Object* parent) {
    eng::Object* object = world.CreateObject(name, parent);
    object->AddComponent<eng::RectTransform>()->Stretch();
    return object;
}

eng::Image* MakePanel(eng::World& world, const std::string& name, eng::Object* parent, const nlohmann::json& place,
                      eng::Color color, float radius) {
    auto* image = MakeRect(world, name, parent, place)->AddComponent<eng::Image>();
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

eng::Image* MakeIcon(eng::World& world, const std::string& name, eng::Object* parent, const nlohmann::json& place,
                     const std::string& art, eng::Color color) {
    auto* image = MakeRect(world, name, parent, place)->AddComponent<eng::Image>();
    image->sprite = eng::ArtSprite::Load(world, art);
    image->color = color;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

eng::Text* MakeLabel(eng::World& world, const std::string& name, eng::Object* parent, const nlohmann::json& place,
                     const std::string& text, float size, eng::Color color, bool bold) {
    auto* label = MakeRect(world, name, parent, place)->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->font = bold ? eng::kBoldFont : eng::kRegularFont;
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->horizontalOverflow = eng::Text::HorizontalOverflow::Overflow;
    return label;
}

eng::Button* MakeRoundButton(eng::World& world, const std::string& name, eng::Object* parent,
                             const nlohmann::json& place, eng::Color color, const std::string& icon, float iconScale) {
    const glm::vec2 size = Vec2(place, "size", glm::vec2(64.0f));
    eng::Image* back = MakePanel(world, name, parent, place, color, std::min(size.x, size.y) * 0.5f);
    const float side = std::min(size.x, size.y) * iconScale;
    MakeIcon(world, "Icon", &back->GetObject(), Placement(0.5f, 0.5f, 0.0f, 0.0f, side, side), icon);
    return back->GetObject().AddComponent<eng::Button>();
}

eng::Button* MakePillButton(eng::World& world, const std::string& name, eng::Object* parent,
                            const nlohmann::json& place, const nlohmann::json& look, float textSize) {
    const glm::vec2 size = Vec2(place, "size", glm::vec2(200.0f, 64.0f));
    eng::Image* back = MakePanel(world, name, parent, place, UiColor(look.value("color", nlohmann::json())), size.y * 0.5f);
    const float iconSide = size.y * 0.55f;
    const float inset = size.y * 0.35f;
    float labelLeft = inset;
    if (look.contains("icon")) {
        MakeIcon(world, "Icon", &back->GetObject(), Placement(0.0f, 0.5f, inset, 0.0f, iconSide, iconSide),
                 look.value("icon", std::string()));
        labelLeft += iconSide;
    }
    auto* label = MakeLabel(world, "Label", &back->GetObject(),
                            Placement(0.0f, 0.5f, labelLeft, 0.0f, size.x - labelLeft - inset * 0.5f, size.y),
                            look.value("label", std::string()), textSize, eng::Color::White(), true);
    label->outlineWidth = 0.0f;
    return back->GetObject().AddComponent<eng::Button>();
}

eng::Animator* AddUiAnimator(eng::World& world, eng::Object& object, const std::string& controller) {
    auto* animator = object.AddComponent<eng::Animator>();
    animator->useUnscaledTime = true;
    if (auto* library = world.GetService<eng::AnimationLibrary>()) animator->SetController(library->Controller(controller));
    return animator;
}
