/*
 * Turns a JSON description into bones, parts, a generated atlas and a reach. The order of the
 * steps matters: parts look up bones by name, the atlas builder measures the finished parts, and
 * the reach is taken from those measured quads. Name lookups return -1 for a miss, which serves
 * both to reject duplicates and to report references to bones that do not exist.
 */
#include "engine/render/Skeleton.h"

#include <algorithm>

#include "engine/platform/JsonReader.h"
#include "engine/render/SkeletonAtlas.h"

namespace eng {
namespace {

// The most a chain of bones can reach from the figure's origin, whatever its angles.
float ChainReach(const std::vector<Skeleton::Bone>& bones, int index) {
    // Turning a bone keeps the length of its offset, so the sum of lengths bounds the distance:
    // offsets of 0.97 and 0.62 reach at most 1.59. The walk ends because FromJson accepts only
    // parents with a smaller index than their child.
    float reach = 0.0f;
    for (int b = index; b >= 0; b = bones[static_cast<std::size_t>(b)].parent)
        reach += glm::length(bones[static_cast<std::size_t>(b)].offset);
    return reach;
}

}  // namespace

std::shared_ptr<const Skeleton> Skeleton::Load(const ResourceStore& resources, const std::string& path) {
    const JsonDocument document = JsonDocument::Load(resources, path);
    auto skeleton = FromJson(document.Root(), path);
    // Has to follow FromJson, since a key counts as unknown only once everything the builder
    // understands has been read.
    document.CheckAllRead();
    return skeleton;
}

std::shared_ptr<const Skeleton> Skeleton::FromJson(const JsonValue& root, const std::string& name) {
    auto skeleton = std::make_shared<Skeleton>();
    skeleton->m_name = name;
    skeleton->m_ink = std::max(0.0f, root.Optional("ink", skeleton->m_ink));
    const JsonValue bones = root.Required("bones");
    if (bones.Size() == 0) bones.Fail("expected at least one bone");
    for (const JsonValue& entry : bones.Elements()) {
        Bone bone;
        bone.name = entry.Required<std::string>("name");
        const std::string parent = entry.Optional("parent", std::string());
        bone.length = std::max(0.0f, entry.Optional("length", 0.0f));
        bone.angle = entry.Optional("angle", 0.0f);
        bone.offset = {entry.Optional("x", 0.0f), entry.Optional("y", 0.0f)};
        if (skeleton->BoneIndex(bone.name) >= 0) entry.Required("name").Fail("repeats \"" + bone.name + "\"");
        if (!parent.empty()) {
            // The bone itself is not in the list yet, so naming itself or a later bone fails here.
            // This gives each parent a smaller index than its child, and code that walks the bones
            // in one forward pass depends on that.
            bone.parent = skeleton->BoneIndex(parent);
            if (bone.parent < 0) entry.Required("parent").Fail("names no bone listed before it: \"" + parent + "\"");
        }
        skeleton->m_bones.push_back(std::move(bone));
    }

    const std::vector<JsonValue> parts = root.Has("parts") ? root.Required("parts").Elements() : std::vector<JsonValue>{};
    for (const JsonValue& entry : parts) {
        Part part;
        part.name = entry.Required<std::string>("name");
        const std::string bone = entry.Required<std::string>("bone");
        const int shape = entry.OptionalChoice("shape", {"limb", "circle"}, 0);
        part.bone = skeleton->BoneIndex(bone);
        if (part.bone < 0) entry.Required("bone").Fail("names no bone: \"" + bone + "\"");
        if (shape == 0) {
            part.shape = Part::Shape::Limb;
            // A limb without its own length runs the whole bone. Negative lengths and widths
            // become zero rather than an error.
            part.length = std::max(0.0f, entry.Optional("length", skeleton->m_bones[part.bone].length));
            const glm::vec2 width = entry.Optional("width", glm::vec2(part.startWidth, part.endWidth));
            part.startWidth = std::max(0.0f, width.x);
            part.endWidth = std::max(0.0f, width.y);
        } else {
            part.shape = Part::Shape::Circle;
            part.center = {entry.Optional("x", 0.0f), entry.Optional("y", 0.0f)};
            part.radius = std::max(0.0f, entry.Optional("radius", part.radius));
        }
        part.color = entry.Optional("color", part.color);
        part.visible = entry.Optional("visible", true);
        if (skeleton->PartIndex(part.name) >= 0) entry.Required("name").Fail("repeats \"" + part.name + "\"");
        skeleton->m_parts.push_back(std::move(part));
    }

    skeleton->m_atlasName = "skeleton-atlas:" + name;
    // Must come before the reach loop: Build fills in localMin and localMax, which are zero until
    // then, and the reach would leave out the size of the parts themselves.
    skeleton->m_atlasSvg = SkeletonAtlas::Build(skeleton->m_parts, skeleton->m_ink);
    for (const Part& part : skeleton->m_parts) {
        const float corner = std::max(glm::length(part.localMin), glm::length(part.localMax));
        skeleton->m_reach = std::max(skeleton->m_reach, ChainReach(skeleton->m_bones, part.bone) + corner);
    }
    return skeleton;
}

int Skeleton::BoneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_bones.size(); ++i)
        if (m_bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int Skeleton::PartIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        if (m_parts[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace eng
