#include "fighters/BarScript.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "fighters/NumberText.h"

namespace {
// The bar counts as running low at or below this fill.
constexpr float kLowFill = 0.3f;
// The trailing fill follows at this share of the main fill's pace.
constexpr float kTrailPace = 0.3f;
}  // namespace

void BarScript::SetValue(float value) {
    currentValue = value;
    fillAmount = Map(value, 0.0f, MaxValue, 0.0f, 1.0f);
}

float BarScript::Map(float value, float inMin, float inMax, float outMin, float outMax) {
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

void BarScript::Update() { HandleBar(); }

void BarScript::HandleBar() {
    if (eng::Image* main = content.Get()) {
        const float dt = GetWorld().GetTime().DeltaTime();
        if (fillAmount != main->fillAmount) {
            main->fillAmount = glm::mix(main->fillAmount, fillAmount, std::clamp(dt * lerpSpeed, 0.0f, 1.0f));
            if (eng::Image* trail = content2.Get()) {
                trail->fillAmount =
                    glm::mix(trail->fillAmount, fillAmount, std::clamp(dt * kTrailPace * lerpSpeed, 0.0f, 1.0f));
                trail->color = remainColor;
            }
        }
        main->color = fillAmount > kLowFill ? fullColor : lowColor;
    }
    // The label is formatted only when a number changes, not every frame.
    eng::Text* label = textFill.Get();
    if (!label || (currentValue == m_labelValue && MaxValue == m_labelMax)) return;
    m_labelValue = currentValue;
    m_labelMax = MaxValue;
    label->text = GeneralNumber(currentValue) + "/" + GeneralNumber(MaxValue);
}
