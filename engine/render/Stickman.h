#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Animatable.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace eng {

class Skeleton;

// A fighter figure: a skeleton posed bone by bone and drawn as bold ink limbs, with
// pictures attached to bones (a hat on the head, a weapon in the hand). The figure's
// colour tints the core of every limb (the outline stays ink) and its alpha fades
// the whole figure; a negative x scale on the object mirrors it.
//
// Animatable as "Stickman": "bone.<name>.angle" (degrees, relative to the parent bone),
// "bone.<name>.x" and "bone.<name>.y" (offset in the parent's frame), "color.r/g/b/a" for
// the whole figure, and "part.<name>.visible".
//
// The skeleton is loaded when first needed, so a template can be dressed (attachments,
// colours) before anything is drawn; copies share it.
class Stickman : public Cloneable<Stickman, Renderer>, public Animatable {
public:
    static constexpr const char* kDefaultSkeleton = "Skeletons/humanoid.json";
    // The ink of every outline (#141416); figures are drawn in it unless tinted.
    static constexpr Color kInk{20.0f / 255.0f, 20.0f / 255.0f, 22.0f / 255.0f, 1.0f};

    // The whole figure's tint; ink black by default.
    Color color = kInk;

    struct Attachment {
        std::string bone;
        std::string sprite;
        glm::vec2 offset{0.0f};       // in the bone's frame
        float angle = 0.0f;            // degrees, relative to the bone
        float scale = 1.0f;
        glm::vec2 pivot{0.5f, 0.5f};  // as SpriteRenderer::pivot
        float pixelsPerUnit = 100.0f;  // art units per world unit
        Color color = Color::White();  // multiplies; not tinted by the figure's colour
        bool visible = true;
    };

    // Uses another skeleton (an asset path) and resets the pose to its rest pose.
    void SetSkeleton(const std::string& path);
    const std::string& SkeletonPath() const { return m_skeletonPath; }
    // Null when the skeleton cannot be loaded (the error is logged once).
    const Skeleton* GetSkeleton() const;

    int BoneIndex(std::string_view name) const;
    // Degrees relative to the parent bone, as "bone.<name>.angle".
    void SetBoneAngle(int bone, float degrees);
    void ResetPose();
    // The bone's frame in the object's frame, and in the world (with the object's logical
    // transform; x runs along the bone). Identity for an unknown bone.
    glm::mat3 BoneLocalMatrix(int bone) const;
    glm::mat4 BoneWorldMatrix(int bone) const;
    glm::mat4 BoneWorldMatrix(std::string_view bone) const { return BoneWorldMatrix(BoneIndex(bone)); }

    // Per part; unknown names are ignored with a warning.
    void SetPartVisible(std::string_view part, bool visible);
    void SetPartColor(std::string_view part, const Color& color);

    // Puts a picture on a bone, replacing what that bone held; drawn right after the
    // bone's last part. An empty sprite removes it.
    void SetAttachment(const std::string& bone, const std::string& sprite, glm::vec2 offset = {0.0f, 0.0f},
                       float angle = 0.0f, float scale = 1.0f);
    // Null when the bone holds nothing.
    Attachment* GetAttachment(std::string_view bone);

    void Draw(RenderContext& context) override;

    std::string_view AnimatableType() const override { return "Stickman"; }
    bool SetAnimatedValue(std::string_view property, float value) override;
    std::optional<float> GetAnimatedValue(std::string_view property) const override;
    unsigned AnimatedLayout() const override { return m_layout; }
    int AnimatedId(std::string_view property) override;
    bool SetAnimatedById(int id, float value) override;

private:
    struct BonePose {
        float angle;
        glm::vec2 offset;
    };
    struct PartLook {
        Color color;
        bool visible;
    };

    struct PropertyRef {
        float* number = nullptr;
        bool* flag = nullptr;
    };

    // Ids: the field kind in the low bits, the bone or part index above them.
    enum IdKind { kColorR, kColorG, kColorB, kColorA, kBoneAngle, kBoneX, kBoneY, kPartVisible, kIdKinds };
    PropertyRef PropertyOf(int id);
    // Loads the skeleton and sets up the pose the first time; false when unusable.
    bool Ready() const;
    void UpdateMatrices() const;
    int PartIndex(std::string_view name) const;

    std::string m_skeletonPath = kDefaultSkeleton;
    std::vector<Attachment> m_attachments;
    mutable std::shared_ptr<const Skeleton> m_skeleton;
    mutable bool m_loadTried = false;
    mutable std::vector<BonePose> m_pose;
    mutable std::vector<PartLook> m_looks;
    mutable std::vector<glm::mat3> m_boneMatrices;
    mutable bool m_matricesDirty = true;
    // Bumped whenever a skeleton is loaded: ids index its bones and parts.
    mutable unsigned m_layout = 1;
    // Attachment index drawn after each part (-1: none), rebuilt when attachments change.
    mutable std::vector<std::vector<int>> m_attachmentsAfterPart;
    mutable bool m_attachmentsDirty = true;
};

}  // namespace eng
