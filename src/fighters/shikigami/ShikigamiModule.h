// The shikigami summoner's module, the match's `shadows`: per side the chosen
// shikigami of each picker slot, whether the ritual has been used, the
// invulnerability, vulnerability and binding timers the match's damage rule
// and the views read, and what it puts on the field: the strikes of the nue,
// toad, serpent and elephant, the dogs that hunt the enemy, the ritual units
// that attack whoever stands nearest, and the toad's pulls.
//
// It also owns the helpers through which the match and every module treat
// the units on the field (dogs, ritual units, companion units): which units a
// side may hit (`targets`), how a unit takes damage (`hurt_unit`), how a
// melee or line technique (`cast_hits_units`) and a projectile
// (`projectile_hit`) meet units before the enemy fighter.
//
// It acts only for the summoner; in a match without one its lists stay
// empty, the helpers find no units of its own, and it changes nothing.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fighters/FighterModule.h"
#include "fighters/shikigami/RitualUnit.h"
#include "fighters/shikigami/ShikigamiAttack.h"
#include "fighters/shikigami/ShikigamiDog.h"
#include "fighters/shikigami/ShikigamiKeys.h"
#include "fighters/shikigami/ShikigamiPull.h"

class ArenaMatch;
struct ArenaAiGeometry;

class ShikigamiModule : public FighterModule {
  public:
    static constexpr std::span<const std::string_view> KEYS{ShikigamiKeys::KEYS};
    using Selection = std::array<std::string, ShikigamiKeys::SLOTS>;

    // Every test that touches a unit widens the attack by this much.
    static constexpr double UNIT_REACH = ArenaUnit::UNIT_REACH;
    // Units pushed about slow down by this many units per second, every second.
    static constexpr double UNIT_FRICTION = 1500.0;

    // The toad pulls for this long, never closer than this to the summoner.
    static constexpr double PULL_SECONDS = 0.18;
    static constexpr double PULL_KEEP = 160.0;
    // A unit that takes a shikigami strike is pushed this far back; one hit by a melee technique this far.
    static constexpr double ATTACK_PUSH = 100.0;
    static constexpr double CAST_PUSH = 150.0;
    // The domain's second nue follows after this long.
    static constexpr double ECHO_DELAY = 0.2;
    // A punch with a black flash does this many punches' worth to a unit.
    static constexpr double FLASH_FACTOR = 2.5;
    // Which units a melee or line technique can reach: the punch's own
    // check, the line of the world cut and the adaptive slash, a cone for the rest.
    static constexpr double CONE_DOT = 0.25;
    static constexpr std::array<std::string_view, 8> UNIT_STRIKES{"punch",    "cleave", "world", "divergent",
                                                                  "crushing", "sweep",  "stomp", "model"};

    // The ritual unit stands this far ahead of its summoner, this far inside the arena.
    static constexpr double RITUAL_OFFSET = 220.0;
    static constexpr double RITUAL_MARGIN = 150.0;

    // Dogs: the knockback of the pounce and the bite, the bite's reach and
    // wind-up beyond the bodies, where they stop running, their pose after a
    // landing or a bite, and their margin inside the arena.
    static constexpr double POUNCE_KNOCKBACK = 120.0;
    static constexpr double BITE_KNOCKBACK = 80.0;
    static constexpr double BITE_REACH = 100.0;
    static constexpr double BITE_WINDUP = 0.16;
    static constexpr double STOP_DISTANCE = 85.0;
    static constexpr double DOG_POSE = 0.2;
    static constexpr double DOG_MARGIN = UNIT_REACH;

