// The box around a text mesh's glyph quads, for checking where drawn text
// stands: its horizontal centre and its bottom edge (the baseline, for
// glyphs without descenders).
#pragma once

#include <algorithm>

#include "engine/render/DrawCommand.h"

struct TextMeshBox {
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    double center_x() const { return (x0 + x1) * 0.5; }
    double height() const { return y1 - y0; }

    static TextMeshBox of(const DrawCommand& mesh) {
        TextMeshBox box;
        for (const MeshVertex& v : mesh.vertices) {
            box.x0 = std::min(box.x0, v.position.x);
            box.x1 = std::max(box.x1, v.position.x);
            box.y0 = std::min(box.y0, v.position.y);
            box.y1 = std::max(box.y1, v.position.y);
        }
        return box;
    }
};
