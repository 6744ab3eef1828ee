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

using nlohmann::json;

namespace {

eng::Button* BuildActionButton(eng::World& world, eng::Object& parent, const std::string& name, json look, float iconScale) {
    const float size = look.value("size", 96.0f);
    return MakeRoundButton(world, name, &parent,
                           Placement(1.0f, 0.0f, look["pos"][0].get<float>(), look["pos"][1].get<float>(), size, size),
                           UiColor(look["color"]), look.value("icon", std::string()), iconScale);
}

// The radial overlay and the seconds counter over the skill button.
void AddCooldown(eng::World& world, eng::Button& button, json look) {
    eng::Object& obj = button.GetObject();
    eng::Object* shade = MakeFill(world, "Cooldown", &obj);
    auto* overlay = shade->AddComponent<eng::Image>();
    overlay->type = eng::Image::Type::Filled;
    overlay->fillMethod = eng::Image::FillMethod::Radial360;
    overlay->fillOrigin = 2;
    overlay->fillAmount = 0.0f;
    overlay->color = {0.0f, 0.0f, 0.0f, 0.62f};
    overlay->cornerRadius = look.value("size", 96.0f) * 0.5f;
    overlay->raycastTarget = false;
    eng::Text* timer = MakeLabel(world, "Timer", &obj, json::object(), "", look.value("timerSize", 36.0f), eng::Color::White(), true);
    timer->GetObject().GetComponent<eng::RectTransform>()->Stretch();
    timer->outlineWidth = 2.0f;

    auto* cooldown = obj.AddComponent<ButtonColldown>();
    cooldown->timerText = timer;
    cooldown->bg = overlay;
    cooldown->btn = &button;
    cooldown->delay = look.value("cooldown", 3.0f);
    cooldown->usedMana = look.value("usedMana", true);
    cooldown->onGround = look.value("onGround", false);
    cooldown->manaCost = look.value("manaCost", 20);
}

}  // namespace

void BuildHudControls(eng::World& world, eng::Object& canvas, const json& constLayout, GameManagerUI& hud, StageRefs& refs) {
    json layout = constLayout;
    eng::Object* controls = MakeFill(world, "Controls", &canvas);

    json stick = layout["stick"];
    const float side = stick["place"]["size"][0].get<float>();
    eng::Image* base = MakePanel(world, "Stick", controls, stick["place"], UiColor(stick["base"]), side * 0.5f);
    eng::Image* ring = MakePanel(world, "Ring", &base->GetObject(), Placement(0.5f, 0.5f, 0.0f, 0.0f, side * 0.62f, side * 0.62f),
                                 UiColor(stick["ring"]), side * 0.31f);
    ring->raycastTarget = false;
    const float knobSide = stick.value("knobSize", 96.0f);
    eng::Image* knob = MakePanel(world, "Knob", &base->GetObject(), Placement(0.5f, 0.5f, 0.0f, 0.0f, knobSide, knobSide),
                                 UiColor(stick["knob"]), knobSide * 0.5f);
    knob->raycastTarget = false;

    json buttons = layout["buttons"];
    const float iconScale = buttons.value("iconScale", 0.5f);
    auto* joystick = base->GetObject().AddComponent<Joystick>();
    joystick->bgImg = base;
    joystick->joystickImg = knob;
    joystick->btnAttack = BuildActionButton(world, *controls, "Attack", buttons["attack"], iconScale);
    joystick->btnJump = BuildActionButton(world, *controls, "Jump", buttons["jump"], iconScale);
    joystick->btnSlide = BuildActionButton(world, *controls, "Slide", buttons["slide"], iconScale);
    joystick->btnSkill = BuildActionButton(world, *controls, "Skill", buttons["skill"], iconScale);
    AddCooldown(world, *joystick->btnSkill, buttons["skill"]);
    joystick->btnHP = BuildActionButton(world, *controls, "Potion", buttons["potion"], iconScale);

    json potion = buttons["potion"];
    const float potionSide = potion.value("size", 84.0f);
    eng::Text* count = MakeLabel(world, "Count", &joystick->btnHP->GetObject(),
                                 Placement(1.0f, 0.0f, 10.0f, -6.0f, potionSide * 0.6f, potionSide * 0.4f), "x0",
                                 potion.value("countSize", 22.0f), eng::Color::White(), true);
    count->outlineWidth = 2.0f;
    hud.btnHPText = count;
    refs.joystick = &base->GetObject();
}
