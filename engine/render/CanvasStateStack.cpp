/*
 * Works on the last stack entry, which always exists because reset() leaves one and restore()
 * refuses to pop it.
 */
#include "engine/render/CanvasStateStack.h"

#include <algorithm>
#include <cmath>

double CanvasStateStack::_unit(double value) {
    // clamp() would let NaN through, so it is caught first; infinity also becomes 0.
    return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
}

void CanvasStateStack::reset(const Transform2D& base, double opacity) {
    _states.assign(1, State{base, _unit(opacity), BlendMode::ALPHA});
}

bool CanvasStateStack::restore() {
    if (_states.size() <= 1) {
        return false;
    }
    _states.pop_back();
    return true;
}

void CanvasStateStack::apply_transform(const Transform2D& transform) {
    _states.back().transform = _states.back().transform * transform;
}

void CanvasStateStack::multiply_opacity(double opacity) {
    // Nested opacities multiply: 0.5 inside 0.5 gives 0.25.
    _states.back().opacity *= _unit(opacity);
}
