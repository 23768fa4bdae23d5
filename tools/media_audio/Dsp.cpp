/*
 * Provides unit conversions and in-place buffer operations for the sound code. No state is held,
 * lengths in seconds are turned into sample counts by one rounding rule, and empty buffers pass
 * through the edits unharmed.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

double Dsp::db_to_gain(double db) {
    return std::pow(10.0, db / 20.0);
}

double Dsp::gain_to_db(double gain) {
    const double magnitude = std::fabs(gain);
    // The cutoff of 1e-6 is itself -120 dB, so the floor joins the curve without a jump.
    return magnitude < 1e-6 ? -120.0 : 20.0 * std::log10(magnitude);
}

double Dsp::midi_to_hz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

size_t Dsp::samples_for(double seconds) {
    // The negated test also catches NaN, which would pass a plain "seconds <= 0" check.
    if (!(seconds > 0.0)) {
        return 0;
    }
    return static_cast<size_t>(std::llround(seconds * SAMPLE_RATE));
}

void Dsp::mix_into(Mono& target, const Mono& source, size_t offset, double gain) {
    // The target only ever grows, and new samples start at zero so the addition below works.
    // Source and target must be different buffers when the offset is not zero.
    if (target.size() < offset + source.size()) {
        target.resize(offset + source.size(), 0.0);
    }
    for (size_t i = 0; i < source.size(); ++i) {
        target[offset + i] += source[i] * gain;
    }
}

void Dsp::mix_at(Mono& target, const Mono& source, double start_seconds, double gain) {
    mix_into(target, source, samples_for(start_seconds), gain);
}

void Dsp::scale(Mono& sound, double gain) {
    for (double& s : sound) {
        s *= gain;
    }
}

double Dsp::peak(const Mono& sound) {
    double highest = 0.0;
    for (double s : sound) {
        highest = std::max(highest, std::fabs(s));
    }
    return highest;
}

void Dsp::fade_in(Mono& sound, double seconds) {
    const size_t length = std::min(samples_for(seconds), sound.size());
    for (size_t i = 0; i < length; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(length);
        sound[i] *= 0.5 - 0.5 * std::cos(PI * x);
    }
}

void Dsp::fade_out(Mono& sound, double seconds) {
    const size_t length = std::min(samples_for(seconds), sound.size());
    const size_t start = sound.size() - length;
    for (size_t i = 0; i < length; ++i) {
        // Counting from i + 1 makes the last sample exactly zero: four samples get about 0.85,
        // 0.5, 0.15 and 0.
        const double x = static_cast<double>(i + 1) / static_cast<double>(length);
        sound[start + i] *= 0.5 + 0.5 * std::cos(PI * x);
    }
}

void Dsp::saturate(Mono& sound, double drive) {
    if (!(drive > 0.0)) {
        return;
    }
    // Dividing by tanh(drive) maps 1.0 back to 1.0. With drive 1.5, an input of 0.5 rises to about
    // 0.70.
    const double norm = 1.0 / std::tanh(drive);
    for (double& s : sound) {
        s = std::tanh(s * drive) * norm;
    }
}

double Dsp::clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}
