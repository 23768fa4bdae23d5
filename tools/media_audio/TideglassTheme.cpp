/*
 * Renders the battle theme by walking a table of parts, bar by bar, and placing notes on one
 * Arranger timeline. A part's section selects its chords, bass, drums, stabs, arpeggio and lead,
 * and its transpose is added to chords, bass and lead alike so that they move together. A lead is
 * laid down once a part's bars are done. Crashes and risers come after all the parts, from bar
 * lists that must agree with the table, and finish then turns the timeline into the returned
 * Stereo.
 */
#include "TideglassTheme.h"

#include <array>
#include <vector>

#include "Arranger.h"
#include "CueKit.h"
#include "DrumKit.h"
#include "Instruments.h"
#include "Score.h"

namespace {
// A chord as the stabs play it, in note names for Score::chord, with its bass root as a MIDI
// number: 40 is E2, two octaves below the E4 of the first stab.
struct Harmony {
    const char* stab;
    int root;  // bass note
};

// Inversions keep every stab between D4 and C5, so the changes are small: from EM to C only B4
// moves, up to C5.
const Harmony EM{"E4 G4 B4", 40};
const Harmony C{"E4 G4 C5", 36};
const Harmony AM{"E4 A4 C5", 33};
const Harmony B7{"D#4 F#4 A4 B4", 35};
const Harmony D{"D4 F#4 A4", 38};
const Harmony F{"F4 A4 C5", 41};
const Harmony G{"D4 G4 B4", 43};

const std::array<Harmony, 4> VERSE = {EM, C, AM, B7};
const std::array<Harmony, 8> CHORUS = {C, D, EM, EM, C, D, B7, B7};
// The bridge turns away to the relative major before the dominant pulls it home.
const std::array<Harmony, 8> BRIDGE = {AM, AM, F, F, C, G, D, B7};

// Each note is a name and a length in beats, with a bar line after every four beats. This phrase
// fills four bars, so an eight-bar verse plays it twice.
const char* LEAD_VERSE =
    "B4:0.5 E5:0.5 G5:1 F#5:0.5 E5:0.5 D#5:1 | E5:1.5 G5:0.5 A5:1 G5:1 | "
    "C6:1 B5:0.5 A5:0.5 G5:1 E5:1 | F#5:1 D#5:1 B4:2";
const char* LEAD_CHORUS =
    "G5:2 E5:1 G5:1 | A5:2 F#5:1 A5:1 | B5:1.5 A5:0.5 G5:1 F#5:1 | E5:4 | "
    "E6:1 D6:1 C6:1 B5:1 | A5:1 B5:1 C6:1 D6:1 | D#6:2 B5:1 F#5:1 | B5:2 A5:1 F#5:1";

// Half-time over the bridge: long notes that rise, then fall back to the leading tone.
const char* LEAD_BRIDGE = "A5:3 G5:1 | E5:4 | F5:3 E5:1 | C5:4 | E5:2 G5:2 | D5:2 B4:2 | A4:2 D5:2 | D#5:4";
// The lead takes a turn on its own over the verse's chords: running arpeggios, then a song-like answer.
const char* LEAD_SOLO =
    "E5:0.5 G5:0.5 B5:0.5 E6:0.5 D#6:0.5 B5:0.5 G5:0.5 F#5:0.5 | E5:0.5 G5:0.5 C6:0.5 E6:0.5 D6:1 C6:1 | "
    "A5:0.5 C6:0.5 E6:0.5 A6:0.5 G6:1 E6:1 | F#6:1 D#6:1 B5:1 F#5:1 | "
    "G5:1 B5:0.5 E6:0.5 G6:1 F#6:1 | E6:1 C6:1 G5:1 E5:1 | C6:1.5 B5:0.5 A5:1 E5:1 | D#5:1 F#5:1 B5:2";

// A section without a branch of its own in render gets the defaults: the verse chords, the
// galloping bass and four kicks to the bar.
enum class Section { INTRO, VERSE, CHORUS, BREAKDOWN, BRIDGE, BUILD, SOLO };

// Parts follow one another without a gap: each first_bar is the previous first_bar plus its bars,
// and the last ends at 88 + 8 = 96, the value of BARS. Inserting a part means moving every later
// start, and the crash and riser bars in render with them.
struct Part {
    int first_bar;
    int bars;
    Section section;
    int transpose = 0;    // semitones: the late choruses lift a whole tone
    bool second = false;  // a later pass of its section, with more on top
};
// Long enough that a duel seldom hears it come round: the opening pair of verse and
// chorus, then a bridge, a lifted chorus, a solo and a final run.
const std::array<Part, 14> FORM = {{
    {0, 4, Section::INTRO},
    {4, 8, Section::VERSE},
    {12, 8, Section::CHORUS},
    {20, 4, Section::BREAKDOWN},
    {24, 8, Section::VERSE, 0, true},
    {32, 8, Section::CHORUS},
    {40, 8, Section::BRIDGE},
    {48, 4, Section::BUILD},
    {52, 8, Section::CHORUS, 2},
    {60, 8, Section::SOLO},
    {68, 4, Section::BREAKDOWN, 0, true},
    {72, 8, Section::VERSE},
    {80, 8, Section::CHORUS, 2, true},
    {88, 8, Section::BRIDGE, 0, true},
}};

// Sections other than the chorus and bridge share the verse's four chords, so index 5 gives 5 % 4
// = 1, the C chord. The reference points into constant tables that outlive the render.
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

Stereo TideglassTheme::render() {
    Arranger song(BPM, BARS, 8.0);
    Rng rng(0x7e55b001ULL);
    // Feeds only the risers; the drums have a seed of their own, so changing a drum pattern leaves
    // the riser noise as it was.
    DrumKit drums(0x7e55b002ULL);
    const double beat = song.beat_seconds();
    auto lead_at = [](int transpose, int octave, double velocity) {
        // Captures by value, because the returned player outlives the parameters of this call.
        // Notes are held for 92 percent of their written length, which separates repeated pitches.
        return [=](int midi, double held) {
            return Instruments::square_lead(midi + transpose + 12 * octave, held * 0.92, velocity);
        };
    };

    for (const Part& part : FORM) {
        const Section sec = part.section;
        const bool full = sec == Section::VERSE || sec == Section::CHORUS || sec == Section::SOLO;
        const int up = part.transpose;
        for (int i = 0; i < part.bars; ++i) {
            const int bar = part.first_bar + i;
            const Harmony& h = harmony(sec, i);
            const std::vector<int> tones = Score::chord(h.stab, up);
            const int root = h.root + up;
            const bool last_bar = i == part.bars - 1;

            // Bass: a gallop of sixteenths, root and octave, the filter opening through the
            // intro and the build; long notes with an octave pulse under the breakdown and bridge.
            if (sec == Section::BREAKDOWN) {
                song.place(Instruments::saw_bass(root, 4.0 * beat * 0.95, 0.5, 160.0), bar, 0.0, 0.4, 0.0);
            } else if (sec == Section::BRIDGE) {
                song.place(Instruments::saw_bass(root, 2.0 * beat * 0.95, 0.6, 200.0), bar, 0.0, 0.4, 0.0);
                for (int step = 4; step < 8; ++step) {
                    // Steps 4 to 7 fall on beats 2, 2.5, 3 and 3.5, counted from 0, after the long
                    // root has been held for 1.9 beats. Odd steps jump up an octave.
                    song.place(Instruments::saw_bass(root + 12 * (step % 2), beat * 0.4, 0.5, 240.0), bar,
                               0.5 * step, 0.32, 0.0, {0.05, 0.0});
                }
            } else {
                // The intro steps through 180, 270, 360 and 450 over its four bars and the build
                // goes from 200 to 380; other sections hold 320.
                const double cutoff = sec == Section::INTRO   ? 180.0 + 90.0 * i
                                      : sec == Section::BUILD ? 200.0 + 60.0 * i
                                                              : 320.0;
                const int offsets[] = {0, 0, 12, 0};
                const double accents[] = {1.0, 0.6, 0.8, 0.6};
                for (int step = 0; step < 16; ++step) {
                    Mono note = Instruments::saw_bass(root + offsets[step % 4], beat * 0.2, accents[step % 4],
                                                      cutoff);
                    song.place(note, bar, 0.25 * step, 0.4, 0.0, {0.05, 0.0});
                }
            }

            // Drums.
            if (sec == Section::BRIDGE) {
                // Half time: the kick on one, the snare on three, a ride of eighths.
                song.place(drums.kick(0.9), bar, 0.0, 0.8, 0.0);
                song.place(drums.kick(0.7), bar, 2.5, 0.5, 0.0);
                // The second bridge holds its snare back for the first four bars.
                if (!part.second || i >= 4) {
                    song.place(drums.snare(180.0, 0.8), bar, 2.0, 0.45, 0.05, {0.35, 0.0});
                }
                for (int step = 0; step < 8; ++step) {
                    song.place(drums.hat(step % 4 == 2), bar, 0.5 * step, step % 2 == 0 ? 0.12 : 0.07, 0.35);
                }
            } else if (sec == Section::BUILD) {
                // A snare roll that thickens to sixteenths and swells into the lift.
                song.place(drums.kick(0.9), bar, 0.0, 0.85, 0.0);
                song.place(drums.kick(0.9), bar, 2.0, 0.85, 0.0);
                const int per_beat = i < 2 ? 2 : 4;
                for (int step = 0; step < 4 * per_beat; ++step) {
                    // Position within a four-bar build, from 0 to (12 + 3.75) / 16 = 0.984 on the
                    // final hit, which takes the level from 0.1 to about 0.35. A longer build
                    // would need a larger divisor to stay below 1.
                    const double rise = (i * 4.0 + step / static_cast<double>(per_beat)) / 16.0;
                    song.place(drums.snare(200.0 + 40.0 * rise, 0.4), bar,
                               step / static_cast<double>(per_beat), 0.1 + 0.25 * rise, 0.0, {0.25, 0.0});
                }
            } else if (sec != Section::BREAKDOWN) {
                for (int b = 0; b < 4; ++b) {
                    song.place(drums.kick(0.9), bar, b, 0.85, 0.0);
                }
            }
            if (full) {
                song.place(drums.snare(190.0, 0.7), bar, 1.0, 0.5, 0.05, {0.25, 0.0});
                song.place(drums.snare(190.0, 0.7), bar, 3.0, 0.5, 0.05, {0.25, 0.0});
                for (int step = 0; step < 16; ++step) {
                    // Uses the song's bar number, so the open hat comes at the end of every second
                    // bar.
                    const bool open = step == 14 && bar % 2 == 1;
                    const double level = step % 4 == 2 ? 0.2 : (step % 2 == 1 ? 0.09 : 0.13);
                    song.place(drums.hat(open), bar, 0.25 * step, open ? 0.14 : level, 0.35);
                }
            } else if (sec == Section::INTRO && i >= 2) {
                for (int step = 0; step < 8; ++step) {
                    song.place(drums.hat(false), bar, 0.5 * step, step % 2 == 1 ? 0.16 : 0.08, 0.35);
                }
            }
            // Fills into each new part.
            if (last_bar && full) {
                // Fills the last beat with sixteenths at 0.22, 0.28, 0.34 and 0.40, on top of the
                // regular snare that falls on the first of them.
                for (int step = 12; step < 16; ++step) {
                    song.place(drums.snare(210.0, 0.4), bar, 0.25 * step, 0.22 + 0.06 * (step - 12), 0.0,
                               {0.2, 0.0});
                }
                if (sec == Section::CHORUS) {
                    const double toms[] = {220.0, 180.0, 140.0, 110.0};
                    for (int t = 0; t < 4; ++t) {
                        song.place(drums.tom(toms[t]), bar, 2.0 + 0.5 * t, 0.4, -0.4 + 0.27 * t, {0.2, 0.0});
                    }
                }
            }
            if (sec == Section::BREAKDOWN && last_bar) {
                for (int step = 0; step < 16; ++step) {
                    // Climbs from 0.08 to 0.455 across the bar, under the end of the riser that
                    // leads out of the breakdown.
                    song.place(drums.snare(230.0, 0.3), bar, 0.25 * step, 0.08 + 0.025 * step, 0.0,
                               {0.3, 0.0});
                }
            }

            // Syncopated string stabs on the chord; the solo leaves them to the lead.
            if (sec == Section::VERSE || sec == Section::CHORUS || (sec == Section::SOLO && i % 2 == 1)) {
                const int hits[] = {0, 3, 6, 10, 12};
                for (int hit : hits) {
                    // Spreads each hit from left to right: -0.5, -0.17, 0.16, then 0.49 when the
                    // chord is B7 with its fourth note.
                    double pan = -0.5;
                    for (int note : tones) {
                        song.place(Instruments::string_stab(note, beat * 0.35, 0.9), bar, 0.25 * hit, 0.1,
                                   pan, {0.3, 0.1});
                        pan += 0.33;
                    }
                }
            }

            // A high pluck arpeggio over the breakdowns, the bridge, the solo and the second verse.
            const bool arps = sec == Section::BREAKDOWN || sec == Section::BRIDGE || sec == Section::SOLO ||
                              (sec == Section::VERSE && part.second);
            if (arps) {
                const int order[] = {0, 1, 2, 1, 0, 2, 1, 2};
                const int climb[] = {0, 2, 1, 2, 0, 1, 2, 1};
                const int* pattern = sec == Section::BRIDGE ? climb : order;
                for (int step = 0; step < 16; ++step) {
                    // The patterns hold only 0 to 2, so the fourth tone of B7 is not plucked. The
                    // remainder keeps the index in range for a shorter chord, but an empty one
                    // would divide by zero.
                    const int note = tones[static_cast<size_t>(pattern[step % 8]) % tones.size()] + 12;
                    const double level =
                        sec == Section::BREAKDOWN ? 0.16 : (sec == Section::BRIDGE ? 0.12 : 0.09);
                    song.place(Instruments::pluck(note, 0.8, 0.3 + 0.04 * (i % 4)), bar, 0.25 * step, level,
                               step % 2 == 0 ? -0.5 : 0.5, {0.3, 0.35});
                }
                if (sec == Section::BREAKDOWN || sec == Section::BRIDGE) {
                    for (int note : tones) {
                        song.place(Instruments::pad(note - 12, 4.0 * beat, 0.3), bar, 0.0, 0.07, 0.0,
                                   {0.6, 0.0});
                    }
                }
            }
            // The second breakdown answers with bells high above.
            if (sec == Section::BREAKDOWN && part.second) {
                const int top = tones.back() + 12;
                song.place(Instruments::bell(top, 0.6), bar, 0.0, 0.12, -0.4, {0.5, 0.5});
                song.place(Instruments::bell(top - 5, 0.5), bar, 2.5, 0.1, 0.4, {0.5, 0.5});
            }
        }
        // The lead.
        if (sec == Section::VERSE) {
            for (int repeat = 0; repeat < 2; ++repeat) {
                song.phrase(Score::phrase(LEAD_VERSE), part.first_bar + 4 * repeat, 0.0, 0.3, 0.0, {0.2, 0.3},
                            lead_at(up, 0, 0.9));
                if (part.second) {
                    song.phrase(Score::phrase(LEAD_VERSE), part.first_bar + 4 * repeat, 0.0, 0.16, -0.3,
                                {0.2, 0.2}, lead_at(up, -1, 0.7));
                }
            }
        } else if (sec == Section::CHORUS) {
            song.phrase(Score::phrase(LEAD_CHORUS), part.first_bar, 0.0, 0.3, 0.0, {0.25, 0.35},
                        lead_at(up, 0, 0.9));
            if (part.second) {
                song.phrase(Score::phrase(LEAD_CHORUS), part.first_bar, 0.0, 0.12, 0.35, {0.25, 0.35},
                            lead_at(up, -1, 0.7));
            }
        } else if (sec == Section::BRIDGE && !part.second) {
            // The second bridge gets no lead, so the form closes on accompaniment alone before the
            // loop returns to the intro.
            song.phrase(Score::phrase(LEAD_BRIDGE), part.first_bar, 0.0, 0.26, 0.1, {0.35, 0.4},
                        lead_at(up, 0, 0.8));
        } else if (sec == Section::SOLO) {
            song.phrase(Score::phrase(LEAD_SOLO), part.first_bar, 0.0, 0.26, 0.0, {0.25, 0.4},
                        lead_at(up, 0, 0.85));
        }
    }

    // Crashes where the sections land, and risers into the drops after the breakdowns and builds.
    for (int bar : {4, 12, 24, 32, 52, 60, 72, 80}) {
        song.place(drums.cymbal(1.8), bar, 0.0, 0.22, -0.2, {0.3, 0.0});
    }
    const double bar_seconds = 4.0 * beat;
    // Each riser starts two bars before a landing: 22 leads to 24, 50 to 52 and 70 to 72. Two bars
    // at 148 BPM last about 3.24 s, and the swell peaks 0.03 s before the end.
    for (int bar : {22, 50, 70}) {
        Mono riser = CueKit::swept_noise(rng, 2.0 * bar_seconds, SvFilter::Mode::BAND, 300.0, 7000.0, 1.5);
        CueKit::swell(riser, 2.0 * bar_seconds - 0.03, 0.03);
        song.place(riser, bar, 0.0, 0.15, 0.0, {0.4, 0.0});
    }

    LoopMix::Effects effects;
    effects.reverb_size = 0.6;
    effects.reverb_damping = 0.5;
    effects.reverb_return = 0.8;
    // Three quarters of a beat, a dotted eighth: 60 / 148 * 0.75 is about 0.304 s, so the echoes
    // fall on the sixteenth grid of the bass and hats.
    effects.delay_seconds = beat * 0.75;
    effects.delay_feedback = 0.3;
    effects.delay_return = 0.4;
    return song.finish(effects);
}
