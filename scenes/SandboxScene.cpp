/*
 * Builds a developer's test scene straight from numbers in the code, without a layout document.
 * BuildWorld makes the camera, the ground, a controllable hero, a trigger zone and snow; BuildUi
 * then adds text, two pulsing fills, a button that stops time and the zone's label. The order
 * matters, because BuildUi finds the zone by name and gives it the label.
 */
#include "scenes/SandboxScene.h"

#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Stickman.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/sandbox/SandboxFillPulse.h"
#include "scenes/sandbox/SandboxWalker.h"
#include "scenes/sandbox/SandboxZoneLabel.h"

namespace {

const eng::Color kPaper{0.95f, 0.93f, 0.87f, 1.0f};
// Partly transparent, so the scene shows through the panels.
const eng::Color kPanel{0.08f, 0.09f, 0.12f, 0.78f};

// A solid block given by its centre. Collider and picture take the same size, so what is seen is
// what can be stood on.
eng::Object* Block(eng::World& world, const std::string& name, glm::vec2 center, glm::vec2 size,
                   const std::string& art) {
    eng::Object* block = world.CreateObject(name);
    block->SetTag("Ground");
    block->GetTransform().localPosition = {center, 0.0f};
    block->AddComponent<eng::BoxCollider2D>()->SetSize(size);
    auto* sprite = block->AddComponent<eng::SpriteRenderer>();
    sprite->sprite = art;
    sprite->size = size;
    return block;
}

// Pins a rectangle to one point of its parent. With both anchors and the pivot at that point it
// does not stretch, and the position is the gap between matching corners: anchor {1, 0} and
// position {-40, 40} leave 40 units to the right edge and 40 to the bottom.
eng::RectTransform* UiRect(eng::Object* object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* rect = object->AddComponent<eng::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

// Each label's object is named "Label", so one that has to be told apart needs a new name
// afterwards.
eng::Text* Label(eng::World& world, eng::Object* parent, const std::string& text, glm::vec2 anchor,
                 glm::vec2 position, float fontSize, glm::vec2 size = {520.0f, 60.0f}) {
    eng::Object* object = world.CreateObject("Label", parent);
    UiRect(object, anchor, position, size);
    auto* label = object->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = eng::TextAnchor::MiddleCenter;
    return label;
}

eng::Image* Panel(eng::World& world, eng::Object* parent, const std::string& name, glm::vec2 anchor,
                  glm::vec2 position, glm::vec2 size, eng::Color color) {
    eng::Object* object = world.CreateObject(name, parent);
    UiRect(object, anchor, position, size);
    auto* image = object->AddComponent<eng::Image>();
    image->color = color;
    // A default for all panels; callers that need another shape overwrite it on the returned
    // image.
    image->cornerRadius = 14.0f;
    return image;
}

void BuildWorld(eng::World& world) {
    eng::Object* camera = world.CreateObject("Main Camera");
    camera->SetTag(eng::Camera::kMainTag);
    camera->GetTransform().localPosition = {0.0f, 6.5f, -10.0f};
    auto* view = camera->AddComponent<eng::Camera>();
    // Half the height of a view 35 units wide at 16:9: 35 / 3.556 is about 9.84. Around the
    // camera's y of 6.5 that shows heights from about -3.3 to 16.3.
    view->orthographicSize = 35.0f / (2.0f * 16.0f / 9.0f);
    view->backgroundColor = kPaper;

    eng::Object* hills = world.CreateObject("Hills");
    hills->GetTransform().localPosition = {0.0f, 4.0f, 0.0f};
    auto* hillArt = hills->AddComponent<eng::SpriteRenderer>();
    hillArt->sprite = "Art/Background/hills.svg";
    // At 40 wide the hills reach 2.5 units past each side of the 35 unit view.
    hillArt->size = {40.0f, 0.0f};
    hillArt->sortingLayer = "Background";
    hillArt->color = {0.78f, 0.8f, 0.76f, 1.0f};

    // Centred at -0.5 and 1 high, so the ground's top lies at y 0, where the hero and the zone
    // start. The platform's top is at 3.2 + 0.25 = 3.45.
    Block(world, "Ground", {0.0f, -0.5f}, {36.0f, 1.0f}, "Art/ground.svg");
    Block(world, "Platform", {7.0f, 3.2f}, {5.0f, 0.5f}, "Art/platform.svg");

    eng::Object* hero = world.CreateObject("Player");
    hero->SetTag("Player");
    hero->GetTransform().localPosition = {-9.0f, 0.0f, 0.0f};
    hero->GetTransform().localScale = {1.4f, 1.4f, 1.0f};
    auto* body = hero->AddComponent<eng::Rigidbody2D>();
    // Keeps the hero upright when it runs into an edge.
    body->SetConstraints(eng::Constraints2D::kFreezeRotation);
    body->SetGravityScale(3.0f);
    // The body stays simulated even while the hero stands still.
    body->SetSleepingAllowed(false);
    auto* box = hero->AddComponent<eng::BoxCollider2D>();
    box->SetSize({0.7f, 2.0f});
    // Half the box's height, which puts its bottom at the object's origin, so the hero's position
    // is where its feet are.
    box->SetOffset({0.0f, 1.0f});
    auto* figure = hero->AddComponent<eng::Stickman>();
    figure->SetAttachment("handFront", "Art/Equipment/sword_basic.svg", {0.05f, 0.0f}, -90.0f, 1.0f);
    figure->SetAttachment("head", "Art/Equipment/hat_straw.svg", {0.3f, 0.0f}, -90.0f, 1.0f);
    auto* animator = hero->AddComponent<eng::Animator>();
    // Without the library the hero is still built, only with no controller on its animator.
    if (auto* library = world.GetService<eng::AnimationLibrary>()) animator->SetController(library->Controller("sandbox"));
    hero->AddComponent<SandboxWalker>();

    eng::Object* zone = world.CreateObject("Zone");
    zone->GetTransform().localPosition = {0.0f, 1.5f, 0.0f};
    auto* trigger = zone->AddComponent<eng::BoxCollider2D>();
    trigger->SetSize({3.0f, 3.0f});
    // A trigger, so the hero walks through it. It covers x from -1.5 to 1.5 and rises from the
    // ground's top to y 3.
    trigger->SetTrigger(true);
    auto* aura = zone->AddComponent<eng::ParticleSystem>();
    aura->LoadPreset("Particles/gloveAura.json");
    zone->AddComponent<SandboxZoneLabel>();

    eng::Object* snow = world.CreateObject("Snow");
    // Just above the upper edge of the view at about 16.3, so the flakes start out of sight.
    snow->GetTransform().localPosition = {0.0f, 17.0f, 0.0f};
    snow->AddComponent<eng::ParticleSystem>()->LoadPreset("Particles/snow.json");
}

void BuildUi(eng::World& world) {
    eng::Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();

    Panel(world, canvas, "Top", {0.5f, 1.0f}, {0.0f, -16.0f}, {640.0f, 150.0f}, kPanel);
    eng::Text* title = Label(world, canvas, "<b>SANDBOX</b>", {0.5f, 1.0f}, {0.0f, -24.0f}, 34.0f);
    title->color = eng::Color::White();
    eng::Text* languages = Label(world, canvas, "Ready  ·  <color=#ffd23f>готовы</color>  ·  <color=#4fc3ff>Bắt đầu</color>",
                                 {0.5f, 1.0f}, {0.0f, -74.0f}, 26.0f, {620.0f, 40.0f});
    languages->color = eng::Color::White();
    Label(world, canvas, "arrows or A/D run, Space jumps", {0.5f, 1.0f}, {0.0f, -112.0f}, 18.0f)->color = {0.8f, 0.8f, 0.8f, 1.0f};

    // A fill bar (health red) whose fill swings, over its dark track.
    Panel(world, canvas, "BarTrack", {0.0f, 1.0f}, {24.0f, -24.0f}, {300.0f, 30.0f}, kPanel);
    // Inset by 4 units on each side: 24 + 4 = 28 for the position, and 300 - 8 by 30 - 8 for the
    // size.
    eng::Image* fill = Panel(world, canvas, "BarFill", {0.0f, 1.0f}, {28.0f, -28.0f}, {292.0f, 22.0f},
                             {0.86f, 0.2f, 0.2f, 1.0f});
    // With this type the image draws only a share of itself, which is what lets the fill swing.
    fill->type = eng::Image::Type::Filled;
    fill->fillMethod = eng::Image::FillMethod::Horizontal;
    // Square corners in place of the rounding that Panel gives.
    fill->cornerRadius = 0.0f;
    fill->GetObject().AddComponent<SandboxFillPulse>();

    // A cooldown over a round button, and a button that freezes and thaws time.
    eng::Image* cooldown = Panel(world, canvas, "Cooldown", {1.0f, 0.0f}, {-40.0f, 40.0f}, {110.0f, 110.0f},
                                 {0.2f, 0.45f, 0.95f, 0.9f});
    // Half of 110, which makes the square panel a circle.
    cooldown->cornerRadius = 55.0f;
    cooldown->type = eng::Image::Type::Filled;
    cooldown->fillMethod = eng::Image::FillMethod::Radial360;
    cooldown->GetObject().AddComponent<SandboxFillPulse>()->period = 3.0f;

    eng::Image* buttonImage = Panel(world, canvas, "TimeButton", {1.0f, 0.0f}, {-180.0f, 48.0f}, {220.0f, 70.0f},
                                    {0.96f, 0.78f, 0.2f, 1.0f});
    // As large as the button and centred on it, so the text sits in the middle.
    Label(world, &buttonImage->GetObject(), "<b>Freeze time</b>", {0.5f, 0.5f}, {0.0f, 0.0f}, 24.0f, {220.0f, 70.0f})
        ->color = {0.1f, 0.1f, 0.1f, 1.0f};
    auto* button = buttonImage->GetObject().AddComponent<eng::Button>();
    // The listener runs after this function has returned, so it holds the world's address by
    // value; the world has to outlive the button.
    eng::World* owner = &world;
    button->onClick.AddListener([owner] {
        eng::Time& time = owner->GetTime();
        // Any positive scale becomes 0, and 0 becomes 1. An earlier speed is not remembered: from
        // 0.5 the first press gives 0 and the second 1.
        time.SetTimeScale(time.TimeScale() > 0.0f ? 0.0f : 1.0f);
    });

    eng::Text* zoneLabel = Label(world, canvas, "<b>In the zone!</b>", {0.5f, 0.5f}, {0.0f, 60.0f}, 40.0f);
    // Replaces the common name "Label", so that this object can be told from the others.
    zoneLabel->GetObject().SetName("ZoneLabel");
    zoneLabel->color = {0.1f, 0.55f, 0.3f, 1.0f};
    zoneLabel->outlineWidth = 2.0f;
    zoneLabel->outlineColor = eng::Color::White();
    // The zone exists only if BuildWorld has run; without it the label is left unconnected.
    if (eng::Object* zone = world.Find("Zone")) zone->GetComponent<SandboxZoneLabel>()->label = &zoneLabel->GetObject();
}

}  // namespace

// The scene is built in the same way when the world has no AppServices; only the debug switch is
// skipped.
void BuildSandboxScene(eng::World& world) {
    // A developer's scene: the developer keys are on from here for the rest of the run.
    if (eng::AppServices* services = world.GetService<eng::AppServices>()) services->SetDebug(true);
    BuildWorld(world);
    BuildUi(world);
}
