/*
 * Maps a progress t to an eased value by a closed formula for each curve, with the ends handled
 * before the formulas.
 */
#include "engine/core/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double Easing::quart_out(double t) {
    const double u = 1.0 - std::clamp(t, 0.0, 1.0);
    return 1.0 - u * u * u * u;
}

double Easing::apply(EaseCurve curve, double t) {
    // Written as a negated test so that NaN also gives 0.
    if (!(t > 0.0)) {
        return 0.0;
    }
    if (t >= 1.0) {
        return 1.0;
    }
    switch (curve) {
        case EaseCurve::LINEAR:
            return t;
        case EaseCurve::QUAD_OUT:
            return 1.0 - (1.0 - t) * (1.0 - t);
        case EaseCurve::CUBIC_OUT: {
            const double u = 1.0 - t;
            return 1.0 - u * u * u;
        }
        case EaseCurve::QUART_OUT:
            return quart_out(t);
        case EaseCurve::QUART_IN:
            return t * t * t * t;
        case EaseCurve::QUART_IN_OUT:
            if (t < 0.5) {
                // Both halves meet in the middle: at t = 0.5 either formula gives 0.5.
                return 8.0 * t * t * t * t;
            } else {
                const double u = 1.0 - t;
                return 1.0 - 8.0 * u * u * u * u;
            }
        case EaseCurve::SINE_IN_OUT:
            return 0.5 - 0.5 * std::cos(std::numbers::pi * t);
        case EaseCurve::BACK_OUT: {
            constexpr double k = 1.70158;
            const double u = t - 1.0;
            // Overshoots before settling: t = 0.5 gives u = -0.5 and about 1.088.
            return 1.0 + u * u * ((k + 1.0) * u + k);
        }
    }
    // Reached only by a value outside the enum, which eases linearly.
    return t;
}
