#include "engine/render/Skeleton.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/ResourceStore.h"
#include "engine/render/JsonFields.h"
#include "engine/render/SkeletonAtlas.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// The most a chain of bones can reach from the figure's origin, whatever its angles.
float ChainReach(const std::vector<Skeleton::Bone>& bones, int index) {
    float reach = 0.0f;
    for (int b = index; b >= 0; b = bones[static_cast<std::size_t>(b)].parent)
        reach += glm::length(bones[static_cast<std::size_t>(b)].offset);
    return reach;
}

}  // namespace

std::shared_ptr<const Skeleton> Skeleton::Load(const ResourceStore& resources, const std::string& path) {
    const auto document = JsonFields::ReadDocument(resources, path, "Skeleton");
    if (!document) return nullptr;
    std::string error;
    auto skeleton = FromJson(*document, path, error);
    if (!skeleton) Log::Error("Skeleton \"" + path + "\": " + error);
    return skeleton;
}

std::shared_ptr<const Skeleton> Skeleton::FromJson(const Json& document, const std::string& name, std::string& error) {
    auto skeleton = std::make_shared<Skeleton>();
    skeleton->m_name = name;
    JsonFields root(document, "", error);
    skeleton->m_ink = std::max(0.0f, root.Number("ink", skeleton->m_ink));
    if (!root.Has("bones") || !document["bones"].is_array() || document["bones"].empty())
        root.Fail("bones", "must be a list of at least one bone");
    if (!error.empty()) return nullptr;

    const Json& bones = document["bones"];
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const std::string path = "/bones/" + std::to_string(i);
        JsonFields field(bones[i], path, error);
        Bone bone;
        bone.name = field.Text("name", "", true);
        const std::string parent = field.Text("parent", "");
        bone.length = std::max(0.0f, field.Number("length", 0.0f));
        bone.angle = field.Number("angle", 0.0f);
        bone.offset = {field.Number("x", 0.0f), field.Number("y", 0.0f)};
        if (!error.empty()) return nullptr;
        if (skeleton->BoneIndex(bone.name) >= 0) field.Fail("name", "repeats \"" + bone.name + "\"");
        if (!parent.empty()) {
            bone.parent = skeleton->BoneIndex(parent);
            if (bone.parent < 0) field.Fail("parent", "names no bone listed before it: \"" + parent + "\"");
        }
        if (!error.empty()) return nullptr;
        skeleton->m_bones.push_back(std::move(bone));
    }

    const Json empty = Json::array();
    const Json& parts = root.Has("parts") ? document["parts"] : empty;
    if (!parts.is_array()) root.Fail("parts", "must be a list");
    for (std::size_t i = 0; error.empty() && i < parts.size(); ++i) {
        const std::string path = "/parts/" + std::to_string(i);
        JsonFields field(parts[i], path, error);
        Part part;
        part.name = field.Text("name", "", true);
        const std::string bone = field.Text("bone", "", true);
        const int shape = field.Choice("shape", {"limb", "circle"}, 0);
        part.bone = skeleton->BoneIndex(bone);
        if (!error.empty()) return nullptr;
        if (part.bone < 0) field.Fail("bone", "names no bone: \"" + bone + "\"");
        if (shape == 0) {
            part.shape = Part::Shape::Limb;
            part.length = std::max(0.0f, field.Number("length", part.bone >= 0 ? skeleton->m_bones[part.bone].length : 0));
            const glm::vec2 width = field.Pair("width", {part.startWidth, part.endWidth});
            part.startWidth = std::max(0.0f, width.x);
            part.endWidth = std::max(0.0f, width.y);
        } else {
            part.shape = Part::Shape::Circle;
            part.center = {field.Number("x", 0.0f), field.Number("y", 0.0f)};
            part.radius = std::max(0.0f, field.Number("radius", part.radius));
        }
        field.Colors("color", part.color, part.color);
        part.visible = field.Flag("visible", true);
        if (skeleton->PartIndex(part.name) >= 0) field.Fail("name", "repeats \"" + part.name + "\"");
        if (!error.empty()) return nullptr;
        skeleton->m_parts.push_back(std::move(part));
    }
    if (!error.empty()) return nullptr;

    skeleton->m_atlasName = "skeleton-atlas:" + name;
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
