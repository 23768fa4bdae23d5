// A training match on small fixture fighters, with the built-in rules, a
// fixed seed and its protected steps opened up. The player is the fixture
// roster's delayed-punch fighter (no module of its own to get in the way);
// the enemy is a fixture curse with a skill of every shape, keyed by the
// shape's own word, plus the keys the enemy's choice treats apart. Both stand
// still unless a test gives them speed, so geometry stays where it is put.
//
//   TrainingMatchProbe match;
//   match.fight(TrainingMatchProbe::curse());
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ArenaFixture.h"
#include "support/FighterFixture.h"
#include "support/ProbeQueries.h"
#include "training/TrainingMatch.h"

class TrainingMatchProbe : public TrainingMatch {
  public:
    static constexpr double STEP = DuelMatch::SUB_STEP;
    static constexpr int COMPANION = 3;  // the delayed-punch fighter's roster index
    static constexpr double PLAYER_RADIUS = 60.0;
    static constexpr double CURSE_RADIUS = 70.0;
    static constexpr double CURSE_ATTACK = 50.0;
    static constexpr Vec2 PLAYER_AT{300.0, 800.0};
    static constexpr Vec2 CURSE_AT{900.0, 800.0};

    explicit TrainingMatchProbe(uint64_t seed = 7, double player_speed = 0.0)
        : TrainingMatch(table(player_speed), Rng(seed), std::make_shared<const DuelV2Settings>()) {
        fix_seed(seed);
        reset();
    }

    using TrainingMatch::_bounce;
    using TrainingMatch::_check_end;
    using TrainingMatch::_configure;
    using TrainingMatch::_contacts;
    using TrainingMatch::_offer_flash;
    using TrainingMatch::_open_domain;
    using TrainingMatch::_release_cast;
    using TrainingMatch::_step;
    using TrainingMatch::_tick_domains;

    // The fixture roster with the companion standing still (or at `speed`).
    static std::shared_ptr<const Definitions> table(double speed) {
        auto made = std::make_shared<Definitions>(*ArenaFixture::table());
        CombatantDefinition companion = ArenaFixture::definition(COMPANION);
        companion.speed = speed;
        companion.radius = PLAYER_RADIUS;
        (*made)[COMPANION] = std::make_shared<const CombatantDefinition>(std::move(companion));
        return made;
    }

    struct Skill {
        const char* key;
        const char* shape;
        double range;
        double radius;  // the hit radius of shots, the area of everything else
        double duration;
    };
    static constexpr Skill SKILLS[] = {
        {"projectile", "projectile", 1200.0, 30.0, 0.0},
        {"fan", "fan", 1200.0, 30.0, 0.0},
        {"burst", "burst", 1200.0, 30.0, 0.0},
        {"rush", "rush", 500.0, 60.0, 0.0},
        {"line", "line", 900.0, 50.0, 0.4},
        {"root_spike", "line", 900.0, 50.0, 0.4},
        {"target", "target", 1200.0, 150.0, 1.2},
        {"root_bind", "target", 1200.0, 150.0, 1.2},
        {"meteor", "target", 1200.0, 150.0, 1.2},
        {"circle", "circle", 0.0, 300.0, 1.0},
        {"root_bloom", "circle", 0.0, 300.0, 1.0},
        {"safe_area", "safe_area", 1200.0, 500.0, 1.0},
        {"remnant", "safe_area", 1200.0, 500.0, 1.0},
        {"vortex", "vortex", 1200.0, 250.0, 3.0},
        {"blaze", "fire", 1200.0, 150.0, 1.2},  // "fire" itself reads the super
        {"shield", "shield", 0.0, 0.0, 4.0},
        {"curse_guard", "shield", 0.0, 0.0, 4.0},
    };
    static constexpr double WINDUP = 0.4;
    static constexpr double RECOVERY = 0.2;
    static constexpr double COOLDOWN = 3.0;
    static constexpr double SKILL_COST = 10.0;
    static constexpr double SHOT_SPEED = 1000.0;
    static constexpr const char* DOMAIN_NAME = "测试咒域";
    static constexpr double DOMAIN_WINDUP = 1.2;

