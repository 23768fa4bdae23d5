/*
 * Applies one fighter's skills as static functions that keep nothing themselves: the blood, hold,
 * flow and poison sit in the module's slots for a side, and blood balls sit in its shared attack
 * list. A skill passes permitted, then release either sets a flag that tick works off step by step
 * or puts an attack on the field. The charged shot takes a longer path, from begin_compression
 * through release_compression and try_fire into a normal cast, whose release fires it. Every blast
 * goes through explode, which looks the ball up by its token.
 */
#include "fighters/expansion/BloodFighter.h"

#include <algorithm>
#include <cmath>

#include "arena/ArenaMatch.h"
#include "duel/DamageExtras.h"
#include "duel/DuelMath.h"
#include "fighters/expansion/ArenaRosterExpansion.h"

namespace {

using K = ExpansionKeys;
using duel_math::non_negative;

// Slack for values summed from many small steps, which can end a hair off the exact number.
constexpr double TOLERANCE = DuelMatch::SUM_TOLERANCE;

constexpr auto at = ArenaRosterExpansion::slot;

}  // namespace

bool BloodFighter::permitted(const ArenaRosterExpansion& module, const ArenaMatch& match, int side,
                             std::string_view key) {
    const double blood = module.blood[at(side)];
    if (key == K::CONVERGENCE) {
        // Needs both room in the gauge and energy to spend; with either missing, _convert would
        // switch itself off in its first step.
        return blood < module.parameter(match, side, K::BLOOD_MAX) && match.fighters[at(side)].energy > 0.0;
    }
    if (key == K::FLOW) {
        return blood > 0.0;
    }
    return true;
}

void BloodFighter::release(ArenaRosterExpansion& module, ArenaMatch& match, int side, std::string_view key) {
    // _fire_shot and _lay_ball look up the same key and use the result unchecked, so they rely on
    // this test.
    if (match.skill_data(side, key) == nullptr) {
        return;
    }
    if (key == K::CONVERGENCE) {
        module.converting[at(side)] = true;
    } else if (key == K::PIERCING) {
        _fire_shot(module, match, side);
    } else if (key == K::SUPERNOVA) {
        _lay_ball(module, match, side);
    } else if (key == K::FLOW) {
        // Flow is a switch, not a timer: tick puts it back to zero when the blood runs out.
        module.flow[at(side)] = 1.0;
    }
}

void BloodFighter::tick(ArenaRosterExpansion& module, ArenaMatch& match, int side, double dt) {
    const size_t s = at(side);
    // Conversion runs before the drain, so blood gained in this step can keep flow alive. With 0.1
    // blood, a gain of 20, a drain of 8 and a step of 0.05 s, the gauge goes to 1.1 and then 0.7;
    // drained first, it would touch zero and end the flow.
    if (module.converting[s]) {
        _convert(module, match, side, dt);
    }
    if (module.flow[s] > 0.0) {
        const double drain = non_negative(module.parameter(match, side, K::FLOW_DRAIN));
        module.blood[s] = std::max(0.0, module.blood[s] - drain * dt);
        if (module.blood[s] <= 0.0) {
            module.flow[s] = 0.0;
        }
    }
    // A negative value means no hold; zero is a hold that has just begun, so the test must include
    // it.
    if (module.compression[s] >= 0.0) {
        const DuelFighter& f = match.fighters[s];
        // Any of these ends the step through cancel_input, before time is added or a shot can go.
        if (f.stun > 0.0 || match.void_locked(side) || f.guard || f.defense_held || !f.alive()) {
            module.cancel_input(side);
            return;
        }
        module.compression[s] += dt;
        // Tried at each step because a hold let go too early charges on by itself. With a shortest
        // hold of 0.5 s and a release at 0.3 s, the shot goes about 0.2 s later.
        try_fire(module, match, side);
    }
}

