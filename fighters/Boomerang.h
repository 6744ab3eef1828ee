#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class Transform;
}

// Flies out from the boss to an offset mirrored with its facing, spinning, and after `time`
// seconds comes back; caught within reach of the boss it tells the boss ("throwback") and goes.
// However its flight ends, "throwback" is left set only while the boss waits in its catch
// state: a trigger left over from a late return would cut the boss's next catch short.
class Boomerang : public eng::Cloneable<Boomerang> {
public:
    static constexpr float kCatchDistance = 1.5f;
    static constexpr float kHandHeight = 1.0f;  // it leaves from and returns to above the boss's feet

    bool go = false;
    eng::Ref<eng::Object> itemToRotate;
    eng::Ref<eng::Object> player;  // the boss that threw it
    glm::vec2 moveTarget{0.0f};
    float time = 1.0f;
    float speedrot = 1.0f;
    float speedmov = 10.0f;
    glm::vec2 newPosition{0.0f};

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    eng::Routine Outbound();
    glm::vec2 Hand() const;
    void Finish();

    bool m_finished = false;
};
