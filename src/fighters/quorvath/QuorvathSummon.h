// The summoned adaptive combatant of the second fixed fighter, as one unit: its
// entry, its cycle of sweep, rush and stomp with their shapes, the adaptive
// slash it models to teach the world slash, the hits it takes and the
// adaptation it grows from them, and the adaptation wheel of its summoner. It
// keeps nothing itself: it works on whatever record sits in the match's
// `quorvath` slot, against `quorvath_target_side()`, and strikes through
// `quorvath_strike`. Both stay overridable match hooks, so the arena can run
// each shikigami ritual unit through this same code, one at a time; the
// arena's adaptive roster fighter shares the adaptation model and the sweep
// rule with it.
#pragma once

#include <array>
#include <string>

#include "core/Vec2.h"

class CombatantDefinition;
class DuelV2Match;
class QuorvathAdaptation;

class QuorvathSummon {
  public:
    // It enters on this side, for the second fixed fighter, and only this side's enemy reaches it.
    static constexpr int SUMMONER_SIDE = 1;
    // It enters below this share of its summoner's health, by difficulty 0..2.
    static constexpr std::array<double, 3> THRESHOLDS{0.5, 0.65, 0.8};
    // It enters at this offset from its summoner, kept this far inside the arena.
    static constexpr Vec2 ENTRY_OFFSET{140.0, 80.0};
    static constexpr double ENTRY_MARGIN = 90.0;
    // A rush covers its length in its time, striking once along the way when
    // it passes this close beyond both bodies' radii.
    static constexpr double RUSH_LENGTH = 1080.0;
    static constexpr double RUSH_SECONDS = 0.28;
    static constexpr double RUSH_SPEED = RUSH_LENGTH / RUSH_SECONDS;
    static constexpr double RUSH_MARGIN = 35.0;
    // A sweep reaches this far in a cone of this half-angle; a stomp this far all round.
    static constexpr double SWEEP_REACH = 410.0;
    static constexpr double SWEEP_HALF_ANGLE_DEGREES = 75.0;
    static constexpr double STOMP_REACH = 440.0;
    static constexpr double STOMP_FACTOR = 1.4;
    static constexpr double KNOCKBACK = 450.0;
    // A stomp that takes health holds the target this long.
    static constexpr double STOMP_INTERRUPT = 0.25;
    static constexpr double POSE_SECONDS = 0.55;
    // It chases a target farther than this, rushes at one farther than the
    // rush distance, and winds up once the target is within the attack's reach.
    static constexpr double CHASE_DISTANCE = 210.0;
    static constexpr double RUSH_DISTANCE = 550.0;
    static constexpr double RUSH_REACH = 1300.0;
    static constexpr double CLOSE_REACH = 490.0;
    // The adaptive slash: a line this long from its origin, hitting this far
    // beyond the body's radius, for this many strikes' worth.
    static constexpr double SLASH_LENGTH = 2400.0;
    static constexpr double SLASH_REACH = 100.0;
    static constexpr double SLASH_FACTOR = 2.0;
    static constexpr double SLASH_KNOCKBACK = 350.0;
    static constexpr double SLASH_COOLDOWN = 1.0;
    // A blue field pulls the free summon from this far, this fast before its resistance.
    static constexpr double PULL_REACH = 345.0;
    static constexpr double PULL_SPEED = 160.0;
    // A red punch throws it this far back; a hit makes it flash this long.
    static constexpr double RED_PUNCH_PUSH = 180.0;
    static constexpr double HIT_FLASH = 0.15;
    // The adaptation wheel turns in this many quarters.
    static constexpr int WHEEL_QUARTERS = 4;

    // Whether the fighter that summons it stands on its side.
    static bool summoner_present(const DuelV2Match& match);
    // Its entry check, every step; answers whether it entered.
    static bool enter(DuelV2Match& match);
    // One step of the record in the slot.
    static void tick(DuelV2Match& match, double dt);
    // Whether its current attack covers the circle; false without a living summon.
    static bool attack_hits(const DuelV2Match& match, Vec2 point, double radius);
    // A hit on it (only its enemy reaches it): its adaptation reduces it and learns from it.
    static void hurt(DuelV2Match& match, double amount, const std::string& kind);
    // A punch of `side` lands on it when it stands within reach and nearer
    // than the enemy; answers whether it did.
    static bool take_punch(DuelV2Match& match, int side);
    // Its damage adaptation, made together with its pull adaptation from its
    // definition on first use; null while there is no summon.
    static QuorvathAdaptation* adaptation(DuelV2Match& match);
    // Its fighter definition, loaded once; only its passive numbers are read.
    static const CombatantDefinition& definition();

    // The wheel: seconds to fill it and then to model the world slash at the
    // difficulty, and whether the summoner's amplification holds it.
    static double adaptation_duration(const DuelV2Match& match);
    static double model_duration(const DuelV2Match& match);
    static bool adaptation_paused(const DuelV2Match& match);
    static void activate_wheel(DuelV2Match& match);
    // A blue or red hit of the first fixed fighter took health: the wheel may
    // show itself, and while it turns unpaused adaptation starts.
    static void start_adaptation_on_hit(DuelV2Match& match);
    static void tick_wheel(DuelV2Match& match, double dt);

  private:
    static bool _frozen(const DuelV2Match& match);
    static bool _adaptation_complete(const DuelV2Match& match);
    static bool _barrier_exposes_adaptation(const DuelV2Match& match);
    // Grows the world-slash modelling; answers whether the adaptive slash began winding up.
    static bool _model_world_slash(DuelV2Match& match, double dt);
    static void _release_adaptive_slash(DuelV2Match& match);
    static void _tick_rush(DuelV2Match& match, double dt);
    static void _resolve_windup(DuelV2Match& match);
    static void _interrupt_by_stomp(DuelV2Match& match, int target);
    static void _move_free(DuelV2Match& match, double dt);
    static void _pull_by_blue_fields(DuelV2Match& match, double dt);
    static void _start_attack(DuelV2Match& match);
};
