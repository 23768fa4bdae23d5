// The slot-machine fighter's module, the match's `jaxtel`. Its domain is a
// gambling machine: while it stands, a door or ball hit that takes health may
// start a draw that rolls three reels through preview, reach and result; a win
// ends the domain in a timed jackpot in which the fighter heals, pays nothing
// and hits harder and faster. It also keeps the fighter's doors, balls, rush
// and three-stage punch chain, names their threats for the evasion model and
// plays the fighter on the AI side. The match routes the three module keys
// here and asks it for its fighter's costs, captions, cooldown keys, punch
// chain, damage and the end; the drawing and the sound read its state. It
// acts only for the slot-machine fighter.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fighters/FighterModule.h"
#include "fighters/slot_machine/JaxtelBall.h"
#include "fighters/slot_machine/JaxtelDoor.h"
#include "fighters/slot_machine/JaxtelDraw.h"
#include "fighters/slot_machine/JaxtelKeys.h"
#include "fighters/slot_machine/JaxtelMode.h"
#include "fighters/slot_machine/JaxtelPhase.h"
#include "fighters/slot_machine/JaxtelRush.h"

class ArenaMatch;
struct DuelEffect;

class Jaxtel : public FighterModule {
  public:
    static constexpr std::span<const std::string_view> KEYS{JaxtelKeys::KEYS};
    static constexpr int NO_TIER = -1;
    static constexpr int TIERS = 3;  // green, red, gold
    static constexpr int REELS = 3;
    static constexpr int DIGITS = 7;  // a reel shows 1..7; 0 while it rolls
    // Its effects.
    static constexpr double DOMAIN_FX_LIFE = 1.0;
    static constexpr double DOMAIN_FX_RADIUS = 700.0;
    static constexpr double PHASE_FX_RADIUS = 180.0;
    static constexpr double JACKPOT_FX_LIFE = 1.1;
    static constexpr double JACKPOT_FX_RADIUS = 300.0;
    static constexpr double RELEASE_FX_LIFE = 0.4;
    static constexpr double DOORS_CLOSE_FX_LIFE = 0.3;
    // Its AI: how near it walks in, and the distances that pick its moves.
    static constexpr double AI_APPROACH_SHARE = 0.8;
    static constexpr double AI_RUSH_BEYOND = 280.0;
    static constexpr double AI_BALL_BEYOND = 500.0;
    static constexpr double AI_DASH_BEYOND = 800.0;

    std::unique_ptr<FighterModule> clone() const override { return std::make_unique<Jaxtel>(*this); }
    FighterFamily family() const override { return FighterFamily::slot_machine; }

    static bool is_key(std::string_view key);
    bool in_jackpot(int side) const;

    // --- the arena's contract ---
    // Its domain has no time limit: it ends through its jackpot, its break or the end of the match.
    bool domain_counts_down(const DuelV2Match& /*match*/, int /*side*/) const override { return false; }
    // The domain has opened: a new round, in the mode the last win chose.
    void open(DuelV2Match& match, int side) override;
    // The domain ended some other way than by a jackpot: the round is lost and the chain broken.
    void interrupted(DuelV2Match& match, int side) override;
    // Doors, balls, the rush and the jackpot strike.
    bool release(DuelV2Match& match, int side, const std::string& key) override;
    // The punch chain's window, the jackpot or the draw, the rush, then doors and balls.
    void tick(DuelV2Match& match, double dt) override;
    // A rush that is hit absorbs it; a round that has taken enough breaks the domain.
    void on_damage(DuelV2Match& match, int attacker, std::string_view kind, double dealt) override;
    std::vector<EvasionThreat> threats(DuelV2Match& match, int side) override;
    bool ai(DuelV2Match& match, int side, AiCombatBrain& brain) override;
    // Its AI takes every decision whole, before any domain attempt of the common AI.
    bool ai_plays_whole_turn(const DuelV2Match& /*match*/, int /*side*/) const override { return true; }
    // Forgets the side's draw under way: reels blank, phase idle, no tier, no chance.
    void _clear_sequence(int side);

