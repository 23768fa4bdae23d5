// The specialists module, owned by the roster expansion module as its
// `specialists`: the weapon, weapon-switch, speech, three-core, companion and
// prequel companion fighters. It holds the per-side state the match reads in
// its permission, damage and movement rules (suppression, weapons, stances,
// forms and cores, guided moves, the companion units), answers for its
// fighters' exceptions to the arena's rules (reach, prices, domains), and the
// framework every one of its fighters shares: tokens, effects, the line
// swing, guided moves, stopping a fighter, the counter stance, the nullify and
// the dispel line. Each fighter's own rules live in a helper beside it
// (`RennoaRules`, `KadrelRules`, `WendrikRules`, `BrumlRules`), the companion
// unit's step in `CompanionUnitRules`, threats in `AdeptThreats` and the
// AI in `AdeptAi`. It owns the two companion sub-modules, `lioren` and
// `prequel`, which are reached through it and never called twice. It acts
// only for its own fighters, and for what they do to their opponents.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vec2.h"
#include "fighters/FighterModule.h"
#include "fighters/adepts/AdeptKeys.h"
#include "fighters/adepts/CompanionUnit.h"
#include "fighters/adepts/GuidedMove.h"
#include "fighters/adepts/LiorenMechanics.h"
#include "fighters/adepts/LiorenPrequel.h"

class ArenaMatch;
class DuelFighter;

class ArenaAdepts : public FighterModule {
  public:
    static constexpr std::span<const std::string_view> SPEECH{AdeptKeys::SPEECH};
    static constexpr int CORES = 3;
    // The effects it posts by default.
    static constexpr double EFFECT_RADIUS = 140.0;
    static constexpr double EFFECT_LIFE = 0.4;
    // A release's own effect is at least this wide and lives at least this long.
    static constexpr double RELEASE_EFFECT_RADIUS = 90.0;
    static constexpr double RELEASE_EFFECT_LIFE = 0.3;
    static constexpr double RUSH_RADIUS = 100.0;
    static constexpr double WEAPON_SWITCH_LIFE = 0.2;
    static constexpr double WEAPON_SWITCH_RADIUS = 100.0;
    // A swing pushes this hard when its key has no technique.
    static constexpr double DEFAULT_PUSH = 180.0;
    // The closing strike of an attacking move: its reach ahead and its effect.
    static constexpr double MOVE_STRIKE_REACH = 300.0;
    static constexpr double MOVE_STRIKE_RADIUS = 220.0;
    static constexpr double MARTIAL_MAX = 100.0;
    // The companion fighter's domain cut: its kind, and the effect at the enemy.
    static constexpr std::string_view DOMAIN_CUT = "lioren_domain";
    static constexpr double DOMAIN_CUT_LIFE = 0.25;
    static constexpr double DOMAIN_CUT_RADIUS = 140.0;
    static constexpr Vec2 DOMAIN_CUT_REACH{100.0, 0.0};

    std::unique_ptr<FighterModule> clone() const override { return std::make_unique<ArenaAdepts>(*this); }
    FighterFamily family() const override { return FighterFamily::specialists; }
    // A clock that is not finite or runs below 0, martial points or a form
    // out of range, a guided move or companion unit that is not finite, or
    // one that leads or stands outside the ruins.
    std::string fault(const DuelV2Match& match, size_t list_bound) const override;
    // The prequel fighter reads its copied speech's lock numbers from the speech fighter.
    double parameter(const DuelMatch& match, int side, std::string_view key) const override;

    // --- the contract, reached through the expansion module or the match ---
    // The four module keys of the fighter's row in button order (the
    // prequel's third is its copied speech); empty for anyone else.
    std::vector<std::string> keys(const DuelV2Match& match, int side) const override;
    bool permitted(const DuelV2Match& match, int side, std::string_view key) const override;
    // Asked for any fighter while it is suppressed: its fists, guard and dash,
    // and every key of the three weapon-bearing fighters.
    bool physical_action(const DuelV2Match& match, int side, std::string_view key) const override;
    void on_cast(DuelV2Match& match, int side, std::string_view key) override;
    void punch_started(DuelV2Match& match, int side) override;
    bool armed_attack(const DuelV2Match& match, int side) const override;
    bool release(DuelV2Match& match, int side, const std::string& key) override;
    void tick(DuelV2Match& match, double dt) override;
    double speed_multiplier(const DuelV2Match& match, int side) const override;
    bool block_damage(DuelV2Match& match, int attacker, std::string_view kind, Vec2 origin) override;
    // The amount times `damage_multiplier`, for every hit of every fighter.
    double incoming_damage(DuelV2Match& match, int attacker, std::string_view kind, double amount) override;
    std::optional<double> receive(DuelV2Match& match, int victim, double amount) override;
    void on_damage(DuelV2Match& match, int attacker, std::string_view kind, double dealt) override;
    std::vector<EvasionThreat> threats(DuelV2Match& match, int side) override;
    // The other side's companion unit while it stands on the field.
    std::vector<ArenaUnit*> targets(DuelV2Match& match, int side) override;
    bool revive_core(DuelV2Match& match, int side) override;
    bool ai(DuelV2Match& match, int side, AiCombatBrain& brain) override;
    // The companion fighter's domain cuts its enemy once a tick while its sure hit holds.
    void act_in_domain(DuelV2Match& match, int side, double active) override;
    bool sure_hit_carries(const DuelV2Match& match, int attacker, std::string_view kind) const override;

