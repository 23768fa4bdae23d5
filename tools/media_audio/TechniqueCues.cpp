/*
 * Synthesises battle cues by building short layers of tone, noise and ringing partials, shaping
 * them with envelopes and mixing them at chosen gains and start times. The private whoosh and boom
 * supply layers that several cues share. Where a cue saturates its whole mix it does so before the
 * room, and CueKit::finish is the last step in every cue. The caller's Rng is shared by reference
 * among the layers, so adding, dropping or reordering calls that draw from it changes the noise in
 * whatever follows.
 */
#include "TechniqueCues.h"

#include <cmath>

#include "CueKit.h"

using Shape = Oscillator::Shape;
using Mode = SvFilter::Mode;

// The swell climbs for rise seconds and falls for the rest, so rise must stay below seconds. The
// slash asks for 0.16 s with a rise of 0.1, which leaves 0.06 s to fall away. Callers use rise to
// place the loudest moment against the hit.
Mono TechniqueCues::whoosh(Rng& rng, double seconds, double from_hz, double to_hz, double q, double rise) {
    Mono air = CueKit::swept_noise(rng, seconds, Mode::BAND, from_hz, to_hz, q);
    CueKit::swell(air, rise, seconds - rise);
    return air;
}

// The decay scales with the length: a boom of 0.8 s decays over 0.736 s, so a caller only changes
// seconds to stretch it.
Mono TechniqueCues::boom(double seconds, double from_hz, double to_hz, double tau) {
    Mono low = CueKit::glide(Shape::SINE, seconds, from_hz, to_hz, tau);
    CueKit::attack_decay(low, 0.003, seconds * 0.92);
    return low;
}

Mono TechniqueCues::blue(Rng& rng) {
    // Attraction: a swirling tone rising as the air is sucked inward, ending in an implosion.
    Mono root = CueKit::sweep(Shape::SINE, 0.6, 220.0, 880.0);
    // Both ends are 1.5 times the root's, 330 to 220 and 1320 to 880, so the interval stays a
    // fifth all the way up.
    Mono fifth = CueKit::sweep(Shape::TRIANGLE, 0.6, 330.0, 1320.0);
    Mono swirl = CueKit::layer({{&root, 1.0}, {&fifth, 0.45}});
    CueKit::tremolo(swirl, 14.0, 0.45);
    CueKit::swell(swirl, 0.45, 0.15);
    Mono suction = whoosh(rng, 0.6, 300.0, 3000.0, 2.5, 0.5);
    Mono implode = boom(0.22, 400.0, 90.0, 0.03);
    Mono glass = CueKit::ring(rng, 0.6, 1760.0, {{1.0, 0.3, 0.5}, {2.0, 0.2, 0.4}, {3.0, 0.1, 0.3}});
    Mono out = CueKit::layer({{&swirl, 0.5}, {&suction, 1.6}, {&implode, 0.8, 0.55}, {&glass, 0.5, 0.52}});
    CueKit::room(out, 0.5, 0.3, 0.3, 0.4);
    CueKit::finish(out, 0.05);
    return out;
}

Mono TechniqueCues::red(Rng& rng) {
    // Repulsion: a blink of charge, then everything thrown outward at once.
    Mono charge = CueKit::sweep(Shape::SINE, 0.08, 600.0, 1200.0);
    // Peaks at 0.07 s of its 0.08, so the charge is still sounding when the blast, the boom and
    // the burst enter together at 0.06.
    CueKit::swell(charge, 0.07, 0.01);
    Mono blast = CueKit::sweep(Shape::SAW, 0.6, 900.0, 110.0);
    CueKit::lowpass_sweep(blast, 6000.0, 500.0, 1.2);
    CueKit::attack_decay(blast, 0.002, 0.55);
    // Saturating after the envelope drives the loud attack hardest and leaves the fading tail less
    // distorted; the other order would lose that contrast.
    Dsp::saturate(blast, 2.0);
    Mono low = boom(0.8, 95.0, 35.0, 0.08);
    Mono burst = CueKit::swept_noise(rng, 0.5, Mode::LOW, 8000.0, 400.0, 0.8);
    CueKit::attack_decay(burst, 0.001, 0.45);
    Mono out = CueKit::layer({{&charge, 0.3}, {&blast, 0.45, 0.06}, {&low, 1.0, 0.06}, {&burst, 0.8, 0.06}});
    Dsp::saturate(out, 1.6);
    CueKit::room(out, 0.55, 0.35, 0.3, 0.5);
    CueKit::finish(out, 0.05);
    return out;
}

