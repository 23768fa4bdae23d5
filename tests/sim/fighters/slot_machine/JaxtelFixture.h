// The slot-machine fighter on round fixture numbers for its module's tests,
// and a started arena match of it on side 0 against the delayed-punch
// fighter's idle stand-in, with no AI and both fighters placed in the open.
//
//   ArenaMatchProbe match = JaxtelFixture::match();
//   match.jaxtel()->begin_preview(match, 0, "token");
//   JaxtelFixture::run_until(match, [&] { return match.jaxtel()->in_jackpot(0); });
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/DuelDomainData.h"
#include "fighters/FighterRoster.h"
#include "fighters/slot_machine/Jaxtel.h"
#include "support/ArenaMatchProbe.h"
#include "support/FighterFixture.h"

// Holds only static members, so tests call it without an instance. definition() builds the
// fighter, table() puts it into the roster and match() starts a fight with it. The constants are
// public so that a test can work out its expected values from the same numbers the definition was
// built with; a number changed here changes both.
class JaxtelFixture {
  public:
    // Roster indexes of the two.
    static inline const int SLOT = FighterRoster::find(FighterRoster::JAXTEL_ID)->index;
    // Both ids must be in the roster, as the lookup's result is dereferenced at once.
    static inline const int OPPONENT = FighterRoster::find(FighterRoster::DOVREN_ID)->index;
    static constexpr double MAX_HEALTH = 4000.0;
    static constexpr double ATTACK = 60.0;
    static constexpr double MAX_ENERGY = 200.0;
    static constexpr double RADIUS = 60.0;
    // The draw: a sure win unless a test says otherwise.
    static constexpr double PREVIEW = 0.5;
    static constexpr double REACH = 1.0;
    static constexpr double RESULT = 0.25;
    static constexpr double FAST = 0.5;
    static constexpr double BONUS = 0.2;
    // The jackpot.
    static constexpr double JACKPOT = 4.0;
    static constexpr double HEAL_RATIO = 0.05;
    static constexpr double DOOR_DELAY = 0.5;
    // The field.
    static constexpr double SPREAD = 0.3;
    static constexpr double ABSORBED = 2.0;
    static constexpr double DOORS_STUN = 0.4;
    static constexpr double DOORS_POWER = 1.5;
    static constexpr double DOORS_SECONDS = 0.5;
    // The AI test places the enemy at 600 and 900, on either side of this range, so a new value
    // has to stay between them.
    static constexpr double DOORS_RANGE = 700.0;
    static constexpr double DOORS_RADIUS = 120.0;
    static constexpr double BALL_RANGE = 1200.0;
    static constexpr double BALL_SPEED = 1500.0;
    static constexpr double BALL_RADIUS = 30.0;
    static constexpr double RUSH_RANGE = 800.0;
    static constexpr double RUSH_SPEED = 2000.0;
    static constexpr double RUSH_POWER = 2.0;
    static constexpr double RUSH_RECOVERY = 0.2;
    // Shorter than the rush on purpose for the AI's choice in jackpot: at 400 the strike reaches,
    // at 900 it does not.
    static constexpr double STRIKE_RANGE = 500.0;
    static constexpr double STRIKE_RADIUS = 100.0;
    static constexpr double STRIKE_POWER = 3.0;
    static constexpr double WINDUP = 0.1;
    // The domain.
    static constexpr double DOMAIN_COST = 50.0;
    static constexpr double BREAK_RATIO = 0.25;
    static constexpr double BROKEN_BURNOUT = 5.0;
    // Where the two fighters stand: far enough apart that nothing touches by chance.
    static constexpr Vec2 SLOT_AT{800.0, 1400.0};
    // The gap is 800 along x alone. That is more than the range of the doors (700) and the strike
    // (500), exactly that of the rush (800) and less than that of the ball (1200), so a test of
    // the shorter moves has to bring the fighters closer first.
    static constexpr Vec2 OPPONENT_AT{1600.0, 1400.0};

