/*
 * Keeps one number snapped to a step and held between two ends. Every change goes through _store,
 * which constrains the value, stops if it equals the current one, and otherwise calls
 * value_updated before any value_changed signal. Changing the range or the step stores the current
 * value again, so these can move it and raise the signal too.
 */
#include "engine/ui/Range.h"

#include <algorithm>
#include <cmath>

Range::Range(std::string name) : Control(std::move(name)) {}

void Range::set_range(double min, double max) {
    if (!std::isfinite(min) || !std::isfinite(max)) {
        return;
    }
    _min = min;
    _max = std::max(min, max);
    _store(_value, true);
}

void Range::set_step(double step) {
    _step = std::isfinite(step) ? std::max(0.0, step) : 0.0;
    _store(_value, true);
}

void Range::set_allow_greater(bool allow) {
    _allow_greater = allow;
}
void Range::set_allow_lesser(bool allow) {
    _allow_lesser = allow;
}

double Range::constrained(double value) const {
    if (!std::isfinite(value)) {
        return _value;
    }
    if (_step > 0.0) {
        // Steps count from the minimum, not from zero: with minimum 1 and step 5, a 7 becomes 1 +
        // round(1.2) * 5 = 6.
        value = _min + std::round((value - _min) / _step) * _step;
        // Keep the decimals of the step: 0.1 + 0.2 shows as 0.3.
        const double digits = std::max(0.0, std::ceil(-std::log10(_step)) + 1.0);
        const double k = std::pow(10.0, std::min(digits, 12.0));
        value = std::round(value * k) / k;
    }
    if (!_allow_greater) {
        // Clamping follows snapping, so an end that is off the steps can still be reached: on 0 to
        // 10 by 4, a 10 snaps to 12 and comes back to 10.
        value = std::min(value, _max);
    }
    if (!_allow_lesser) {
        value = std::max(value, _min);
    }
    return value;
}

void Range::_store(double value, bool emit) {
    const double next = constrained(value);
    if (next == _value) {
        return;
    }
    _value = next;
    value_updated();
    if (emit) {
        value_changed.emit(_value);
    }
}

void Range::set_value(double value) {
    _store(value, true);
}
void Range::set_value_no_signal(double value) {
    _store(value, false);
}

double Range::ratio() const {
    const double span = _max - _min;
    // An empty range would divide by zero below.
    if (!(span > 0.0)) {
        return 0.0;
    }
    return std::clamp((_value - _min) / span, 0.0, 1.0);
}

void Range::set_ratio(double ratio) {
    if (std::isfinite(ratio)) {
        set_value(_min + std::clamp(ratio, 0.0, 1.0) * (_max - _min));
    }
}
