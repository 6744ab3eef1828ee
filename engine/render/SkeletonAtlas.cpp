/*
 * Builds the atlas in two passes over the parts. The first measures each part and gives it a row
 * with two equal cells, the outline on the left and the core on the right; the second writes the
 * shapes and records the cells in art units. The shapes are collected in their own stream because
 * the document's opening tag needs the final size.
 */
#include "engine/render/SkeletonAtlas.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace eng {
namespace {

// Space around every cell, in skeleton units, so neighbours never bleed into a quad.
constexpr float kPadding = 0.06f;

// The shape, grown by `grow`, as SVG elements in the part's bone frame.
void WriteShape(std::ostringstream& out, const Skeleton::Part& part, float grow, const char* fill) {
    if (part.shape == Skeleton::Part::Shape::Circle) {
        out << "<circle cx='" << part.center.x << "' cy='" << part.center.y << "' r='" << part.radius + grow
            << "' fill='" << fill << "'/>";
        return;
    }
    const float r0 = 0.5f * part.startWidth + grow;
    const float r1 = 0.5f * part.endWidth + grow;
    const float length = part.length;
    out << "<circle cx='0' cy='0' r='" << r0 << "' fill='" << fill << "'/>";
    out << "<circle cx='" << length << "' cy='0' r='" << r1 << "' fill='" << fill << "'/>";
    // When one end circle lies inside the other, the two circles are the whole shape. The test
    // also rules out a division by zero at length 0 and keeps nx strictly between -1 and 1, so the
    // square root is of a positive number.
    if (length > std::abs(r1 - r0)) {
        // The two outer tangents of the end circles close the tapered stroke.
        const float nx = (r1 - r0) / length;
        const float ny = std::sqrt(1.0f - nx * nx);
        out << "<polygon fill='" << fill << "' points='" << r0 * nx << ',' << r0 * ny << ' ' << length + r1 * nx << ','
            << r1 * ny << ' ' << length + r1 * nx << ',' << -r1 * ny << ' ' << r0 * nx << ',' << -r0 * ny << "'/>";
    }
}

void Bounds(Skeleton::Part& part, float ink) {
    if (part.shape == Skeleton::Part::Shape::Circle) {
        part.localMin = part.center - glm::vec2(part.radius + ink);
        part.localMax = part.center + glm::vec2(part.radius + ink);
        return;
    }
    // The box includes the ink. Widths 0.2 and 0.16 with ink 0.045 and length 0.62 give radii
    // 0.145 and 0.125, so the box runs from (-0.145, -0.145) to (0.745, 0.145).
    const float r0 = 0.5f * part.startWidth + ink;
    const float r1 = 0.5f * part.endWidth + ink;
    part.localMin = {-r0, -std::max(r0, r1)};
    part.localMax = {part.length + r1, std::max(r0, r1)};
}

}  // namespace

std::string SkeletonAtlas::Build(std::vector<Skeleton::Part>& parts, float ink) {
    const float units = Skeleton::kAtlasUnits;
    std::ostringstream cells;
    float width = 0.0f;
    float y = kPadding;
    struct Placed {
        float x, y;
    };
    std::vector<Placed> outline, core;
    for (Skeleton::Part& part : parts) {
        Bounds(part, ink);
        const glm::vec2 size = part.localMax - part.localMin;
        // A part of 0.89 by 0.29 in the first row has its outline at x 0.06 and its core at x
        // 1.01, needs a width of 1.96, and starts the next row at y 0.41.
        outline.push_back({kPadding, y});
        core.push_back({2.0f * kPadding + size.x, y});
        width = std::max(width, 3.0f * kPadding + 2.0f * size.x);
        y += size.y + kPadding;
    }
    // Whole art units, so the document's size is exactly what the rasteriser reports.
    width = std::ceil(width * units) / units;
    const float height = std::ceil(y * units) / units;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Skeleton::Part& part = parts[i];
        const glm::vec2 size = part.localMax - part.localMin;
        for (int pass = 0; pass < 2; ++pass) {
            const Placed cell = pass == 0 ? outline[i] : core[i];
            // Bone frame (y up) into the cell (y down), in art units.
            cells << "<g transform='translate(" << (cell.x - part.localMin.x) * units << ' '
                  << (cell.y + part.localMax.y) * units << ") scale(" << units << ' ' << -units << ")'>";
            // Both passes share the box that includes the ink, so the core keeps an empty margin
            // and lines up with its outline when drawn on the same quad.
            WriteShape(cells, part, pass == 0 ? ink : 0.0f, pass == 0 ? "#141416" : "#ffffff");
            cells << "</g>";
            SDL_FRect& placed = pass == 0 ? part.outlineCell : part.coreCell;
            placed = {cell.x * units, cell.y * units, size.x * units, size.y * units};
        }
    }
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width * units << "' height='" << height * units
        << "' viewBox='0 0 " << width * units << ' ' << height * units << "'>" << cells.str() << "</svg>";
    return svg.str();
}

}  // namespace eng
