#include "HitCues.h"

#include "CueKit.h"

using Shape = Oscillator::Shape;
using Mode = SvFilter::Mode;

Mono HitCues::thump(double seconds, double from_hz, double to_hz, double tau, double decay) {
    Mono body = CueKit::glide(Shape::SINE, seconds, from_hz, to_hz, tau);
    CueKit::attack_decay(body, 0.0008, decay);
    return body;
}

Mono HitCues::noise_tick(Rng& rng, double seconds, double highpass_hz, double decay) {
    Mono tick = CueKit::white_noise(rng, seconds);
    CueKit::highpass(tick, highpass_hz);
    CueKit::attack_decay(tick, 0.0002, decay);
    return tick;
}

Mono HitCues::punch(Rng& rng) {
    // Round and weighty: a deep chest and a dull knock.
    Mono body = thump(0.36, 170.0, 52.0, 0.03, 0.30);
    Mono knock = CueKit::swept_noise(rng, 0.13, Mode::LOW, 3000.0, 400.0, 0.9);
    CueKit::attack_decay(knock, 0.0005, 0.09);
    Mono slap = CueKit::white_noise(rng, 0.06);
    CueKit::bandpass(slap, 1200.0, 1.2);
    CueKit::attack_decay(slap, 0.0003, 0.04);
    Mono out = CueKit::layer({{&body, 1.0}, {&knock, 0.55}, {&slap, 1.2}});
    Dsp::saturate(out, 1.8);
    CueKit::room(out, 0.2, 0.5, 0.15, 0.15);
    CueKit::finish(out);
    return out;
}

Mono HitCues::user_punch(Rng& rng) {
    // The everyday jab: tighter and brighter than `punch`, so a flurry stays clear.
    Mono body = thump(0.22, 210.0, 75.0, 0.02, 0.17);
    Mono snap = noise_tick(rng, 0.03, 2500.0, 0.025);
    Mono knuckle = CueKit::white_noise(rng, 0.012);
    CueKit::bandpass(knuckle, 3800.0, 3.0);
    Mono smack = CueKit::white_noise(rng, 0.06);
    CueKit::bandpass(smack, 700.0, 1.0);
    CueKit::attack_decay(smack, 0.0003, 0.05);
    Mono out = CueKit::layer({{&body, 1.0}, {&snap, 0.55}, {&knuckle, 1.4}, {&smack, 1.1}});
    Dsp::saturate(out, 2.2);
    CueKit::finish(out, 0.01);
    return out;
}

Mono HitCues::user_heavy_punch(Rng& rng) {
    // A crushing blow: a long boom, a gritty crunch and debris settling after it.
    Mono boom = thump(0.9, 130.0, 36.0, 0.06, 0.8);
    Mono sub = CueKit::glide(Shape::TRIANGLE, 0.5, 90.0, 40.0, 0.05);
    CueKit::attack_decay(sub, 0.001, 0.45);
    Mono crunch = CueKit::swept_noise(rng, 0.36, Mode::LOW, 5000.0, 250.0, 1.3);
    CueKit::attack_decay(crunch, 0.0005, 0.3);
    Dsp::saturate(crunch, 4.0);
    Mono crack = noise_tick(rng, 0.025, 1800.0, 0.02);
    Mono debris = CueKit::crackle(rng, 0.5, 60.0, 2500.0);
    CueKit::attack_decay(debris, 0.01, 0.45);
    Mono out =
        CueKit::layer({{&boom, 1.0}, {&sub, 0.3}, {&crunch, 0.45}, {&crack, 0.6}, {&debris, 0.5, 0.04}});
    Dsp::saturate(out, 2.5);
    CueKit::room(out, 0.45, 0.4, 0.25, 0.5);
    CueKit::finish(out, 0.05);
    return out;
}

