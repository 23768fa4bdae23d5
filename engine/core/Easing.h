// Easing curves for tweens: t from 0 to 1 in, eased progress out.
#pragma once

enum class EaseCurve {
    LINEAR,
    QUAD_OUT,
    CUBIC_OUT,
    QUART_OUT,
    QUART_IN,
    QUART_IN_OUT,
    SINE_IN_OUT,
    BACK_OUT
};

class Easing {
  public:
    // t is clamped to 0..1; every curve gives exactly 0 at 0 and 1 at 1.
    static double apply(EaseCurve curve, double t);
    static double quart_out(double t);
};
