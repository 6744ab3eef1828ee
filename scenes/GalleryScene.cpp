/*
 * Shows the stage's templates as labelled rows in front of a fixed camera. BuildGalleryScene first
 * runs BuildMainScene, which brings in the templates, then ClearTheStage switches off what would
 * be seen or get in the way. After that the templates are sorted into bosses, enemies and small
 * things, and Row places each group, with Stand making the copy and Label writing the name.
 * Clearing has to come before the rows, or it would switch off the copies and labels too.
 */
#include "scenes/GalleryScene.h"

#include <algorithm>

#include "core/CameraFollow.h"
#include "core/ParallaxCamera.h"
#include "core/PlayerBorn.h"
#include "core/ScreenScale.h"
#include "enemies/EnemyBornV2.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/Characters.h"
#include "fighters/ElementDame.h"
#include "fighters/Player.h"
#include "scenes/MainScene.h"
#include "scenes/StageBuild.h"

namespace {

constexpr int kFirstBoss = 10;  // fighter numbers from here on are bosses
// Close enough to judge a face and a hat in one screenshot.
constexpr float kViewHalfHeight = 10.0f;
// The slots are the distances between the centres of neighbours, in world units.
constexpr float kBossSlot = 3.8f;
constexpr float kEnemySlot = 3.4f;
// The view is 20 units high and so 20 * 16 / 9 = 35.6 wide, while 13 * 2.7 = 35.1.
constexpr float kSmallSlot = 2.7f;  // thirteen of them fit a 16:9 view
// Row heights in a view that reaches from -10 to 10. The labels hang 0.7 lower, so the lowest ones
// sit at -9.3, still inside.
constexpr float kBossRow = 0.6f;
constexpr float kEnemyRow = -5.2f;
constexpr float kSmallRow = -8.6f;
constexpr float kLabelDrop = 0.7f;
constexpr float kLabelSize = 0.42f;
const eng::Color kPaper{0.96f, 0.94f, 0.89f, 1.0f};
const eng::Color kInk{0.08f, 0.08f, 0.08f, 1.0f};

// On the camera's top object: holds the view on the whole cast, whatever the stage's own
// camera parts would do.
class GalleryView : public eng::Cloneable<GalleryView> {
public:
    // Set again on each late update, after the ordinary updates, so a move or zoom made there does
    // not last. The depth is kept, because only x and y are to be centred. The camera may sit on a
    // child of this object.
    void LateUpdate() override {
        eng::Transform& transform = GetTransform();
        transform.localPosition = {0.0f, 0.0f, transform.localPosition.z};
        if (auto* camera = GetObject().GetComponentInChildren<eng::Camera>(true)) {
            camera->orthographicSize = kViewHalfHeight;
            camera->backgroundColor = kPaper;
        }
    }
};

// Covers more than pictures: a root with a collider, a PlayerBorn or an EnemyBornV2 counts as
// well, so that ClearTheStage also switches off obstacles and spawn points.
bool Draws(const eng::Object& root) {
    return root.GetComponentInChildren<eng::Renderer>(true) || root.GetComponentInChildren<eng::Canvas>(true) ||
           root.GetComponentInChildren<eng::Collider2D>(true) || root.GetComponentInChildren<PlayerBorn>(true) ||
           root.GetComponentInChildren<EnemyBornV2>(true);
}

// The stage itself stays out of the picture: only its camera and its managers are kept.
void ClearTheStage(eng::World& world) {
    for (eng::Object* root : world.SceneRoots()) {
        // This root has to stay active, or its camera would go off with it. So just its direct
        // children without a camera are switched off, and the components that could steer the view
        // are disabled before GalleryView takes over.
        if (root->GetComponentInChildren<eng::Camera>(true)) {
            for (eng::Object* child : root->Children())
                if (!child->GetComponentInChildren<eng::Camera>(true)) child->SetActive(false);
            if (auto* follow = root->GetComponent<CameraFollow>()) follow->SetEnabled(false);
            if (auto* scale = root->GetComponent<ScreenScale>()) scale->SetEnabled(false);
            if (auto* parallax = root->GetComponent<ParallaxCamera>()) parallax->SetEnabled(false);
            root->AddComponent<GalleryView>();
            continue;
        }
        if (Draws(*root)) root->SetActive(false);
    }
}

// A copy that stands where it is put: no physics, and for the small things none of their own
// behaviour (a projectile would fly off, a pick-up would time out).
eng::Object* Stand(eng::World& world, const eng::Object& original, glm::vec2 at, bool keepBehaviour) {
    eng::Object* copy = world.Spawn(original, glm::vec3(at, 0.0f));
    // Done for fighters as well: their scripts and animations go on, but gravity and collisions no
    // longer move them.
    for (eng::Rigidbody2D* body : copy->GetComponentsInChildren<eng::Rigidbody2D>(true)) body->SetSimulated(false);
    if (keepBehaviour) return copy;
    // Walks the copy and all its descendants with an explicit list instead of recursion. Renderers
    // and animators stay enabled, so a small thing keeps its look and its motion in place, while
    // its other components are disabled.
    std::vector<eng::Object*> open{copy};
    while (!open.empty()) {
        eng::Object* object = open.back();
        open.pop_back();
        for (const auto& component : object->Components()) {
            eng::Component* part = component.get();
            const bool look = dynamic_cast<eng::Renderer*>(part) || dynamic_cast<eng::Animator*>(part);
            if (!look) part->SetEnabled(false);
        }
        for (eng::Object* child : object->Children()) open.push_back(child);
    }
    return copy;
}

// The canvas lies in the world, so its width, its height of 1 and the font size are world units. A
// name wider than its slot runs over the edge instead of wrapping.
void Label(eng::World& world, const std::string& text, glm::vec2 at, float width) {
    eng::Object* root = world.CreateObject("Label " + text);
    root->GetTransform().localPosition = glm::vec3(at, 0.0f);
    root->AddComponent<eng::RectTransform>()->sizeDelta = {width, 1.0f};
    root->AddComponent<eng::Canvas>()->renderMode = eng::Canvas::RenderMode::WorldSpace;
    eng::Object* label = world.CreateObject("Text", root);
    label->AddComponent<eng::RectTransform>()->Stretch();
    auto* widget = label->AddComponent<eng::Text>();
    widget->text = text;
    widget->fontSize = kLabelSize;
    widget->color = kInk;
    widget->alignment = eng::TextAnchor::MiddleCenter;
    widget->horizontalOverflow = eng::Text::HorizontalOverflow::Overflow;
}

void Row(eng::World& world, const std::vector<eng::Object*>& cast, float y, float slot, bool keepBehaviour) {
    // Must come before the next line: size() is unsigned, and 0 - 1 would wrap round to a huge
    // number.
    if (cast.empty()) return;
    // Centres the row on x = 0. Four figures in slots of 3.4 start at -3.4 * 3 / 2 = -5.1 and
    // stand at -5.1, -1.7, 1.7 and 5.1; a single one stands at 0.
    const float left = -slot * static_cast<float>(cast.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < cast.size(); ++i) {
        const glm::vec2 at{left + slot * static_cast<float>(i), y};
        Stand(world, *cast[i], at, keepBehaviour);
        Label(world, cast[i]->Name(), at - glm::vec2(0.0f, kLabelDrop), slot);
    }
}

}  // namespace

