/*
 * Generates mono buffers and reshapes them into short sounds. Generators return a new buffer sized
 * from seconds, while envelopes, filters and the room edit the caller's buffer in place, so the
 * order of calls decides the result: typically generate, filter, envelope, layer, room, finish.
 * Oscillators, filters and reverbs are created afresh per call; the caller's Rng is the state that
 * carries over, and so the order of random draws matters too.
 */
#include "CueKit.h"

#include <algorithm>
#include <cmath>

#include "Reverb.h"

Mono CueKit::silence(double seconds) {
    return Mono(Dsp::samples_for(seconds), 0.0);
}

Mono CueKit::white_noise(Rng& rng, double seconds) {
    Mono out(Dsp::samples_for(seconds));
    for (double& s : out) {
        s = rng.randf_range(-1.0, 1.0);
    }
    return out;
}

Mono CueKit::swept_noise(Rng& rng, double seconds, SvFilter::Mode mode, double from_hz, double to_hz,
                         double q) {
    Mono out = white_noise(rng, seconds);
    _filter_sweep(out, mode, from_hz, to_hz, q);
    return out;
}

Mono CueKit::glide(Oscillator::Shape shape, double seconds, double from_hz, double to_hz, double tau) {
    Oscillator osc(shape);
    Mono out(Dsp::samples_for(seconds));
    // The floor avoids dividing by zero. After one time constant about 63% of the distance is
    // covered: 125 Hz falling to 58 Hz with tau 0.05 stands near 83 Hz at 0.05 s.
    const double time_constant = std::max(tau, 1e-4);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        out[i] = osc.next(to_hz + (from_hz - to_hz) * std::exp(-t / time_constant));
    }
    return out;
}

Mono CueKit::sweep(Oscillator::Shape shape, double seconds, double from_hz, double to_hz) {
    Oscillator osc(shape);
    Mono out(Dsp::samples_for(seconds));
    const double n = static_cast<double>(std::max<size_t>(out.size(), 1));
    // Both ends are held to at least 1 Hz so the ratio stays finite and positive. From 100 to 400
    // Hz the pitch passes 200 Hz halfway, and equal ends give a ratio of 1, a steady tone.
    const double from = std::max(from_hz, 1.0);
    const double ratio = std::max(to_hz, 1.0) / from;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = osc.next(from * std::pow(ratio, static_cast<double>(i) / n));
    }
    return out;
}

Mono CueKit::ring(Rng& rng, double seconds, double base_hz, const std::vector<Partial>& partials) {
    Mono out(Dsp::samples_for(seconds), 0.0);
    for (const Partial& p : partials) {
        const double hz = base_hz * p.ratio;
        // Partials from 19845 Hz up are dropped, since beyond half the sample rate they would fold
        // back as false lower tones. The skip comes before the phase is drawn, so a dropped
        // partial consumes no random number.
        if (hz >= Dsp::SAMPLE_RATE * 0.45) {
            continue;
        }
        const double phase = rng.randf() * Dsp::TAU;
        // exp(-6.9 t / decay) is -60 dB at t = decay.
        const double rate = 6.9 / std::max(p.decay, 1e-3);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = Dsp::seconds_at(i);
            // Partials simply add up with no normalising, so the levels given by the caller set
            // the peak.
            out[i] += p.level * std::exp(-rate * t) * std::sin(Dsp::TAU * hz * t + phase);
        }
    }
    return out;
}

Mono CueKit::crackle(Rng& rng, double seconds, double per_second, double brightness_hz) {
    Mono out(Dsp::samples_for(seconds), 0.0);
    // The rate becomes a chance per sample: 441 clicks per second gives 0.01.
    const double chance = std::max(per_second, 0.0) / Dsp::SAMPLE_RATE;
    SvFilter tone(SvFilter::Mode::HIGH, brightness_hz, 0.8);
    double energy = 0.0;
    for (double& s : out) {
        if (rng.chance(chance)) {
            energy = rng.randf_range(0.4, 1.0);
        }
        // Multiplying by 0.985 per sample brings a click down by 60 dB in about 460 samples, near
        // 10 ms. A new click replaces the remaining energy instead of adding to it, so dense
        // crackle cannot build up.
        energy *= 0.985;
        s = tone.process(rng.randf_range(-1.0, 1.0) * energy);
    }
    return out;
}

void CueKit::attack_decay(Mono& sound, double attack, double decay_to_silence) {
    const double a = std::max(attack, 1e-4);
    const double rate = 6.9 / std::max(decay_to_silence, 1e-3);
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        const double rise = t < a ? t / a : 1.0;
        // The decay is timed from the end of the attack, where both factors equal 1 and the curve
        // has no step. It never quite reaches zero, so a buffer cut early still needs a fade.
        const double fall = t < a ? 1.0 : std::exp(-rate * (t - a));
        sound[i] *= rise * fall;
    }
}

