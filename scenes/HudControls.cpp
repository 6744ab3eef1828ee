/*
 * Builds the on-screen controls of the HUD from the layout: a stick made of a base, a ring and a
 * knob, and five round action buttons. BuildHudControls creates them and hands them to the
 * Joystick component on the stick's base, which holds the pointers to the buttons. The skill
 * button alone also gets a cooldown from AddCooldown. The potion counter is passed to
 * GameManagerUI and the stick's object to StageRefs, where code outside can reach them.
 */
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/Joystick.h"
#include "scenes/HudParts.h"
#include "scenes/HudWidgets.h"
#include "scenes/StageParts.h"
#include "screens/ButtonColldown.h"
#include "screens/GameManagerUI.h"

using eng::JsonValue;

namespace {

// Buttons are anchored to the lower right corner of the screen, so "pos" is measured from there
// and a negative x moves a button inwards.
eng::Button* BuildActionButton(eng::World& world, eng::Object& parent, const std::string& name, const JsonValue& look,
                               float iconScale) {
    const float size = look.Optional("size", 96.0f);
    const glm::vec2 pos = look.Required<glm::vec2>("pos");
    return MakeRoundButton(world, name, &parent, Placement(1.0f, 0.0f, pos.x, pos.y, size, size),
                           look.Optional("color", eng::Color::White()), look.Required<std::string>("icon"), iconScale);
}

// The radial overlay and the seconds counter over the skill button.
void AddCooldown(eng::World& world, eng::Button& button, const JsonValue& look) {
    eng::Object& obj = button.GetObject();
    eng::Object* shade = MakeFill(world, "Cooldown", &obj);
    auto* overlay = shade->AddComponent<eng::Image>();
    // With a radial fill, fillAmount is the share of the disc that is dark. It starts at 0, so a
    // button that is ready shows no shade.
    overlay->type = eng::Image::Type::Filled;
    overlay->fillMethod = eng::Image::FillMethod::Radial360;
    overlay->fillOrigin = 2;
    overlay->fillAmount = 0.0f;
    overlay->color = {0.0f, 0.0f, 0.0f, 0.62f};
    // Half the side turns the square shade into a circle that matches the button: a size of 96
    // gives a radius of 48. The fallback size has to equal the one in BuildActionButton, or the
    // two would differ when the layout gives none.
    overlay->cornerRadius = look.Optional("size", 96.0f) * 0.5f;
    // The shade lies on top of the button, so it is kept out of pointer hits and the press goes to
    // the button.
    overlay->raycastTarget = false;
    eng::Text* timer = MakeLabel(world, "Timer", &obj, UiPlace{}, "", look.Optional("timerSize", 36.0f), eng::Color::White(), true);
    // The empty place given above does not matter, because the label is stretched over the whole
    // button here.
    timer->GetObject().GetComponent<eng::RectTransform>()->Stretch();
    timer->outlineWidth = 2.0f;

    auto* cooldown = obj.AddComponent<ButtonColldown>();
    cooldown->timerText = timer;
    cooldown->bg = overlay;
    cooldown->btn = &button;
    cooldown->delay = look.Optional("cooldown", 3.0f);
    cooldown->usedMana = look.Optional("usedMana", true);
    cooldown->onGround = look.Optional("onGround", false);
    cooldown->manaCost = look.Optional("manaCost", 20);
}

}  // namespace

void BuildHudControls(eng::World& world, eng::Object& canvas, const JsonValue& layout, GameManagerUI& hud, StageRefs& refs) {
    eng::Object* controls = MakeFill(world, "Controls", &canvas);

    const JsonValue stick = layout.Required("stick");
    const JsonValue stickPlace = stick.Required("place");
    // The stick is treated as square, so the width alone sets its round parts. A width of 200
    // gives a base radius of 100 and a ring 124 wide with a radius of 62.
    const float side = stickPlace.Required<glm::vec2>("size").x;
    eng::Image* base = MakePanel(world, "Stick", controls, ReadPlace(stickPlace), stick.Optional("base", eng::Color::White()),
                                 side * 0.5f);
    eng::Image* ring = MakePanel(world, "Ring", &base->GetObject(), Placement(0.5f, 0.5f, 0.0f, 0.0f, side * 0.62f, side * 0.62f),
                                 stick.Optional("ring", eng::Color::White()), side * 0.31f);
    // Ring and knob ignore the pointer, so a press on either lands on the base, the object that
    // carries the Joystick.
    ring->raycastTarget = false;
    const float knobSide = stick.Optional("knobSize", 96.0f);
    eng::Image* knob = MakePanel(world, "Knob", &base->GetObject(), Placement(0.5f, 0.5f, 0.0f, 0.0f, knobSide, knobSide),
                                 stick.Optional("knob", eng::Color::White()), knobSide * 0.5f);
    knob->raycastTarget = false;

    const JsonValue buttons = layout.Required("buttons");
    const float iconScale = buttons.Optional("iconScale", 0.5f);
    auto* joystick = base->GetObject().AddComponent<Joystick>();
    joystick->bgImg = base;
    joystick->joystickImg = knob;
    joystick->btnAttack = BuildActionButton(world, *controls, "Attack", buttons.Required("attack"), iconScale);
    joystick->btnJump = BuildActionButton(world, *controls, "Jump", buttons.Required("jump"), iconScale);
    joystick->btnSlide = BuildActionButton(world, *controls, "Slide", buttons.Required("slide"), iconScale);
    joystick->btnSkill = BuildActionButton(world, *controls, "Skill", buttons.Required("skill"), iconScale);
    AddCooldown(world, *joystick->btnSkill, buttons.Required("skill"));
    const JsonValue potion = buttons.Required("potion");
    joystick->btnHP = BuildActionButton(world, *controls, "Potion", potion, iconScale);

    const float potionSide = potion.Optional("size", 84.0f);
    // Hangs over the button's lower right corner, 10 to the right and 6 down, and its box grows
    // with the button: a side of 100 makes it 60 by 40.
    eng::Text* count = MakeLabel(world, "Count", &joystick->btnHP->GetObject(),
                                 Placement(1.0f, 0.0f, 10.0f, -6.0f, potionSide * 0.6f, potionSide * 0.4f), "x0",
                                 potion.Optional("countSize", 22.0f), eng::Color::White(), true);
    count->outlineWidth = 2.0f;
    hud.btnHPText = count;
    refs.joystick = &base->GetObject();
}
