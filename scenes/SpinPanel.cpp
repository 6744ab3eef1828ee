/*
 * Builds the spin panel's contents from its layout document and hands them to one Chest component,
 * which runs both the free and the paid spin. The window with its strip, the slot and burst
 * templates and the two buttons are made first, because the Chest is then given pointers to them;
 * the result card is built while its fields are filled. Clicks reach the Chest through listeners
 * on the buttons, and the card closes itself through its own OK button. The layout is checked for
 * unread keys once everything has been built.
 */
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/ArtSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/HudWidgets.h"
#include "scenes/MenuPanels.h"
#include "scenes/ShopLayout.h"
#include "shop/Chest.h"

using eng::JsonValue;

namespace {

// A slot of the strip: its picture, and its label as child 0.
void SlotParts(eng::World& world, eng::Object& slot, const JsonValue& look) {
    const glm::vec2 size = look.Required<glm::vec2>("size");
    Place(slot, Placement(0.5f, 0.5f, 0.0f, 0.0f, size));
    auto* picture = slot.AddComponent<eng::Image>();
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    // The label is 40 wider than the picture, so a slot 120 wide gets a label of 160. Its text
    // starts empty.
    MakeLabel(world, "Label", &slot, Placement(0.5f, 0.0f, 0.0f, -34.0f, size.x + 40.0f, 30.0f), "",
              look.Required<float>("textSize"), look.Required<eng::Color>("textColor"), true);
}

// Each key is four numbers in the order of the error text below: [0, 0, 0, 2] is a key at time 0
// with value 0, arriving flat and leaving with slope 2. Keys are passed on in file order, without
// sorting.
eng::AnimationCurve RollCurve(const JsonValue& keys) {
    std::vector<eng::Keyframe> frames;
    for (const JsonValue& key : keys.Elements()) {
        const std::vector<float> k = key.As<std::vector<float>>();
        // Has to come before the indexing below, which would read past the end of a shorter list.
        if (k.size() != 4) key.Fail("expected [time, value, inTangent, outTangent]");
        frames.push_back({k[0], k[1], k[2], k[3]});
    }
    return eng::AnimationCurve(std::move(frames));
}

// The window the strip rolls through, with the marker over its middle; the strip itself is a
// point at the window's centre, so the slot that stops there sits under the marker.
eng::RectTransform* BuildWindow(eng::World& world, eng::Object& content, const JsonValue& look, const JsonValue& slot,
                                const std::string& goldIcon, const std::vector<std::string>& goldSlots) {
    const JsonValue window = look.Required("window");
    eng::Image* back = MakePanel(world, "Window", &content, Placement(0.5f, 1.0f, 0.0f, -20.0f, window.Required<glm::vec2>("size")),
                                 window.Required<eng::Color>("back"), window.Required<float>("radius"));
    // Clips the slots to the window as the strip moves. The marker is a child of the content
    // rather than of the window, so this mask does not cut it when it is taller.
    back->GetObject().AddComponent<eng::RectMask>();
    eng::Object* strip = MakeRect(world, "Strip", &back->GetObject(), Placement(0.5f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f));
    for (const std::string& name : goldSlots) {
        // Fixed slots that carry the names from the layout. They share SlotParts with the rolled
        // slot template, so both kinds have the same size and label position.
        eng::Object* gold = world.CreateObject(name, strip);
        SlotParts(world, *gold, slot);
        gold->GetComponent<eng::Image>()->sprite = eng::ArtSprite::Load(world, goldIcon);
    }
    const JsonValue marker = look.Required("marker");
    // Both panels hang from the top edge, so the marker is shifted by half the height difference
    // to share the window's centre line. With a window 160 high and a marker 180 high the offset
    // is -20 + 10 = -10, and both centres lie 100 below the edge.
    MakePanel(world, "Marker", &content, Placement(0.5f, 1.0f, 0.0f, -20.0f + (marker.Required<glm::vec2>("size").y -
                                                                                window.Required<glm::vec2>("size").y) * 0.5f,
                                                    marker.Required<glm::vec2>("size")),
              marker.Required<eng::Color>("color"), 2.0f)
        ->raycastTarget = false;
    return strip->GetComponent<eng::RectTransform>();
}

// The result card: child 0 the prize's picture, child 1 the message, then its OK button.
eng::Object* BuildResult(eng::World& world, eng::Object& content, const JsonValue& look) {
    const glm::vec2 size = look.Required<glm::vec2>("card");
    eng::Image* card = MakePanel(world, "Result", &content, Placement(0.5f, 0.5f, 0.0f, 0.0f, size), look.Required<eng::Color>("cardColor"),
                                 look.Required<float>("radius"));
    eng::Object& body = card->GetObject();
    MakeIcon(world, "Picture", &body, Placement(0.5f, 1.0f, 0.0f, -20.0f, look.Required<glm::vec2>("picture")), "")->preserveAspect = true;
    eng::Text* message = MakeLabel(world, "Message", &body, Placement(0.5f, 0.5f, 0.0f, -25.0f, size.x - 40.0f, 110.0f), "",
                                   look.Required<float>("textSize"), eng::Color::White(), false);
    message->alignment = eng::TextAnchor::MiddleCenter;
    eng::Button* ok = MakePillButton(world, "OK", &body, Placement(0.5f, 0.0f, 0.0f, 18.0f, look.Required<glm::vec2>("okSize")),
                                     ReadPill(look.Required("ok")), 24.0f);
    // The listener holds a Ref and tests it before use, so a click that comes after the card is
    // gone does nothing.
    eng::Ref<eng::Object> self = &body;
    ok->onClick.AddListener([self] {
        if (self) self->SetActive(false);
    });
    auto* scope = body.AddComponent<eng::FocusScope>();
    scope->modal = true;
    scope->firstSelected = ok;
    // Going back runs OK's own click, so keys, pad and pointer all close the card by the same path
    // and anything added to OK later applies to each.
    scope->onBack.AddListener([ok] { ok->Click(); });
    // The card starts hidden, and OK hides it again instead of destroying it, so the same card can
    // be shown for the next prize.
    body.SetActive(false);
    return &body;
}

}  // namespace

