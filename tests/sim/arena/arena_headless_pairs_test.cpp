// Every ordered pair of roster fighters fights a few seconds headless on the
// shipped data: side 1 is played by the technique-duel AI where it is a fixed
// fighter, and otherwise, like side 0, by a script that walks in and presses
// each of its buttons in turn. Every number stays finite and in range, every
// list stays bounded and both fighters stay inside the ruins.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "arena/ArenaMatch.h"
#include "duel/DuelMatch.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr double SECONDS = 4.0;
// A button is pressed this often.
constexpr double PRESS_EVERY = 0.2;
constexpr size_t LIST_BOUND = 256;
constexpr double RUINS_SLACK = 0.01;

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Walks the side toward its opponent and presses its next button.
void script(ArenaMatch& match, int side, size_t& next) {
    const Vec2 self = match.fighters[side].pos;
    const Vec2 enemy = match.fighters[1 - side].pos;
    match.set_move(side, self.direction_to(enemy));
    const std::vector<ArenaButton> buttons = match.buttons(side);
    if (buttons.empty()) {
        return;
    }
    const ArenaButton& button = buttons[next++ % buttons.size()];
    match.cast(side, button.key, enemy);
    if (next % 7 == 0) {
        match.dash(side, self.direction_to(enemy));
    }
}

std::string sane(ArenaMatch& match) {
    for (int side = 0; side < 2; ++side) {
        const DuelFighter& f = match.fighters[side];
        // Within rounding, every fighter stands its radius inside the ruins.
        if (match.constrain_to_ruins(f.pos, f.definition.radius - RUINS_SLACK).distance_to(f.pos) > 0.0) {
            return "a fighter outside the ruins";
        }
        const double numbers[] = {
            f.health.current_hp, f.health.max_hp, f.energy,     f.max_energy, f.busy,       f.stun,
            f.cast_left,         f.domain,        f.chant_left, f.burnout,    f.flash_boost};
        for (const double n : numbers) {
            if (!std::isfinite(n)) {
                return "a fighter number is not finite";
            }
        }
        if (!finite(f.pos) || !finite(f.velocity) || !finite(f.cast_target) || !finite(f.cast_direction)) {
            return "a fighter vector is not finite";
        }
        if (f.health.current_hp < 0.0 || f.health.current_hp > f.health.max_hp + 1e-9) {
            return "health outside 0..max";
        }
        if (f.energy < 0.0 || f.energy > f.max_energy + 1e-9) {
            return "energy outside 0..max";
        }
        for (const auto& [key, left] : match.cooldowns[side]) {
            if (!std::isfinite(left) || left < 0.0) {
                return "cooldown " + key + " broken";
            }
        }
        const ArenaSideState& state = match.states[side];
        if (!std::isfinite(state.left) || !std::isfinite(state.dash) || !finite(state.aim) ||
            !finite(state.direction) || !std::isfinite(state.adaptation)) {
            return "a view state is not finite";
        }
    }
    if (match.effects.size() > static_cast<size_t>(DuelMatch::MAX_EFFECTS)) {
        return "too many effects";
    }
    if (match.projectiles.size() > LIST_BOUND || match.fields.size() > LIST_BOUND ||
        match.melee_events.size() > LIST_BOUND || match.pending_delayed_hits().size() > LIST_BOUND ||
        match.blue_flights.size() > LIST_BOUND) {
        return "a list grew without bound";
    }
    for (const DuelEffect& e : match.effects) {
        if (!finite(e.pos) || !finite(e.to) || !std::isfinite(e.ttl) || !std::isfinite(e.radius)) {
            return "effect " + e.kind + " is not finite";
        }
    }
    for (const DuelProjectile& p : match.projectiles) {
        if (!finite(p.pos) || !finite(p.dir) || !std::isfinite(p.damage)) {
            return "projectile " + p.kind + " is not finite";
        }
    }
    if (!std::isfinite(match.elapsed) || !std::isfinite(match.hitstop)) {
        return "a clock is not finite";
    }
    return "";
}

TEST(ArenaHeadlessPairsTest, EveryOrderedPairFightsAFewSecondsWithEveryValueFiniteAndEveryListBounded) {
    for (int a = 0; a < FighterRoster::COUNT; ++a) {
        for (int b = 0; b < FighterRoster::COUNT; ++b) {
            ArenaMatch match;
            match.fix_seed(static_cast<uint64_t>(a * 31 + b));
            match.configure({a, b}, {});
            match.start();
            std::array<size_t, 2> next{0, 0};
            double since_press = PRESS_EVERY;
            for (double t = 0.0; t < SECONDS && !match.ended; t += FRAME) {
                since_press += FRAME;
                if (since_press >= PRESS_EVERY) {
                    since_press = 0.0;
                    script(match, 0, next[0]);
                    if (!match.is_fixed(1)) {
                        script(match, 1, next[1]);
                    }
                }
                match.tick(FRAME);
                const std::string fault = sane(match);
                ASSERT_EQ(fault, "") << FighterRoster::at(a)->id << " against " << FighterRoster::at(b)->id
                                     << " at " << match.active_elapsed << " s";
            }
            EXPECT_GT(match.active_elapsed, 0.0);
        }
    }
}

}  // namespace