    // Effects: lives and radii.
    static constexpr double RELEASE_LIFE_MIN = 0.4;
    static constexpr double RABBITS_RADIUS = 220.0;
    static constexpr double SUMMON_LIFE = 1.2;
    static constexpr double SUMMON_RADIUS = 240.0;
    static constexpr double HIT_LIFE = 0.3;
    static constexpr double HIT_RADIUS = 110.0;
    static constexpr double IMPACT_LIFE = 0.35;
    static constexpr double IMPACT_REACH = 180.0;
    static constexpr double END_LIFE = 0.25;
    static constexpr double SINK_LIFE = 0.45;
    static constexpr double SINK_RADIUS = 100.0;
    static constexpr double CLAWS_LIFE = 0.2;
    static constexpr double CLAWS_RADIUS = 85.0;
    static constexpr double CLAWS_REACH = 100.0;
    static constexpr double UNIT_DAMAGE_LIFE = 0.5;
    static constexpr double FLASH_LIFE = 0.45;
    static constexpr double FLASH_RADIUS = 210.0;
    static constexpr double ADAPTATION_TURN_LIFE = 0.7;
    static constexpr double ADAPTATION_TURN_RADIUS = 150.0;

    // Its AI: the rabbits first when cornered this close below this share of
    // health, and a dash in from beyond DASH_DISTANCE. It calls its shikigami
    // in AI_KEYS order, each once the enemy stands within its reach. The
    // once-a-match ritual comes first: left behind the others it waited for
    // energy that the summoner always spent on them, and it came up in about
    // one match in thirty. Its reach in the data keeps the unit it calls
    // nearer the enemy than the summoner, so the unit turns on the enemy.
    static constexpr double RABBITS_DISTANCE = 250.0;
    static constexpr double RABBITS_HEALTH = 0.3;
    static constexpr double DASH_DISTANCE = 650.0;
    static constexpr double INSIDE_MARGIN = 40.0;
    static constexpr double INSIDE_STRAFE = 0.2;
    static constexpr std::array<std::string_view, 6> AI_KEYS{ShikigamiKeys::RITUAL,  ShikigamiKeys::DOG,
                                                             ShikigamiKeys::TOAD,    ShikigamiKeys::NUE,
                                                             ShikigamiKeys::SERPENT, ShikigamiKeys::ELEPHANT};

    ShikigamiModule();

    std::unique_ptr<FighterModule> clone() const override { return std::make_unique<ShikigamiModule>(*this); }
    FighterFamily family() const override { return FighterFamily::shikigami; }

    // Whether the key is one of the seven the match routes here.
    static bool is_key(std::string_view key);

    // --- the arena's contract ---
    // A finished wind-up of one of the seven keys.
    bool release(DuelV2Match& match, int side, const std::string& key) override;
    // A released melee or line technique of any fighter meets the enemy's
    // units first; answers true when a punch was spent on one.
    bool cast_hits_units(DuelV2Match& match, int side, std::string_view key) override;
    void tick(DuelV2Match& match, double dt) override;
    // A shot meets a unit before the enemy fighter; answers whether one took it.
    bool projectile_hit(DuelV2Match& match, DuelProjectile& projectile, Vec2 previous) override;
    // The owner's strikes along the line are gone, waiting ones included.
    void dispel(DuelV2Match& match, int owner, Vec2 origin, Vec2 end, double width) override;
    std::vector<EvasionThreat> threats(DuelV2Match& match, int side) override;
    // The units the side may hit: every living ritual unit (they answer to
    // no one), then the living dogs of the other side.
    std::vector<ArenaUnit*> targets(DuelV2Match& match, int side) override;
    // Damage on a unit on behalf of `side`, scaled by that fighter's boost,
    // healing and side scale unless `pre_scaled`; ritual units adapt to it.
    // Neither evasion nor invulnerability protects a unit, and the record
    // does not count it.
    void hurt_unit(DuelV2Match& match, ArenaUnit& unit, int side, std::string_view kind, double amount,
                   double push, Vec2 origin) override {
        hurt_unit(match, unit, side, kind, amount, push, origin, false);
    }
    void hurt_unit(DuelV2Match& match, ArenaUnit& unit, int side, std::string_view kind, double amount,
                   double push, Vec2 origin, bool pre_scaled);
    bool ai(DuelV2Match& match, int side, AiCombatBrain& brain) override;
    // The summoner's domain is incomplete; its row of buttons.
    bool incomplete_domain(const DuelV2Match& match, int side) const override;
    std::vector<std::string> button_keys(const DuelV2Match& match, int side) const override;
    std::optional<std::string> button_caption(const DuelV2Match& match, int side,
                                              std::string_view key) const override;

