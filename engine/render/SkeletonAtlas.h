#pragma once
#include <string>
#include <vector>

#include "engine/render/Skeleton.h"

namespace eng {

// Lays the parts of a skeleton out as one SVG document, each part twice: its ink outline
// (ink, grown by the ink width) and its core (white, to be tinted). Fills in every part's
// quad and atlas cells, and returns the document.
class SkeletonAtlas {
public:
    static std::string Build(std::vector<Skeleton::Part>& parts, float ink);
};

}  // namespace eng