    // --- its rules in the arena match ---
    // Its three module keys, refused while its rush runs; its row of buttons.
    std::vector<std::string> keys(const DuelV2Match& match, int side) const override;
    bool permitted(const DuelV2Match& match, int side, std::string_view key) const override;
    std::vector<std::string> button_keys(const DuelV2Match& match, int side) const override;
    std::optional<std::string> button_caption(const DuelV2Match& match, int side,
                                              std::string_view key) const override;
    // In jackpot the rush strikes as the jackpot strike, counted as one when it was cast so.
    std::optional<std::string> remapped_skill(const DuelV2Match& match, int side,
                                              std::string_view key) const override;
    std::optional<std::string> recorded_release(const DuelMatch& match, int side,
                                                std::string_view key) const override;
    // The jackpot pays every price, and no new domain opens while it runs.
    bool waives_costs(const DuelV2Match& match, int side) const override;
    bool refuses_now(const DuelV2Match& match, int side, std::string_view key) const override;
    // Whether the rush now cast is the jackpot strike.
    void on_cast(DuelV2Match& match, int side, std::string_view key) override;
    // Its domain is named for as long as its wind-up.
    void after_common_cast(DuelV2Match& match, int side, const std::string& key) override;
    // Its domain is a gamble, never a sure hit; its round is its own show.
    bool domain_sure_hit(const DuelV2Match& match, int side) const override;
    void open_domain(DuelV2Match& match, int side) override;
    // The punch chain: its stage's strength, the third blow's push, the swing it shows.
    double punch_power_factor(const DuelV2Match& match, int side) const override;
    double push(const DuelV2Match& match, int attacker, std::string_view kind,
                double knockback) const override;
    void punch_started(DuelV2Match& match, int side) override;
    bool swing_punch(DuelV2Match& match, int side) override;
    // The jackpot hits harder and moves faster.
    double incoming_damage(DuelV2Match& match, int attacker, std::string_view kind, double amount) override;
    double speed_multiplier(const DuelV2Match& match, int side) const override;
    // The round closes with the match.
    void on_match_end(DuelV2Match& match, int side) override;

    // --- the draw and the jackpot ---
    // Tries a draw for a hit that took health: once per token and round, only
    // while the round runs and no draw or jackpot does. Answers whether it started.
    bool begin_preview(DuelV2Match& match, int side, const std::string& token,
                       std::string_view source_key = "", Vec2 source_pos = Vec2{});
    // The phase begins with its full length; answers its effect.
    DuelEffect* _set_phase(DuelV2Match& match, int side, JaxtelPhase next);
    // Spends `dt` on the draw; a phase that runs out hands what is left to the next.
    void _advance_sequence(DuelV2Match& match, int side, double dt);
    void start_jackpot(DuelV2Match& match, int side);
    void end_jackpot(DuelV2Match& match, int side);
    // How long a phase lasts in the side's current mode.
    double phase_seconds(const DuelV2Match& match, int side, JaxtelPhase of) const;

    // --- per side ---
    std::array<double, 2> jackpot{0.0, 0.0};                // seconds left; above 0 means in jackpot
    std::array<bool, 2> jackpot_strike_cast{false, false};  // the rush winding up was cast in jackpot
    std::array<std::optional<JaxtelRush>, 2> rush;
    std::array<int, 2> combo{0, 0};  // the next punch stage, 0..2
    std::array<int, 2> current_combo{0, 0};
    std::array<double, 2> combo_left{0.0, 0.0};
    std::array<bool, 2> round_active{false, false};  // a domain round runs; draws are possible
    std::array<JaxtelMode, 2> mode{JaxtelMode::normal, JaxtelMode::normal};
    std::array<JaxtelMode, 2> next_mode{JaxtelMode::normal, JaxtelMode::normal};  // set by a win
    std::array<int, 2> winning_digit{0, 0};
    std::array<double, 2> damage_taken{0.0, 0.0};  // during the current round
    // The draw the reels show.
    std::array<JaxtelPhase, 2> phase{JaxtelPhase::idle, JaxtelPhase::idle};
    std::array<int, 2> preview_tier{NO_TIER, NO_TIER};
    std::array<std::array<int, REELS>, 2> reels{};
    std::array<double, 2> phase_left{0.0, 0.0};
    std::array<double, 2> phase_duration{0.0, 0.0};
    std::array<double, 2> chance{0.0, 0.0};  // the current draw's win chance
    std::array<std::optional<JaxtelDraw>, 2> pending;
    // Tokens that have tried a draw this round.
    std::array<std::set<std::string, std::less<>>, 2> seen;

    // --- on the field, both sides' ---
    std::vector<JaxtelDoor> doors;
    std::vector<JaxtelBall> balls;

  private:
    // The tier a draw falls on by the side's weights; nothing when they cannot be drawn from.
    std::optional<int> _draw_tier(DuelV2Match& match, int side) const;
    void _tick_side(ArenaMatch& arena, int side, double dt);
    void _tick_rush(ArenaMatch& arena, int side, double dt);
    void _tick_doors(ArenaMatch& arena, double dt);
    void _tick_balls(ArenaMatch& arena, double dt);
    // A door or ball hit on the owner's opponent; answers the health it took.
    double _strike(ArenaMatch& arena, int owner, std::string_view key, const std::string& token, Vec2 origin);
};
