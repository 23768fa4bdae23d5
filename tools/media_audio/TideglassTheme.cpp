#include "TideglassTheme.h"

#include <array>

#include "Arranger.h"
#include "CueKit.h"
#include "DrumKit.h"
#include "Instruments.h"
#include "Score.h"

namespace {
struct Harmony {
    const char* stab;
    int root;  // bass note
};

const Harmony EM{"E4 G4 B4", 40};
const Harmony C{"E4 G4 C5", 36};
const Harmony AM{"E4 A4 C5", 33};
const Harmony B7{"D#4 F#4 A4 B4", 35};
const Harmony D{"D4 F#4 A4", 38};

const std::array<Harmony, 4> VERSE = {EM, C, AM, B7};
const std::array<Harmony, 8> CHORUS = {C, D, EM, EM, C, D, B7, B7};

const char* LEAD_VERSE =
    "B4:0.5 E5:0.5 G5:1 F#5:0.5 E5:0.5 D#5:1 | E5:1.5 G5:0.5 A5:1 G5:1 | "
    "C6:1 B5:0.5 A5:0.5 G5:1 E5:1 | F#5:1 D#5:1 B4:2";
const char* LEAD_CHORUS =
    "G5:2 E5:1 G5:1 | A5:2 F#5:1 A5:1 | B5:1.5 A5:0.5 G5:1 F#5:1 | E5:4 | "
    "E6:1 D6:1 C6:1 B5:1 | A5:1 B5:1 C6:1 D6:1 | D#6:2 B5:1 F#5:1 | B5:2 A5:1 F#5:1";

enum class Section { INTRO, VERSE, CHORUS, BREAKDOWN };

struct Part {
    int first_bar;
    int bars;
    Section section;
};
const std::array<Part, 6> FORM = {{
    {0, 4, Section::INTRO},
    {4, 8, Section::VERSE},
    {12, 8, Section::CHORUS},
    {20, 4, Section::BREAKDOWN},
    {24, 8, Section::VERSE},
    {32, 8, Section::CHORUS},
}};

const Harmony& harmony(Section section, int bar_in_part) {
    if (section == Section::CHORUS) {
        return CHORUS[static_cast<size_t>(bar_in_part % 8)];
    }
    return VERSE[static_cast<size_t>(bar_in_part % 4)];
}
}  // namespace

