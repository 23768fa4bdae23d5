/*
 * Runs two equal delay lines that feed each other through low-pass filters, sharing one position.
 */
#include "PingPongDelay.h"

#include <algorithm>

#include "Dsp.h"

// At least one sample long, so the modulo in process() is valid; feedback stays below 1 so echoes
// fade.
PingPongDelay::PingPongDelay(double seconds, double feedback, double tone_hz)
    : _left(std::max<size_t>(1, Dsp::samples_for(seconds)), 0.0),
      _right(std::max<size_t>(1, Dsp::samples_for(seconds)), 0.0),
      _feedback(std::clamp(feedback, 0.0, 0.92)),
      _tone_left(SvFilter::Mode::LOW, tone_hz, 0.6),
      _tone_right(SvFilter::Mode::LOW, tone_hz, 0.6) {}

void PingPongDelay::process(double input, double& out_left, double& out_right) {
    // Read both before writing: these slots were filled one full delay ago.
    const double from_left = _left[_pos];
    const double from_right = _right[_pos];
    // The input enters on the left; each side feeds the other.
    _left[_pos] = input + _tone_left.process(from_right) * _feedback;
    _right[_pos] = _tone_right.process(from_left) * _feedback;
    _pos = (_pos + 1) % _left.size();
    out_left = from_left;
    out_right = from_right;
}
