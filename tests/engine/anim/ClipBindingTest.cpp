#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Animatable.h"
#include "engine/core/Log.h"
#include "tests/engine/anim/AnimTestKit.h"

namespace {

using animtest::AnimWorld;
using animtest::Controller;

// Stands in for a skeleton or a UI widget: remembers the last value of each property.
class Tinted : public eng::Cloneable<Tinted>, public eng::Animatable {
public:
    std::map<std::string, float> values;

    std::string_view AnimatableType() const override { return "Tinted"; }
    bool SetAnimatedValue(std::string_view property, float value) override {
        if (property != "alpha" && property != "angle.ArmL") return false;
        values[std::string(property)] = value;
        return true;
    }
};

// One second, not looping: the body slides 2 units right, the hitbox is live from 0.25 s
// to 0.5 s, the tint fades, and two curves point at things that are not there.
const char* kSwing = R"({
  "states": [{"name": "Swing", "clip": "swing"}],
  "clips": {"swing": {"length": 1.0, "curves": [
    {"path": "Body", "target": "Transform", "property": "localPosition.x",
     "keys": [[0, 0], [1, 2]], "interpolation": "linear"},
    {"path": "Body", "target": "Transform", "property": "angle",
     "keys": [[0, 0], [1, 90]], "interpolation": "linear"},
    {"path": "Weapon/Hitbox", "target": "Object", "property": "active",
     "keys": [[0, 0], [0.25, 1], [0.5, 0]], "interpolation": "step"},
    {"path": "", "target": "Tinted", "property": "alpha",
     "keys": [[0, 1], [1, 0]], "interpolation": "linear"},
    {"path": "Body/Tail", "target": "Transform", "property": "localScale.x", "keys": [[0, 1]]},
    {"path": "", "target": "Tinted", "property": "glow", "keys": [[0, 1]]}
  ]}}
})";

struct Fighter {
    eng::Object* root;
    eng::Object* body;
    eng::Object* hitbox;
    Tinted* tint;
};

Fighter MakeFighter(AnimWorld& w, const std::shared_ptr<const eng::AnimatorController>& controller) {
    Fighter f;
    f.root = w.world.CreateObject("Fighter");
    f.body = w.world.CreateObject("Body", f.root);
    eng::Object* weapon = w.world.CreateObject("Weapon", f.root);
    f.hitbox = w.world.CreateObject("Hitbox", weapon);
    f.tint = f.root->AddComponent<Tinted>();
    f.root->AddComponent<eng::Animator>()->SetController(controller);
    return f;
}

TEST(ClipBinding, ClipDrivesChildTransformsActiveFlagsAndAnimatables) {
    AnimWorld w;
    eng::LogCapture log;
    const Fighter f = MakeFighter(w, Controller(kSwing));
    w.Frames(1);  // entered at 0 s
    EXPECT_FLOAT_EQ(f.body->GetTransform().localPosition.x, 0.0f);
    EXPECT_FALSE(f.hitbox->ActiveSelf());
    EXPECT_FLOAT_EQ(f.tint->values["alpha"], 1.0f);

    w.Frames(18);  // 0.3 s
    EXPECT_NEAR(f.body->GetTransform().localPosition.x, 0.6f, 1e-4f);
    EXPECT_NEAR(f.body->GetTransform().LocalAngle(), 27.0f, 1e-3f);
    EXPECT_TRUE(f.hitbox->ActiveSelf());
    EXPECT_NEAR(f.tint->values["alpha"], 0.7f, 1e-4f);

    w.Frames(18);  // 0.6 s
    EXPECT_FALSE(f.hitbox->ActiveSelf());

    w.Frames(60);  // past the end: the last pose holds
    EXPECT_FLOAT_EQ(f.body->GetTransform().localPosition.x, 2.0f);
    EXPECT_FLOAT_EQ(f.tint->values["alpha"], 0.0f);
}

TEST(ClipBinding, UnresolvedCurvesWarnOnceAcrossAnimatorsAndFrames) {
    AnimWorld w;
    auto controller = Controller(kSwing);
    eng::LogCapture log;
    MakeFighter(w, controller);
    MakeFighter(w, controller);
    w.Frames(5);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("(\"Body/Tail\", Transform, localScale.x): no object at that path"));
    EXPECT_TRUE(log.Contains("(\"\", Tinted, glow): the component has no such property"));
}

TEST(ClipBinding, ATargetDestroyedWhileBoundIsSkipped) {
    AnimWorld w;
    const Fighter f = MakeFighter(w, Controller(kSwing));
    w.Frames(2);
    w.world.Destroy(f.body);
    w.Frames(20);
    EXPECT_TRUE(f.hitbox->ActiveSelf()) << "the other curves keep running";
}

}  // namespace

namespace {

// "Swing" moves the body and switches the hitbox; "Pose" only turns the body; "Rest" has
// no clip at all.
const char* kWriteDefaults = R"({
  "parameters": [{"name": "to", "type": "int"}],
  "anyState": [
    {"to": "Swing", "conditions": [["to", "Equals", 1]]},
    {"to": "Pose", "conditions": [["to", "Equals", 2]]},
    {"to": "Rest", "conditions": [["to", "Equals", 3]]}
  ],
  "states": [{"name": "Rest"}, {"name": "Swing", "clip": "swing"}, {"name": "Pose", "clip": "pose"}],
  "clips": {
    "swing": {"length": 1.0, "curves": [
      {"path": "Body", "target": "Transform", "property": "localPosition.x", "keys": [[0, 9], [1, 9]]},
      {"path": "Weapon/Hitbox", "target": "Object", "property": "active", "keys": [[0, 1]]}]},
    "pose": {"length": 1.0, "curves": [
      {"path": "Body", "target": "Transform", "property": "angle", "keys": [[0, 45]]}]}
  }
})";

}  // namespace

// A state puts back, as it starts, every property that another clip of the controller drove
// and its own clip does not: to the value it had before any clip wrote it.
TEST(ClipBinding, AStateRestoresWhatOnlyOtherClipsDrive) {
    AnimWorld w;
    const Fighter f = MakeFighter(w, Controller(kWriteDefaults));
    auto* animator = f.root->GetComponent<eng::Animator>();
    f.body->GetTransform().localPosition.x = 2.0f;
    f.body->GetTransform().SetLocalAngle(10.0f);
    f.hitbox->SetActive(false);
    animator->SetInteger("to", 1);
    w.Frames(2);
    ASSERT_TRUE(f.hitbox->ActiveSelf());
    ASSERT_FLOAT_EQ(f.body->GetTransform().localPosition.x, 9.0f);

    animator->SetInteger("to", 2);
    w.Frames(1);
    EXPECT_FALSE(f.hitbox->ActiveSelf());
    EXPECT_FLOAT_EQ(f.body->GetTransform().localPosition.x, 2.0f);
    EXPECT_NEAR(f.body->GetTransform().LocalAngle(), 45.0f, 1e-4f);

    animator->SetInteger("to", 3);
    w.Frames(1);
    EXPECT_NEAR(f.body->GetTransform().LocalAngle(), 10.0f, 1e-4f) << "a state without a clip restores all";

    // A new controller finds the objects as they were before the old one posed them.
    animator->SetInteger("to", 1);
    w.Frames(1);
    animator->SetController(Controller(kSwing));
    EXPECT_FALSE(f.hitbox->ActiveSelf());
    EXPECT_FLOAT_EQ(f.body->GetTransform().localPosition.x, 2.0f);
}