void BloodFighter::_convert(ArenaRosterExpansion& module, ArenaMatch& match, int side, double dt) {
    const size_t s = at(side);
    DuelFighter& f = match.fighters[s];
    // An interruption ends the conversion rather than pausing it; it takes a new release to start
    // again.
    if (f.stun > 0.0 || match.void_locked(side)) {
        module.converting[s] = false;
        return;
    }
    const double cost = non_negative(module.parameter(match, side, K::BLOOD_CONVERSION_COST));
    const double gain = non_negative(module.parameter(match, side, K::BLOOD_CONVERSION_RATE));
    const double top = module.parameter(match, side, K::BLOOD_MAX);
    // The part of the step that conversion can really run: until the step ends, the energy is gone
    // or the gauge is full. With dt 0.1, energy 1, cost 20, gain 30 and plenty of room, that is
    // 0.05 s, which spends 1 energy for 1.5 blood. The outer max keeps a gauge already above its
    // top from running the trade backwards.
    const double time = std::max(0.0, std::min({dt, f.energy / std::max(cost, LEAST_RATE),
                                                (top - module.blood[s]) / std::max(gain, LEAST_RATE)}));
    f.add_energy(-cost * time);
    module.blood[s] += gain * time;
    // Rounding can leave a crumb of energy or of room, so both ends are tested with a margin.
    if (f.energy <= TOLERANCE || module.blood[s] >= top - FULL_MARGIN) {
        module.converting[s] = false;
    }
}

void BloodFighter::_fire_shot(ArenaRosterExpansion& module, ArenaMatch& match, int side) {
    const DuelFighter& f = match.fighters[at(side)];
    const DuelTechniqueData* technique = match.skill_data(side, K::PIERCING);
    // Every second held beyond the shortest hold adds to the power and the speed.
    const double extra =
        std::max(0.0, module.shot_charge[at(side)] - module.parameter(match, side, K::COMPRESSION_MIN));
    // For example, with a shortest hold of 0.5 s, a charge of 1.5 s and a damage factor of 0.4,
    // extra is 1 and the power is multiplied by 1.4. A shot at the shortest hold keeps the plain
    // power.
    const double power =
        non_negative(technique->power) * (1.0 + extra * module.parameter(match, side, K::COMPRESSION_DAMAGE));
    const double speed = non_negative(technique->projectile_speed) *
                         (1.0 + extra * module.parameter(match, side, K::COMPRESSION_SPEED));
    module.projectile(match, side, K::PIERCING, f.pos, f.cast_direction, non_negative(technique->cast_range),
                      non_negative(speed), non_negative(technique->hit_radius),
                      non_negative(f.definition.attack * power));
}

void BloodFighter::_lay_ball(ArenaRosterExpansion& module, ArenaMatch& match, int side) {
    const DuelFighter& f = match.fighters[at(side)];
    const DuelTechniqueData* technique = match.skill_data(side, K::SUPERNOVA);
    // The ball stops at the aimed point or at full range, whichever is nearer: with a range of
    // 400, a target 250 away gives 250 and one 600 away gives 400.
    const double reach = std::min(non_negative(technique->cast_range), f.pos.distance_to(f.cast_target));
    ExpansionAttack ball;
    ball.owner = side;
    ball.key = std::string(K::SUPERNOVA);
    ball.pos = f.pos;
    ball.origin = f.pos;
    ball.destination =
        module.place(match, f.pos + f.cast_direction * reach, non_negative(technique->hit_radius));
    ball.dir = f.cast_direction;
    ball.speed = non_negative(technique->projectile_speed);
    ball.life = non_negative(technique->duration);
    ball.radius = non_negative(technique->area_radius);
    ball.contact_radius = non_negative(technique->hit_radius);
    // Fixed here and carried by the ball, so the blast uses the amount from the moment of laying.
    ball.amount = module.technique_amount(match, side, K::SUPERNOVA);
    ball.token = module.next_token(side);
    // The ball must be in the list, token included, before the queued burst below, because explode
    // does nothing for a token it cannot find.
    module.attacks.push_back(ball);
    if (module.nova_detonate_queued[at(side)]) {
        // Burst on command while it was still winding up: it bursts as it is laid.
        module.nova_detonate_queued[at(side)] = false;
        explode(module, match, ball);
    }
}

