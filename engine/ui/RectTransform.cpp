#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace eng {

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::Stretch() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

const RectTransform* RectTransform::ParentRect() const {
    for (const Object* up = GetObject().Parent(); up; up = up->Parent())
        if (const auto* rect = up->GetComponent<RectTransform>()) return rect;
    return nullptr;
}

RectTransform::Placement RectTransform::Place() const {
    if (const Canvas* canvas = GetObject().GetComponent<Canvas>(); canvas && canvas->IsRoot()) {
        if (canvas->renderMode == Canvas::RenderMode::ScreenSpace) {
            const glm::vec2 size = canvas->ScreenSize() / canvas->ScaleFactor();
            return {{0.0f, 0.0f}, {1.0f, 1.0f}, {-size * 0.5f, size}};
        }
        return {{0.0f, 0.0f}, {1.0f, 1.0f}, {-pivot * sizeDelta, sizeDelta}};
    }
    const RectTransform* parent = ParentRect();
    if (!parent) return {{0.0f, 0.0f}, {1.0f, 1.0f}, {-pivot * sizeDelta, sizeDelta}};

    const Placement up = parent->Place();
    const glm::vec2 anchorLow = up.local.min + up.local.size * anchorMin;
    const glm::vec2 anchorHigh = up.local.min + up.local.size * anchorMax;
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
    const glm::vec2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    const glm::vec2 ownScale(GetTransform().localScale);
    return {up.offset + up.scale * pivotInParent, up.scale * ownScale, {-pivot * size, size}};
}

UiRect RectTransform::LocalRect() const { return Place().local; }

void RectTransform::SetSize(int axis, float size) {
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->Size()[axis] : 0.0f;
    sizeDelta[axis] = size - (anchorMax[axis] - anchorMin[axis]) * parentSize;
}

UiRect RectTransform::CanvasRect() const {
    const Placement placed = Place();
    const glm::vec2 a = placed.offset + placed.scale * placed.local.min;
    const glm::vec2 b = placed.offset + placed.scale * placed.local.Max();
    const glm::vec2 lo = glm::min(a, b);
    return {lo, glm::max(a, b) - lo};
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    for (const Object* up = &GetObject(); up; up = up->Parent())
        if (auto* canvas = up->GetComponent<Canvas>()) root = canvas;
    return root;
}

CanvasMapping RectTransform::Mapping() const {
    const Canvas* canvas = RootCanvas();
    return canvas ? canvas->Mapping() : CanvasMapping{};
}

glm::vec2 RectTransform::PixelScale() const { return glm::abs(Mapping().pixelsPerUnit * Place().scale); }

UiRect RectTransform::ScreenRect() const { return Mapping().ToScreen(CanvasRect()); }

std::optional<glm::vec2> RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
    const Canvas* canvas = RootCanvas();
    if (!canvas) return std::nullopt;
    const CanvasMapping mapping = canvas->Mapping();
    const Placement placed = Place();
    if (!mapping.Invertible() || placed.scale.x == 0.0f || placed.scale.y == 0.0f) return std::nullopt;
    return (mapping.ToCanvas(screenPoint) - placed.offset) / placed.scale;
}

float* RectTransform::AnimatedField(std::string_view property) {
    if (property == "anchoredPosition.x") return &anchoredPosition.x;
    if (property == "anchoredPosition.y") return &anchoredPosition.y;
    if (property == "sizeDelta.x") return &sizeDelta.x;
    if (property == "sizeDelta.y") return &sizeDelta.y;
    if (property == "scale.x" || property == "scale") return &GetTransform().localScale.x;
    if (property == "scale.y") return &GetTransform().localScale.y;
    return nullptr;
}

bool RectTransform::SetAnimatedValue(std::string_view property, float value) {
    float* field = AnimatedField(property);
    if (!field) return false;
    *field = value;
    if (property == "scale") GetTransform().localScale.y = value;
    return true;
}

std::optional<float> RectTransform::GetAnimatedValue(std::string_view property) const {
    if (float* field = const_cast<RectTransform*>(this)->AnimatedField(property)) return *field;
    return std::nullopt;
}

}  // namespace eng
