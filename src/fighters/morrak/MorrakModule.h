// The second fixed fighter's module: what its dismantle, cleave, world slash
// and fire arrow do when their wind-up ends, its shrine domain's sure-hit
// ticks and clash break, the super that keeps tracking its enemy, the cleave
// that needs its enemy in reach, its amplification, the call of its summon,
// its second phase and its AI's choices. Under its domain's sure hit the
// dismantle strikes at once and the cleave cannot miss; its hits carry the
// technique's own amount.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "duel/DamageExtras.h"
#include "fighters/FighterModule.h"

class MorrakModule : public FighterModule {
  public:
    // Life and radius of the cut shown on a dismantle or cleave that strikes.
    static constexpr double CUT_LIFE = 0.35;
    static constexpr double CUT_RADIUS = 150.0;
    static constexpr double WORLD_CUT_LIFE = 0.85;
    // A cleave reaches an enemy no further than this off its aimed line (cosine of 60 degrees).
    static constexpr double CLEAVE_MIN_ALIGNMENT = 0.5;
    // The second phase's entrance: a slow-down and a freeze.
    static constexpr double SECOND_PHASE_CINEMATIC_SECONDS = 0.6;
    static constexpr double SECOND_PHASE_CINEMATIC_SCALE = 0.25;
    static constexpr double SECOND_PHASE_HIT_STOP = 0.25;
    // Its sure-hit ticks count once a sum of steps comes this close to the interval.
    static constexpr double TICK_SLACK = 0.000001;
    // The base duel slows it near the first fixed fighter: by up to this
    // share, from this gap in over this band; and inside an enemy domain.
    static constexpr double BASE_NEAR_SLOW = 0.4;
    static constexpr double BASE_NEAR_DISTANCE = 300.0;
    static constexpr double BASE_NEAR_BAND = 180.0;
    static constexpr double BASE_DOMAIN_SLOW = 0.65;

    std::unique_ptr<FighterModule> clone() const override { return std::make_unique<MorrakModule>(*this); }
    FighterFamily family() const override { return FighterFamily::morrak; }

    // --- what the match asks ---
    bool refuses_key(const DuelMatch& match, int side, std::string_view key) const override;
    std::optional<bool> grants_key(const DuelV2Match& match, int side, std::string_view key) const override;
    std::optional<bool> intercept_cast(DuelV2Match& match, int side, const std::string& key) override;
    bool amplifies(const DuelMatch& match, int side) const override;
    bool shoots_from_windup_start(const DuelMatch& match, int side) const override;
    std::optional<CastAim> aim_of(const DuelV2Match& match, int side, std::string_view key) const override;
    bool reaims_under_sure_hit(const DuelV2Match& match, int side, std::string_view key) const override;
    bool release(DuelV2Match& match, int side, const std::string& key) override;

    std::optional<double> base_movement_slow(const DuelMatch& match, int side) const override;
    void before_fighter_step(DuelV2Match& match, int side, double dt) override;

    std::optional<double> technique_hit_amount(const DuelV2Match& match, int attacker, std::string_view kind,
                                               double amount, bool true_damage) const override;
    bool sure_hit_carries(const DuelV2Match& match, int attacker, std::string_view kind) const override;
    bool sure_hit_strikes(const DuelV2Match& match, int owner, std::string_view key) const override;
    bool rises_from_fall(DuelV2Match& match, int side) override;

    std::optional<DomainLook> domain_look(const DuelMatch& match, int side) const override;
    std::optional<double> domain_name_seconds(const DuelMatch& match, int side) const override;
    void act_in_domain(DuelV2Match& match, int side, double active) override;
    bool breaks_in_clash(const DuelV2Match& match, int side) const override;

    std::span<const std::string_view> ai_techniques(const DuelV2Match& match, int side) const override;
    bool ai_presses(const DuelV2Match& match, int side) const override;
    bool ai_passes_barrier(const DuelV2Match& match, int side, std::string_view key) const override;
    void ai_adjust(const DuelV2Match& match, int side, AiTechniqueChoice& choice) const override;

    // --- the rules the match and the trials reach by name ---
    // The side is the second fixed fighter and its domain's sure hit holds.
    static bool shrine_sure_hit_active(const DuelV2Match& match, int side);
    // The world slash along the cast line: the cut and, when the enemy stands
    // on the line, the hit, which carries `extra` (a finisher's damage scale).
    static void release_world(DuelV2Match& match, int side, const DamageExtras& extra = {});

  private:
    static void _release_dismantle(DuelV2Match& match, int side);
    // The AI's pause after a dismantle thrown without its sure hit, on the
    // harder difficulties; shortened by the dismantle's timing tuning.
    static void _take_slash_recovery(DuelV2Match& match, int side);
    static void _release_cleave(DuelV2Match& match, int side);
    static bool _cleave_in_reach(const DuelV2Match& match, int side);
    // The super follows a targetable enemy while it winds up.
    static void _track_super(DuelV2Match& match, int side);
};

// The name the second fixed fighter's technique module had.
using MorrakCharacter = MorrakModule;
