#include "ZumbelaTheme.h"

#include <array>

#include "Arranger.h"
#include "DrumKit.h"
#include "Instruments.h"
#include "Score.h"

namespace {
struct Harmony {
    const char* chord;
    int root;
};

const Harmony F{"F4 A4 C5", 41};
const Harmony C{"E4 G4 C5", 36};
const Harmony DM{"D4 F4 A4", 38};
const Harmony BB{"D4 F4 Bb4", 34};
const Harmony A7{"C#4 E4 G4 A4", 33};

const std::array<Harmony, 4> VERSE = {F, C, DM, BB};
const std::array<Harmony, 8> CHORUS = {BB, C, A7, DM, BB, C, F, F};

const char* TUNE =
    "C5:0.5 F5:0.5 A5:0.5 F5:0.5 G5:0.5 A5:0.5 -:0.5 C6:0.5 | Bb5:0.5 A5:0.5 G5:1 E5:0.5 G5:0.5 C5:1 | "
    "D5:0.5 F5:0.5 A5:0.5 D6:0.5 C6:0.5 A5:0.5 F5:1 | G5:0.5 F5:0.5 D5:0.5 F5:0.5 E5:1 C5:1";
const char* TUNE_ANSWER =
    "C5:0.5 F5:0.5 A5:0.5 F5:0.5 G5:0.5 A5:0.5 -:0.5 C6:0.5 | Bb5:0.5 A5:0.5 G5:1 E5:0.5 G5:0.5 C5:1 | "
    "D5:0.5 F5:0.5 A5:0.5 D6:0.5 C6:0.5 A5:0.5 F5:1 | G5:0.5 A5:0.5 Bb5:0.5 G5:0.5 F5:2";
const char* HOOK =
    "D5:1 F5:0.5 Bb5:1.5 A5:0.5 G5:0.5 | E5:1 G5:0.5 C6:1.5 Bb5:0.5 A5:0.5 | "
    "C#6:0.5 A5:0.5 E5:0.5 G5:0.5 A5:1 -:1 | F5:0.5 E5:0.5 D5:1 A4:1 D5:1 | "
    "D5:1 F5:0.5 Bb5:1.5 A5:0.5 G5:0.5 | E5:0.5 F5:0.5 G5:0.5 A5:0.5 Bb5:0.5 C6:0.5 D6:0.5 E6:0.5 | "
    "F6:1.5 C6:0.5 A5:1 F5:1 | -:4";

enum class Section { INTRO, VERSE, CHORUS, BREAK, OUTRO };
struct Part {
    int first_bar;
    int bars;
    Section section;
};
const std::array<Part, 6> FORM = {{
    {0, 2, Section::INTRO},
    {2, 8, Section::VERSE},
    {10, 8, Section::CHORUS},
    {18, 4, Section::BREAK},
    {22, 8, Section::VERSE},
    {30, 4, Section::OUTRO},
}};
}  // namespace

