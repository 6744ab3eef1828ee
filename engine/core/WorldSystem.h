#pragma once

namespace eng {

class World;
class Object;

// An engine layer that takes part in the frame (input, physics, animation, rendering).
// Systems run in the order they were added; each hook says where in the frame it runs.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // First thing in a frame: poll and latch input.
    virtual void BeginFrame(World& world) {}
    // Once per fixed step, after every component's FixedUpdate.
    virtual void FixedStep(World& world, float step) {}
    // After the routines: transitions, state behaviours, pose sampling.
    virtual void Animate(World& world, float deltaTime) {}
    // After every LateUpdate; the frame's picture.
    virtual void Render(World& world) {}
    // An object is about to be destroyed (end of frame, or a scene load). Its components
    // have had OnDestroy; its handle still resolves.
    virtual void OnObjectDestroyed(Object& object) {}
    // An object's active flag in the hierarchy or its layer changed.
    virtual void OnObjectChanged(Object& object) {}
    // A scene has been assembled and its objects woken.
    virtual void OnSceneLoaded(World& world) {}
};

}  // namespace eng
