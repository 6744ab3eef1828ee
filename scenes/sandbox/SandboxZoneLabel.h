#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// A trigger zone that shows its label while something tagged "Player" stands in it.
class SandboxZoneLabel : public eng::Cloneable<SandboxZoneLabel> {
public:
    eng::Ref<eng::Object> label;

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    int m_inside = 0;
};
