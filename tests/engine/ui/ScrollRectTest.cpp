/*
 * Drives a vertical list with raw pointer and wheel events and checks how far its content has
 * moved. Each test starts from the fixture's list at its top, with a clickable row as the first
 * entry. At 1280x720 a pixel equals a layout unit, so pointer distances can be compared directly
 * with anchoredPosition.y, which grows from 0 at the top to 600 at the bottom.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using eng::PointerPhase;

// A 300x200 viewport in the middle of the screen (y 260..460) over an 800 high list whose
// top starts at the viewport's top: the list scrolls through 600 units.
class UiScroll : public ::testing::Test {
protected:
    UiScroll() {
        eng::Object* viewport = &fixture.MakeImage(canvas, "viewport", {0, 0}, {300, 200})->GetObject();
        viewport->AddComponent<eng::RectMask>();
        scroll = viewport->AddComponent<eng::ScrollRect>();
        content = fixture.MakeRect(viewport, "content", {0, 0}, {300, 800}, {0.5f, 1})->GetComponent<eng::RectTransform>();
        content->pivot = {0.5f, 1};
        scroll->content = content;
        scroll->horizontal = false;
        // The row hangs from the content's top edge: its centre is 50 below, so it covers screen y
        // 260 to 360 while the list is at the top.
        eng::Object* row = &fixture.MakeImage(&content->GetObject(), "row", {0, -50}, {300, 100})->GetObject();
        row->GetComponent<eng::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
        row->AddComponent<eng::Button>()->onClick.AddListener([this] { ++clicks; });
        // Runs one frame so that the list has settled before a test sends input.
        Frames(1);
    }
    void Send(PointerPhase phase, float x, float y) { fixture.ui->HandlePointer({-1, phase, {x, y}}); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) fixture.world.Frame(1.0f / 60.0f);
    }

    // Declared before the canvas, whose initialiser calls it; members are built in this order.
    uitest::UiFixture fixture;
    eng::Object* canvas = fixture.MakeCanvas();
    eng::ScrollRect* scroll = nullptr;
    eng::RectTransform* content = nullptr;
    int clicks = 0;
};

TEST_F(UiScroll, DraggingAListTakesThePointerFromTheButtonUnderIt) {
    Send(PointerPhase::Down, 640, 300);  // on the row
    Send(PointerPhase::Move, 640, 297);  // under the threshold: still the button's
    EXPECT_EQ(content->anchoredPosition.y, 0.0f);
    Send(PointerPhase::Move, 640, 240);
    Send(PointerPhase::Move, 640, 200);
    // 297 - 200 = 97: the three pixels moved under the threshold are not counted.
    EXPECT_NEAR(content->anchoredPosition.y, 97.0f, 1e-3f) << "from the last event before the threshold";
    Send(PointerPhase::Up, 640, 200);
    EXPECT_EQ(clicks, 0) << "a drag is no click";

    // Brings the row back under y 300, where the tap below expects it.
    scroll->SetNormalizedPosition({0, 1});

    Send(PointerPhase::Down, 640, 300);
    Send(PointerPhase::Up, 640, 300);
    EXPECT_EQ(clicks, 1) << "a tap on the row still clicks";
}

TEST_F(UiScroll, ContentStaysInsideItsRange) {
    Send(PointerPhase::Down, 640, 300);
    Send(PointerPhase::Move, 640, 320);
    Send(PointerPhase::Move, 640, 450);  // pulling the top of the list down
    EXPECT_EQ(content->anchoredPosition.y, 0.0f);
    EXPECT_EQ(scroll->NormalizedPosition().y, 1.0f) << "at the top";
    Send(PointerPhase::Up, 640, 450);

    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(content->anchoredPosition.y, 600.0f, 1e-3f) << "at the bottom";
    // Normalized y is 1 at the top and 0 at the bottom, so half-way is 0.5 x 600 = 300 units.
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(content->anchoredPosition.y, 300.0f, 1e-3f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, 1e-5f);

    content->anchoredPosition.y = 2000.0f;  // game code overshooting
    // A direct write to the field bypasses the scroll calls, so the limit is applied when a frame
    // runs.
    Frames(1);
    EXPECT_NEAR(content->anchoredPosition.y, 600.0f, 1e-3f);
}

TEST_F(UiScroll, WheelScrollsAndAFlingGlidesToRest) {
    fixture.ui->HandleWheel({640, 360}, {0, -1});  // towards the user: further down the list
    EXPECT_NEAR(content->anchoredPosition.y, scroll->scrollSensitivity, 1e-3f);
    fixture.ui->HandleWheel({640, 360}, {0, 3});
    EXPECT_EQ(content->anchoredPosition.y, 0.0f) << "not past the top";
    // The viewport covers x 490 to 790 and y 260 to 460, so this point misses it.
    fixture.ui->HandleWheel({100, 100}, {0, -1});
    EXPECT_EQ(content->anchoredPosition.y, 0.0f) << "the wheel away from the list";

    Send(PointerPhase::Down, 640, 400);
    Send(PointerPhase::Move, 640, 380);
    Send(PointerPhase::Move, 640, 360);
    Send(PointerPhase::Up, 640, 360);
    const float released = content->anchoredPosition.y;
    // No pointer event arrives from here on, so further movement comes from the fling alone.
    Frames(10);
    const float gliding = content->anchoredPosition.y;
    EXPECT_GT(gliding, released + 5.0f);
    // Ten seconds of frames let the glide die out. The comparison below is exact, so the motion
    // has to stop completely, not just become very slow.
    Frames(600);
    const float rest = content->anchoredPosition.y;
    Frames(10);
    EXPECT_EQ(content->anchoredPosition.y, rest);
    EXPECT_LE(rest, 600.0f);
}

}  // namespace
