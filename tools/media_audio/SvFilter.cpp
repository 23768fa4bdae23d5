/*
 * Filters one sample at a time: set derives the coefficients, and process reads them while
 * advancing two integrator states, so a new cutoff keeps the signal's history until reset clears
 * it.
 */
#include "SvFilter.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

SvFilter::SvFilter(Mode mode, double cutoff_hz, double q) : _mode(mode) {
    set(cutoff_hz, q);
}

void SvFilter::set(double cutoff_hz, double q) {
    const double cutoff = std::clamp(cutoff_hz, 10.0, Dsp::SAMPLE_RATE * 0.45);
    const double g = std::tan(Dsp::PI * cutoff / Dsp::SAMPLE_RATE);
    // The floor of 0.3 keeps a zero or negative q from reaching the division.
    _k = 1.0 / std::max(q, 0.3);
    _a1 = 1.0 / (1.0 + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

double SvFilter::process(double input) {
    const double v3 = input - _ic2;
    const double v1 = _a1 * _ic1 + _a2 * v3;
    const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0 * v1 - _ic1;
    _ic2 = 2.0 * v2 - _ic2;
    switch (_mode) {
        case Mode::LOW:
            return v2;
        case Mode::BAND:
            return v1;
        case Mode::HIGH:
            return input - _k * v1 - v2;
    }
    return v2;
}

void SvFilter::reset() {
    _ic1 = 0.0;
    _ic2 = 0.0;
}
