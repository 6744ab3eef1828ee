#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"

namespace eng {
class Animator;
class Button;
class Image;
class Object;
class RectTransform;
class Text;
class World;
}  // namespace eng

// Small builders for the screens' widgets, driven by the layout documents under UI/.
// A placement is {"anchor": [x, y], "pivot": [x, y], "pos": [x, y], "size": [w, h]} in
// reference-resolution units; anything left out keeps the centre and a zero offset.

// The layout document at `path` (an object), or an empty object with an error logged.
nlohmann::json LoadUiLayout(eng::World& world, const std::string& path);

eng::Color UiColor(const nlohmann::json& value, eng::Color fallback = eng::Color::White());
eng::RectTransform* Place(eng::Object& object, const nlohmann::json& place);

eng::Object* MakeRect(eng::World& world, const std::string& name, eng::Object* parent, const nlohmann::json& place);
// A stretched child that fills its parent.
eng::Object* MakeFill(eng::World& world, const std::string& name, eng::Object* parent);
// A rounded panel; a radius of half the smaller side makes a circle.
eng::Image* MakePanel(eng::World& world, const std::string& name, eng::Object* parent, const nlohmann::json& place,
                      eng::Color color, float radius);
eng::Image* MakeIcon(eng::World& world, const std::string& name, eng::Object* parent, const nlohmann::json& place,
                     const std::string& art, eng::Color color = eng::Color::White());
eng::Text* MakeLabel(eng::World& world, const std::string& name, eng::Object* parent, const nlohmann::json& place,
                     const std::string& text, float size, eng::Color color, bool bold);
// A round button with an icon filling `iconScale` of it; the icon is child 0.
eng::Button* MakeRoundButton(eng::World& world, const std::string& name, eng::Object* parent,
                             const nlohmann::json& place, eng::Color color, const std::string& icon, float iconScale);
// A pill button with an icon on the left and a bold label.
eng::Button* MakePillButton(eng::World& world, const std::string& name, eng::Object* parent,
                            const nlohmann::json& place, const nlohmann::json& look, float textSize);

// {"anchor": [x, y], "pivot": [x, y], "pos": [x, y], "size": [w, h]}
nlohmann::json Placement(float ax, float ay, float x, float y, float w, float h);
nlohmann::json Placement(float ax, float ay, float x, float y, const nlohmann::json& size);

// An animator running the UI controller `controller` (assets/anim/<controller>.json) on real
// time, so panels still move while the game is paused. Without an animation library (bare
// test worlds) the animator has no controller and the panels simply stay where they are put.
eng::Animator* AddUiAnimator(eng::World& world, eng::Object& object, const std::string& controller);