Mono TechniqueCues::purple(Rng& rng) {
    // Fusion: two tones converge on one pitch, then a detonation with a shimmering beam through it.
    const double hit = 0.35;
    // The two sines start an octave below and an octave above 600 Hz and meet there after hit
    // seconds, just as the detonation layers start.
    Mono rising = CueKit::sweep(Shape::SINE, hit, 300.0, 600.0);
    Mono falling = CueKit::sweep(Shape::SINE, hit, 1200.0, 600.0);
    Mono riser = whoosh(rng, hit, 500.0, 4000.0, 1.5, hit - 0.02);
    Mono converge = CueKit::layer({{&rising, 0.5}, {&falling, 0.35}, {&riser, 1.2}});
    CueKit::swell(converge, hit - 0.02, 0.04);

    Mono low = boom(1.4, 80.0, 28.0, 0.15);
    Mono blast = CueKit::swept_noise(rng, 1.0, Mode::LOW, 9000.0, 250.0, 0.8);
    CueKit::attack_decay(blast, 0.001, 0.9);
    Mono beam;
    // Two voices sit 0.7 percent either side of the base, 110.77 and 109.23 Hz at the start, and
    // beat slowly against it; the others add an octave and a fifth. Both ends of the sweep use the
    // ratio, so the intervals hold while the beam sags by about a semitone.
    const double ratios[] = {1.0, 1.007, 0.993, 2.0, 1.5};
    for (double ratio : ratios) {
        Mono voice = CueKit::sweep(Shape::SAW, 1.3, 110.0 * ratio, 104.0 * ratio);
        Dsp::mix_into(beam, voice, 0, 0.25);
    }
    CueKit::lowpass_sweep(beam, 5000.0, 600.0, 1.4);
    CueKit::tremolo(beam, 9.0, 0.3);
    CueKit::attack_decay(beam, 0.01, 1.2);
    Mono shimmer = CueKit::ring(rng, 1.2, 660.0,
                                {{1.0, 0.3, 1.0}, {1.5, 0.25, 0.9}, {2.38, 0.2, 0.7}, {3.17, 0.15, 0.5}});
    Mono out = CueKit::layer(
        {{&converge, 0.7}, {&low, 1.0, hit}, {&blast, 0.7, hit}, {&beam, 0.5, hit}, {&shimmer, 0.4, hit}});
    Dsp::saturate(out, 1.8);
    CueKit::room(out, 0.7, 0.35, 0.35, 0.9);
    CueKit::finish(out, 0.1);
    return out;
}

Mono TechniqueCues::slash(Rng& rng) {
    // A blade through the air and the ring of its edge.
    Mono air = whoosh(rng, 0.16, 1200.0, 7000.0, 1.8, 0.1);
    Mono shing = CueKit::ring(rng, 0.45, 3100.0,
                              {{1.0, 0.5, 0.35}, {1.34, 0.4, 0.3}, {1.87, 0.3, 0.22}, {2.41, 0.2, 0.15}});
    Mono cut = CueKit::white_noise(rng, 0.012);
    CueKit::highpass(cut, 5000.0);
    CueKit::attack_decay(cut, 0.0002, 0.01);
    // The ring and the noise tick share the 0.08 s start, 20 ms before the whoosh peaks at 0.1, so
    // they are heard as one contact.
    Mono out = CueKit::layer({{&air, 1.6}, {&shing, 0.35, 0.08}, {&cut, 0.6, 0.08}});
    CueKit::room(out, 0.2, 0.3, 0.12, 0.15);
    CueKit::finish(out, 0.03);
    return out;
}

