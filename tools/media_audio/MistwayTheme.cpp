#include "MistwayTheme.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "Arranger.h"
#include "CueKit.h"
#include "DrumKit.h"
#include "Instruments.h"
#include "Score.h"

namespace {
struct Harmony {
    const char* first;   // voicing for the first half of the bar
    const char* second;  // and for the second (the dominant resolves its suspension)
    int root;
};

const std::array<Harmony, 4> PROGRESSION = {{
    {"C4 E4 G4 B4", "C4 E4 G4 B4", 45},
    {"A3 C4 E4 G4", "A3 C4 E4 G4", 41},
    {"F3 A3 C4 E4", "F3 A3 C4 E4", 38},
    {"B3 D4 E4 A4", "B3 D4 E4 G#4", 40},
}};

const char* MELODY_A =
    "E5:1.5 D5:0.5 C5:1 B4:1 | A4:3 G4:0.5 A4:0.5 | C5:1 D5:1 F5:1.5 E5:0.5 | E5:2 D5:1 B4:1 | "
    "A4:1 C5:1 E5:1 G5:1 | F5:2.5 E5:0.5 C5:1 | D5:1.5 E5:0.5 F5:1 A5:1 | G#5:2 E5:2";
const char* MELODY_B =
    "A5:2 G5:1 E5:1 | F5:1.5 E5:0.5 C5:2 | D5:1 F5:1 A5:1 C6:1 | B5:3 G#5:1 | "
    "A5:1 E5:1 C5:1 E5:1 | F5:3 -:1 | D5:1 C5:1 B4:1 A4:1 | B4:2 -:2";
const char* BELLS = "E6:0.5 -:1 B5:0.5 -:1 G5:1";
const char* BELLS_LATE = "G6:0.5 -:0.5 E6:0.5 -:1 C6:0.5 -:0.5 B5:0.5";
// The bridge wanders through the minor sevenths before the first chord returns.
const std::array<Harmony, 4> BRIDGE = {{
    {"D4 F4 A4 C5", "D4 F4 A4 C5", 38},
    {"D4 F4 G4 B4", "D4 F4 G4 B4", 43},
    {"E4 G4 B4 D5", "E4 G4 B4 D5", 40},
    {"C4 E4 G4 A4", "C4 E4 G4 A4", 45},
}};
const char* MELODY_C =
    "F5:1.5 E5:0.5 D5:1 A4:1 | B4:2 D5:1 F5:1 | E5:1.5 D5:0.5 B4:1 G4:1 | A4:3 -:1 | "
    "A5:1.5 G5:0.5 F5:1 D5:1 | D5:1 F5:1 G5:1 B5:1 | G5:1.5 F5:0.5 E5:1 D5:1 | E5:4";

// The form, by the bar each part starts at: the two tunes, the bell interlude, a
// bridge on the electric piano, then both tunes and the bells again, and a quiet end.
constexpr int INTRO_END = 4;
constexpr int INTERLUDE = 12;
constexpr int SECOND = 16;
constexpr int BRIDGE_START = 24;
constexpr int RETURN = 32;
constexpr int INTERLUDE_LATE = 40;
constexpr int SECOND_LATE = 44;
constexpr int CODA = 52;
}  // namespace

