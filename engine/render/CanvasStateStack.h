// The drawing state a canvas keeps between calls: transform, opacity and blend
// mode, saved and restored as a stack whose bottom entry is never popped.
// Opacities are kept within 0..1, and one that is not a number counts as 0.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Transform2D.h"
#include "engine/render/BlendMode.h"

class CanvasStateStack {
  public:
    struct State {
        Transform2D transform;
        double opacity = 1.0;
        BlendMode blend = BlendMode::ALPHA;
    };

    CanvasStateStack() { reset(); }

    // Back to a single entry.
    void reset(const Transform2D& base = {}, double opacity = 1.0);
    void save() { _states.push_back(_states.back()); }
    // False, changing nothing, when only the bottom entry is left.
    bool restore();
    void apply_transform(const Transform2D& transform);
    void multiply_opacity(double opacity);
    void set_blend_mode(BlendMode mode) { _states.back().blend = mode; }

    const State& top() const { return _states.back(); }
    size_t depth() const { return _states.size(); }

  private:
    static double _unit(double value);

    std::vector<State> _states;
};