Mono TechniqueCues::fire(Rng& rng) {
    // A flame bursting alight: the whoomph of ignition, a roaring body and crackling embers.
    Mono ignite = CueKit::swept_noise(rng, 0.09, Mode::LOW, 1500.0, 6000.0, 0.7);
    CueKit::attack_decay(ignite, 0.01, 0.08);
    Mono roar = CueKit::white_noise(rng, 1.0);
    CueKit::lowpass(roar, 900.0, 0.8);
    CueKit::tremolo(roar, 7.0, 0.35);
    // The second rate does not line up with the first: 7 and 11.3 Hz only come back into step
    // after 10 s, so the flicker does not repeat within the one-second roar.
    CueKit::tremolo(roar, 11.3, 0.25);
    CueKit::swell(roar, 0.1, 0.88);
    Mono rumble = CueKit::swept_noise(rng, 0.9, Mode::LOW, 220.0, 120.0, 1.5);
    CueKit::swell(rumble, 0.08, 0.8);
    Mono embers = CueKit::crackle(rng, 0.9, 90.0, 2000.0);
    CueKit::swell(embers, 0.15, 0.75);
    Mono out =
        CueKit::layer({{&ignite, 0.7}, {&roar, 1.2, 0.02}, {&rumble, 2.0, 0.02}, {&embers, 0.8, 0.05}});
    Dsp::saturate(out, 1.5);
    CueKit::finish(out, 0.05);
    return out;
}

Mono TechniqueCues::heal(Rng& rng) {
    // Mending: a major-seventh chord rising note by note, with glints of light and air.
    const double notes[] = {81.0, 85.0, 88.0, 92.0};  // A5, C#6, E6, G#6
    Mono chord;
    for (int i = 0; i < 4; ++i) {
        const double hz = Dsp::midi_to_hz(notes[i]);
        Mono voice;
        // Two sines 4 cents either side of the note: for 880 Hz they lie near 882 and 878 and beat
        // about four times a second. The octave is not detuned, so its two passes simply add up to
        // 0.12.
        for (double cents : {-4.0, 4.0}) {
            Mono tone = CueKit::sweep(Shape::SINE, 1.3, hz * std::pow(2.0, cents / 1200.0),
                                      hz * std::pow(2.0, cents / 1200.0));
            Mono octave = CueKit::sweep(Shape::SINE, 1.3, 2.0 * hz, 2.0 * hz);
            Dsp::mix_into(voice, tone, 0, 0.5);
            Dsp::mix_into(voice, octave, 0, 0.06);
        }
        CueKit::attack_decay(voice, 0.04, 1.1);
        Dsp::mix_at(chord, voice, 0.06 * i, 0.3);
    }
    CueKit::tremolo(chord, 6.0, 0.15);
    Mono glints;
    for (int i = 0; i < 10; ++i) {
        const double hz = rng.randf_range(2500.0, 6000.0);
        Mono glint = CueKit::ring(rng, 0.2, hz, {{1.0, 1.0, 0.15}, {2.01, 0.3, 0.1}});
        Dsp::mix_at(glints, glint, rng.randf_range(0.05, 0.8), 0.1);
    }
    Mono air = whoosh(rng, 1.0, 3000.0, 6000.0, 3.0, 0.3);
    Mono out = CueKit::layer({{&chord, 1.0}, {&glints, 0.8}, {&air, 0.08}});
    CueKit::room(out, 0.7, 0.3, 0.4, 0.8);
    CueKit::finish(out, 0.15);
    return out;
}