Mono HitCues::guard(Rng& rng) {
    // A hit caught on a raised guard: muffled, hollow, with a faint hum of warding energy.
    Mono thock = thump(0.18, 260.0, 190.0, 0.04, 0.14);
    Mono hollow = CueKit::white_noise(rng, 0.25);
    CueKit::bandpass(hollow, 450.0, 4.0);
    CueKit::attack_decay(hollow, 0.0005, 0.2);
    Mono tick = CueKit::white_noise(rng, 0.015);
    CueKit::lowpass(tick, 1500.0);
    Mono hum = CueKit::glide(Shape::SQUARE, 0.28, 110.0, 104.0, 0.1);
    CueKit::lowpass(hum, 400.0);
    CueKit::attack_decay(hum, 0.005, 0.25);
    Mono out = CueKit::layer({{&thock, 0.8}, {&hollow, 2.4}, {&tick, 0.5}, {&hum, 0.2}});
    CueKit::lowpass(out, 2500.0);
    Dsp::saturate(out, 1.5);
    CueKit::finish(out);
    return out;
}

Mono HitCues::parry(Rng& rng) {
    // Steel turning steel: a bright ring with a scrape and a hard tick.
    Mono ring = CueKit::ring(rng, 0.6, 1320.0,
                             {{1.0, 0.8, 0.45},
                              {1.51, 0.6, 0.35},
                              {2.26, 0.45, 0.28},
                              {3.03, 0.35, 0.22},
                              {4.12, 0.25, 0.15},
                              {5.4, 0.18, 0.1}});
    Mono scrape = CueKit::swept_noise(rng, 0.08, Mode::BAND, 7000.0, 2500.0, 2.0);
    CueKit::attack_decay(scrape, 0.0005, 0.07);
    Mono tick = noise_tick(rng, 0.008, 4000.0, 0.006);
    Mono out = CueKit::layer({{&ring, 0.6}, {&scrape, 0.9}, {&tick, 0.45}});
    Dsp::saturate(out, 1.5);
    CueKit::room(out, 0.3, 0.3, 0.2, 0.2);
    CueKit::finish(out, 0.04);
    return out;
}

Mono HitCues::flash_impact(Rng& rng) {
    // The critical punch landing: a whip crack, a distorted electric zap and a low boom.
    Mono crack = noise_tick(rng, 0.03, 1200.0, 0.025);
    Mono zap = CueKit::glide(Shape::SAW, 0.25, 2400.0, 180.0, 0.05);
    CueKit::lowpass(zap, 6000.0);
    Dsp::saturate(zap, 5.0);
    CueKit::attack_decay(zap, 0.0005, 0.22);
    Mono boom = thump(0.7, 110.0, 38.0, 0.07, 0.6);
    Mono sparks = CueKit::crackle(rng, 0.4, 300.0, 3000.0);
    CueKit::attack_decay(sparks, 0.002, 0.35);
    Mono out = CueKit::layer({{&crack, 1.0}, {&zap, 0.4}, {&boom, 1.0}, {&sparks, 0.8}});
    Dsp::saturate(out, 3.0);
    CueKit::room(out, 0.5, 0.4, 0.25, 0.4);
    CueKit::finish(out, 0.04);
    return out;
}

Mono HitCues::black_flash(Rng& rng) {
    // The black flash's own voice: the strike, then black lightning crawling off it
    // (a dark roar falling in pitch, bursts of sparks and a rolling thunder).
    Mono strike = noise_tick(rng, 0.04, 900.0, 0.035);
    Mono roar = CueKit::glide(Shape::SAW, 0.9, 320.0, 58.0, 0.25);
    CueKit::lowpass_sweep(roar, 4500.0, 300.0, 2.0);
    Dsp::saturate(roar, 3.0);
    CueKit::attack_decay(roar, 0.003, 0.85);
    Mono sparks = CueKit::crackle(rng, 1.1, 140.0, 2200.0);
    CueKit::tremolo(sparks, 13.0, 0.8);
    CueKit::attack_decay(sparks, 0.01, 1.05);
    Mono thunder = CueKit::white_noise(rng, 1.5);
    CueKit::lowpass(thunder, 220.0, 0.9);
    CueKit::swell(thunder, 0.12, 1.35);
    Mono dread = CueKit::ring(rng, 0.9, 220.0, {{1.0, 0.5, 0.85}, {1.06, 0.5, 0.8}, {2.02, 0.25, 0.6}});
    Mono body = thump(0.6, 140.0, 40.0, 0.05, 0.55);
    Mono out = CueKit::layer({{&strike, 1.0},
                              {&body, 0.9},
                              {&roar, 0.35, 0.02},
                              {&sparks, 0.7, 0.03},
                              {&thunder, 2.5, 0.05},
                              {&dread, 0.25, 0.02}});
    Dsp::saturate(out, 2.0);
    CueKit::room(out, 0.6, 0.45, 0.3, 0.6);
    CueKit::finish(out, 0.08);
    return out;
}

