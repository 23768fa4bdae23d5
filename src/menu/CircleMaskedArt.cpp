#include "menu/CircleMaskedArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/MeshVertex.h"

namespace {
// Rings of the disc mesh, as distances from the centre: the solid middle, then
// steps through the rim so its falloff follows the smooth curve.
constexpr std::array<double, 6> RINGS{0.47, 0.476, 0.482, 0.488, 0.494, 0.5};

double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Enough segments that the rim stays round at the size it is drawn.
int segments_for(double radius) {
    return std::clamp(static_cast<int>(std::ceil(radius * 0.75)), 32, 160);
}
}  // namespace

CircleMaskedArt::CircleMaskedArt(TexturePtr texture, std::string name)
    : TextureRect(std::move(texture), std::move(name)) {}

double CircleMaskedArt::mask_at(double distance) {
    return 1.0 - smoothstep(FEATHER_START, FEATHER_END, distance);
}

void CircleMaskedArt::draw(Canvas& canvas) {
    const auto place = placement();
    if (!place || !(size().x > 0.0 && size().y > 0.0)) {
        return;
    }
    // The circle is measured across the whole control (the mask's u, v), while
    // the image coordinates follow where the image lands and what part of it shows.
    const Vec2d box = size();
    const Vec2d tex_size = texture()->size();
    const Rect2& dest = place->dest;
    const Rect2& src = place->source;
    const auto vertex = [&](Vec2d uv_in_box, double alpha) {
        const Vec2d point = uv_in_box * box;
        const Vec2d in_dest{dest.size.x > 0.0 ? (point.x - dest.position.x) / dest.size.x : 0.0,
                            dest.size.y > 0.0 ? (point.y - dest.position.y) / dest.size.y : 0.0};
        // Outside the shown image (a fitted rather than covering image) the edge texels repeat.
        const Vec2d pixel =
            src.position + Vec2d{std::clamp(in_dest.x, 0.0, 1.0), std::clamp(in_dest.y, 0.0, 1.0)} * src.size;
        const Vec2d uv{pixel.x / tex_size.x, pixel.y / tex_size.y};
        return MeshVertex{point, tint().faded(alpha), uv};
    };

    const int segments = segments_for(std::max(box.x, box.y) * 0.5);
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    vertices.reserve(1 + RINGS.size() * segments);
    vertices.push_back(vertex({0.5, 0.5}, 1.0));
    for (const double r : RINGS) {
        for (int i = 0; i < segments; ++i) {
            const double angle = 2.0 * std::numbers::pi * i / segments;
            vertices.push_back(vertex({0.5 + r * std::cos(angle), 0.5 + r * std::sin(angle)}, mask_at(r)));
        }
    }
    const auto at = [segments](size_t ring, int i) {
        return static_cast<int>(1 + ring * segments + i % segments);
    };
    for (int i = 0; i < segments; ++i) {
        indices.insert(indices.end(), {0, at(0, i), at(0, i + 1)});
    }
    for (size_t ring = 0; ring + 1 < RINGS.size(); ++ring) {
        for (int i = 0; i < segments; ++i) {
            indices.insert(indices.end(), {at(ring, i), at(ring + 1, i), at(ring + 1, i + 1)});
            indices.insert(indices.end(), {at(ring, i), at(ring + 1, i + 1), at(ring, i + 1)});
        }
    }
    canvas.draw_mesh(texture(), vertices, indices, "portrait");
}
