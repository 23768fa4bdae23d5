/*
 * Rasterises the engine canvas's triangles on the CPU into a PixelBuffer and keeps textures as
 * pixel arrays in memory. paint points the renderer at a buffer, hands the callback a
 * GeometryCanvas that feeds draw_geometry, and puts the earlier state back afterwards. The target
 * and the clip are shared state that _triangle reads through _limits, so both must be set before
 * geometry arrives. Colours are premultiplied by alpha, which is why update_texture and _triangle
 * multiply before they store or blend.
 */
#include "SoftRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GeometryCanvas.h"
#include "engine/render/ImageFile.h"

namespace {
// Twice the signed area of the triangle a, b, p. With y pointing down it is positive below an edge
// that runs right: a = (0,0), b = (4,0), p = (0,3) gives 4 * 3 = 12.
double edge(const DeviceVertex& a, const DeviceVertex& b, double px, double py) {
    return (static_cast<double>(b.x) - a.x) * (py - a.y) - (static_cast<double>(b.y) - a.y) * (px - a.x);
}

// Pixels exactly on a shared edge belong to one triangle only: the one for
// which that edge is a top or a left edge (interior below or to the right).
bool owns_edge(const DeviceVertex& a, const DeviceVertex& b) {
    // Two triangles of the same winding walk their shared edge in opposite directions, so the test
    // holds for one and fails for the other. It relies on _triangle having made the winding
    // positive first.
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    return dy < 0.0 || (dy == 0.0 && dx > 0.0);
}

bool inside(double w, bool owned) {
    return w > 0.0 || (w == 0.0 && owned);
}
}  // namespace

void SoftRenderer::paint(PixelBuffer& target, const std::function<void(Canvas&)>& draw) {
    // Saved so that calls can nest: a callback may use render_to_texture, which comes back through
    // here with another buffer, and the outer drawing then goes on with its own target and clip.
    PixelBuffer* previous = _target;
    const std::optional<Bounds> previous_clip = _clip;
    _target = &target;
    _clip.reset();
    {
        GeometryCanvas canvas(*this);
        canvas.begin();
        if (draw) {
            draw(canvas);
        }
        // Has to run before _target is put back, because draw_geometry writes to whichever buffer
        // _target holds at that moment.
        canvas.flush();
    }
    _target = previous;
    _clip = previous_clip;
}

TexturePtr SoftRenderer::texture_of(PixelBuffer pixels) {
    if (pixels.empty()) {
        return nullptr;
    }
    return std::make_shared<PixelTexture>(std::move(pixels));
}

TexturePtr SoftRenderer::load_texture(const std::string& path) {
    if (const auto it = _cache.find(path); it != _cache.end()) {
        return it->second;
    }
    TexturePtr out;
    if (const auto file = ImageFile::resolve(path)) {
        if (SDL_Surface* loaded = IMG_Load(file->c_str())) {
            if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
                std::vector<uint8_t> bytes(static_cast<size_t>(rgba->w) * rgba->h * 4);
                // Copied row by row because a surface's pitch may be larger than w * 4, while the
                // byte vector has no padding.
                for (int y = 0; y < rgba->h; ++y) {
                    const auto* row =
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
                    std::copy(row, row + static_cast<size_t>(rgba->w) * 4,
                              bytes.begin() + static_cast<size_t>(y) * rgba->w * 4);
                }
                out = texture_of(PixelBuffer::from_rgba(rgba->w, rgba->h, bytes));
                SDL_FreeSurface(rgba);
            }
            SDL_FreeSurface(loaded);
        }
    }
    // Failures are cached too: a path that did not load keeps a null entry and is not tried again.
    _cache[path] = out;
    return out;
}

TexturePtr SoftRenderer::create_texture(int width, int height, std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return nullptr;
    }
    return texture_of(PixelBuffer::from_rgba(width, height, std::vector<uint8_t>(rgba.begin(), rgba.end())));
}

bool SoftRenderer::update_texture(const Texture& texture, int x, int y, int width, int height,
                                  std::span<const uint8_t> rgba) {
    const auto* held = dynamic_cast<const PixelTexture*>(&texture);
    // The region must lie wholly inside the texture; nothing is cropped, and a refused update
    // leaves the pixels untouched.
    if (!held || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > texture.width() ||
        y + height > texture.height() ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return false;
    }
    // Textures are shared as const handles; the glyph pages are the one kind that changes in place.
    PixelBuffer& pixels = const_cast<PixelTexture*>(held)->pixels();
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const uint8_t* p = rgba.data() + (static_cast<size_t>(row) * width + col) * 4;
            // Incoming bytes have straight alpha. A pixel of 200, 100, 0, 128 gets a = 0.502 and
            // is stored with red 0.784 * 0.502 = 0.394.
            const float a = p[3] / 255.0f;
            pixels.at(x + col, y + row) = {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
        }
    }
    return true;
}

TexturePtr SoftRenderer::render_to_texture(int width, int height, const std::function<void(Canvas&)>& draw) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    PixelBuffer pixels(width, height);
    paint(pixels, draw);
    return texture_of(std::move(pixels));
}

