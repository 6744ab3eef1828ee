#pragma once
#include <cmath>

#include <glm/glm.hpp>

namespace eng {

// How the world maps onto the drawable for one frame: the camera's centre, its zoom and the
// pixel size. Screen points are SDL's drawable pixels: origin top-left, y down.
struct View {
    glm::vec2 center{0.0f};
    float pixelsPerUnit = 1.0f;
    int pixelWidth = 1;
    int pixelHeight = 1;

    glm::vec2 ToPixels(glm::vec2 world) const {
        return {(world.x - center.x) * pixelsPerUnit + 0.5f * static_cast<float>(pixelWidth),
                0.5f * static_cast<float>(pixelHeight) - (world.y - center.y) * pixelsPerUnit};
    }
    glm::vec2 ToWorld(glm::vec2 pixels) const {
        return {(pixels.x - 0.5f * static_cast<float>(pixelWidth)) / pixelsPerUnit + center.x,
                (0.5f * static_cast<float>(pixelHeight) - pixels.y) / pixelsPerUnit + center.y};
    }
    // World (2D affine, column-major) to pixels, for composing with object matrices.
    glm::mat3 PixelMatrix() const {
        const float ppu = pixelsPerUnit;
        return glm::mat3(ppu, 0.0f, 0.0f,
                         0.0f, -ppu, 0.0f,
                         0.5f * static_cast<float>(pixelWidth) - center.x * ppu,
                         0.5f * static_cast<float>(pixelHeight) + center.y * ppu, 1.0f);
    }
    // The visible world rectangle, for culling.
    glm::vec2 WorldMin() const { return ToWorld({0.0f, static_cast<float>(pixelHeight)}); }
    glm::vec2 WorldMax() const { return ToWorld({static_cast<float>(pixelWidth), 0.0f}); }
};

// The 2D part of an object's 4x4 world matrix: x and y columns and the translation.
inline glm::mat3 Affine2D(const glm::mat4& m) {
    return glm::mat3(m[0][0], m[0][1], 0.0f, m[1][0], m[1][1], 0.0f, m[3][0], m[3][1], 1.0f);
}

// A 2D placement: rotate by `degrees`, then move by `offset`.
inline glm::mat3 Placement2D(glm::vec2 offset, float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians), s = std::sin(radians);
    return glm::mat3(c, s, 0.0f, -s, c, 0.0f, offset.x, offset.y, 1.0f);
}

}  // namespace eng