void BuildGalleryScene(eng::World& world) {
    BuildMainScene(world);
    ClearTheStage(world);

    const int itemLayer = ApplyPhysicsLayers(world).Of(std::string("Item"));
    std::vector<eng::Object*> enemies, bosses, small;
    for (eng::Object* original : world.Templates()) {
        // A template with Characters on its root is a fighter: number 9 goes to the enemies, 10 to
        // the bosses, and the player's own is left out. A template without it is a small thing if
        // it is on the item layer or holds an ElementDame at any depth. Whatever matches neither
        // is skipped.
        const auto* fighter = original->GetComponent<Characters>();
        if (fighter && !original->GetComponent<Player>())
            (fighter->whoIamI >= kFirstBoss ? bosses : enemies).push_back(original);
        else if (!fighter && (original->Layer() == itemLayer || original->GetComponentInChildren<ElementDame>(true)))
            small.push_back(original);
    }
    // Both sorted lists hold only templates that were found to have Characters, so neither lookup
    // can come back null.
    const auto byNumber = [](const eng::Object* a, const eng::Object* b) {
        return a->GetComponent<Characters>()->whoIamI < b->GetComponent<Characters>()->whoIamI;
    };
    // A stable sort, so fighters with the same number keep the order of the templates.
    std::stable_sort(enemies.begin(), enemies.end(), byNumber);
    std::stable_sort(bosses.begin(), bosses.end(), byNumber);
    Row(world, bosses, kBossRow, kBossSlot, true);
    Row(world, enemies, kEnemyRow, kEnemySlot, true);
    Row(world, small, kSmallRow, kSmallSlot, false);
}