Stereo MistwayTheme::render() {
    Arranger song(BPM, BARS, 10.0);
    Rng rng(0x7e55c001ULL);
    DrumKit drums(0x7e55c002ULL);
    const double beat = song.beat_seconds();
    const double bar_seconds = 4.0 * beat;

    for (int bar = 0; bar < BARS; ++bar) {
        const bool bridge = Arranger::in_part(bar, BRIDGE_START, RETURN);
        const Harmony& h = (bridge ? BRIDGE : PROGRESSION)[static_cast<size_t>(bar % 4)];
        const bool interlude =
            Arranger::in_part(bar, INTERLUDE, SECOND) || Arranger::in_part(bar, INTERLUDE_LATE, SECOND_LATE);
        const bool sparse = bar >= BARS - 4;

        // Electric piano: a lazy figure of three chords per bar.
        const double hits[] = {0.0, 1.75, 2.5};
        const double lengths[] = {1.5, 0.7, 1.4};
        for (int k = 0; k < 3; ++k) {
            if ((interlude || sparse) && k == 1) {
                continue;
            }
            const char* voicing = hits[k] < 2.0 ? h.first : h.second;
            double pan = -0.35;
            for (int note : Score::chord(voicing)) {
                const double velocity = 0.6 + 0.2 * rng.randf() - (k == 1 ? 0.15 : 0.0);
                song.place(Instruments::epiano(note, lengths[k] * beat, velocity), bar,
                           hits[k] + 0.012 * (note % 3), 0.2, pan, {0.35, 0.1});
                pan += 0.23;
            }
        }
        for (int note : Score::chord(h.first)) {
            song.place(Instruments::pad(note - 12, bar_seconds, 0.2), bar, 0.0, 0.05, 0.0, {0.7, 0.0});
        }
        if (bar >= 2) {
            song.place(Instruments::round_bass(h.root, 2.5 * beat, 0.85), bar, 0.0, 0.5, 0.0, {0.1, 0.0});
            song.place(Instruments::round_bass(h.root + (bar % 2 == 0 ? 7 : 12), 1.0 * beat, 0.6), bar, 2.75,
                       0.4, 0.0, {0.1, 0.0});
        }

        // Half-time drums: kick on one and the and of two, snare on three.
        const bool full_drums = bar >= INTRO_END && !interlude && !sparse;
        if (full_drums || interlude) {
            song.place(drums.kick(0.35), bar, 0.0, 0.6, 0.0);
            song.place(drums.kick(0.3), bar, 1.5, 0.4, 0.0);
        }
        if (full_drums) {
            song.place(drums.snare(175.0, 0.9), bar, 2.0, 0.34, 0.1, {0.45, 0.1});
            for (int step = 0; step < 8; ++step) {
                song.place(drums.hat(false), bar, 0.5 * step, step % 2 == 1 ? 0.08 : 0.05, 0.4);
            }
            for (int step = 0; step < 16; ++step) {
                if (step % 4 == 3) {
                    song.place(drums.shaker(), bar, 0.25 * step, 0.07, -0.4, {0.2, 0.0});
                }
            }
        } else {
            song.place(drums.rim(), bar, 3.0, 0.16, 0.25, {0.5, 0.3});
        }

        // The bell echoes of the interludes, higher the second time.
        if (interlude) {
            auto bell = [](int midi, double) { return Instruments::bell(midi, 0.6); };
            const char* echoes = bar >= INTERLUDE_LATE ? BELLS_LATE : BELLS;
            song.phrase(Score::phrase(echoes), bar, 0.0, 0.15, bar % 2 == 0 ? -0.4 : 0.4, {0.6, 0.6}, bell);
        }
        // Under the bridge a pluck walks up each chord.
        if (bridge) {
            const std::vector<int> tones = Score::chord(h.first);
            for (int step = 0; step < 8; ++step) {
                const int note = tones[static_cast<size_t>(step) % tones.size()] + 12;
                song.place(Instruments::pluck(note, 0.6, 0.35), bar, 0.5 * step, 0.06,
                           step % 2 == 0 ? -0.5 : 0.5, {0.4, 0.4});
            }
        }
    }

    auto flute = [&rng](int midi, double held) { return Instruments::flute(rng, midi, held * 0.95, 0.85); };
    song.phrase(Score::phrase(MELODY_A), INTRO_END, 0.0, 0.3, 0.15, {0.5, 0.35}, flute);
    song.phrase(Score::phrase(MELODY_B), SECOND, 0.0, 0.3, -0.15, {0.5, 0.35}, flute);
    auto keys = [](int midi, double held) { return Instruments::epiano(midi, held * 0.9, 0.75); };
    song.phrase(Score::phrase(MELODY_C), BRIDGE_START, 0.0, 0.3, 0.0, {0.45, 0.35}, keys);
    song.phrase(Score::phrase(MELODY_A), RETURN, 0.0, 0.3, -0.15, {0.5, 0.35}, flute);
    // The second time round the bells trail the tune an octave up.
    auto echo = [](int midi, double) { return Instruments::bell(midi + 12, 0.45); };
    song.phrase(Score::phrase(MELODY_A), RETURN, 1.5, 0.06, 0.45, {0.6, 0.5}, echo);
    song.phrase(Score::phrase(MELODY_B), SECOND_LATE, 0.0, 0.3, 0.15, {0.5, 0.35}, flute);
    // The coda keeps only the tune's first half, an octave down, fading into the mist.
    auto low_flute = [&rng](int midi, double held) {
        return Instruments::flute(rng, midi - 12, held * 0.95, 0.6);
    };
    const std::vector<Score::Note> tune = Score::phrase(MELODY_A);
    const std::vector<Score::Note> first_half(tune.begin(),
                                              tune.begin() + static_cast<std::ptrdiff_t>(tune.size() / 2));
    song.phrase(first_half, CODA, 0.0, 0.22, 0.0, {0.55, 0.4}, low_flute);

    // The mist: filtered noise whose colour drifts slowly, made to wrap round without a seam.
    const size_t loop = song.loop_samples();
    const size_t overlap = Dsp::samples_for(2.0);
    for (int side = 0; side < 2; ++side) {
        Mono mist = CueKit::white_noise(rng, Dsp::seconds_at(loop + overlap));
        SvFilter band(SvFilter::Mode::BAND, 800.0, 1.2);
        const double loop_seconds = Dsp::seconds_at(loop);
        for (size_t i = 0; i < mist.size(); ++i) {
            if (i % 64 == 0) {
                // Three whole drifts per loop, so the colour too returns to where it began.
                const double phase = Dsp::TAU * 3.0 * Dsp::seconds_at(i) / loop_seconds + side;
                band.set(700.0 + 450.0 * std::sin(phase), 1.2);
            }
            mist[i] = band.process(mist[i]);
        }
        Arranger::shape_for_wrap(mist, loop, overlap);
        song.place(mist, 0, 0.0, 0.05, side == 0 ? -0.8 : 0.8, {0.3, 0.0});
    }

    LoopMix::Effects effects;
    effects.reverb_size = 0.8;
    effects.reverb_damping = 0.65;
    effects.delay_seconds = beat * 0.75;
    effects.delay_feedback = 0.45;
    effects.delay_tone_hz = 2500.0;
    effects.delay_return = 0.45;
    return song.finish(effects);
}
