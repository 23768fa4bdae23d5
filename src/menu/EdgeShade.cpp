/*
 * Computes a darkness value for each point of a unit square, bakes those values into the alpha of
 * a small white image, and draws that image stretched over the control in the control's colour.
 * The image is built on the first draw that has a renderer and reused by later draws.
 */
#include "menu/EdgeShade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneTree.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"

namespace {
// Eases from 0 at edge0 to 1 at edge1, flat at both ends; edge0 must be below edge1, since their
// difference is the divisor.
double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}
}  // namespace

EdgeShade::EdgeShade(std::string name) : ColorRect(NAVY, std::move(name)) {
    set_mouse_filter(MouseFilter::IGNORE);
}

double EdgeShade::opacity_at(double u, double v) {
    const double left = 0.84 * (1.0 - smoothstep(0.12, 0.82, u));
    const double bottom = 0.78 * smoothstep(0.6, 1.0, v);
    const double top = 0.55 * (1.0 - smoothstep(0.0, 0.3, v));
    // The strongest band wins instead of the sum, so the bottom-left corner is 0.84 and not 0.84 +
    // 0.78. At (0.47, 0.5) the left band is half faded and the others are 0, giving 0.42, stored
    // as alpha 107.
    return std::max({left, bottom, top});
}

std::vector<uint8_t> EdgeShade::gradient_pixels(int width, int height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        const double v = (y + 0.5) / height;
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // White texels: the control's colour tints them to navy.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(std::clamp(opacity_at(u, v), 0.0, 1.0) * 255.0));
        }
    }
    return rgba;
}

const TexturePtr& EdgeShade::_gradient() {
    // Made again only when the shade is drawn by another renderer than before.
    Renderer* renderer = tree() ? tree()->renderer() : nullptr;
    // A null renderer also counts as a change, so a shade drawn outside a tree drops its texture.
    // The owner is recorded before the upload, so an upload that yields nothing is not repeated on
    // each draw.
    if (renderer != _texture_owner) {
        _texture_owner = renderer;
        _texture.reset();
        if (renderer) {
            const std::vector<uint8_t> pixels = gradient_pixels(TEXTURE_SIZE, TEXTURE_SIZE);
            _texture = renderer->create_texture(TEXTURE_SIZE, TEXTURE_SIZE, pixels);
        }
    }
    return _texture;
}

void EdgeShade::draw(Canvas& canvas) {
    if (const TexturePtr& gradient = _gradient(); gradient && size().x > 0.0 && size().y > 0.0) {
        canvas.draw_texture_rect(gradient, Rect2({}, size()), color());
    }
}
