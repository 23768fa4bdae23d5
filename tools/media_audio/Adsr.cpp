#include "Adsr.h"

#include <algorithm>
#include <cmath>

Adsr::Adsr(double attack, double decay, double sustain, double release)
    : _attack(std::max(attack, 0.0005)),
      _decay(std::max(decay, 0.0005)),
      _sustain(std::clamp(sustain, 0.0, 1.0)),
      _release(std::max(release, 0.002)) {}

double Adsr::held_level(double t) const {
    if (t < _attack) {
        return t / _attack;
    }
    const double into_decay = t - _attack;
    // Exponential fall toward the sustain level, reaching it for all practical purposes after `decay`.
    return _sustain + (1.0 - _sustain) * std::exp(-5.0 * into_decay / _decay);
}

double Adsr::level(double t, double held) const {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < held) {
        return held_level(t);
    }
    const double released = (t - held) / _release;
    if (released >= 1.0) {
        return 0.0;
    }
    // Half a cosine down from wherever the note was when released.
    return held_level(held) * (0.5 + 0.5 * std::cos(3.14159265358979323846 * released));
}
