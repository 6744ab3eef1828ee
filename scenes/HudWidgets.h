#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/platform/JsonReader.h"

namespace eng {
class Animator;
class Button;
class Image;
class Object;
class RectTransform;
class Text;
class World;
}  // namespace eng

// Small builders for the screens' widgets, driven by the layout documents under UI/. The
// documents are read strictly: a wrong type or a key no builder knows stops the scene with
// one line naming the file and the JSON path.

// Where a widget sits, in reference-resolution units: the centre and a zero offset unless
// told otherwise; a size left out keeps the rect's own.
struct UiPlace {
    glm::vec2 anchor{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 pos{0.0f};
    std::optional<glm::vec2> size;
};
// {"anchor": [x, y], "pivot": [x, y], "pos": [x, y], "size": [w, h]}, each optional; the
// pivot defaults to the anchor.
UiPlace ReadPlace(const eng::JsonValue& place);
UiPlace Placement(float ax, float ay, float x, float y, float w, float h);
UiPlace Placement(float ax, float ay, float x, float y, glm::vec2 size);

// What a pill button shows: {"color", "icon", "label"}, each optional (white, none, empty).
struct PillLook {
    eng::Color color = eng::Color::White();
    std::string icon;
    std::string label;
};
PillLook ReadPill(const eng::JsonValue& look);

// The layout document at `path`; a missing or broken file throws a JsonError.
eng::JsonDocument LoadUiLayout(eng::World& world, const std::string& path);

eng::RectTransform* Place(eng::Object& object, const UiPlace& place);

eng::Object* MakeRect(eng::World& world, const std::string& name, eng::Object* parent, const UiPlace& place);
// A stretched child that fills its parent.
eng::Object* MakeFill(eng::World& world, const std::string& name, eng::Object* parent);
// A rounded panel; a radius of half the smaller side makes a circle.
eng::Image* MakePanel(eng::World& world, const std::string& name, eng::Object* parent, const UiPlace& place,
                      eng::Color color, float radius);
// A horizontal fill that fills its parent, for bars.
eng::Image* MakeFillImage(eng::World& world, const std::string& name, eng::Object* parent, eng::Color color,
                          float radius);
eng::Image* MakeIcon(eng::World& world, const std::string& name, eng::Object* parent, const UiPlace& place,
                     const std::string& art, eng::Color color = eng::Color::White());
// A text of the form "@KEY" names a localised label (data/LabelTexts), shown in the player's
// language.
eng::Text* MakeLabel(eng::World& world, const std::string& name, eng::Object* parent, const UiPlace& place,
                     const std::string& text, float size, eng::Color color, bool bold);
// A round button with an icon filling `iconScale` of it; the icon is child 0.
eng::Button* MakeRoundButton(eng::World& world, const std::string& name, eng::Object* parent, const UiPlace& place,
                             eng::Color color, const std::string& icon, float iconScale);
// A pill button with an icon on the left and a bold label.
eng::Button* MakePillButton(eng::World& world, const std::string& name, eng::Object* parent, const UiPlace& place,
                            const PillLook& look, float textSize);

// An animator running the UI controller `controller` (assets/anim/<controller>.json) on real
// time, so panels still move while the game is paused. Without an animation library (bare
// test worlds) the animator has no controller and the panels simply stay where they are put.
eng::Animator* AddUiAnimator(eng::World& world, eng::Object& object, const std::string& controller);
