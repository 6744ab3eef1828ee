#pragma once
#include <limits>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// A fill bar: the main fill eases toward its target, an optional trailing fill follows
// more slowly, and the colour warns when the bar runs low.
class BarScript : public eng::Cloneable<BarScript> {
public:
    float fillAmount = 0.0f;
    float lerpSpeed = 1.0f;
    float MaxValue = 0.0f;
    eng::Ref<eng::Text> textFill;
    eng::Ref<eng::Image> content;
    eng::Ref<eng::Image> content2;
    eng::Color fullColor = eng::Color::White();
    eng::Color lowColor = eng::Color::White();
    eng::Color remainColor = eng::Color::White();
    bool lerpColor = false;
    float currentValue = 0.0f;

    void SetValue(float value);
    static float Map(float value, float inMin, float inMax, float outMin, float outMax);

    void Update() override;

private:
    void HandleBar();

    // The numbers the label shows; none at first.
    float m_labelValue = std::numeric_limits<float>::quiet_NaN();
    float m_labelMax = std::numeric_limits<float>::quiet_NaN();
};