    // A curse with a skill of every shape (each under the shape's word) and
    // the keys the choice treats apart; `speed` 0 keeps it where it is put.
    static CombatantDefinition curse(double speed = 0.0) {
        FighterFixture fixture("test_curse");
        fixture.attributes(3000.0, CURSE_ATTACK, 400.0, speed).radius(CURSE_RADIUS).punch(210.0);
        std::map<std::string, std::string> shapes;
        for (const Skill& row : SKILLS) {
            DuelTechniqueData t =
                FighterFixture::technique_data(row.key, SKILL_COST, WINDUP, RECOVERY, COOLDOWN);
            t.cast_range = row.range;
            t.projectile_speed = SHOT_SPEED;
            t.hit_radius = row.radius;
            t.area_radius = row.radius;
            t.duration = row.duration;
            fixture.technique(t);
            shapes[row.key] = row.shape;
        }
        fixture.passive("safe_radius", 200.0);
        DuelDomainData domain;
        domain.id = "domain";
        domain.display_name = DOMAIN_NAME;
        domain.energy_cost = 60.0;
        domain.windup = DOMAIN_WINDUP;
        domain.cooldown = 20.0;
        domain.duration = 6.0;
        domain.burnout_seconds = 4.0;
        domain.tick_interval = 0.4;
        domain.close_tick_damage = 30.0;
        domain.far_tick_damage = 20.0;
        domain.close_range = 220.0;
        fixture.technique(domain);
        CombatantDefinition made = fixture.build();
        made.passive_parameters.set_table("shapes", shapes);
        return made;
    }

    static TrainingEncounter encounter_of(CombatantDefinition enemy, std::vector<std::string> allowed = {},
                                          TrainingTier rank = TrainingTier::normal, int floor = 0) {
        TrainingEncounter battle;
        battle.node = TrainingNode{TrainingNodeKind::battle, enemy.id, rank, floor, 0};
        battle.enemy = enemy.id;
        battle.rank = rank;
        battle.definition = std::move(enemy);
        battle.allowed_skills = std::move(allowed);
        return battle;
    }

    // Configures the battle and puts both fighters where the shape tests want them.
    void fight(CombatantDefinition enemy, std::vector<std::string> allowed = {},
               TrainingTier rank = TrainingTier::normal, int floor = 0, int choice = COMPANION) {
        _configure(choice, encounter_of(std::move(enemy), std::move(allowed), rank, floor), 1.0);
        place(PLAYER_AT, CURSE_AT);
    }

    void rules(const nlohmann::json& numbers) { training_config = TrainingRules::from_json(numbers); }

    void place(Vec2 player, Vec2 enemy) {
        fighters[PLAYER].pos = player;
        fighters[ENEMY].pos = enemy;
    }

    // Real time in sub-steps, the screen's frame cut as small as it goes.
    void run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9 && !ended; t += STEP) {
            tick(STEP);
        }
    }
    // Simulated time: what the fields and shots count, which hitstop holds still.
    void run_simulated(double seconds) {
        const double until = elapsed + seconds;
        run_until([&] { return elapsed >= until - 1e-9; }, seconds + 5.0);
    }
    template <typename Done>
    double run_until(Done done, double limit = 10.0) {
        return tick_match_until(*this, done, STEP, limit);
    }

    // The hits the enemy landed with a skill, and the damage.
    int hits_of(const std::string& key) const {
        const auto& skills = record.side(ENEMY).skills;
        const auto found = skills.find(key);
        return found == skills.end() ? 0 : found->second.hits;
    }
    std::vector<DuelEffect> effects_of(const std::string& kind) const {
        return records_of_kind(effects, kind);
    }

    // The player taps defence: a dodge when something is due within the window.
    bool dodge() {
        defense_press(PLAYER);
        const bool evaded = evasion.press_evaded[PLAYER];
        defense_release(PLAYER);
        return evaded;
    }
};
