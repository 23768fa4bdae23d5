// The engine's canvas drawn in software into a PixelBuffer: a Renderer that
// keeps textures in memory and a GeometrySink that fills the canvas's
// antialiased triangles with float precision (top-left fill rule, so the
// triangles of one polygon never overlap and translucent fills show no seams).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "PixelBuffer.h"
#include "PixelTexture.h"
#include "engine/render/GeometrySink.h"
#include "engine/render/Renderer.h"

class SoftRenderer : public Renderer, public GeometrySink {
  public:
    // Where the triangles go; null draws nothing.
    void set_target(PixelBuffer* target) { _target = target; }
    PixelBuffer* target() const { return _target; }

    // Runs `draw` with an engine canvas on `target`, then flushes it.
    void paint(PixelBuffer& target, const std::function<void(Canvas&)>& draw);
    // A texture of finished pixels (a layer drawn again, say).
    static TexturePtr texture_of(PixelBuffer pixels);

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

  private:
    struct Bounds {
        int x0, y0, x1, y1;
    };
    void _triangle(const PixelTexture* texture, BlendMode blend, const DeviceVertex& a, const DeviceVertex& b,
                   const DeviceVertex& c);
    Bounds _limits() const;

    PixelBuffer* _target = nullptr;
    std::optional<Bounds> _clip;
    std::map<std::string, TexturePtr> _cache;
};
