#include "TitleTheme.h"

#include <array>
#include <string>

#include "Arranger.h"
#include "CueKit.h"
#include "DrumKit.h"
#include "Instruments.h"
#include "Score.h"

namespace {
struct Harmony {
    const char* voicing;
    const char* root;
};

// Eight bars that walk from home, out through the Lydian fourth and back to the dominant.
const std::array<Harmony, 8> PROGRESSION = {{
    {"D3 A3 C#4 F#4", "D2"},
    {"B2 F#3 A3 C#4 D4", "B1"},
    {"G2 D3 F#3 B3 C#4", "G1"},
    {"A2 E3 A3 D4 E4", "A1"},
    {"F#2 C#3 E3 A3", "F#1"},
    {"G2 D3 F#3 B3", "G1"},
    {"E2 B2 D3 F#3 G3", "E1"},
    {"A2 E3 G3 D4", "A1"},
}};

const char* MELODY_A =
    "F#5:2 A5:1 B5:1 | A5:3 F#5:1 | G5:1.5 F#5:0.5 E5:1 D5:1 | E5:4 | "
    "C#5:1 E5:1 F#5:2 | D5:2 B4:1 D5:1 | E5:1.5 F#5:0.5 G5:1 B5:1 | A5:4";
const char* MELODY_B =
    "A5:1.5 B5:0.5 C#6:1 D6:1 | C#6:2 A5:1 F#5:1 | B5:2 A5:1 F#5:1 | E5:3 -:1 | "
    "E5:1 F#5:1 A5:1 C#6:1 | B5:3 D6:1 | E6:2 D6:1 B5:1 | A5:2 -:2";

// The bells sing the third verse alone, over the same walk.
const char* MELODY_C =
    "A5:2 F#5:2 | F#5:1 D5:1 B4:2 | B4:1.5 D5:0.5 G5:2 | E5:4 | "
    "C#5:1 E5:1 A5:2 | B5:2 G5:2 | G5:1 F#5:1 E5:1 B4:1 | C#5:3 -:1";

constexpr int INTRO_BARS = 4;
// Where each verse starts: the flute's two tunes, the bells' interlude, then both tunes again, fuller.
constexpr int VERSE_A = 4, VERSE_B = 12, INTERLUDE = 20, VERSE_A2 = 28, VERSE_B2 = 36, OUTRO = 44;

const Harmony& harmony_at(int bar) {
    const int index = bar < INTRO_BARS ? bar : (bar - INTRO_BARS) % 8;
    return PROGRESSION[static_cast<size_t>(index)];
}
}  // namespace