void SoftRenderer::set_clip(std::optional<Rect2> clip) {
    if (!clip) {
        _clip.reset();
        return;
    }
    // Rounded outwards, so a clip from 10.2 to 20.5 covers pixels 10 up to, but not including, 21.
    _clip =
        Bounds{static_cast<int>(std::floor(clip->position.x)), static_cast<int>(std::floor(clip->position.y)),
               static_cast<int>(std::ceil(clip->end().x)), static_cast<int>(std::ceil(clip->end().y))};
}

SoftRenderer::Bounds SoftRenderer::_limits() const {
    Bounds b{0, 0, _target->width(), _target->height()};
    if (_clip) {
        // A clip outside the target gives x0 >= x1 or y0 >= y1, which _triangle treats as nothing
        // to draw.
        b = {std::max(b.x0, _clip->x0), std::max(b.y0, _clip->y0), std::min(b.x1, _clip->x1),
             std::min(b.y1, _clip->y1)};
    }
    return b;
}

void SoftRenderer::draw_geometry(const Texture* texture, BlendMode blend,
                                 std::span<const DeviceVertex> vertices, std::span<const int> indices) {
    if (!_target || _target->empty()) {
        return;
    }
    const PixelTexture* pixels = nullptr;
    if (texture) {
        pixels = dynamic_cast<const PixelTexture*>(texture);
        if (!pixels) {
            return;
        }
    }
    const int count = static_cast<int>(vertices.size());
    // One or two leftover indices at the end are ignored, and a triangle with an index out of
    // range is skipped without stopping the rest.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) {
            continue;
        }
        _triangle(pixels, blend, vertices[ia], vertices[ib], vertices[ic]);
    }
}

void SoftRenderer::_triangle(const PixelTexture* texture, BlendMode blend, const DeviceVertex& a0,
                             const DeviceVertex& b0, const DeviceVertex& c0) {
    const DeviceVertex* a = &a0;
    const DeviceVertex* b = &b0;
    const DeviceVertex* c = &c0;
    double area = edge(*a, *b, c->x, c->y);
    // Also turns away NaN and infinite coordinates before they reach the casts to int below, where
    // the result would be undefined.
    if (std::fabs(area) < 1e-12 || !std::isfinite(area)) {
        return;
    }
    // Swapping two corners makes both windings draw alike and leaves the weights of inner pixels
    // positive.
    if (area < 0.0) {
        std::swap(b, c);
        area = -area;
    }
    const Bounds limits = _limits();
    const int x0 = std::max(limits.x0, static_cast<int>(std::floor(std::min({a->x, b->x, c->x}))));
    const int y0 = std::max(limits.y0, static_cast<int>(std::floor(std::min({a->y, b->y, c->y}))));
    const int x1 = std::min(limits.x1, static_cast<int>(std::ceil(std::max({a->x, b->x, c->x}))) + 1);
    const int y1 = std::min(limits.y1, static_cast<int>(std::ceil(std::max({a->y, b->y, c->y}))) + 1);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const bool own_a = owns_edge(*b, *c), own_b = owns_edge(*c, *a), own_c = owns_edge(*a, *b);
    const double inv = 1.0 / area;
    auto channel = [](uint8_t v) { return v / 255.0f; };
    for (int y = y0; y < y1; ++y) {
        const double py = y + 0.5;
        for (int x = x0; x < x1; ++x) {
            const double px = x + 0.5;
            // Each weight belongs to the corner opposite its edge, and the three add up to area.
            // For (0,0), (4,0), (0,4) the area is 16, and the centre (0.5,0.5) gets 12, 2 and 2,
            // so shares of 0.75, 0.125 and 0.125.
            const double wa = edge(*b, *c, px, py), wb = edge(*c, *a, px, py), wc = edge(*a, *b, px, py);
            if (!inside(wa, own_a) || !inside(wb, own_b) || !inside(wc, own_c)) {
                continue;
            }
            const float la = static_cast<float>(wa * inv), lb = static_cast<float>(wb * inv),
                        lc = static_cast<float>(wc * inv);
            const float r = channel(a->r) * la + channel(b->r) * lb + channel(c->r) * lc;
            const float g = channel(a->g) * la + channel(b->g) * lb + channel(c->g) * lc;
            const float bl = channel(a->b) * la + channel(b->b) * lb + channel(c->b) * lc;
            const float al = channel(a->a) * la + channel(b->a) * lb + channel(c->a) * lc;
            Premul src{r * al, g * al, bl * al, al};
            if (texture) {
                const double u = a->u * la + b->u * lb + c->u * lc;
                const double v = a->v * la + b->v * lb + c->v * lc;
                const Premul t = texture->sample_uv(u, v);
                // The sample is already premultiplied, so its colour takes the vertex colour and
                // the vertex alpha, but not its own alpha a second time.
                src = {t.r * r * al, t.g * g * al, t.b * bl * al, t.a * al};
            }
            if (blend == BlendMode::ADD) {
                _target->add(x, y, src);
            } else {
                _target->over(x, y, src);
            }
        }
    }
}