    // With the defaults the three previews weigh the same and each has a chance of 1.0. A test of
    // losing or of the cap passes its own lists or a lower max_chance; the lists are taken by
    // value because they are moved into the definition.
    static CombatantDefinition definition(std::vector<double> weights = {1.0, 1.0, 1.0},
                                          std::vector<double> chances = {1.0, 1.0, 1.0},
                                          double max_chance = 1.0) {
        CombatantDefinition d = FighterFixture(std::string(FighterRoster::JAXTEL_ID))
                                    .attributes(MAX_HEALTH, ATTACK, MAX_ENERGY, 300.0)
                                    .radius(RADIUS)
                                    .passive("probability_bonus", BONUS)
                                    .passive("max_preview_chance", max_chance)
                                    .passive("preview_seconds", PREVIEW)
                                    .passive("reach_seconds", REACH)
                                    .passive("result_seconds", RESULT)
                                    .passive("fast_duration_scale", FAST)
                                    .passive("jackpot_seconds", JACKPOT)
                                    .passive("jackpot_heal_ratio", HEAL_RATIO)
                                    .passive("jackpot_attack", 1.5)
                                    .passive("jackpot_speed", 1.2)
                                    .passive("jackpot_door_delay", DOOR_DELAY)
                                    .passive("ball_spread", SPREAD)
                                    .passive("rush_absorbed_power", ABSORBED)
                                    .passive("doors_stun", DOORS_STUN)
                                    .passive("third_push", 400.0)
                                    .build();
        // An empty list leaves the parameter out altogether and does not store an empty one, so a
        // test can have the module meet a definition without it. The chances below work the same
        // way.
        if (!weights.empty()) {
            d.passive_parameters.set_list("preview_weights", std::move(weights));
        }
        if (!chances.empty()) {
            d.passive_parameters.set_list("preview_chances", std::move(chances));
        }
        DuelTechniqueData punch = FighterFixture::technique_data("punch", 0.0, 0.06, 0.1, 0.18);
        // The distances of the AI test are chosen around this 225: 220 is a punch, 250 is not, and
        // 240 is one only with a flash on the fist.
        punch.cast_range = 225.0;
        punch.combo_multipliers = {1.0, 1.2, 1.5};
        punch.combo_window = 1.0;
        d.add_technique(punch);
        DuelTechniqueData doors =
            FighterFixture::technique_data("jaxtel_doors", 10.0, WINDUP, 0.1, 2.0, DOORS_POWER);
        doors.cast_range = DOORS_RANGE;
        doors.hit_radius = DOORS_RADIUS;
        doors.duration = DOORS_SECONDS;
        doors.knockback = 100.0;
        d.add_technique(doors);
        DuelTechniqueData ball = FighterFixture::technique_data("jaxtel_ball", 8.0, WINDUP, 0.1, 1.5);
        ball.cast_range = BALL_RANGE;
        ball.projectile_speed = BALL_SPEED;
        ball.hit_radius = BALL_RADIUS;
        d.add_technique(ball);
        DuelTechniqueData rush =
            FighterFixture::technique_data("jaxtel_rush", 12.0, WINDUP, RUSH_RECOVERY, 4.0, RUSH_POWER);
        rush.cast_range = RUSH_RANGE;
        rush.projectile_speed = RUSH_SPEED;
        d.add_technique(rush);
        DuelTechniqueData strike =
            FighterFixture::technique_data("jaxtel_jackpot_strike", 0.0, WINDUP, 0.2, 2.5, STRIKE_POWER);
        strike.cast_range = STRIKE_RANGE;
        strike.hit_radius = STRIKE_RADIUS;
        d.add_technique(strike);
        // The domain has a data type of its own but is added like the techniques. Its id is also
        // the key its cooldown is kept under, which tests write to when they want it unavailable.
        // It costs 50 of the 200 energy.
        DuelDomainData domain;
        domain.id = "domain";
        domain.display_name = "赌命轮台";
        domain.energy_cost = DOMAIN_COST;
        domain.windup = 1.0;
        domain.cooldown = 20.0;
        domain.duration = 30.0;
        domain.break_damage_ratio = BREAK_RATIO;
        domain.broken_burnout = BROKEN_BURNOUT;
        d.add_technique(domain);
        return d;
    }

    // The fixture roster with this slot-machine fighter in its place.
    static std::shared_ptr<const ArenaMatch::Definitions> table(const CombatantDefinition& slot) {
        // The whole entry at SLOT is overwritten, so none of the roster's usual data for this
        // fighter is left in it, while the other entries stay as the fixture made them.
        return ArenaFixture::table_with(SLOT, [&](CombatantDefinition& d) { d = slot; });
    }

    // Started, without AI; side `side` is the slot-machine fighter.
    static ArenaMatchProbe match(const CombatantDefinition& slot = definition(), int side = 0,
                                 uint64_t seed = 7) {
        // The seed is fixed by default, so a test draws the same on each run; another seed gives
        // other draws.
        ArenaMatchProbe made(table(slot), seed);
        // pick() takes side 0 first, so the two indexes change places when the slot-machine
        // fighter is to be on side 1.
        made.pick(side == 0 ? SLOT : OPPONENT, side == 0 ? OPPONENT : SLOT);
        made.ai_enabled = false;
        made.start();
        // The places are set after start(), so nothing start() does can move the fighters off
        // them. For side 1 the two also swap places: SLOT_AT goes with the fighter, not with the
        // side.
        made.fighters[side].pos = SLOT_AT;
        made.fighters[1 - side].pos = OPPONENT_AT;
        return made;
    }

    // The domain of side `side` opens now, as when its naming ends.
    static void open_round(ArenaMatchProbe& match, int side = 0) { match._open_domain(side); }

    // Ticks until `done` holds; answers the game time that passed (hitstop
    // freezes the fight without counting).
    template <typename Done>
    static double run_until(ArenaMatchProbe& match, Done done, double limit = 20.0) {
        // Taken as a difference, so several calls on one match each count from their own
        // beginning: if the match is at 3.0 and `done` holds at 4.5, the answer is 1.5.
        const double before = match.elapsed;
        match.tick_until(done, ArenaMatchProbe::STEP, limit);
        return match.elapsed - before;
    }
};
