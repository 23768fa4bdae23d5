/*
 * Makes one sample per call from a phase kept in [0, 1), then moves the phase on by the frequency
 * over the sample rate. Saw and square also get a correction from poly_blep around their jumps,
 * one sample wide on either side.
 */
#include "Oscillator.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

// Any starting phase is wrapped into range: -0.25 becomes 0.75.
Oscillator::Oscillator(Shape shape, double phase, double pulse_width)
    : _shape(shape), _phase(phase - std::floor(phase)), _pulse_width(0.5) {
    set_pulse_width(pulse_width);
}

void Oscillator::set_pulse_width(double width) {
    _pulse_width = std::clamp(width, 0.05, 0.95);
}

// Runs from -1 up to 0 just after a jump and from 0 up to 1 just before it. A saw at t = 0 is -1 -
// (-1) = 0, the middle of its jump.
double Oscillator::poly_blep(double t, double dt) {
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

double Oscillator::next(double hz) {
    // Above half the sample rate nothing can be represented: stay silent.
    const double dt = std::clamp(std::fabs(hz) / Dsp::SAMPLE_RATE, 0.0, 0.5);
    const double t = _phase;
    double value = 0.0;
    switch (_shape) {
        case Shape::SINE:
            value = std::sin(Dsp::TAU * t);
            break;
        case Shape::TRIANGLE:
            value = 1.0 - 4.0 * std::fabs(t - 0.5);
            break;
        case Shape::SAW:
            value = 2.0 * t - 1.0;
            if (dt > 0.0) {
                value -= poly_blep(t, dt);
            }
            break;
        case Shape::SQUARE: {
            value = t < _pulse_width ? 1.0 : -1.0;
            if (dt > 0.0) {
                value += poly_blep(t, dt);
                // Shifts the phase so the falling edge lands on 0: with a width of 0.25, t = 0.25
                // gives 1.0, wrapped to 0.
                double falling = t + 1.0 - _pulse_width;
                falling -= std::floor(falling);
                value -= poly_blep(falling, dt);
            }
            // Keep the average at zero whatever the pulse width.
            value -= 2.0 * _pulse_width - 1.0;
            break;
        }
    }
    if (dt >= 0.5) {
        value = 0.0;
    }
    _phase += dt;
    _phase -= std::floor(_phase);
    return value;
}