Mono HitCues::user_rennoa_counter(Rng& rng) {
    // A counter: the attack is turned aside (a high tink), then answered a beat later.
    Mono tink = CueKit::ring(rng, 0.3, 2600.0, {{1.0, 1.0, 0.25}, {2.4, 0.4, 0.12}, {3.9, 0.2, 0.08}});
    Mono swoosh = CueKit::swept_noise(rng, 0.12, Mode::BAND, 800.0, 4000.0, 1.5);
    CueKit::swell(swoosh, 0.08, 0.04);
    Mono body = thump(0.25, 180.0, 60.0, 0.025, 0.2);
    Mono smack = CueKit::white_noise(rng, 0.05);
    CueKit::bandpass(smack, 900.0, 1.0);
    CueKit::attack_decay(smack, 0.0003, 0.04);
    Mono out = CueKit::layer({{&tink, 0.5}, {&swoosh, 0.7, 0.01}, {&body, 1.0, 0.075}, {&smack, 1.2, 0.075}});
    Dsp::saturate(out, 1.6);
    CueKit::finish(out);
    return out;
}

Mono HitCues::user_garvo_clap(Rng& rng) {
    // One big clap of the hands that swaps places: a flam of bursts, a chest pop, a hall.
    Mono out;
    const double starts[] = {0.0, 0.011, 0.021};
    for (double start : starts) {
        Mono burst = CueKit::white_noise(rng, 0.012);
        CueKit::bandpass(burst, 1100.0, 1.1);
        CueKit::attack_decay(burst, 0.0003, 0.01);
        Dsp::mix_at(out, burst, start, 1.6);
    }
    Mono main = CueKit::white_noise(rng, 0.16);
    CueKit::bandpass(main, 1250.0, 1.0);
    CueKit::attack_decay(main, 0.0005, 0.13);
    Dsp::mix_at(out, main, 0.03, 1.8);
    Mono pop = thump(0.06, 230.0, 150.0, 0.02, 0.05);
    Dsp::mix_at(out, pop, 0.03, 0.5);
    // Squeezed hard, as a clap is in a mix: the bursts stop poking out above the body.
    Dsp::saturate(out, 3.0);
    CueKit::room(out, 0.55, 0.3, 0.35, 0.5);
    CueKit::finish(out, 0.05);
    return out;
}

Mono HitCues::user_holvard_light(Rng& rng) {
    // A quick blunt swing that lands: short air, then a tap.
    Mono air = CueKit::swept_noise(rng, 0.18, Mode::BAND, 600.0, 2200.0, 1.2);
    CueKit::swell(air, 0.1, 0.08);
    Mono tap = thump(0.13, 240.0, 120.0, 0.02, 0.1);
    Mono click = noise_tick(rng, 0.01, 2000.0, 0.008);
    Mono out = CueKit::layer({{&air, 1.0}, {&tap, 0.8, 0.11}, {&click, 0.4, 0.11}});
    Dsp::saturate(out, 1.4);
    CueKit::finish(out);
    return out;
}

Mono HitCues::user_holvard_heavy(Rng& rng) {
    // The third swing of the chain: a long low heave and a ground-shaking landing.
    Mono air = CueKit::swept_noise(rng, 0.34, Mode::BAND, 300.0, 1400.0, 1.0);
    CueKit::swell(air, 0.22, 0.12);
    Mono landing = thump(0.5, 140.0, 42.0, 0.05, 0.45);
    Mono crunch = CueKit::swept_noise(rng, 0.2, Mode::LOW, 2500.0, 300.0, 1.0);
    CueKit::attack_decay(crunch, 0.0005, 0.18);
    Mono out = CueKit::layer({{&air, 1.2}, {&landing, 1.0, 0.24}, {&crunch, 0.7, 0.24}});
    Dsp::saturate(out, 2.0);
    CueKit::room(out, 0.35, 0.5, 0.18, 0.3);
    CueKit::finish(out, 0.04);
    return out;
}
