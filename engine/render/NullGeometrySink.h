// A sink that takes the triangles and discards them, counting what it saw: for
// measuring the engine's own work and for tests that need no pixels.
#pragma once

#include <cstddef>

#include "engine/render/GeometrySink.h"

class NullGeometrySink : public GeometrySink {
  public:
    void draw_geometry(const Texture*, BlendMode, std::span<const DeviceVertex> vertices,
                       std::span<const int> indices) override {
        ++_calls;
        _vertices += vertices.size();
        _indices += indices.size();
    }
    void set_clip(std::optional<Rect2>) override {}

    size_t calls() const { return _calls; }
    size_t vertices() const { return _vertices; }
    size_t triangles() const { return _indices / 3; }
    void reset() { _calls = _vertices = _indices = 0; }

  private:
    size_t _calls = 0;
    size_t _vertices = 0;
    size_t _indices = 0;
};