    // --- the arena's rules of its fighters, asked through the expansion module ---
    // The prequel fighter sets up its guardian and copies its speech.
    void on_reset(DuelV2Match& match) override;
    // The prequel fighter's copied speech; the companion fighter's call fires
    // the joint beam while the companion stands in full.
    std::optional<const DuelTechniqueData*> own_technique(const DuelV2Match& match, int side,
                                                          std::string_view key) const override;
    std::optional<std::string> remapped_skill(const DuelV2Match& match, int side,
                                              std::string_view key) const override;
    std::optional<std::string> recorded_release(const DuelMatch& match, int side,
                                                std::string_view key) const override;
    // The companion fighter's companion strikes as its call, its domain's cuts as its domain.
    std::optional<std::string> adaptation_source(const DuelMatch& match, int side,
                                                 std::string_view kind) const override;
    // The prequel's follow and guard share one switch; each core's charge has its own.
    std::optional<std::string> cooldown_entry(const DuelV2Match& match, int side,
                                              std::string_view key) const override;
    // The three-core fighter switches back to its first core for free.
    std::optional<double> cost_override(const DuelV2Match& match, int side,
                                        std::string_view key) const override;
    // The weapon and the weapon-switch fighters.
    bool weapon_bearer(const DuelV2Match& match, int side) const override;
    // The three-core fighter's other cores burn energy instead of gathering it.
    bool halts_energy_regen(const DuelV2Match& match, int side) const override;
    // The weapon-switch fighter stands outside domains, hides from curses
    // while its weapon is stowed, and its drawn nullifying blade cuts through barriers.
    bool beyond_domains(const DuelV2Match& match, int side) const override;
    bool hidden_from_curses(const DuelV2Match& match, int side) const override;
    bool nullifying_weapon(const DuelV2Match& match, int side) const override;
    bool hit_nullifies_barrier(const DuelV2Match& match, int attacker, std::string_view kind) const override;
    // The companion fighter's domain meets a shikigami domain head on, and
    // opens as its own, with its swords.
    bool meets_domains_head_on(const DuelV2Match& match, int side) const override;
    void open_domain(DuelV2Match& match, int side) override;
    // The weapon fighter's reach and push follow the weapon it holds; the
    // prequel fighter strikes weaker without its guardian.
    std::optional<double> attack_reach(const DuelV2Match& match, int side) const override;
    double punch_power_factor(const DuelV2Match& match, int side) const override;
    double push(const DuelV2Match& match, int attacker, std::string_view kind,
                double knockback) const override;
    // An armed fighter swings its weapon instead of its fist; the nullifying blade's swing dispels.
    bool swing_punch(DuelV2Match& match, int side) override;
    // The soul blade cuts again, past defence and guard.
    void follow_up(DuelV2Match& match, int attacker, const std::string& kind, double amount,
                   const DamageExtras& hit) override;

