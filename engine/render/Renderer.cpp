#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {
std::uint64_t NextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}
}  // namespace

Renderer::Renderer(Pass pass) : m_pass(pass), m_serial(NextSerial()) {}

// A copy is a new renderer: later in creation order, and not yet registered.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingLayer(other.sortingLayer),
      orderInLayer(other.orderInLayer),
      drawWith(other.drawWith),
      m_pass(other.m_pass),
      m_serial(NextSerial()) {}

void Renderer::OnEnable() {
    if (RenderSystem* system = GetWorld().GetSystem<RenderSystem>()) system->Register(*this);
}

void Renderer::OnDisable() {
    if (m_system) m_system->Unregister(*this);
}

}  // namespace eng
