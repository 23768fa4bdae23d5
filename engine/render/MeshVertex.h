// One vertex of a raw textured triangle mesh drawn through Canvas::draw_mesh
// (glyph quads, for instance): position in the canvas's current coordinates,
// colour, and texture coordinate from 0 to 1 across the texture.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2d.h"

struct MeshVertex {
    Vec2d position;
    Color color;
    Vec2d uv;
};
