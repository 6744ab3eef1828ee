/*
 * Creates a menu's camera and canvas, and ties a world figure to a layout rectangle through a
 * PreviewStand.
 */
#include "scenes/MenuCommon.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "screens/PreviewStand.h"

void AddMenuCamera(eng::World& world, eng::Color paper) {
    eng::Object* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag(eng::Camera::kMainTag);
    cameraObject->GetTransform().localPosition = {0.0f, 0.0f, -10.0f};
    cameraObject->AddComponent<eng::Camera>()->backgroundColor = paper;
}

eng::Object* AddMenuCanvas(eng::World& world, const std::string& name, const eng::JsonValue& look) {
    eng::Object* canvasObject = world.CreateObject(name);
    canvasObject->AddComponent<eng::RectTransform>();
    auto* canvas = canvasObject->AddComponent<eng::Canvas>();
    // The canvas's own values are the fallbacks, so the layout may leave out either key.
    canvas->referenceResolution = look.Optional("referenceResolution", canvas->referenceResolution);
    canvas->matchWidthOrHeight = look.Optional("matchWidthOrHeight", canvas->matchWidthOrHeight);
    return canvasObject;
}

void StandOn(eng::Object& figure, eng::Object& stand, float figureHeight) {
    auto* pin = figure.AddComponent<PreviewStand>();
    // The rect is looked up once, here, so `stand` must already have its RectTransform when this
    // is called.
    pin->stand = stand.GetComponent<eng::RectTransform>();
    pin->figureHeight = figureHeight;
}