// refs.spinContent must be set before this call; without it nothing is built and the layout is not
// even loaded.
void BuildSpinPanel(eng::World& world, MenuRefs& refs) {
    if (!refs.spinContent) return;
    const eng::JsonDocument document = LoadUiLayout(world, kSpinLayout);
    const JsonValue look = document.Root();
    eng::Object& content = *refs.spinContent;
    const JsonValue slot = look.Required("slot");

    eng::RectTransform* strip = BuildWindow(world, content, look, slot, look.Required<std::string>("goldIcon"),
                                            look.Required<std::vector<std::string>>("goldSlots"));
    eng::Object* slotTemplate = world.CreateTemplate("SpinSlot");
    SlotParts(world, *slotTemplate, slot);
    eng::Object* burst = world.CreateTemplate("SpinBurst");
    burst->AddComponent<eng::ParticleSystem>()->LoadPreset(look.Required<std::string>("burst"));

    const JsonValue free = look.Required("free");
    const glm::vec2 freeSize = free.Required<glm::vec2>("size");
    const glm::vec2 paidSize = look.Required("paid").Required<glm::vec2>("size");
    const float gap = 24.0f;
    // Each button is shifted by half of the other one's width plus the gap, which centres the pair
    // as a whole. With widths 200 and 260 the free button sits at -142 and spans -242 to -42, the
    // paid one sits at 112 and spans -18 to 242, leaving 24 between them.
    eng::Button* freeButton = MakePillButton(world, "FreeSpin", &content,
                                             Placement(0.5f, 0.0f, -(paidSize.x + gap) * 0.5f, 40.0f, freeSize), ReadPill(free),
                                             free.Required<float>("textSize"));
    eng::Button* paidButton = MakePillButton(world, "PaidSpin", &content,
                                             Placement(0.5f, 0.0f, (freeSize.x + gap) * 0.5f, 40.0f, paidSize),
                                             ReadPill(look.Required("paid")), look.Required("paid").Required<float>("textSize"));

    auto* chest = freeButton->GetObject().AddComponent<Chest>();
    chest->msToWait = look.Required<float>("wait");
    chest->rollcurve = RollCurve(look.Required("rollCurve"));
    chest->rollContainer = strip;
    // The free button's own caption doubles as the timer text. It is looked up by name, so the
    // pill's text child has to stay called "Label".
    chest->chestTimer = freeButton->GetObject().FindChild("Label")->GetComponent<eng::Text>();
    chest->prefabsItemSpin = slotTemplate;
    chest->prefabsEffectOpen = burst;
    chest->itemCollect = BuildResult(world, content, look.Required("result"));
    chest->btn_100 = paidButton;
    Chest* target = chest;
    // Both buttons call the same Chest, so the two kinds of spin share one strip, one curve and
    // one result card.
    freeButton->onClick.AddListener([target] { target->ChestClick(); });
    paidButton->onClick.AddListener([target] { target->BtnMoreClick(); });
    // Keys and pad start on the free spin, or on the paid one while the free spin waits for its
    // timer: a confirm press right after opening spins rather than closing the panel.
    if (auto* scope = eng::ScopeOf(*freeButton)) {
        scope->firstSelected = freeButton;
        scope->thenSelected = paidButton;
    }
    // The frame's close button may not take the panel away mid-roll.
    if (eng::Object* panel = content.Parent())
        if (eng::Object* close = panel->FindChild("Close"))
            if (auto* button = close->GetComponent<eng::Button>()) chest->lockedWhileRolling.push_back(button);
    // Stays last: called earlier, it would reject keys that simply had not been read yet.
    document.CheckAllRead();
}
