/*
 * Turns batches of triangles into SDL calls and makes the textures they use. Every texture shares
 * a life record with its renderer, which is how a texture that outlives the renderer knows not to
 * touch SDL. The software renderer takes extra paths: its textures keep their pixels so that
 * resized copies can be made, additive untextured batches go through a small white texture, and a
 * coverage texture is offered. Clip, blend mode and render target are state inside SDL, so the
 * order of calls matters throughout.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/CoverageRamp.h"
#include "engine/render/GeometryCanvas.h"
#include "engine/render/ImageResampler.h"

// Batches go to SDL without a copy, so our vertex must be SDL's vertex bit for bit.
static_assert(sizeof(DeviceVertex) == sizeof(SDL_Vertex));
// Equal sizes alone would not notice two fields that had changed places, so the offsets are
// checked as well.
static_assert(offsetof(DeviceVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DeviceVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DeviceVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Every mode other than ADD is drawn as ordinary alpha blending.
SDL_BlendMode sdl_blend(BlendMode mode) {
    return mode == BlendMode::ADD ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Leaves the surface with the caller. Null when SDL cannot make the texture.
SDL_Texture* texture_from_surface(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    return tex;
}
}  // namespace

// Takes ownership of both handles; the surface is null for a window. The renderer goes into the
// life record before any texture can be made, since textures copy that record's pointer.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool software)
    : _life(std::make_shared<SdlRendererLife>()), _surface(surface), _software(software) {
    _life->renderer = renderer;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    // The renderer's own references go first, while the life record still names a renderer, so
    // textures freed here are destroyed through SDL in the normal way.
    _files.clear();
    _white.reset();
    _coverage.reset();
    SDL_Renderer* renderer = _life->renderer;
    // Textures still held elsewhere must not destroy what the renderer destroys now.
    _life->renderer = nullptr;
    SDL_DestroyRenderer(renderer);
    // The software renderer draws into this surface, so it is freed only after the renderer.
    if (_surface) {
        SDL_FreeSurface(_surface);
    }
}

std::unique_ptr<SdlRenderer> SdlRenderer::create_for_window(SDL_Window* window, bool accelerated,
                                                            bool vsync) {
    if (!window) {
        return nullptr;
    }
    Uint32 flags = accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
    if (vsync) {
        flags |= SDL_RENDERER_PRESENTVSYNC;
    }
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    // The second attempt asks for software only, so the vsync request is dropped with it.
    if (!r && accelerated) {
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    // Asked of the renderer itself, since the fallback may have produced a software one although
    // acceleration was requested.
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr, software));
}

std::unique_ptr<SdlRenderer> SdlRenderer::create_offscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        // No SdlRenderer owns the surface yet, so it has to be freed here.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface, true));
}

std::string SdlRenderer::name() const {
    SDL_RendererInfo info{};
    // Empty when the query fails or SDL gives no name.
    return SDL_GetRendererInfo(sdl(), &info) == 0 && info.name ? info.name : "";
}

Vec2d SdlRenderer::output_size() const {
    // The zeros are the answer if SDL cannot tell the size; read_pixels then returns nothing and
    // read_pixel finds every position out of range.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl(), &w, &h);
    return {static_cast<double>(w), static_cast<double>(h)};
}

void SdlRenderer::clear(const Color& color) {
    const Color c = color.clamped();
    // Adding a half before the cast rounds to the nearest byte: 0.5 becomes 128, and 1.0 gives
    // 255.5, cut to 255. Clamping first keeps the value within a byte.
    SDL_SetRenderDrawColor(sdl(), static_cast<Uint8>(c.r * 255.0f + 0.5f),
                           static_cast<Uint8>(c.g * 255.0f + 0.5f), static_cast<Uint8>(c.b * 255.0f + 0.5f),
                           static_cast<Uint8>(c.a * 255.0f + 0.5f));
    SDL_RenderClear(sdl());
}

void SdlRenderer::present() {
    SDL_RenderPresent(sdl());
}

std::vector<uint8_t> SdlRenderer::read_pixels() const {
    const Vec2d size = output_size();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // An output without area is refused before SDL is asked. The row pitch of w * 4 leaves no
    // padding.
    if (out.empty() || SDL_RenderReadPixels(sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0) {
        return {};
    }
    return out;
}

std::optional<Pixel> SdlRenderer::read_pixel(int x, int y) const {
    const Vec2d size = output_size();
    // Checked here so that SDL is never asked for a pixel outside the output.
    if (x < 0 || y < 0 || x >= static_cast<int>(size.x) || y >= static_cast<int>(size.y)) {
        return std::nullopt;
    }
    SDL_Rect one{x, y, 1, 1};
    uint8_t rgba[4] = {0, 0, 0, 0};
    if (SDL_RenderReadPixels(sdl(), &one, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) {
        return std::nullopt;
    }
    return Pixel{rgba[0], rgba[1], rgba[2], rgba[3]};
}

bool SdlRenderer::save_png(const std::string& path) const {
    std::vector<uint8_t> pixels = read_pixels();
    if (pixels.empty()) {
        return false;
    }
    const Vec2d size = output_size();
    // The surface borrows the vector's memory, so the vector must outlive it; freeing the surface
    // does not free the pixels.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), static_cast<int>(size.x), static_cast<int>(size.y),
                                           32, static_cast<int>(size.x) * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

TexturePtr SdlRenderer::load_texture(const std::string& path) {
    return _files.load(path, [this](SDL_Surface& surface) -> TexturePtr {
        SDL_Texture* tex = texture_from_surface(sdl(), &surface);
        if (!tex) {
            return nullptr;
        }
        auto out = std::make_shared<SdlTexture>(tex, surface.w, surface.h, _life);
        // texture_for resizes from these pixels, which only the software renderer needs. If the
        // conversion fails, the texture is still returned and is drawn without resizing.
        if (_software) {
            if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0)) {
                std::vector<uint8_t> copy(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
                // Surface rows may be padded up to the pitch, while the kept copy must be tight,
                // so rows are copied one by one.
                for (int y = 0; y < rgba->h; ++y) {
                    const auto* row =
                        static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
                    std::copy(row, row + static_cast<ptrdiff_t>(rgba->w) * 4,
                              copy.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
                }
                SDL_FreeSurface(rgba);
                out->keep_pixels(std::move(copy));
            }
        }
        return out;
    });
}

TexturePtr SdlRenderer::create_texture(int width, int height, std::span<const uint8_t> rgba) {
    return _make_texture(width, height, rgba, _software);
}

// The resized copies made by texture_for pass false for keep: without pixels they are never
// resized again themselves.
TexturePtr SdlRenderer::_make_texture(int width, int height, std::span<const uint8_t> rgba, bool keep) {
    if (!_holds_picture(width, height, rgba)) {
        return nullptr;
    }
    SDL_Texture* tex =
        SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) {
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, rgba.data(), width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    auto out = std::make_shared<SdlTexture>(tex, width, height, _life);
    if (keep) {
        out->keep_pixels(std::vector<uint8_t>(rgba.begin(), rgba.end()));
    }
    return out;
}

// Picks a copy of the texture whose size suits the scale it is drawn at. Two texels a pixel gives
// step -4, half the size; half a texel a pixel gives step 4, double the size. The returned pointer
// is not owning: a copy belongs to its texture's map and lasts until that texture's pixels change
// or the texture goes.
const Texture* SdlRenderer::texture_for(const Texture& base, double texels_per_pixel) {
    const auto* texture = dynamic_cast<const SdlTexture*>(&base);
    // The negated comparison also turns away NaN, which a plain "<= 0" would let through to the
    // logarithm.
    if (!_software || !texture || texture->pixels().empty() || !(texels_per_pixel > 0.0) ||
        !std::isfinite(texels_per_pixel)) {
        return &base;
    }
    // The nearest quarter octave to one texel a pixel; growing stops at a size that stays cheap.
    int step = std::clamp(static_cast<int>(std::lround(-std::log2(texels_per_pixel) * STEPS_PER_OCTAVE)),
                          -12 * STEPS_PER_OCTAVE, 4 * STEPS_PER_OCTAVE);
    // The side length after s quarter octaves, never below 1: 100 pixels at step 2 give 141, and 3
    // pixels at step -12 round to 0 and become 1.
    auto side = [&](int length, int s) {
        return std::max(
            1, static_cast<int>(std::lround(length * std::exp2(static_cast<double>(s) / STEPS_PER_OCTAVE))));
    };
    // Only growth is limited. A 300 pixel side at step 16 would be 4800, so the step falls to 7,
    // which gives 1009. A texture already over the limit falls to step 0 and is used as it is.
    while (step > 0 && std::max(side(base.width(), step), side(base.height(), step)) > MAX_RESIZED_SIDE) {
        --step;
    }
    if (step == 0) {
        return &base;
    }
    if (TexturePtr found = texture->resized(step)) {
        return found.get();
    }
    const int w = side(base.width(), step), h = side(base.height(), step);
    const std::vector<uint8_t> pixels =
        ImageResampler::resize(texture->pixels(), base.width(), base.height(), w, h);
    TexturePtr copy = pixels.empty() ? nullptr : _make_texture(w, h, pixels, false);
    // The map's reference keeps the copy alive after the local one ends, which the raw pointer
    // returned below relies on.
    texture->keep_resized(step, copy);
    return copy ? copy.get() : &base;
}

bool SdlRenderer::update_texture(const Texture& texture, int x, int y, int width, int height,
                                 std::span<const uint8_t> rgba) {
    const auto* t = dynamic_cast<const SdlTexture*>(&texture);
    // A texture of another kind, one whose renderer is gone, or a part reaching outside the
    // texture is refused before anything changes.
    if (!t || !t->sdl() || !_holds_part(texture, x, y, width, height, rgba)) {
        return false;
    }
    SDL_Rect part{x, y, width, height};
    if (SDL_UpdateTexture(t->sdl(), &part, rgba.data(), width * 4) != 0) {
        return false;
    }
    // Done only after SDL accepted the upload, so the kept pixels do not run ahead of the texture.
    // It also drops the resized copies.
    t->update_pixels(x, y, width, height, rgba);
    return true;
}

TexturePtr SdlRenderer::render_to_texture(int width, int height, const std::function<void(Canvas&)>& draw) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Texture* tex =
        SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!tex) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    auto out = std::make_shared<SdlTexture>(tex, width, height, _life);
    // Remembered so that a call made while another texture is being drawn into returns to that
    // texture, not to the window.
    SDL_Texture* previous = SDL_GetRenderTarget(sdl());
    SDL_SetRenderTarget(sdl(), tex);
    // A new target texture has undefined contents, so it is cleared to transparent even when there
    // is nothing to draw.
    SDL_SetRenderDrawColor(sdl(), 0, 0, 0, 0);
    SDL_RenderClear(sdl());
    if (draw) {
        GeometryCanvas canvas(*this);
        draw(canvas);
        // Batches still waiting in the canvas must reach SDL while this texture is the target;
        // later they would land in the previous one.
        canvas.flush();
    }
    // A clip set during the drawing must not stay behind.
    SDL_RenderSetClipRect(sdl(), nullptr);
    if (_software) {
        std::vector<uint8_t> copy(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        // SDL reads from the current target, so this has to come before the switch back.
        if (SDL_RenderReadPixels(sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, copy.data(), width * 4) == 0) {
            out->keep_pixels(std::move(copy));
        }
    }
    SDL_SetRenderTarget(sdl(), previous);
    return out;
}

// Draws one batch as indexed triangles. A null texture means plain vertex colours; a texture that
// cannot be used drops the whole batch.
void SdlRenderer::draw_geometry(const Texture* texture, BlendMode blend,
                                std::span<const DeviceVertex> vertices, std::span<const int> indices) {
    SDL_Texture* tex = nullptr;
    if (texture) {
        const auto* t = dynamic_cast<const SdlTexture*>(texture);
        tex = t ? t->sdl() : nullptr;
        if (!tex) {
            return;  // a texture of another renderer (or of none) cannot be drawn here
        }
        // The blend mode belongs to the texture, and one texture may appear in batches of
        // different modes, so it is set for every batch.
        SDL_SetTextureBlendMode(tex, sdl_blend(blend));
    } else if (_software && blend == BlendMode::ADD) {
        _draw_software_additive(vertices, indices);
        return;
    }
    // Untextured geometry takes its blend mode from the renderer's draw blend mode.
    SDL_SetRenderDrawBlendMode(sdl(), sdl_blend(blend));
    // The cast relies on the layout checks at the top of the file.
    SDL_RenderGeometry(sdl(), tex, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    ++_geometry_calls;
}

void SdlRenderer::_draw_software_additive(std::span<const DeviceVertex> vertices,
                                          std::span<const int> indices) {
    // SDL's software renderer fills a triangle of one flat colour without its blend
    // mode. Through a white texture it blends correctly, as long as the texture
    // coordinates span an area, so they follow the device position. They keep a
    // texel inside the texture: at the far edge of the target a coordinate of 1
    // would read past the last row.
    constexpr int WHITE_SIZE = 16;
    // Made on first use and kept; if that fails, this batch is skipped and the next one tries
    // again.
    if (!_white) {
        const std::vector<uint8_t> white(WHITE_SIZE * WHITE_SIZE * 4, 255);
        _white = create_texture(WHITE_SIZE, WHITE_SIZE, white);
    }
    const auto* w = dynamic_cast<const SdlTexture*>(_white.get());
    SDL_Texture* tex = w ? w->sdl() : nullptr;
    if (!tex) {
        return;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
    // While a texture is the render target this is the texture's size, which is the space the
    // vertices are in.
    const Vec2d size = output_size();
    const float sx = size.x > 0.0 ? static_cast<float>(1.0 / size.x) : 0.0f;
    const float sy = size.y > 0.0 ? static_cast<float>(1.0 / size.y) : 0.0f;
    // The caller's vertices are read-only, so they are copied before their coordinates change. The
    // member buffer keeps its capacity between batches.
    _scratch.assign(vertices.begin(), vertices.end());
    constexpr float EDGE = 1.0f / WHITE_SIZE, SPAN = 1.0f - 2.0f * EDGE;
    for (DeviceVertex& v : _scratch) {
        // EDGE is 0.0625 and SPAN 0.875, so on an 800 pixel wide output x = 0 maps to 0.0625, 400
        // to 0.5, and anything from 800 on to 0.9375.
        v.u = EDGE + SPAN * std::clamp(v.x * sx, 0.0f, 1.0f);
        v.v = EDGE + SPAN * std::clamp(v.y * sy, 0.0f, 1.0f);
    }
    SDL_RenderGeometry(sdl(), tex, reinterpret_cast<const SDL_Vertex*>(_scratch.data()),
                       static_cast<int>(_scratch.size()), indices.data(), static_cast<int>(indices.size()));
    ++_geometry_calls;
}

// Null on an accelerated renderer, and also when the texture cannot be made. The renderer keeps
// ownership.
const Texture* SdlRenderer::coverage_texture() {
    if (!_software) {
        return nullptr;
    }
    if (!_coverage) {
        const std::vector<uint8_t> rgba = CoverageRamp::pixels();
        _coverage = create_texture(CoverageRamp::SIZE, CoverageRamp::SIZE, rgba);
    }
    return _coverage.get();
}

void SdlRenderer::set_clip(std::optional<Rect2> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(sdl(), nullptr);
        return;
    }
    // Rounded outwards so that partly covered pixels stay visible: 10.2 to 20.5 becomes 10 to 21,
    // a width of 11.
    const int x0 = static_cast<int>(std::floor(clip->position.x)),
              y0 = static_cast<int>(std::floor(clip->position.y));
    const int x1 = static_cast<int>(std::ceil(clip->end().x)),
              y1 = static_cast<int>(std::ceil(clip->end().y));
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    if (r.w <= 0 || r.h <= 0) {
        // SDL reads an empty clip as "no clip"; a pixel off the surface clips everything instead.
        r = SDL_Rect{-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(sdl(), &r);
}