Stereo TitleTheme::render() {
    Arranger song(BPM, BARS, 10.0);
    Rng rng(0x7e55a001ULL);
    DrumKit drums(0x7e55a002ULL);
    const double bar_seconds = 4.0 * song.beat_seconds();

    for (int bar = 0; bar < BARS; ++bar) {
        const Harmony& h = harmony_at(bar);
        const std::vector<int> chord = Score::chord(h.voicing);
        const bool interlude = Arranger::in_part(bar, INTERLUDE, VERSE_A2);
        const bool late = bar >= VERSE_A2;
        const double brightness = bar < INTRO_BARS ? 0.2 : interlude ? 0.25 : (bar < VERSE_B ? 0.35 : 0.5);
        double pan = -0.6;
        for (int note : chord) {
            song.place(Instruments::pad(note, bar_seconds, brightness), bar, 0.0, late ? 0.13 : 0.11, pan,
                       {0.55, 0.0});
            pan += 1.2 / static_cast<double>(chord.size());
        }
        if (bar >= 2) {
            // The interlude's bass drops an octave and holds; elsewhere it sings the root.
            const int root = Score::note(h.root) + (interlude ? 0 : 12);
            song.place(Instruments::round_bass(root, bar_seconds * 0.95, 0.8), bar, 0.0, 0.42, 0.0,
                       {0.15, 0.0});
        }
        // The bell climbs through the chord in eighths; it thins to quarters under the
        // interlude's tune and in the last bars.
        const int pattern[] = {0, 1, 2, 3, 2, 1, 2, 3};
        const bool thin = bar >= BARS - 3 || interlude;
        for (int step = 0; step < 8; ++step) {
            if (thin && step % 2 == 1) {
                continue;
            }
            const int tone = chord[static_cast<size_t>(pattern[step]) % chord.size()] + (interlude ? 12 : 24);
            const double velocity = 0.55 + 0.25 * rng.randf() - (step % 2 == 1 ? 0.1 : 0.0);
            song.place(Instruments::bell(tone, velocity), bar, 0.5 * step, interlude ? 0.1 : 0.16,
                       step % 2 == 0 ? -0.45 : 0.45, {0.6, 0.35});
        }
    }

    auto flute = [&rng](int midi, double held) { return Instruments::flute(rng, midi, held, 0.9); };
    song.phrase(Score::phrase(MELODY_A), VERSE_A, 0.0, 0.34, 0.1, {0.45, 0.25}, flute);
    song.phrase(Score::phrase(MELODY_B), VERSE_B, 0.0, 0.32, -0.1, {0.5, 0.3}, flute);
    auto bell_tune = [](int midi, double) { return Instruments::bell(midi, 0.75); };
    song.phrase(Score::phrase(MELODY_C), INTERLUDE, 0.0, 0.22, 0.0, {0.6, 0.45}, bell_tune);
    song.phrase(Score::phrase(MELODY_A), VERSE_A2, 0.0, 0.34, -0.1, {0.45, 0.25}, flute);
    song.phrase(Score::phrase(MELODY_B), VERSE_B2, 0.0, 0.32, 0.1, {0.5, 0.3}, flute);
    // The second time round the electric piano answers the flute an octave down.
    auto answer = [](int midi, double held) { return Instruments::epiano(midi - 12, held * 0.9, 0.5); };
    song.phrase(Score::phrase(MELODY_B), VERSE_B2, 0.5, 0.1, 0.35, {0.4, 0.3}, answer);

    // A soft heartbeat under the second verse, back for the last two, with a shaker on top at the end.
    for (int bar = VERSE_B; bar < OUTRO; ++bar) {
        if (Arranger::in_part(bar, INTERLUDE, VERSE_A2)) {
            continue;
        }
        song.place(drums.kick(0.1), bar, 0.0, 0.45, 0.0, {0.2, 0.0});
        song.place(drums.kick(0.05), bar, 0.75, 0.25, 0.0, {0.2, 0.0});
        song.place(drums.rim(), bar, 3.0, 0.08, 0.3, {0.5, 0.3});
        const bool shaker = bar < INTERLUDE || bar >= VERSE_B2;
        for (int step = 0; step < 8 && shaker; ++step) {
            song.place(drums.shaker(), bar, 0.5 * step, step % 2 == 1 ? 0.07 : 0.04, -0.3, {0.3, 0.0});
        }
    }
    // Air drawn in before each verse opens.
    for (int bar : {VERSE_A, VERSE_B, INTERLUDE, VERSE_A2, VERSE_B2}) {
        Mono riser = CueKit::swept_noise(rng, bar_seconds, SvFilter::Mode::BAND, 400.0, 5000.0, 1.2);
        CueKit::swell(riser, bar_seconds - 0.05, 0.05);
        song.place(riser, bar - 1, 0.0, 0.06, 0.0, {0.6, 0.0});
    }

    LoopMix::Effects effects;
    effects.reverb_size = 0.85;
    effects.reverb_damping = 0.45;
    effects.delay_seconds = song.beat_seconds() * 0.75;
    effects.delay_feedback = 0.4;
    effects.delay_return = 0.45;
    return song.finish(effects);
}
