#include "LoopMix.h"

#include <algorithm>
#include <cmath>

#include "PingPongDelay.h"
#include "Reverb.h"

LoopMix::LoopMix(double loop_seconds, double tail_seconds)
    : _loop_seconds(std::max(loop_seconds, 1.0)), _loop_samples(Dsp::samples_for(_loop_seconds)) {
    const size_t total = _loop_samples + Dsp::samples_for(std::max(tail_seconds, 0.0));
    _dry.left.assign(total, 0.0);
    _dry.right.assign(total, 0.0);
    _reverb_send.assign(total, 0.0);
    _delay_send.assign(total, 0.0);
}

void LoopMix::add(const Mono& voice, double start_seconds, double gain, double pan, Send send) {
    double start = std::fmod(start_seconds, _loop_seconds);
    if (start < 0.0) {
        start += _loop_seconds;
    }
    const size_t offset = Dsp::samples_for(start) % _loop_samples;
    // Equal-power pan.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * Dsp::PI / 4.0;
    const double left_gain = gain * std::cos(angle);
    const double right_gain = gain * std::sin(angle);
    const size_t total = _dry.size();
    for (size_t i = 0; i < voice.size(); ++i) {
        // Past the tail a voice goes straight to where folding would put it.
        size_t at = offset + i;
        if (at >= total) {
            at %= _loop_samples;
        }
        const double s = voice[i];
        _dry.left[at] += s * left_gain;
        _dry.right[at] += s * right_gain;
        _reverb_send[at] += s * gain * send.reverb;
        _delay_send[at] += s * gain * send.delay;
    }
}

void LoopMix::add_bed(const Stereo& bed, double gain) {
    const size_t length = std::min(bed.size(), _dry.size());
    for (size_t i = 0; i < length; ++i) {
        _dry.left[i] += bed.left[i] * gain;
        _dry.right[i] += bed.right[i] * gain;
    }
}

void LoopMix::fold(Mono& channel, size_t loop_samples) {
    for (size_t i = loop_samples; i < channel.size(); ++i) {
        channel[i % loop_samples] += channel[i];
    }
    channel.resize(loop_samples);
}

Stereo LoopMix::finish(const Effects& effects) const {
    Stereo out = _dry;
    fold(out.left, _loop_samples);
    fold(out.right, _loop_samples);
    Mono reverb_send = _reverb_send;
    Mono delay_send = _delay_send;
    fold(reverb_send, _loop_samples);
    fold(delay_send, _loop_samples);

    // The folded sends repeat forever, so the effects run over them twice and only the
    // second pass is kept: it starts with the first pass's tails still ringing, which is
    // exactly what a listener hears at the start once the track has looped.
    Reverb reverb(effects.reverb_size, effects.reverb_damping, effects.reverb_width);
    PingPongDelay delay(effects.delay_seconds, effects.delay_feedback, effects.delay_tone_hz);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < _loop_samples; ++i) {
            double rl = 0.0, rr = 0.0, dl = 0.0, dr = 0.0;
            reverb.process(reverb_send[i], rl, rr);
            delay.process(delay_send[i], dl, dr);
            if (pass == 1) {
                out.left[i] += rl * effects.reverb_return + dl * effects.delay_return;
                out.right[i] += rr * effects.reverb_return + dr * effects.delay_return;
            }
        }
    }
    quiet_start(out, Dsp::samples_for(0.008));
    return out;
}

void LoopMix::quiet_start(Stereo& loop, size_t search) {
    const size_t n = loop.size();
    if (n < 4) {
        return;
    }
    const size_t reach = std::min(search, n / 2);
    // Only back into the end: a downbeat at the top then stays just inside the file, with a
    // few milliseconds of lead-in for the encoder. Both the level and the slope count.
    auto roughness = [&loop, n](size_t at) {
        const size_t before = (at + n - 1) % n;
        const double slope =
            std::fabs(loop.left[at] - loop.left[before]) + std::fabs(loop.right[at] - loop.right[before]);
        return std::fabs(loop.left[at]) + std::fabs(loop.right[at]) + 4.0 * slope;
    };
    size_t best = 0;
    double quietest = roughness(0);
    for (size_t step = 1; step <= reach; ++step) {
        const double level = roughness(n - step);
        if (level < quietest) {
            quietest = level;
            best = n - step;
        }
    }
    std::rotate(loop.left.begin(), loop.left.begin() + static_cast<std::ptrdiff_t>(best), loop.left.end());
    std::rotate(loop.right.begin(), loop.right.begin() + static_cast<std::ptrdiff_t>(best), loop.right.end());
}
