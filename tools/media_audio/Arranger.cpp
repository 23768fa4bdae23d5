/*
 * Turns bar and beat positions into seconds and hands the voices to the loop mix, whose length is
 * fixed at construction from tempo and bar count.
 */
#include "Arranger.h"

#include <algorithm>
#include <cmath>

// At 120 bpm, 4 bars of 4 beats make a loop of 0.5 * 4 * 4 = 8 seconds.
Arranger::Arranger(double bpm, int bars, double tail_seconds, int beats_per_bar)
    : _beat(60.0 / std::max(bpm, 1.0)),
      _bars(std::max(bars, 1)),
      _beats_per_bar(std::max(beats_per_bar, 1)),
      _mix(60.0 / std::max(bpm, 1.0) * std::max(beats_per_bar, 1) * std::max(bars, 1), tail_seconds) {}

double Arranger::at(double bar, double beat) const {
    double beats = bar * _beats_per_bar + beat;
    // Swing pushes every second sixteenth late by a share of a sixteenth.
    const double sixteenths = beats * 4.0;
    // The small nudge keeps a position that rounding left just under a whole sixteenth from
    // dropping to the one before.
    const double whole = std::floor(sixteenths + 1e-9);
    if (_swing > 0.0 && std::fabs(sixteenths - whole) < 1e-6 && static_cast<long>(whole) % 2 == 1) {
        // With swing 0.2, beat 0.25 is sixteenth 1, which is odd, and moves to 0.30.
        beats += _swing * 0.25;
    }
    return beats * _beat;
}

void Arranger::place(const Mono& voice, double bar, double beat, double gain, double pan,
                     LoopMix::Send send) {
    _mix.add(voice, at(bar, beat), gain, pan, send);
}

void Arranger::shape_for_wrap(Mono& bed, size_t loop_samples, size_t overlap) {
    bed.resize(loop_samples + overlap, 0.0);
    if (overlap == 0 || overlap > loop_samples) {
        return;
    }
    // Equal power, since the two ends are unrelated.
    for (size_t i = 0; i < overlap; ++i) {
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(overlap);
        bed[i] *= std::sin(0.5 * 3.14159265358979323846 * x);
        bed[loop_samples + i] *= std::cos(0.5 * 3.14159265358979323846 * x);
    }
}
