/*
 * Links the camera's movement to the background's layers. Start finds the ParallaxCamera if none
 * was set, adds a callback to it and collects the layers among the direct children; afterwards
 * each reported movement goes through Move to every layer that still exists.
 */
#include "core/ParallaxBackground.h"

#include <string>

#include "core/ParallaxCamera.h"
#include "core/ParallaxLayer.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

void ParallaxBackground::Start() {
    if (!parallaxCamera)
        if (eng::Camera* camera = eng::Camera::Main(GetWorld()))
            // The main camera's lens may sit on a child of the object that moves (the shake's).
            parallaxCamera = camera->GetObject().GetComponentInParent<ParallaxCamera>();
    if (ParallaxCamera* camera = parallaxCamera.Get()) {
        // A weak handle: the camera may outlive this background.
        eng::Ref<ParallaxBackground> self = this;
        camera->onCameraTranslate.push_back([self](float deltaX, float deltaY) {
            if (ParallaxBackground* background = self.Get()) background->Move(deltaX, deltaY);
        });
    }
    SetLayers();
}

void ParallaxBackground::SetLayers() {
    // Emptying the list first lets this run again after the children change without moving a layer
    // twice.
    parallaxLayers.clear();
    const auto& children = GetObject().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        ParallaxLayer* layer = children[i]->GetComponent<ParallaxLayer>();
        if (!layer) continue;
        // The number is the child's place among all children, so names can skip: a plain child
        // between two layers gives Layer-0 and Layer-2.
        children[i]->SetName("Layer-" + std::to_string(i));
        parallaxLayers.emplace_back(layer);
    }
}

void ParallaxBackground::Move(float deltaX, float deltaY) {
    for (const auto& layer : parallaxLayers)
        if (layer) layer->Move(deltaX, deltaY);
}