Stereo ZumbelaTheme::render() {
    Arranger song(BPM, BARS, 8.0);
    song.set_swing(0.16);
    Rng rng(0x7e55d001ULL);
    DrumKit drums(0x7e55d002ULL);
    const double beat = song.beat_seconds();

    for (const Part& part : FORM) {
        for (int i = 0; i < part.bars; ++i) {
            const int bar = part.first_bar + i;
            const Harmony& h = part.section == Section::CHORUS ? CHORUS[static_cast<size_t>(i % 8)]
                                                               : VERSE[static_cast<size_t>(i % 4)];
            const bool groove = part.section == Section::VERSE || part.section == Section::CHORUS ||
                                part.section == Section::OUTRO;

            // Bass: a bouncing root, octave and fifth.
            if (groove) {
                const double at[] = {0.0, 0.75, 1.5, 2.0, 2.75, 3.5};
                const int step[] = {0, 0, 12, 0, 7, 12};
                for (int k = 0; k < 6; ++k) {
                    song.place(
                        Instruments::saw_bass(h.root + step[k], 0.3 * beat, k == 0 ? 1.0 : 0.75, 420.0), bar,
                        at[k], 0.42, 0.0);
                }
            } else if (part.section == Section::BREAK) {
                song.place(Instruments::saw_bass(h.root, 0.5 * beat, 1.0, 380.0), bar, 0.0, 0.45, 0.0);
            }

            // Drums: the kit bounces; toms keep a little tune of their own.
            if (groove || part.section == Section::BREAK) {
                for (double at : {0.0, 0.75, 2.0, 2.75}) {
                    if (part.section != Section::BREAK || at == 0.0) {
                        song.place(drums.kick(0.7), bar, at, 0.75, 0.0);
                    }
                }
                song.place(drums.clap(), bar, 1.0, 0.42, 0.1, {0.3, 0.0});
                song.place(drums.clap(), bar, 3.0, 0.42, 0.1, {0.3, 0.0});
            }
            for (int s = 0; s < 16; ++s) {
                song.place(drums.shaker(), bar, 0.25 * s, s % 2 == 1 ? 0.1 : 0.06, 0.45);
            }
            if (groove) {
                for (int s = 0; s < 8; ++s) {
                    if (s % 2 == 1) {
                        song.place(drums.hat(false), bar, 0.5 * s, 0.11, -0.35);
                    }
                }
            }
            for (double at : {0.5, 1.75, 3.0}) {
                song.place(drums.cowbell(), bar, at, 0.11, 0.5, {0.15, 0.0});
            }
            const bool tom_solo = part.section == Section::BREAK || part.section == Section::INTRO;
            if (tom_solo) {
                const double at[] = {0.0, 0.5, 0.75, 1.5, 2.0, 2.5, 3.0, 3.25, 3.5, 3.75};
                const double hz[] = {95.0, 140.0, 140.0, 190.0, 95.0, 140.0, 190.0, 190.0, 140.0, 95.0};
                for (int k = 0; k < 10; ++k) {
                    song.place(drums.tom(hz[k]), bar, at[k], 0.36, -0.5 + hz[k] / 190.0 * 0.8, {0.2, 0.0});
                }
            } else {
                song.place(drums.tom(140.0), bar, 1.5, 0.2, -0.2, {0.2, 0.0});
                song.place(drums.tom(190.0), bar, 3.25, 0.2, 0.3, {0.2, 0.0});
                song.place(drums.tom(95.0), bar, 3.5, 0.22, -0.4, {0.2, 0.0});
            }
            if (part.section == Section::BREAK) {
                song.place(Instruments::boing(60 + 2 * i, 0.8), bar, 3.5, 0.22, i % 2 == 0 ? -0.6 : 0.6,
                           {0.3, 0.3});
            }

            // Chord stabs from the second verse on, on the off-beats.
            if (part.section == Section::VERSE && part.first_bar >= 22) {
                for (double at : {0.5, 1.5, 2.5, 3.5}) {
                    for (int note : Score::chord(h.chord)) {
                        song.place(Instruments::pluck(note, 0.7, 0.5), bar, at, 0.09, 0.2, {0.2, 0.2});
                    }
                }
            }
            // In the chorus the marimba answers the lead with arpeggios.
            if (part.section == Section::CHORUS) {
                const std::vector<int> tones = Score::chord(h.chord);
                for (int s = 0; s < 8; ++s) {
                    const int note = tones[static_cast<size_t>(s) % tones.size()] - 12 + (s >= 4 ? 12 : 0);
                    song.place(Instruments::marimba(rng, note, 0.7), bar, 0.5 * s, 0.18, -0.4, {0.2, 0.15});
                }
            }
        }

        auto marimba = [&rng](int midi, double) { return Instruments::marimba(rng, midi, 0.9); };
        if (part.section == Section::VERSE) {
            song.phrase(Score::phrase(TUNE), part.first_bar, 0.0, 0.42, 0.15, {0.2, 0.2}, marimba);
            song.phrase(Score::phrase(TUNE_ANSWER), part.first_bar + 4, 0.0, 0.42, 0.15, {0.2, 0.2}, marimba);
        } else if (part.section == Section::CHORUS) {
            auto lead = [](int midi, double held) { return Instruments::square_lead(midi, held * 0.7, 0.8); };
            song.phrase(Score::phrase(HOOK), part.first_bar, 0.0, 0.3, 0.1, {0.25, 0.3}, lead);
            song.place(Instruments::boing(65, 0.9), part.first_bar + 7, 0.0, 0.3, -0.3, {0.3, 0.3});
            song.place(Instruments::boing(72, 0.9), part.first_bar + 7, 2.0, 0.3, 0.3, {0.3, 0.3});
        } else if (part.section == Section::OUTRO) {
            song.place(Instruments::boing(60, 0.9), part.first_bar + 3, 2.0, 0.3, 0.0, {0.3, 0.3});
        }
    }

    LoopMix::Effects effects;
    effects.reverb_size = 0.5;
    effects.reverb_damping = 0.4;
    effects.reverb_return = 0.7;
    effects.delay_seconds = beat * 0.5;
    effects.delay_feedback = 0.25;
    effects.delay_return = 0.3;
    return song.finish(effects);
}
