// The first fixed fighter's chant: a held cast of its blue, red or chanted
// purple that runs for a fixed time while the match slows down and its words
// appear one by one. Run to its end it releases the technique empowered; let
// go early it releases at once without the bonus; a stun, a fall or the void
// lock loses it. Stateless: the chant lives in the fighter's `spell_chant`.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/Vec2.h"
#include "fighters/veyl/ChantPainter.h"

class DuelFighter;
class DuelV2Match;
class DuelViewSource;

class VeylChant {
  public:
    // How long the pad's button is held before a chant begins.
    static constexpr double HOLD = 0.45;
    // The match runs at most this fast while a chanted wind-up runs.
    static constexpr double TIME_SCALE = 0.5;
    // The first fixed fighter walks this much slower while it winds up an aimed technique.
    static constexpr double MOVE_SLOW = 0.9;
    // Radius factor of a fusion whose blue and red were both chanted.
    static constexpr double FUSION_RANGE = 1.6;
    // Damage and radius factors of a blue or red whose chant ran to its end.
    static constexpr double POWER = 2.2;
    static constexpr double RANGE = 1.7;
    // A blue or red chant lasts this long; the chanted purple lasts its own wind-up.
    static constexpr double SHORT_CHANT = 1.0;
    // The brush-calligraphy display face the words are written in.
    static constexpr std::string_view FONT = "brush";

    // The incantations, spoken word by word; each ends with the technique's full name.
    static constexpr std::array<std::string_view, 4> BLUE_WORDS{"引潮归心", "星屑回旋", "万象收于一点",
                                                                "术式顺转 · 苍"};
    static constexpr std::array<std::string_view, 4> RED_WORDS{"逆火升腾", "心焰外溢", "万物皆退避",
                                                               "术式反转 · 赫"};
    static constexpr std::array<std::string_view, 5> PURPLE_WORDS{"左掌引潮", "右掌逐焰", "两极相噬",
                                                                  "虚隙无声", "虚式 · 茈"};
    struct Incantation {
        std::string_view key;
        std::span<const std::string_view> words;
    };
    static constexpr std::array<Incantation, 3> WORDS{Incantation{"blue", BLUE_WORDS},
                                                      Incantation{"red", RED_WORDS},
                                                      Incantation{"purple_chant", PURPLE_WORDS}};

    // The words of a chantable key; empty for any other key.
    static std::span<const std::string_view> words(std::string_view key);
    static bool chantable(std::string_view key) { return !words(key).empty(); }
    // The word shown at a progress 0..1 through the key's chant; empty for other keys.
    static std::string_view word_at(std::string_view key, double progress);

    // Starts a chanted cast of the key at the target through the match's
    // `cast`; answers false, changing nothing, for any fighter but the first
    // fixed one, for keys without words and whenever the cast is refused.
    static bool begin(DuelV2Match& match, int side, const std::string& key,
                      std::optional<Vec2> target = std::nullopt);
    // Makes the cast the fighter has just begun a chant of the key lasting
    // `duration`; the chant is drawn instead of that cast's charge.
    static void adopt_cast(DuelV2Match& match, int side, const std::string& key, double duration);
    // Ends the fighter's chant and, while its cast is still the chanted one,
    // the cast. Nothing paid is returned.
    static void cancel(DuelFighter& fighter);
    // Re-aims a running chant; ignored without one.
    static void aim(DuelV2Match& match, int side, Vec2 target);
    // Releases a running chant on the fighter's next step, without the bonus;
    // ignored without one.
    static void release_early(DuelV2Match& match, int side);

    // A chant runs while its cast still winds up.
    static bool running(const DuelFighter& fighter);
    // The match slows while a chanted wind-up has time left.
    static bool slows_time(const DuelFighter& fighter);
    // 0..1 through the running chant; a chant of no length is complete.
    static double progress(const DuelFighter& fighter);

    // Both sides' chants: a progress arc around the chanting fighter and its
    // current word above it, or the last word fading out after an empowered
    // release. `clip` is the battle window on screen. Reads only the fighters
    // and the effects, as a view reads a match.
    static void draw(ChantPainter& painter, const DuelViewSource& match, const ChantPainter::Rect& clip,
                     bool reduced_motion = false);
    // Every word of every incantation, written once at the origin as `draw`
    // writes it, so a painter can have their glyphs ready before a chant.
    static void write_every_word(ChantPainter& painter);

  private:
    struct Shown {
        std::string_view key;
        double progress = 0.0;
        bool final = false;
        double opacity = 1.0;
    };
    static std::optional<Shown> _shown(const DuelViewSource& match, int side);
    // One word in its four passes: a wide glow, the dark outline, a thin ink line and the fill.
    static void _write(ChantPainter& painter, Vec2 at, std::string_view word, double size,
                       const TintColor& ink, double opacity);
    static void _draw_word(ChantPainter& painter, const ChantPainter::Rect& clip, Vec2 point, double radius,
                           const Shown& shown, bool reduced_motion);
};