bool BloodFighter::roll(ArenaRosterExpansion& module, ArenaMatch& match, ExpansionAttack& ball, double dt) {
    ball.life -= dt;
    const Vec2 previous = ball.pos;
    const double remaining = previous.distance_to(ball.destination);
    const double travel = ball.speed * dt;
    // Landing exactly on the destination avoids overshooting it. At rest the remaining distance is
    // zero, so this branch holds the ball in place from then on.
    ball.pos =
        travel >= remaining ? ball.destination : previous + previous.direction_to(ball.destination) * travel;
    // Tested before the enemy, so a step that meets both a pillar and the enemy ends at the
    // pillar.
    if (module.blocks(match, ball.owner, previous, ball.pos, ball.contact_radius, ball.amount)) {
        return true;  // a pillar swallows it without a blast
    }
    const DuelFighter& enemy = match.fighters[at(1 - ball.owner)];
    // Sweeps the whole path of the step, so a fast ball cannot jump over the enemy between two
    // positions. A result that is not finite means no contact.
    const double contact = DuelMatch::_segment_circle_time(previous, ball.pos, enemy.pos,
                                                           ball.contact_radius + enemy.definition.radius);
    if (std::isfinite(contact)) {
        // explode takes the entry out of the list, so ball is not read again after this call.
        explode(module, match, ball);
        return true;
    }
    // A ball whose time runs out goes without a blast; contact in its last step still counts,
    // being tested first.
    return ball.life <= 0.0;
}

void BloodFighter::explode(ArenaRosterExpansion& module, ArenaMatch& match, const ExpansionAttack& ball) {
    const auto found = module.find_attack(ball.token);
    if (found == module.attacks.end()) {
        return;  // burst, blocked or spent already
    }
    // A copy, since the ball passed in may be the very entry erased next. Erasing before any
    // damage means that a second burst of the same token finds nothing.
    const ExpansionAttack burst = *found;
    module.attacks.erase(found);
    const int side = burst.owner;
    const DuelTechniqueData* technique = match.skill_data(side, K::SUPERNOVA);
    const double push = technique ? non_negative(technique->knockback) : 0.0;
    module.effect(match, side, "supernova_burst", burst.pos, burst.pos, burst.radius);
    match.area_hits_extra(side, burst.key, burst.pos, burst.radius, burst.amount, push);
    const DuelFighter& enemy = match.fighters[at(1 - side)];
    // The area hits above may have ended the match, so the flag is read after them. Reach is
    // measured to the enemy's edge: a blast of 100 touches a body of radius 20 up to 120 away.
    if (!match.ended && enemy.pos.distance_to(burst.pos) <= burst.radius + enemy.definition.radius) {
        module.strike(match, side, K::SUPERNOVA, burst.pos, burst.radius, burst.amount, burst.token);
    }
}

void BloodFighter::detonate(ArenaRosterExpansion& module, ArenaMatch& match, int side) {
    const DuelFighter& f = match.fighters[at(side)];
    if (!match._live(side) || match.void_locked(side) || f.stun > 0.0) {
        return;
    }
    // The ball still being cast is not in the list yet, so the order is left for _lay_ball to
    // carry out. Balls already out burst now.
    if (f.cast_kind == K::SUPERNOVA && f.cast_left > 0.0) {
        module.nova_detonate_queued[at(side)] = true;
    }
    // Works on copies because explode erases from the module's list, which would upset a loop over
    // it.
    std::vector<ExpansionAttack> own;
    std::copy_if(module.attacks.begin(), module.attacks.end(), std::back_inserter(own),
                 [&](const ExpansionAttack& a) { return a.owner == side && a.ball(); });
    for (const ExpansionAttack& ball : own) {
        if (match.ended) {
            break;
        }
        explode(module, match, ball);
    }
}

// The slot belongs to the poisoner: side deals the damage, and its current attack sets the
// strength of all its stacks at each step.
void BloodFighter::tick_poison(ArenaRosterExpansion& module, ArenaMatch& match, int side, double dt) {
    std::vector<PoisonStack>& stacks = module.poison[at(side)];
    if (stacks.empty()) {
        return;
    }
    const double amount =
        match.fighters[at(side)].definition.attack * module.parameter(match, side, K::POISON_POWER);
    for (size_t i = 0; i < stacks.size() && !match.ended; ++i) {
        stacks[i].left = DuelMatch::count_down(stacks[i].left, dt);
        stacks[i].pulse = DuelMatch::count_down(stacks[i].pulse, dt);
        if (stacks[i].pulse > 0.0) {
            continue;
        }
        // With 3 s left, a first pulse due in 1 s and steps of 0.5 s, a stack pulses at 1, 2 and 3
        // s. The last one lands because spent stacks are removed only after the loop.
        stacks[i].pulse += POISON_PULSE_SECONDS;
        DamageExtras extra;
        extra.guarded = false;
        extra.evade_id = module.next_token(side);
        const double hitstop = match.hitstop;  // a pulse never freezes the fight
        match.damage(side, std::string(K::BLOOD_POISON), non_negative(amount), 0.0, extra);
        // Restoring the earlier value, not zero, keeps a freeze that another hit had begun.
        match.hitstop = hitstop;
    }
    std::erase_if(stacks, [](const PoisonStack& stack) { return stack.left <= 0.0; });
}

