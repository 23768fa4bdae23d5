/*
 * Renders the whole song by walking a fixed table of parts and adding every sound to one Arranger,
 * which mixes the result at the end. For each bar the harmony lookup gives a chord and a bass
 * root, and the section decides which rhythm layers play over them. Melodies are placed once per
 * part, after its bar loop, because one phrase spans several bars. Pass and transpose in the table
 * vary the repeats, so a change to the form starts there.
 */
#include "ZumbelaTheme.h"

#include <array>
#include <vector>

#include "Arranger.h"
#include "DrumKit.h"
#include "Instruments.h"
#include "Score.h"

namespace {
// Chord is a list of note names for the upper parts, and root is the bass note as a MIDI number,
// kept apart so the chord can be voiced in any inversion. C major is voiced E4 G4 C5 here while
// its bass stays on 36.
struct Harmony {
    const char* chord;
    int root;
};

const Harmony F{"F4 A4 C5", 41};
const Harmony C{"E4 G4 C5", 36};
const Harmony DM{"D4 F4 A4", 38};
const Harmony BB{"D4 F4 Bb4", 34};
const Harmony A7{"C#4 E4 G4 A4", 33};

const Harmony GM{"D4 G4 Bb4", 43};

// One chord per bar. The intro, breaks and outro use this cycle too, so the six-bar outro runs F,
// C, Dm, Bb, F, C and stops on the chord that leads back to the F of bar 0.
const std::array<Harmony, 4> VERSE = {F, C, DM, BB};
const std::array<Harmony, 8> CHORUS = {BB, C, A7, DM, BB, C, F, F};
// The bridge leans on the minor chords and ends on the dominant of D minor.
const std::array<Harmony, 8> BRIDGE = {GM, C, F, DM, BB, C, A7, A7};

// Each item is a note and its length in beats, with a dash for a rest and a bar line between bars.
// Every bar must add up to 4 beats to stay level with the chords; the first here is eight items of
// 0.5.
const char* TUNE =
    "C5:0.5 F5:0.5 A5:0.5 F5:0.5 G5:0.5 A5:0.5 -:0.5 C6:0.5 | Bb5:0.5 A5:0.5 G5:1 E5:0.5 G5:0.5 C5:1 | "
    "D5:0.5 F5:0.5 A5:0.5 D6:0.5 C6:0.5 A5:0.5 F5:1 | G5:0.5 F5:0.5 D5:0.5 F5:0.5 E5:1 C5:1";
const char* TUNE_ANSWER =
    "C5:0.5 F5:0.5 A5:0.5 F5:0.5 G5:0.5 A5:0.5 -:0.5 C6:0.5 | Bb5:0.5 A5:0.5 G5:1 E5:0.5 G5:0.5 C5:1 | "
    "D5:0.5 F5:0.5 A5:0.5 D6:0.5 C6:0.5 A5:0.5 F5:1 | G5:0.5 A5:0.5 Bb5:0.5 G5:0.5 F5:2";
// The eighth bar is a full rest, which leaves room for the two boings placed there in render.
const char* HOOK =
    "D5:1 F5:0.5 Bb5:1.5 A5:0.5 G5:0.5 | E5:1 G5:0.5 C6:1.5 Bb5:0.5 A5:0.5 | "
    "C#6:0.5 A5:0.5 E5:0.5 G5:0.5 A5:1 -:1 | F5:0.5 E5:0.5 D5:1 A4:1 D5:1 | "
    "D5:1 F5:0.5 Bb5:1.5 A5:0.5 G5:0.5 | E5:0.5 F5:0.5 G5:0.5 A5:0.5 Bb5:0.5 C6:0.5 D6:0.5 E6:0.5 | "
    "F6:1.5 C6:0.5 A5:1 F5:1 | -:4";

const char* BRIDGE_TUNE =
    "Bb5:1.5 A5:0.5 G5:1 D5:1 | E5:1 G5:1 C6:2 | A5:1.5 G5:0.5 F5:1 C5:1 | D5:2 F5:1 A5:1 | "
    "Bb5:1 A5:1 G5:1 F5:1 | E5:1 F5:1 G5:2 | A5:1 C#6:1 E6:1 C#6:1 | A5:4";

// A new section also needs a look at harmony(), where it would fall through to the verse chords,
// and at the section tests in render.
enum class Section { INTRO, VERSE, CHORUS, BREAK, BRIDGE, OUTRO };
struct Part {
    int first_bar;
    int bars;
    Section section;
    int pass = 1;       // which time round this section is: later passes add layers
    int transpose = 0;  // the last choruses lift a whole tone
};
// Two and a half minutes a round: verse and chorus twice, a bridge, then the tune
// on a new voice and the hook lifted.
const std::array<Part, 12> FORM = {{
    {0, 2, Section::INTRO},
    {2, 8, Section::VERSE},
    {10, 8, Section::CHORUS},
    {18, 4, Section::BREAK},
    {22, 8, Section::VERSE, 2},
    {30, 8, Section::CHORUS, 2},
    {38, 8, Section::BRIDGE},
    {46, 4, Section::BREAK, 2},
    {50, 8, Section::VERSE, 3},
    {58, 8, Section::CHORUS, 1, 2},
    {66, 8, Section::CHORUS, 2, 2},
    {74, 6, Section::OUTRO},
}};

// Takes the bar counted from the start of the part, not of the song, so each part begins on the
// first chord of its cycle. Bar 5 of a verse gives 5 % 4 = 1, the C chord.
const Harmony& harmony(Section section, int bar_in_part) {
    if (section == Section::CHORUS) {
        return CHORUS[static_cast<size_t>(bar_in_part % 8)];
    }
    if (section == Section::BRIDGE) {
        return BRIDGE[static_cast<size_t>(bar_in_part % 8)];
    }
    return VERSE[static_cast<size_t>(bar_in_part % 4)];
}
}  // namespace