    // --- the framework ---
    // A new module evasion id, "specialist:<side>:<serial>".
    std::string token(int side);
    // Posts "specialist_" + key through the match.
    void effect(DuelV2Match& match, int side, std::string_view key, Vec2 origin, Vec2 target,
                double radius = EFFECT_RADIUS, double life = EFFECT_LIFE) const;
    // Posts the "weapon_switch" flash at the side's fighter.
    void weapon_switch(DuelV2Match& match, int side) const;
    // Interrupts the fighter and stuns it for at least `duration`: its cast,
    // chant, queued cast, held buttons, dash and guided move all go.
    void stop_actor(DuelV2Match& match, int side, double duration);
    // A line attack from `origin` along `direction`: enemy units within
    // `width` + their reach and the enemy fighter within `width` + its body
    // are hit. Answers the health taken from the enemy fighter.
    double swing(DuelV2Match& match, int side, std::string_view key, Vec2 origin, Vec2 direction,
                 double reach, double width, double amount, const std::string& source);
    // Starts a guided move to `destination` (kept inside the ruins) over
    // `seconds`; the fighter is busy at least that long plus the key's recovery.
    void begin_move(DuelV2Match& match, int side, std::string_view key, Vec2 destination, double seconds,
                    bool attack = true);
    // The side's outgoing damage factor for the kind, including the
    // three-core fighter's factors as attacker and as victim.
    double damage_multiplier(const DuelV2Match& match, int side, std::string_view kind) const;
    // Adds martial points to the weapon fighter; reaching MARTIAL_MAX starts its staff state.
    void gain_martial(DuelV2Match& match, int side, double amount);
    // The weapon-switch fighter puts its weapon away or draws it, when its weapon key is available.
    bool toggle_stow(DuelV2Match& match, int side);
    // The nullify: the victim's technique cast, chant, heal, amplification,
    // fields and blood holds end, and its techniques stay suppressed.
    void cancel_technique(DuelV2Match& match, int victim);
    // Removes everything the other side has in flight or on the ground along the line.
    void dispel_line(DuelV2Match& match, int side, Vec2 origin, Vec2 end, double width);
    // The caption of the side's basic attack.
    std::string attack_name(const DuelV2Match& match, int side) const;
    // The throat burden a speech cast of the side would add.
    double speech_load(const DuelV2Match& match, int side, std::string_view key) const;
    // The side's companion unit step.
    void _tick_sevra(DuelV2Match& match, int side, double dt);

    // Index of a side's entry in the per-side arrays; any side but 1 reads as 0.
    static size_t slot(int side) { return static_cast<size_t>(side == 1 ? 1 : 0); }
    // The arena match the module is in, or null in any other match.
    static ArenaMatch* arena_of(DuelV2Match& match);
    static const ArenaMatch* arena_of(const DuelV2Match& match);
    // The point kept inside the ruins by `radius`, by the arena's own
    // `constrain_to_ruins`; unchanged in a match that has no ruins.
    static Vec2 inside(DuelV2Match& match, Vec2 point, double radius);
    // Whether the side's fighter is the one of this id.
    static bool is(const DuelMatch& match, int side, std::string_view id);
    // The fighter's technique for the key after the arena's remaps, or null.
    static const DuelTechniqueData* technique(const DuelV2Match& match, int side, std::string_view key);

    LiorenMechanics lioren;
    LiorenPrequel prequel;

    // --- per side, read by the match, the screens and the views ---
    std::array<double, 2> counter{0.0, 0.0};  // seconds of the weapon fighter's counter stance
    std::array<double, 2> focus{0.0, 0.0};    // seconds of its weapon release
    std::array<int, 2> rennoa_weapon{0, 0};   // 0 bare hands, 1 polearm, 2 dagger
    std::array<double, 2> martial{0.0, 0.0};
    std::array<double, 2> cloud{0.0, 0.0};  // seconds of the three-section staff state
    std::array<int, 2> weapon{0, 0};        // 0 the nullifying blade, 1 the soul blade
    std::array<bool, 2> stowed{false, false};
    std::array<int, 2> chain_mode{0, 0};         // 0 pull self, 1 pull enemy, 2 nullify
    std::array<double, 2> wounds{0.0, 0.0};      // seconds of soul wound left on this side
    std::array<double, 2> suppressed{0.0, 0.0};  // seconds the side's techniques stay nullified
    std::array<bool, 2> parrying{false, false};  // the side's counter strike is being dealt
    std::array<std::optional<GuidedMove>, 2> moves;
    std::array<double, 2> throat{0.0, 0.0};  // the speech fighter's burden
    std::array<double, 2> throat_delay{0.0, 0.0};
    std::array<double, 2> speech_immunity{0.0, 0.0};  // seconds this side cannot be locked by speech
    std::array<int, 2> form{0, 0};                    // the three-core fighter's active core
    std::array<std::array<bool, CORES>, 2> cores{{{true, true, true}, {true, true, true}}};
    std::array<std::optional<CompanionUnit>, 2> sevras;  // the side's companion unit on the field
    int serial = 0;                                      // counter of the module's evasion ids

  private:
    // The fighter lets go of its cast, chant, queued cast and held buttons.
    static void _break_off(DuelFighter& f);
    void _release_common(DuelV2Match& match, int side, const std::string& key);
    void _tick_side(DuelV2Match& match, int side, double dt);
    void _tick_move(DuelV2Match& match, int side, double dt);
    // The counter strike the stance answers a close hit with.
    void _counter_strike(DuelV2Match& match, int defender, std::string_view kind);
};