double BloodFighter::poison_slow(const ArenaRosterExpansion& module, const ArenaMatch& match, int poisoner) {
    const size_t stacks = module.poison[at(poisoner)].size();
    if (stacks == 0) {
        return 1.0;
    }
    // With 0.08 a stack and a cap of 0.3, three stacks slow by 0.24 and leave 0.76 of the speed;
    // five would give 0.4 but stop at the cap and leave 0.7.
    const double slow =
        std::min(module.parameter(match, poisoner, K::POISON_SLOW_CAP),
                 static_cast<double>(stacks) * module.parameter(match, poisoner, K::POISON_SLOW));
    return std::clamp(1.0 - slow, 0.0, 1.0);
}

bool BloodFighter::begin_compression(ArenaRosterExpansion& module, ArenaMatch& match, int side, Vec2 target) {
    const size_t s = at(side);
    // A refusal changes nothing, so a hold already running keeps its time and target.
    if (module.compression[s] >= 0.0 || !match.available(side, K::PIERCING)) {
        return false;
    }
    module.compression[s] = 0.0;
    module.compression_released[s] = false;
    module.compression_target[s] = target;
    return true;
}

void BloodFighter::release_compression(ArenaRosterExpansion& module, ArenaMatch& match, int side,
                                       Vec2 target) {
    const size_t s = at(side);
    // The hold may have been lost before the button came up; the release is then ignored.
    if (module.compression[s] < 0.0) {
        return;
    }
    // The aim at release replaces the one given at the start.
    module.compression_target[s] = target;
    module.compression_released[s] = true;
    try_fire(module, match, side);
}

void BloodFighter::try_fire(ArenaRosterExpansion& module, ArenaMatch& match, int side) {
    const size_t s = at(side);
    if (!module.compression_released[s] || module.compression[s] < 0.0 ||
        module.compression[s] < module.parameter(match, side, K::COMPRESSION_MIN) - TOLERANCE) {
        return;
    }
    // The charge is saved before the hold is cleared and before the cast, because _fire_shot reads
    // it when the cast releases.
    module.shot_charge[s] = module.compression[s];
    module.compression[s] = ArenaRosterExpansion::NO_COMPRESSION;
    module.compression_released[s] = false;
    // A cast that cannot start now spends nothing and lets no shot fly.
    match.cast(side, std::string(K::PIERCING), module.compression_target[s]);
}

bool BloodFighter::ai_charge(ArenaRosterExpansion& module, ArenaMatch& match, int side) {
    const Vec2 enemy = match.fighters[at(1 - side)].pos;
    // The distance is tested first, so no hold begins at close range; true means that one really
    // began.
    return match.fighters[at(side)].pos.distance_to(enemy) >= AI_CHARGE_DISTANCE &&
           begin_compression(module, match, side, enemy);
}

std::vector<std::string_view> BloodFighter::ai_candidates(const ArenaRosterExpansion& module,
                                                          const ArenaMatch& match, int side) {
    const size_t s = at(side);
    const double distance = match.fighters[s].pos.distance_to(match.fighters[at(1 - side)].pos);
    std::vector<std::string_view> list;
    // The two blood limits leave a gap, so conversion and flow are not offered together: 20 blood
    // offers conversion, 50 offers flow when the enemy is near, and 37 neither. The piercing shot
    // is absent because ai_charge starts it.
    if (module.blood[s] < AI_CONVERT_BELOW && !module.converting[s]) {
        list.push_back(K::CONVERGENCE);
    }
    if (distance < AI_FLOW_DISTANCE && module.flow[s] <= 0.0 && module.blood[s] > AI_FLOW_ABOVE) {
        list.push_back(K::FLOW);
    }
    list.push_back(K::SUPERNOVA);
    return list;
}
