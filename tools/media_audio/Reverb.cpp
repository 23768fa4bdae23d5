/*
 * Turns a mono sample into a stereo tail: eight combs per side are summed, the sum goes through
 * four allpasses in series, and the sides are then blended by width. Both sides get the same input
 * and differ only in their delay lengths. The state lives in the lines, so samples must be fed in
 * order.
 */
#include "Reverb.h"

#include <algorithm>
#include <array>

#include "Dsp.h"

namespace {
// Delay lengths in milliseconds, mutually unrelated so the echoes never line up.
constexpr std::array<double, 8> COMB_MS = {25.31, 26.93, 28.97, 30.71, 32.23, 33.89, 35.30, 36.67};
constexpr std::array<double, 4> ALLPASS_MS = {12.61, 9.97, 7.73, 5.09};
constexpr double STEREO_SPREAD_MS = 0.53;

size_t delay_samples(double ms) {
    return std::max<size_t>(1, Dsp::samples_for(ms / 1000.0));
}
}  // namespace

// Feedback runs from 0.70 to 0.98, below 1 even at full size, so the tail dies away.
Reverb::Reverb(double size, double damping, double width)
    : _feedback(0.70 + 0.28 * Dsp::clamp01(size)),
      _damping(0.05 + 0.6 * Dsp::clamp01(damping)),
      _width(Dsp::clamp01(width)) {
    for (double ms : COMB_MS) {
        _combs_left.push_back(Comb{std::vector<double>(delay_samples(ms), 0.0)});
        _combs_right.push_back(Comb{std::vector<double>(delay_samples(ms + STEREO_SPREAD_MS), 0.0)});
    }
    for (double ms : ALLPASS_MS) {
        _allpasses_left.push_back(Allpass{std::vector<double>(delay_samples(ms), 0.0)});
        _allpasses_right.push_back(Allpass{std::vector<double>(delay_samples(ms + STEREO_SPREAD_MS), 0.0)});
    }
}

// `store` is a one-pole low-pass inside the loop, so each trip round loses more treble. The output
// is taken before that filter.
double Reverb::run_comb(Comb& comb, double input, double feedback, double damping) {
    const double out = comb.line[comb.pos];
    comb.store = out * (1.0 - damping) + comb.store * damping;
    comb.line[comb.pos] = input + comb.store * feedback;
    comb.pos = (comb.pos + 1) % comb.line.size();
    return out;
}

// An impulse of 1 comes out at once as -1, then as 1, 0.5, 0.25 at each further pass of the line.
double Reverb::run_allpass(Allpass& allpass, double input) {
    const double delayed = allpass.line[allpass.pos];
    const double out = delayed - input;
    allpass.line[allpass.pos] = input + delayed * 0.5;
    allpass.pos = (allpass.pos + 1) % allpass.line.size();
    return out;
}

void Reverb::process(double input, double& out_left, double& out_right) {
    // Scaled down so eight combs summed stay near the input level.
    const double scaled = input * 0.03;
    double left = 0.0;
    double right = 0.0;
    for (size_t i = 0; i < _combs_left.size(); ++i) {
        left += run_comb(_combs_left[i], scaled, _feedback, _damping);
        right += run_comb(_combs_right[i], scaled, _feedback, _damping);
    }
    for (size_t i = 0; i < _allpasses_left.size(); ++i) {
        left = run_allpass(_allpasses_left[i], left);
        right = run_allpass(_allpasses_right[i], right);
    }
    // The two weights add up to 1: width 1 leaves the sides apart, width 0 gives both the same
    // half-and-half mix.
    const double same = 0.5 + 0.5 * _width;
    const double cross = 0.5 - 0.5 * _width;
    out_left = left * same + right * cross;
    out_right = right * same + left * cross;
}
