// The SDL drawing backend: one SDL renderer, either on a window (accelerated
// where possible) or the software renderer on an offscreen surface that needs
// no display. It takes tessellated batches through SDL_RenderGeometry, one call
// per batch, and loads, makes and renders textures. Backend header: only the
// app and the tools include it; game code sees Renderer and Canvas.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2d.h"
#include "engine/render/GeometrySink.h"
#include "engine/render/Pixel.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlTexture.h"
#include "engine/render/TextureFileCache.h"

struct SDL_Window;
struct SDL_Surface;

class SdlRenderer : public Renderer, public GeometrySink {
  public:
    // On a window; `accelerated` false forces the software renderer. Null when SDL refuses.
    static std::unique_ptr<SdlRenderer> create_for_window(SDL_Window* window, bool accelerated, bool vsync);
    // The software renderer on an offscreen RGBA surface of this size.
    static std::unique_ptr<SdlRenderer> create_offscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* sdl() const { return _life->renderer; }
    bool is_software() const { return _software; }
    // SDL's name for the renderer ("software", "opengl", ...).
    std::string name() const;
    // Pixels of the drawing surface.
    Vec2d output_size() const;

    void clear(const Color& color);
    void present();
    std::optional<Pixel> read_pixel(int x, int y) const;
    // The whole surface as tightly packed RGBA rows.
    std::vector<uint8_t> read_pixels() const;
    bool save_png(const std::string& path) const;

    size_t geometry_calls() const { return _geometry_calls; }
    void reset_counters() { _geometry_calls = 0; }

    // Renderer
    TexturePtr load_texture(const std::string& path) override;
    TexturePtr create_texture(int width, int height, std::span<const uint8_t> rgba) override;
    bool update_texture(const Texture& texture, int x, int y, int width, int height,
                        std::span<const uint8_t> rgba) override;
    TexturePtr render_to_texture(int width, int height, const std::function<void(Canvas&)>& draw) override;

    // GeometrySink
    void draw_geometry(const Texture* texture, BlendMode blend, std::span<const DeviceVertex> vertices,
                       std::span<const int> indices) override;
    void set_clip(std::optional<Rect2> clip) override;
    bool needs_texel_guard() const override { return _software; }
    const Texture* coverage_texture() override;
    // Large circles on a phone screen show their corners at a quarter pixel.
    double curve_tolerance() const override { return 0.1; }
    const Texture* texture_for(const Texture& base, double texels_per_pixel) override;

    // Resized copies for the software renderer come in steps of a quarter octave and
    // grow to at most this many pixels a side.
    static constexpr int STEPS_PER_OCTAVE = 4;
    static constexpr int MAX_RESIZED_SIDE = 1024;

  private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool software);
    void _draw_software_additive(std::span<const DeviceVertex> vertices, std::span<const int> indices);
    // A texture of these pixels; `keep` holds a copy of them for resizing (software only).
    TexturePtr _make_texture(int width, int height, std::span<const uint8_t> rgba, bool keep);

    std::shared_ptr<SdlRendererLife> _life;
    SDL_Surface* _surface;  // the offscreen target, when there is no window
    bool _software;
    size_t _geometry_calls = 0;
    TextureFileCache _files;
    TexturePtr _white;     // stands in for "no texture" where the software renderer needs one
    TexturePtr _coverage;  // the software renderer's coverage lookup, made on first use
    std::vector<DeviceVertex> _scratch;
};
