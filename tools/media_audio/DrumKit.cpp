/*
 * Synthesises single drum hits as new buffers. A hit typically shapes a tonal part and a noise
 * part, layers them, and then filters or drives the sum. Noise comes from the generator held by
 * the kit, so the sequence of calls is part of the result: an extra noisy hit changes the noise of
 * those that follow. Callers own the returned buffers.
 */
#include "DrumKit.h"

#include <array>
#include <cmath>

#include "CueKit.h"

using Shape = Oscillator::Shape;

DrumKit::DrumKit(uint64_t seed) : _rng(seed) {}

Mono DrumKit::noise(double seconds) {
    return CueKit::white_noise(_rng, seconds);
}

Mono DrumKit::_square_metal(double seconds, const std::array<double, 6>& pitches_hz, double multiplier) {
    // Six square waves at unrelated pitches, the old way to make cymbal metal.
    Mono metal;
    for (double hz : pitches_hz) {
        Mono square = CueKit::sweep(Shape::SQUARE, seconds, hz * multiplier, hz * multiplier);
        // A sixth of the level each keeps the sum within the range of a single square wave.
        Dsp::mix_into(metal, square, 0, 1.0 / 6.0);
    }
    return metal;
}

Mono DrumKit::kick(double punch) {
    const double p = Dsp::clamp01(punch);
    // Full punch starts at 200 Hz and drops with a 25 ms time constant; zero punch starts at 110
    // Hz, drops more slowly and rings longer.
    Mono body = CueKit::glide(Shape::SINE, 0.45, 110.0 + 90.0 * p, 45.0, 0.025 + 0.02 * (1.0 - p));
    CueKit::attack_decay(body, 0.0008, 0.3 + 0.15 * (1.0 - p));
    // The click is drawn even when punch is 0 and its gain vanishes, so the generator advances
    // equally for soft and hard kicks.
    Mono click = noise(0.006);
    CueKit::bandpass(click, 3000.0, 0.8);
    Mono out = CueKit::layer({{&body, 1.0}, {&click, 0.4 * p}});
    Dsp::saturate(out, 1.0 + 1.5 * p);
    Dsp::fade_out(out, 0.02);
    return out;
}

Mono DrumKit::snare(double tone_hz, double snappy) {
    Mono tone = CueKit::glide(Shape::SINE, 0.18, tone_hz * 1.4, tone_hz, 0.01);
    CueKit::attack_decay(tone, 0.0005, 0.12);
    Mono wires = noise(0.25);
    CueKit::highpass(wires, 1800.0);
    // Snappiness lengthens the noise decay from 0.12 to 0.22 s; it does not change the noise
    // level.
    CueKit::attack_decay(wires, 0.0005, 0.12 + 0.1 * Dsp::clamp01(snappy));
    Mono out = CueKit::layer({{&tone, 0.6}, {&wires, 0.7}});
    Dsp::saturate(out, 1.4);
    Dsp::fade_out(out, 0.02);
    return out;
}

Mono DrumKit::hat(bool open) {
    const double seconds = open ? 0.35 : 0.06;
    Mono metal = _square_metal(seconds, {317.0, 421.0, 503.0, 621.0, 769.0, 887.0}, 8.0);
    Mono air = noise(seconds);
    Mono out = CueKit::layer({{&metal, 0.5}, {&air, 0.5}});
    CueKit::highpass(out, 7000.0, 0.9);
    // Either decay is shorter than its buffer, so the hat is already far below audibility at the
    // cut and gets no fade.
    CueKit::attack_decay(out, 0.0005, open ? 0.32 : 0.045);
    return out;
}

Mono DrumKit::clap() {
    Mono out;
    // Three 10 ms bursts at slightly uneven spacing imitate several hands, and the tail enters at
    // 27 ms, just before the last burst ends.
    for (double start : {0.0, 0.009, 0.019}) {
        Mono burst = noise(0.01);
        Dsp::mix_at(out, burst, start, 0.8);
    }
    Mono tail = noise(0.2);
    CueKit::attack_decay(tail, 0.0005, 0.16);
    Dsp::mix_at(out, tail, 0.027, 1.0);
    // Filtering after the mix gives bursts and tail one common colour.
    CueKit::bandpass(out, 1300.0, 1.1);
    Dsp::scale(out, 2.0);
    Dsp::fade_out(out, 0.02);
    return out;
}

Mono DrumKit::tom(double hz) {
    Mono skin = CueKit::glide(Shape::SINE, 0.5, hz * 1.6, hz, 0.03);
    CueKit::attack_decay(skin, 0.0008, 0.42);
    Mono stick = noise(0.02);
    // The stick's band follows the drum's pitch: a 100 Hz tom gets a 500 Hz tap.
    CueKit::bandpass(stick, hz * 5.0, 1.0);
    CueKit::attack_decay(stick, 0.0003, 0.02);
    Mono out = CueKit::layer({{&skin, 1.0}, {&stick, 0.5}});
    Dsp::saturate(out, 1.3);
    Dsp::fade_out(out, 0.02);
    return out;
}

Mono DrumKit::shaker() {
    Mono out = noise(0.07);
    CueKit::bandpass(out, 6500.0, 1.2);
    // The swell spans exactly the 0.07 s buffer, so it ends near zero without a fade.
    CueKit::swell(out, 0.02, 0.05);
    return out;
}

Mono DrumKit::rim() {
    Mono click = noise(0.03);
    CueKit::bandpass(click, 1800.0, 4.0);
    CueKit::attack_decay(click, 0.0003, 0.025);
    Mono knock = CueKit::sweep(Shape::SINE, 0.04, 820.0, 800.0);
    CueKit::attack_decay(knock, 0.0003, 0.035);
    Mono out = CueKit::layer({{&click, 2.0}, {&knock, 0.5}});
    return out;
}

// Uses no noise, so every call returns the same sound and leaves the generator untouched.
Mono DrumKit::cowbell() {
    Mono a = CueKit::sweep(Shape::SQUARE, 0.3, 545.0, 545.0);
    Mono b = CueKit::sweep(Shape::SQUARE, 0.3, 815.0, 815.0);
    Mono out = CueKit::layer({{&a, 0.5}, {&b, 0.5}});
    CueKit::bandpass(out, 900.0, 1.6);
    CueKit::attack_decay(out, 0.0005, 0.25);
    return out;
}

Mono DrumKit::cymbal(double seconds) {
    Mono metal = _square_metal(seconds, {351.0, 467.0, 539.0, 677.0, 811.0, 947.0}, 6.0);
    Mono air = noise(seconds);
    Mono out = CueKit::layer({{&metal, 0.4}, {&air, 0.6}});
    CueKit::highpass(out, 4500.0, 0.7);
    // The decay equals the requested length, which puts the end of the buffer about 60 dB down.
    CueKit::attack_decay(out, 0.001, seconds);
    return out;
}