Stereo ZumbelaTheme::render() {
    Arranger song(BPM, BARS, 8.0);
    song.set_swing(0.16);
    // The marimba and the drum kit have separate generators, both with constant seeds, so nothing
    // in the render depends on the run.
    Rng rng(0x7e55d001ULL);
    DrumKit drums(0x7e55d002ULL);
    // Positions are given in beats but the bass length in seconds, hence this factor. At 126 BPM a
    // beat is about 0.476 s.
    const double beat = song.beat_seconds();

    for (const Part& part : FORM) {
        const int up = part.transpose;
        for (int i = 0; i < part.bars; ++i) {
            const int bar = part.first_bar + i;
            const Harmony& h = harmony(part.section, i);
            // The lift is added to the root here and handed to the chord parser below, so code
            // that uses root or tones must not add it again.
            const int root = h.root + up;
            const std::vector<int> tones = Score::chord(h.chord, up);
            const bool groove = part.section == Section::VERSE || part.section == Section::CHORUS ||
                                part.section == Section::OUTRO || part.section == Section::BRIDGE;

            // Bass: a bouncing root, octave and fifth.
            if (groove) {
                // Over F this plays 41, 41, 53, 41, 48, 53. Each note is asked to last 0.3 of a
                // beat, less than the smallest gap of 0.5, which keeps the line detached.
                const double at[] = {0.0, 0.75, 1.5, 2.0, 2.75, 3.5};
                const int step[] = {0, 0, 12, 0, 7, 12};
                for (int k = 0; k < 6; ++k) {
                    song.place(Instruments::saw_bass(root + step[k], 0.3 * beat, k == 0 ? 1.0 : 0.75, 420.0),
                               bar, at[k], 0.42, 0.0);
                }
            } else if (part.section == Section::BREAK) {
                song.place(Instruments::saw_bass(root, 0.5 * beat, 1.0, 380.0), bar, 0.0, 0.45, 0.0);
            }

            // Drums: the kit bounces; toms keep a little tune of their own.
            if (groove || part.section == Section::BREAK) {
                for (double at : {0.0, 0.75, 2.0, 2.75}) {
                    // A break keeps just the kick on the first beat, leaving the space to the
                    // toms.
                    if (part.section != Section::BREAK || at == 0.0) {
                        song.place(drums.kick(0.7), bar, at, 0.75, 0.0);
                    }
                }
                song.place(drums.clap(), bar, 1.0, 0.42, 0.1, {0.3, 0.0});
                song.place(drums.clap(), bar, 3.0, 0.42, 0.1, {0.3, 0.0});
            }
            for (int s = 0; s < 16; ++s) {
                // The odd sixteenths are the louder ones, 0.1 against 0.06, which pushes the
                // accent off the beat.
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
                    // The pan value follows the pitch: 95 Hz gives -0.1, 140 Hz about 0.09 and 190
                    // Hz 0.3, so the tom tune moves across as it rises.
                    song.place(drums.tom(hz[k]), bar, at[k], 0.36, -0.5 + hz[k] / 190.0 * 0.8, {0.2, 0.0});
                }
            } else {
                song.place(drums.tom(140.0), bar, 1.5, 0.2, -0.2, {0.2, 0.0});
                song.place(drums.tom(190.0), bar, 3.25, 0.2, 0.3, {0.2, 0.0});
                song.place(drums.tom(95.0), bar, 3.5, 0.22, -0.4, {0.2, 0.0});
            }
            if (part.section == Section::BREAK) {
                // The second break's boings climb the other way.
                const int pitch = part.pass == 1 ? 60 + 2 * i : 67 - 2 * i;
                song.place(Instruments::boing(pitch, 0.8), bar, 3.5, 0.22, i % 2 == 0 ? -0.6 : 0.6,
                           {0.3, 0.3});
            }

            // Chord stabs from the second verse on, on the off-beats; over the bridge on the beats.
            const bool stabs = (part.section == Section::VERSE && part.pass >= 2) ||
                               (part.section == Section::CHORUS && part.pass == 2);
            if (stabs || part.section == Section::BRIDGE) {
                const double offbeats[] = {0.5, 1.5, 2.5, 3.5}, beats[] = {0.0, 1.0, 2.0, 3.0};
                // Both arrays need the same length. Only then does the conditional yield an array
                // that the loop can walk; with different sizes they would decay to pointers and
                // not compile.
                for (double at : part.section == Section::BRIDGE ? beats : offbeats) {
                    for (int note : tones) {
                        song.place(Instruments::pluck(note, 0.7, 0.5), bar, at, 0.09, 0.2, {0.2, 0.2});
                    }
                }
            }
            // In the chorus the marimba answers the lead with arpeggios.
            if (part.section == Section::CHORUS) {
                for (int s = 0; s < 8; ++s) {
                    // The first four notes sit an octave below the chord and the last four at its
                    // pitch, while the index keeps cycling. A7 has four tones and climbs 49, 52,
                    // 55, 57, 61, 64, 67, 69; a triad such as Bb gives 50, 53, 58, 50, 65, 70, 62,
                    // 65.
                    const int note = tones[static_cast<size_t>(s) % tones.size()] - 12 + (s >= 4 ? 12 : 0);
                    song.place(Instruments::marimba(rng, note, 0.7), bar, 0.5 * s, 0.18, -0.4, {0.2, 0.15});
                }
            }
        }

        // These voices add the lift themselves because the phrases are written in the home key.
        // The marimba ignores the held length, while the leads sound for only part of it, which
        // separates repeated notes.
        auto marimba = [&rng, up](int midi, double) { return Instruments::marimba(rng, midi + up, 0.9); };
        auto lead = [up](int midi, double held) {
            return Instruments::square_lead(midi + up, held * 0.7, 0.8);
        };
        auto low_lead = [up](int midi, double held) {
            return Instruments::square_lead(midi + up - 12, held * 0.6, 0.7);
        };
        if (part.section == Section::VERSE) {
            // The third time round the square lead takes the tune an octave down.
            if (part.pass == 3) {
                song.phrase(Score::phrase(TUNE), part.first_bar, 0.0, 0.26, -0.15, {0.25, 0.3}, low_lead);
                // The answer starts four bars in, so a verse must be eight bars long to hold both
                // halves.
                song.phrase(Score::phrase(TUNE_ANSWER), part.first_bar + 4, 0.0, 0.26, -0.15, {0.25, 0.3},
                            low_lead);
            } else {
                song.phrase(Score::phrase(TUNE), part.first_bar, 0.0, 0.42, 0.15, {0.2, 0.2}, marimba);
                song.phrase(Score::phrase(TUNE_ANSWER), part.first_bar + 4, 0.0, 0.42, 0.15, {0.2, 0.2},
                            marimba);
            }
        } else if (part.section == Section::CHORUS) {
            song.phrase(Score::phrase(HOOK), part.first_bar, 0.0, 0.3, 0.1, {0.25, 0.3}, lead);
            if (part.pass == 2) {
                song.phrase(Score::phrase(HOOK), part.first_bar, 0.0, 0.14, -0.3, {0.25, 0.3}, low_lead);
            }
            // F and C over the closing F chord, raised with the key: 65 and 72 become 67 and 74 in
            // the lifted choruses.
            song.place(Instruments::boing(65 + up, 0.9), part.first_bar + 7, 0.0, 0.3, -0.3, {0.3, 0.3});
            song.place(Instruments::boing(72 + up, 0.9), part.first_bar + 7, 2.0, 0.3, 0.3, {0.3, 0.3});
        } else if (part.section == Section::BRIDGE) {
            song.phrase(Score::phrase(BRIDGE_TUNE), part.first_bar, 0.0, 0.36, 0.2, {0.3, 0.3}, marimba);
        } else if (part.section == Section::OUTRO) {
            song.place(Instruments::boing(60, 0.9), part.first_bar + part.bars - 1, 2.0, 0.3, 0.0,
                       {0.3, 0.3});
        }
    }

    LoopMix::Effects effects;
    effects.reverb_size = 0.5;
    effects.reverb_damping = 0.4;
    effects.reverb_return = 0.7;
    // Half a beat, about 0.238 s, so the echoes land on the eighth notes and follow any change of
    // BPM.
    effects.delay_seconds = beat * 0.5;
    effects.delay_feedback = 0.25;
    effects.delay_return = 0.3;
    return song.finish(effects);
}
