// Reading what a view drew into a recording canvas: the commands of a kind
// that match, nearness of numbers and points, and the texts drawn (by label,
// and the fill pass of one). Shared by the battle views' tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2d.h"
#include "engine/render/RecordingCanvas.h"

namespace recorded {

using Match = std::function<bool(const DrawCommand&)>;

inline std::vector<const DrawCommand*> matching(const RecordingCanvas& canvas, DrawKind kind,
                                                const Match& match = {}) {
    std::vector<const DrawCommand*> found;
    for (const DrawCommand* c : canvas.of_kind(kind)) {
        if (!match || match(*c)) {
            found.push_back(c);
        }
    }
    return found;
}

inline bool near(double a, double b, double tolerance = 1e-6) {
    return std::abs(a - b) <= tolerance;
}

inline bool near(Vec2d a, Vec2d b, double tolerance = 1e-6) {
    return near(a.x, b.x, tolerance) && near(a.y, b.y, tolerance);
}

inline bool same_rgb(const Color& a, const Color& b) {
    return near(a.r, b.r, 1e-3) && near(a.g, b.g, 1e-3) && near(a.b, b.b, 1e-3);
}

inline Match width(double w) {
    return [w](const DrawCommand& c) { return near(c.width, w); };
}

inline std::vector<const DrawCommand*> radius_of(const RecordingCanvas& canvas, DrawKind kind,
                                                 double radius) {
    return matching(canvas, kind, [radius](const DrawCommand& c) { return near(c.radius, radius); });
}

// The labels of every text drawn (outline and fill passes both carry it).
inline std::vector<std::string> texts(const RecordingCanvas& canvas) {
    std::vector<std::string> labels;
    for (const DrawCommand* mesh : canvas.of_kind(DrawKind::MESH)) {
        if (labels.empty() || labels.back() != mesh->label) {
            labels.push_back(mesh->label);
        }
    }
    return labels;
}

inline bool has_text(const RecordingCanvas& canvas, const std::string& label) {
    const auto labels = texts(canvas);
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

inline bool has_text_starting(const RecordingCanvas& canvas, const std::string& start) {
    const auto labels = texts(canvas);
    return std::any_of(labels.begin(), labels.end(),
                       [&](const std::string& label) { return label.rfind(start, 0) == 0; });
}

// The fill pass of a text (drawn after its outline), or null.
inline const DrawCommand* text_fill(const RecordingCanvas& canvas, const std::string& label) {
    const DrawCommand* fill = nullptr;
    for (const DrawCommand* mesh : canvas.of_kind(DrawKind::MESH)) {
        if (mesh->label == label) {
            fill = mesh;
        }
    }
    return fill;
}

}  // namespace recorded