Mono TechniqueCues::domain(Rng& rng) {
    // A domain opening: a sub boom that shakes the floor, a dark beating drone and the
    // sound of space folding outward.
    Mono low = boom(2.2, 62.0, 29.0, 0.25);
    Mono crack = CueKit::swept_noise(rng, 0.3, Mode::LOW, 6000.0, 300.0, 0.9);
    CueKit::attack_decay(crack, 0.0005, 0.28);
    Mono drone;
    // The first two voices are 3.3 Hz apart and beat about three times a second, which gives the
    // drone its unease; 82.4 is close to a fifth above 55.
    for (double hz : {55.0, 58.3, 82.4}) {
        Mono voice = CueKit::sweep(Shape::SAW, 2.1, hz, hz);
        Dsp::mix_into(drone, voice, 0, 0.33);
    }
    CueKit::lowpass(drone, 700.0, 1.1);
    CueKit::swell(drone, 0.15, 1.9);
    Mono spread = CueKit::swept_noise(rng, 1.5, Mode::BAND, 4000.0, 200.0, 1.5);
    CueKit::swell(spread, 0.05, 1.4);
    Mono out = CueKit::layer({{&low, 1.0}, {&crack, 0.6}, {&drone, 0.45}, {&spread, 0.6}});
    Dsp::saturate(out, 1.6);
    CueKit::room(out, 0.85, 0.4, 0.4, 1.2);
    CueKit::finish(out, 0.2);
    return out;
}

Mono TechniqueCues::user_morrak_dismantle(Rng& rng) {
    // Invisible cuts: three thin slices in quick succession, then a heavier one that finishes it.
    Mono out;
    const double starts[] = {0.0, 0.07, 0.15};
    const double edges[] = {4200.0, 3700.0, 4600.0};
    for (int i = 0; i < 3; ++i) {
        Mono slice = CueKit::swept_noise(rng, 0.07, Mode::BAND, 3000.0, 9000.0, 2.0);
        CueKit::swell(slice, 0.04, 0.03);
        Mono edge = CueKit::ring(rng, 0.14, edges[i], {{1.0, 0.4, 0.12}, {1.5, 0.3, 0.1}});
        // The edge enters 35 ms into its slice, just before the swell peaks at 40 ms; for the
        // second cut that is 0.105 s. The starts and edges arrays are read in step, so a fourth
        // cut needs an entry in both and a higher loop count.
        Dsp::mix_at(out, slice, starts[i], 1.4);
        Dsp::mix_at(out, edge, starts[i] + 0.035, 0.3);
    }
    Mono air = CueKit::glide(Shape::SINE, 0.2, 150.0, 70.0, 0.03);
    CueKit::attack_decay(air, 0.001, 0.18);
    Dsp::mix_at(out, air, 0.0, 0.5);
    Mono final_cut = whoosh(rng, 0.15, 1500.0, 8000.0, 1.5, 0.07);
    Mono crack = CueKit::white_noise(rng, 0.015);
    CueKit::highpass(crack, 3000.0);
    CueKit::attack_decay(crack, 0.0002, 0.012);
    Dsp::mix_at(out, final_cut, 0.22, 1.5);
    // Lands on the peak of the final cut, which starts at 0.22, as the third slice ends, and rises
    // for 0.07 s. Moving either value means moving this one.
    Dsp::mix_at(out, crack, 0.29, 0.5);
    CueKit::room(out, 0.3, 0.3, 0.18, 0.25);
    CueKit::finish(out, 0.04);
    return out;
}

Mono TechniqueCues::user_world_slash(Rng& rng) {
    // A cut through space itself: air drawn in, a tearing sweep from high to low,
    // a great ringing edge and a sub that follows it down.
    const double hit = 0.35;
    // Peaks 20 ms before the hit and uses the rest to fall away, clearing room for the tear, the
    // edge and the sub.
    Mono draw = whoosh(rng, hit, 400.0, 6000.0, 1.2, hit - 0.02);
    Mono tear = CueKit::swept_noise(rng, 0.9, Mode::BAND, 9000.0, 300.0, 1.0);
    CueKit::attack_decay(tear, 0.002, 0.85);
    Dsp::saturate(tear, 2.5);
    Mono edge = CueKit::ring(
        rng, 1.3, 1850.0,
        {{1.0, 0.5, 1.2}, {1.41, 0.45, 1.0}, {2.13, 0.35, 0.8}, {2.97, 0.25, 0.6}, {4.2, 0.15, 0.4}});
    Mono sub = boom(1.2, 70.0, 30.0, 0.1);
    Mono out = CueKit::layer({{&draw, 0.9}, {&tear, 0.8, hit}, {&edge, 0.3, hit}, {&sub, 1.0, hit}});
    Dsp::saturate(out, 1.4);
    CueKit::room(out, 0.75, 0.35, 0.35, 0.8);
    CueKit::finish(out, 0.1);
    return out;
}

