#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class RenderContext;
class RenderSystem;

// Something the render system draws in world space. Renderers are drawn by sorting layer
// (back to front, see RenderSystem::SetSortingLayers), then order in layer, then creation
// order; effects (particles) are drawn after every scene renderer, in the same order.
// A renderer may be drawn with another one instead (drawWith).
// A renderer takes part while it is enabled on an active object and a RenderSystem exists.
class Renderer : public Component {
public:
    std::string sortingLayer = "Default";
    int orderInLayer = 0;
    // When set, this renderer is drawn as part of that one (a hat or a weapon with its
    // figure): right after it, or right before it for a negative order in layer, and never
    // between it and another renderer. Its own sorting layer is then not used, and the
    // other renderer's own drawWith is not followed.
    Ref<Renderer> drawWith;

    std::uint64_t CreationOrder() const { return m_serial; }
    bool IsEffect() const { return m_pass == Pass::Effects; }

    // Called by RenderSystem::Render in draw order. Must only draw: no spawning,
    // destroying, or writing transforms.
    virtual void Draw(RenderContext& context) = 0;
    // Called once per frame from the render system's Animate with the scaled frame time
    // (0 while the game is paused). May queue Destroy; must not create objects.
    virtual void Simulate(float deltaTime) {}

    void OnEnable() final;
    void OnDisable() final;

protected:
    enum class Pass { Scene, Effects };
    explicit Renderer(Pass pass = Pass::Scene);
    Renderer(const Renderer& other);

private:
    friend class RenderSystem;
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

    Pass m_pass;
    std::uint64_t m_serial;
    RenderSystem* m_system = nullptr;
    std::size_t m_slot = kNoSlot;
};

}  // namespace eng
