/*
 * Measures how loud a sound seems and brings it to a target level without passing a peak ceiling.
 * Samples first go through two weighting filters, and their mean square becomes a figure in
 * decibels: the loudest window for a mono sound, the whole length for a stereo track. Both
 * normalisers turn that figure into a gain, cap it by the peak level, and hand the audio to one
 * shared limiter that rewrites it in place.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace {
// The two ear-weighting biquads, derived for our sample rate from their analogue prototypes.
struct Biquad {
    double b0, b1, b2, a1, a2;
    // Memory of earlier samples, so each signal needs its own filter.
    double z1 = 0.0, z2 = 0.0;
    double process(double x) {
        const double y = b0 * x + z1;
        // `z1` must be updated first, because it needs the old `z2`.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Leaves the lowest frequencies at unity and lifts the highest by `gain_db`, about 1.58 times. The
// tangent makes up for the frequency warping of the digital transform.
Biquad high_shelf() {
    const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(Dsp::PI * f0 / Dsp::SAMPLE_RATE);
    const double vh = std::pow(10.0, gain_db / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return Biquad{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                  2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The numerator 1, -2, 1 sums to zero, so a constant offset adds nothing to the reading once the
// filter settles.
Biquad bass_roll_off() {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(Dsp::PI * f0 / Dsp::SAMPLE_RATE);
    const double a0 = 1.0 + k / q + k * k;
    return Biquad{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The floor keeps silence away from log10(0); the normalisers treat anything down at -119 or below
// as silence.
double to_db(double mean_square) {
    return mean_square > 1e-12 ? -0.691 + 10.0 * std::log10(mean_square) : -120.0;
}
}  // namespace

Mono Loudness::weighted(const Mono& sound) {
    Biquad shelf = high_shelf();
    Biquad roll = bass_roll_off();
    Mono out(sound.size());
    for (size_t i = 0; i < sound.size(); ++i) {
        out[i] = roll.process(shelf.process(sound[i]));
    }
    return out;
}

double Loudness::loudest_window(const Mono& sound, double window_seconds) {
    const Mono w = weighted(sound);
    const size_t window = std::max<size_t>(1, Dsp::samples_for(window_seconds));
    // A sound shorter than the window is heard as that window with silence after it.
    double sum = 0.0;
    double best = 0.0;
    for (size_t i = 0; i < w.size(); ++i) {
        sum += w[i] * w[i];
        // With a window of 4, sample 4 enters as sample 0 leaves, so the sum covers samples 1 to
        // 4.
        if (i >= window) {
            sum -= w[i - window] * w[i - window];
        }
        best = std::max(best, sum);
    }
    return to_db(best / static_cast<double>(window));
}

// Channel energies are added, not averaged, so the same signal on both sides reads about 3 dB
// above one side alone.
double Loudness::average(const Stereo& track) {
    if (track.size() == 0) {
        return -120.0;
    }
    const Mono l = weighted(track.left);
    const Mono r = weighted(track.right);
    double sum = 0.0;
    for (size_t i = 0; i < l.size(); ++i) {
        sum += l[i] * l[i] + r[i] * r[i];
    }
    return to_db(sum / static_cast<double>(l.size()));
}

// Returns the share of samples the limiter turned down. The gain is written even when that share
// is zero, and the first channel sets the length worked on.
double Loudness::apply_gain_and_limit(std::vector<Mono*> channels, double gain, double ceiling, bool loop) {
    if (channels.empty() || channels[0]->empty()) {
        return 0.0;
    }
    const size_t n = channels[0]->size();
    // The gain each sample needs to stay under the ceiling.
    std::vector<double> need(n, 1.0);
    for (Mono* c : channels) {
        for (size_t i = 0; i < n && i < c->size(); ++i) {
            (*c)[i] *= gain;
            const double magnitude = std::fabs((*c)[i]);
            if (magnitude > ceiling) {
                // With a ceiling of 0.8, a sample of 1.0 needs 0.8. The lowest need across the
                // channels wins.
                need[i] = std::min(need[i], ceiling / magnitude);
            }
        }
    }
    if (std::all_of(need.begin(), need.end(), [](double v) { return v >= 1.0; })) {
        return 0.0;
    }
    const long reach = static_cast<long>(Dsp::samples_for(LOOKAHEAD_SECONDS));
    const long count = static_cast<long>(n);
    auto at = [&](const std::vector<double>& v, long i) {
        if (loop) {
            // In C++ the remainder of a negative number is negative, so the count is added back:
            // -1 of 100 becomes 99.
            return v[static_cast<size_t>(((i % count) + count) % count)];
        }
        return i < 0 || i >= count ? 1.0 : v[static_cast<size_t>(i)];
    };
    // Held: the lowest need within reach either side. Smoothed: the held curve
    // averaged over the same span, which never rises above any need it covers.
    std::vector<double> held(n, 1.0);
    for (long i = 0; i < count; ++i) {
        double low = 1.0;
        for (long k = i - reach; k <= i + reach; ++k) {
            low = std::min(low, at(need, k));
        }
        held[static_cast<size_t>(i)] = low;
    }
    std::vector<double> curve(n, 1.0);
    for (long i = 0; i < count; ++i) {
        double sum = 0.0;
        for (long k = i - reach; k <= i + reach; ++k) {
            sum += at(held, k);
        }
        // With a reach of 2, a lone need of 0.5 gives 0.5 at the peak, then 0.6, 0.7, 0.8 and 0.9
        // on the way out to 1.
        curve[static_cast<size_t>(i)] = sum / static_cast<double>(2 * reach + 1);
    }
    // Let go slowly: the gain may fall at once but climbs back over the release time.
    const double rise = 1.0 - std::exp(-1.0 / (RELEASE_SECONDS * Dsp::SAMPLE_RATE));
    double g = 1.0;
    // For a loop, the first pass only finds the gain in force at the end, so the second starts
    // with a release still under way. The curve is left unwritten until then.
    for (int pass = 0; pass < (loop ? 2 : 1); ++pass) {
        for (size_t i = 0; i < n; ++i) {
            g = std::min(curve[i], g + (1.0 - g) * rise);
            if (pass + 1 == (loop ? 2 : 1)) {
                curve[i] = g;
            }
        }
    }
    size_t touched = 0;
    for (size_t i = 0; i < n; ++i) {
        touched += curve[i] < 0.9999 ? 1 : 0;
        for (Mono* c : channels) {
            if (i < c->size()) {
                // Rounding alone may leave a hair over the ceiling.
                (*c)[i] = std::clamp((*c)[i] * curve[i], -ceiling, ceiling);
            }
        }
    }
    return static_cast<double>(touched) / static_cast<double>(n);
}

Loudness::Result Loudness::normalise(Mono& sound, double target_db, double ceiling_db, double window_seconds,
                                     double push_db) {
    Result result;
    const double level = loudest_window(sound, window_seconds);
    if (level <= -119.0) {
        return result;  // nothing to bring up
    }
    double gain_db = target_db - level;
    const double peak_db = Dsp::gain_to_db(Dsp::peak(sound));
    // `push_db` is how far peaks may overshoot before limiting. With level -30, target -16, peak
    // -6, ceiling -1 and push 6, the wanted 14 dB is cut to 11.
    gain_db = std::min(gain_db, ceiling_db + push_db - peak_db);
    result.gain_db = gain_db;
    result.limited_peaks =
        apply_gain_and_limit({&sound}, Dsp::db_to_gain(gain_db), Dsp::db_to_gain(ceiling_db), false);
    return result;
}

// The limiter runs in loop mode here, so a peak near the end also lowers the gain at the start.
Loudness::Result Loudness::normalise(Stereo& track, double target_db, double ceiling_db) {
    Result result;
    const double level = average(track);
    if (level <= -119.0) {
        return result;
    }
    const double peak_db = Dsp::gain_to_db(std::max(Dsp::peak(track.left), Dsp::peak(track.right)));
    const double gain_db = std::min(target_db - level, ceiling_db + PUSH_DB - peak_db);
    result.gain_db = gain_db;
    // One curve for both sides, so the stereo image never leans on a peak.
    result.limited_peaks = apply_gain_and_limit({&track.left, &track.right}, Dsp::db_to_gain(gain_db),
                                                Dsp::db_to_gain(ceiling_db), true);
    return result;
}