Mono TechniqueCues::user_weapon_swing_1(Rng& rng) {
    // A quick mid swing with a faint edge whistle.
    Mono air = whoosh(rng, 0.22, 700.0, 2600.0, 1.4, 0.13);
    Mono whistle = CueKit::sweep(Shape::SINE, 0.22, 500.0, 900.0);
    // Rises and falls with the whoosh, 0.13 and 0.09 s, so the whistle stays tucked under it.
    CueKit::swell(whistle, 0.13, 0.09);
    Mono out = CueKit::layer({{&air, 1.6}, {&whistle, 0.08}});
    CueKit::finish(out, 0.02);
    return out;
}

Mono TechniqueCues::user_weapon_swing_2(Rng& rng) {
    // A heavier, longer sweep that throbs as the weapon turns.
    Mono air = whoosh(rng, 0.32, 400.0, 1600.0, 1.2, 0.2);
    CueKit::tremolo(air, 18.0, 0.3);
    // A single entry still goes through layer, because the gain of 1.8 is applied there.
    Mono out = CueKit::layer({{&air, 1.8}});
    CueKit::finish(out, 0.02);
    return out;
}

Mono TechniqueCues::user_weapon_swing_3(Rng& rng) {
    // A fast high flick with a short metallic tail.
    Mono air = whoosh(rng, 0.18, 1500.0, 6000.0, 2.0, 0.1);
    Mono tail = CueKit::ring(rng, 0.3, 2300.0, {{1.0, 0.4, 0.25}, {1.63, 0.25, 0.18}, {2.8, 0.15, 0.12}});
    // The tail enters at 0.1 s, the moment the whoosh peaks, and outlasts it by 0.22 s.
    Mono out = CueKit::layer({{&air, 1.6}, {&tail, 0.35, 0.1}});
    CueKit::finish(out, 0.02);
    return out;
}

Mono TechniqueCues::user_weapon_switch(Rng& rng) {
    // Changing weapons: a latch, a blade sliding home and a heavier catch.
    Mono latch = CueKit::white_noise(rng, 0.01);
    CueKit::bandpass(latch, 3500.0, 4.0);
    Mono latch_ring = CueKit::ring(rng, 0.09, 1900.0, {{1.0, 0.5, 0.08}, {2.7, 0.3, 0.06}});
    Mono slide = whoosh(rng, 0.14, 2500.0, 5000.0, 3.0, 0.05);
    Mono catch_noise = CueKit::white_noise(rng, 0.012);
    CueKit::bandpass(catch_noise, 2000.0, 3.0);
    Mono catch_ring = CueKit::ring(rng, 0.12, 1200.0, {{1.0, 0.6, 0.1}, {2.3, 0.3, 0.08}});
    Mono clunk = CueKit::glide(Shape::SINE, 0.07, 170.0, 150.0, 0.02);
    CueKit::attack_decay(clunk, 0.0005, 0.06);
    // The latch sounds at 0, the slide runs from 0.03 to 0.17, and the catch follows at 0.18,
    // where noise, ring and clunk share one start so they strike as a single impact.
    Mono out = CueKit::layer({{&latch, 2.0},
                              {&latch_ring, 0.5},
                              {&slide, 0.9, 0.03},
                              {&catch_noise, 2.0, 0.18},
                              {&catch_ring, 0.6, 0.18},
                              {&clunk, 0.6, 0.18}});
    Dsp::saturate(out, 2.5);
    CueKit::room(out, 0.2, 0.4, 0.12, 0.1);
    CueKit::finish(out, 0.02);
    return out;
}
