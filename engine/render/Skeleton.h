#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace eng {

class JsonValue;
class ResourceStore;

// The shared, read-only description of a stickman figure: bones and the limb shapes drawn
// on them, in skeleton units (world units at scale 1), plus the vector art of those shapes
// laid out as one atlas so a whole figure draws from a single texture.
//
// A bone's frame has x along the bone. Its rest pose is an offset in its parent's frame and
// an angle in degrees relative to the parent; roots are placed in the figure's frame.
// Parts are drawn in list order; each is a bold ink outline around a core that takes the
// tint (see Stickman).
//
// The file (assets/Skeletons/humanoid.json is the default figure):
//   { "ink": 0.045,                                   outline width
//     "bones": [ {"name": "hip", "y": 0.97, "angle": 90},
//                {"name": "spine", "parent": "hip", "length": 0.62}, ... ],
//     "parts": [ {"name": "spine", "bone": "spine", "width": [0.2, 0.16]},   a limb
//                {"name": "head", "bone": "head", "shape": "circle", "x": 0.2, "radius": 0.22,
//                 "color": "#ffffff", "visible": true}, ... ] }
// A parent is listed before its children; "x", "y" place a bone in its parent's frame (or
// a circle in its bone's); a limb runs the bone's "length" unless it gives its own.
class Skeleton {
public:
    // Art units (SVG user units) per skeleton unit in the atlas.
    static constexpr float kAtlasUnits = 100.0f;

    struct Bone {
        std::string name;
        int parent = -1;
        float length = 0.0f;
        float angle = 0.0f;
        glm::vec2 offset{0.0f};
    };
    struct Part {
        enum class Shape { Limb, Circle };
        std::string name;
        int bone = 0;
        Shape shape = Shape::Limb;
        // Limb: from the bone's origin along x, thickness tapering from start to end.
        float length = 0.0f;
        float startWidth = 0.1f;
        float endWidth = 0.1f;
        // Circle: centre in the bone's frame.
        glm::vec2 center{0.0f};
        float radius = 0.1f;
        Color color = Color::White();
        bool visible = true;
        // The part's quad in the bone's frame (outline included) and its cells in the
        // atlas, in art units.
        glm::vec2 localMin{0.0f};
        glm::vec2 localMax{0.0f};
        SDL_FRect outlineCell{};
        SDL_FRect coreCell{};
    };

    // Reads `path` under the resources; a data error (an unknown key too) throws a
    // JsonError naming the file and the JSON path.
    static std::shared_ptr<const Skeleton> Load(const ResourceStore& resources, const std::string& path);
    // Builds from a parsed document; a data error throws as above.
    static std::shared_ptr<const Skeleton> FromJson(const JsonValue& document, const std::string& name);

    const std::string& Name() const { return m_name; }
    const std::vector<Bone>& Bones() const { return m_bones; }
    const std::vector<Part>& Parts() const { return m_parts; }
    int BoneIndex(std::string_view name) const;
    int PartIndex(std::string_view name) const;
    // How far from the figure's origin any part can reach, in any pose.
    float Reach() const { return m_reach; }
    // The atlas: a generated SVG document and the name it is cached under.
    const std::string& AtlasName() const { return m_atlasName; }
    const std::string& AtlasSvg() const { return m_atlasSvg; }

private:
    std::string m_name;
    std::vector<Bone> m_bones;
    std::vector<Part> m_parts;
    float m_ink = 0.05f;
    float m_reach = 0.0f;
    std::string m_atlasName;
    std::string m_atlasSvg;
};

}  // namespace eng