// The gain climbs as a square, 0.25 at half the rise, peaks at 1 when the rise ends and reaches
// zero at rise + fall. Anything later in the buffer is silenced, but its length stays.
void CueKit::swell(Mono& sound, double rise, double fall) {
    const double r = std::max(rise, 1e-4);
    const double f = std::max(fall, 1e-4);
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = Dsp::seconds_at(i);
        double env = 0.0;
        if (t < r) {
            const double x = t / r;
            env = x * x;
        } else if (t < r + f) {
            const double x = (t - r) / f;
            env = (1.0 - x) * (1.0 - x);
        }
        sound[i] *= env;
    }
}

void CueKit::tremolo(Mono& sound, double rate_hz, double depth) {
    const double d = Dsp::clamp01(depth);
    for (size_t i = 0; i < sound.size(); ++i) {
        // The oscillation maps to 0..1, so the gain moves between 1 - depth and 1. A depth of 0.4
        // starts at 0.8 and swings from 0.6 to 1.0.
        const double lfo = 0.5 + 0.5 * std::sin(Dsp::TAU * rate_hz * Dsp::seconds_at(i));
        sound[i] *= 1.0 - d * lfo;
    }
}

void CueKit::lowpass(Mono& sound, double cutoff_hz, double q) {
    _filter(sound, SvFilter::Mode::LOW, cutoff_hz, q);
}

void CueKit::highpass(Mono& sound, double cutoff_hz, double q) {
    _filter(sound, SvFilter::Mode::HIGH, cutoff_hz, q);
}

void CueKit::bandpass(Mono& sound, double centre_hz, double q) {
    _filter(sound, SvFilter::Mode::BAND, centre_hz, q);
}

void CueKit::lowpass_sweep(Mono& sound, double from_hz, double to_hz, double q) {
    _filter_sweep(sound, SvFilter::Mode::LOW, from_hz, to_hz, q);
}

void CueKit::_filter(Mono& sound, SvFilter::Mode mode, double cutoff_hz, double q) {
    // One filter object serves the whole buffer because each output depends on the samples before
    // it.
    SvFilter filter(mode, cutoff_hz, q);
    for (double& s : sound) {
        s = filter.process(s);
    }
}

void CueKit::_filter_sweep(Mono& sound, SvFilter::Mode mode, double from_hz, double to_hz, double q) {
    SvFilter filter(mode, from_hz, q);
    const double n = static_cast<double>(std::max<size_t>(sound.size(), 1));
    // Cutoffs are floored at 10 Hz to keep the ratio finite. A sweep from 2000 to 7000 Hz passes
    // about 3742 Hz at its midpoint, the geometric mean.
    const double from = std::max(from_hz, 10.0);
    const double ratio = std::max(to_hz, 10.0) / from;
    for (size_t i = 0; i < sound.size(); ++i) {
        // The coefficients move every 16 samples: smooth to the ear, far cheaper than every sample.
        if (i % 16 == 0) {
            filter.set(from * std::pow(ratio, static_cast<double>(i) / n), q);
        }
        sound[i] = filter.process(sound[i]);
    }
}

void CueKit::room(Mono& sound, double size, double damping, double wet, double tail_seconds) {
    // Silence is appended first so the reverb has samples to ring into after the dry sound ends.
    sound.resize(sound.size() + Dsp::samples_for(tail_seconds), 0.0);
    Reverb reverb(size, damping, 0.0);
    const double w = Dsp::clamp01(wet);
    for (double& s : sound) {
        double left = 0.0, right = 0.0;
        reverb.process(s, left, right);
        // The dry part never drops below half. A wet of 0.4 keeps 0.8 of the dry signal and adds
        // 0.2 of each reverb side.
        s = s * (1.0 - 0.5 * w) + (left + right) * 0.5 * w;
    }
}

void CueKit::reverse(Mono& sound) {
    std::reverse(sound.begin(), sound.end());
}

// Layers hold plain pointers, so their buffers must outlive the call. Null sounds are skipped, the
// result is as long as the latest layer end, and an empty list gives an empty sound.
Mono CueKit::layer(const std::vector<Layer>& layers) {
    Mono out;
    for (const Layer& l : layers) {
        if (l.sound != nullptr) {
            Dsp::mix_at(out, *l.sound, l.start, l.gain);
        }
    }
    return out;
}

void CueKit::finish(Mono& sound, double fade_seconds) {
    // The limit is relative to the peak, about 0.0005 of it, so quiet cues are not trimmed harder
    // than loud ones. For an all-zero buffer it is 0 and the strict comparison trims nothing.
    const double threshold = Dsp::peak(sound) * Dsp::db_to_gain(-66.0);
    size_t end = sound.size();
    while (end > 0 && std::fabs(sound[end - 1]) < threshold) {
        --end;
    }
    // Trimming has to come before the fades, or the fade-out would be spent on the near-silence
    // being cut away.
    sound.resize(end);
    // A sound that starts mid-wave would click: give it a tiny ramp too.
    Dsp::fade_in(sound, 0.0008);
    Dsp::fade_out(sound, fade_seconds);
}