    // --- the summoner's numbers ---
    // Its attack times power, flash boost, healing damage scale and damage side scale.
    double snapshot(const DuelV2Match& match, int side, double power) const;
    // The side is the summoner and its domain is open: the shikigami are stronger.
    bool boosted(const DuelV2Match& match, int side) const;
    // Sends a shikigami strike from `origin`; a power of 0 or more replaces
    // the technique's (the domain's echo), and the strike waits `delay` first.
    void launch(DuelV2Match& match, int side, std::string_view key, Vec2 origin, Vec2 direction,
                double power = -1.0, double delay = 0.0);
    // The strike reaches the fighter of `target`; answers whether it dealt
    // damage, and only then do its pull, binding, stun or push follow.
    bool hit(DuelV2Match& match, const ShikigamiAttack& attack, int target);
    void finish_attack(DuelV2Match& match, const ShikigamiAttack& attack);
    // The side's living dog, or null.
    const ShikigamiDog* dog_of(int side) const;

    // --- per side ---
    // The current choice of each slot; the picker writes slots 0..2.
    std::array<Selection, 2> selected;
    std::array<bool, 2> ritual_used{false, false};  // set when the ritual's cast starts
    std::array<double, 2> invulnerable{0.0, 0.0};   // seconds the side takes no damage
    std::array<double, 2> vulnerable{0.0, 0.0};     // seconds the side takes extra damage
    std::array<double, 2> vulnerability{0.0, 0.0};  // that extra share of every hit
    std::array<double, 2> bindings{0.0, 0.0};       // seconds of serpent binding shown; never past the stun

    // --- the field, both sides' entries carrying their owner ---
    int serial = 0;  // counter of the module's evasion ids, strikes and dogs alike
    std::vector<ShikigamiAttack> attacks;
    std::vector<ShikigamiDog> dogs;
    std::vector<RitualUnit> rituals;
    std::vector<ShikigamiPull> pulls;

  private:
    void _release_ritual(DuelV2Match& match, int side, const DuelTechniqueData& data);
    void _release_rabbits(DuelV2Match& match, int side, const DuelTechniqueData& data);
    void _release_dog(DuelV2Match& match, int side, const DuelTechniqueData& data);
    void _pull(DuelV2Match& match, int target, int owner, bool guarded);
    void _tick_timers(DuelV2Match& match, double dt);
    void _tick_pulls(DuelV2Match& match, double dt);
    void _tick_attacks(DuelV2Match& match, ArenaMatch& arena, double dt);
    // One step of a strike; answers whether it is over.
    bool _advance_attack(DuelV2Match& match, ArenaMatch& arena, ShikigamiAttack& attack, double dt);
    void _tick_dogs(DuelV2Match& match, double dt);
    // One step of a dog on the field, after its timers.
    void _run_dog(DuelV2Match& match, size_t index, double dt);
    // The dog's strike on the enemy of its owner; answers whether it took health.
    bool _dog_strike(DuelV2Match& match, ShikigamiDog dog, double amount, double knockback, Vec2 origin);
    // The first of the enemy's units the segment enters no later than the
    // enemy fighter's circle, or null.
    static ArenaUnit* _first_unit(DuelV2Match& match, ArenaMatch& arena, int owner, Vec2 from, Vec2 to,
                                  double radius);
    RitualUnit* _ritual_at(const ArenaUnit& unit);
    std::string _next_id(std::string_view prefix);
};