Stereo TideglassTheme::render() {
    Arranger song(BPM, BARS, 8.0);
    Rng rng(0x7e55b001ULL);
    DrumKit drums(0x7e55b002ULL);
    const double beat = song.beat_seconds();
    auto lead = [](int midi, double held) { return Instruments::square_lead(midi, held * 0.92, 0.9); };

    for (const Part& part : FORM) {
        const bool full = part.section == Section::VERSE || part.section == Section::CHORUS;
        for (int i = 0; i < part.bars; ++i) {
            const int bar = part.first_bar + i;
            const Harmony& h = harmony(part.section, i);
            const bool last_bar = i == part.bars - 1;

            // Bass: a gallop of sixteenths, root and octave, the filter opening through the intro.
            if (part.section == Section::BREAKDOWN) {
                song.place(Instruments::saw_bass(h.root, 4.0 * beat * 0.95, 0.5, 160.0), bar, 0.0, 0.4, 0.0);
            } else {
                const double cutoff = part.section == Section::INTRO ? 180.0 + 90.0 * i : 320.0;
                const int offsets[] = {0, 0, 12, 0};
                const double accents[] = {1.0, 0.6, 0.8, 0.6};
                for (int step = 0; step < 16; ++step) {
                    Mono note = Instruments::saw_bass(h.root + offsets[step % 4], beat * 0.2,
                                                      accents[step % 4], cutoff);
                    song.place(note, bar, 0.25 * step, 0.4, 0.0, {0.05, 0.0});
                }
            }

            // Drums.
            if (part.section != Section::BREAKDOWN) {
                for (int b = 0; b < 4; ++b) {
                    song.place(drums.kick(0.9), bar, b, 0.85, 0.0);
                }
            }
            if (full) {
                song.place(drums.snare(190.0, 0.7), bar, 1.0, 0.5, 0.05, {0.25, 0.0});
                song.place(drums.snare(190.0, 0.7), bar, 3.0, 0.5, 0.05, {0.25, 0.0});
                for (int step = 0; step < 16; ++step) {
                    const bool open = step == 14 && bar % 2 == 1;
                    const double level = step % 4 == 2 ? 0.2 : (step % 2 == 1 ? 0.09 : 0.13);
                    song.place(drums.hat(open), bar, 0.25 * step, open ? 0.14 : level, 0.35);
                }
            } else if (part.section == Section::INTRO && i >= 2) {
                for (int step = 0; step < 8; ++step) {
                    song.place(drums.hat(false), bar, 0.5 * step, step % 2 == 1 ? 0.16 : 0.08, 0.35);
                }
            }
            // Fills into each new part.
            if (last_bar && full) {
                for (int step = 12; step < 16; ++step) {
                    song.place(drums.snare(210.0, 0.4), bar, 0.25 * step, 0.22 + 0.06 * (step - 12), 0.0,
                               {0.2, 0.0});
                }
                if (part.section == Section::CHORUS) {
                    const double toms[] = {220.0, 180.0, 140.0, 110.0};
                    for (int t = 0; t < 4; ++t) {
                        song.place(drums.tom(toms[t]), bar, 2.0 + 0.5 * t, 0.4, -0.4 + 0.27 * t, {0.2, 0.0});
                    }
                }
            }
            if (part.section == Section::BREAKDOWN && last_bar) {
                for (int step = 0; step < 16; ++step) {
                    song.place(drums.snare(230.0, 0.3), bar, 0.25 * step, 0.08 + 0.025 * step, 0.0,
                               {0.3, 0.0});
                }
            }

            // Syncopated string stabs on the chord.
            if (full) {
                const int hits[] = {0, 3, 6, 10, 12};
                for (int hit : hits) {
                    double pan = -0.5;
                    for (int note : Score::chord(h.stab)) {
                        song.place(Instruments::string_stab(note, beat * 0.35, 0.9), bar, 0.25 * hit, 0.1,
                                   pan, {0.3, 0.1});
                        pan += 0.33;
                    }
                }
            }

            // The breakdown and the second verse get a high pluck arpeggio.
            if (part.section == Section::BREAKDOWN ||
                (part.section == Section::VERSE && part.first_bar >= 24)) {
                const std::vector<int> tones = Score::chord(h.stab);
                const int order[] = {0, 1, 2, 1, 0, 2, 1, 2};
                for (int step = 0; step < 16; ++step) {
                    const int note = tones[static_cast<size_t>(order[step % 8]) % tones.size()] + 12;
                    const double level = part.section == Section::BREAKDOWN ? 0.16 : 0.09;
                    song.place(Instruments::pluck(note, 0.8, 0.3 + 0.04 * i), bar, 0.25 * step, level,
                               step % 2 == 0 ? -0.5 : 0.5, {0.3, 0.35});
                }
                if (part.section == Section::BREAKDOWN) {
                    for (int note : Score::chord(h.stab)) {
                        song.place(Instruments::pad(note - 12, 4.0 * beat, 0.3), bar, 0.0, 0.07, 0.0,
                                   {0.6, 0.0});
                    }
                }
            }
        }
        // The lead.
        if (part.section == Section::VERSE) {
            for (int repeat = 0; repeat < 2; ++repeat) {
                song.phrase(Score::phrase(LEAD_VERSE), part.first_bar + 4 * repeat, 0.0, 0.3, 0.0, {0.2, 0.3},
                            lead);
                if (part.first_bar >= 24) {
                    auto octave = [](int midi, double held) {
                        return Instruments::square_lead(midi - 12, held * 0.92, 0.7);
                    };
                    song.phrase(Score::phrase(LEAD_VERSE), part.first_bar + 4 * repeat, 0.0, 0.16, -0.3,
                                {0.2, 0.2}, octave);
                }
            }
        } else if (part.section == Section::CHORUS) {
            song.phrase(Score::phrase(LEAD_CHORUS), part.first_bar, 0.0, 0.3, 0.0, {0.25, 0.35}, lead);
        }
    }

    // Crashes where the sections land, and a riser into the drop after the breakdown.
    for (int bar : {4, 12, 24, 32}) {
        song.place(drums.cymbal(1.8), bar, 0.0, 0.22, -0.2, {0.3, 0.0});
    }
    const double bar_seconds = 4.0 * beat;
    Mono riser = CueKit::swept_noise(rng, 2.0 * bar_seconds, SvFilter::Mode::BAND, 300.0, 7000.0, 1.5);
    CueKit::swell(riser, 2.0 * bar_seconds - 0.03, 0.03);
    song.place(riser, 22, 0.0, 0.15, 0.0, {0.4, 0.0});

    LoopMix::Effects effects;
    effects.reverb_size = 0.6;
    effects.reverb_damping = 0.5;
    effects.reverb_return = 0.8;
    effects.delay_seconds = beat * 0.75;
    effects.delay_feedback = 0.3;
    effects.delay_return = 0.4;
    return song.finish(effects);
}
