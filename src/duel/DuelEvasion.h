// Evasion in the technique duel: a defence press timed just before an attack
// lands marks that attack as evaded by the side, and the hit then deals
// nothing to it; a tap that evades nothing locks evasion for a moment. The
// model lists what a side could evade right now, gives attacks stable ids,
// ages what was evaded and describes the dodge badge and flash.
//
// Each technique-duel match owns one, new at every reset. The match hands
// itself to the operations that read it; the model keeps no pointer to it.
#pragma once

#include <array>
#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vec2.h"
#include "duel/EvasionThreat.h"
#include "fighters/quorvath/QuorvathSummon.h"

class DuelFighter;
class DuelMatch;
class DuelV2Match;
class EvasionPainter;
class FighterModule;

// An attack record that carries the id the evasion model gave it.
template <typename Record>
concept EvasionNamed = requires(Record& record) {
    { record.evade_id } -> std::same_as<std::optional<std::string>&>;
};

class DuelEvasion {
  public:
    // An evaded id is forgotten after this much simulated time.
    static constexpr double EXPIRY_SECONDS = 30.0;
    // Length of a side's evade flash, and the life of its "evade" effect
    // when the match has no effect life of its own.
    static constexpr double FLASH_SECONDS = 0.22;
    static constexpr double EVADE_EFFECT_RADIUS = 130.0;
    // Below this squared speed a point counts as resting.
    static constexpr double RESTING_SPEED_SQUARED = 0.001;
    // Eta and window are sums of sub-steps; this much rounding still counts as inside.
    static constexpr double WINDOW_TOLERANCE = 1e-9;
    // The arena's rushes move at the summon's rush speed unless their
    // technique says otherwise, and its sweep cuts the summon's cone; the
    // cone of the other close attacks is a cosine.
    static constexpr double RUSH_SPEED = QuorvathSummon::RUSH_SPEED;
    static constexpr double SWEEP_HALF_ANGLE_DEGREES = QuorvathSummon::SWEEP_HALF_ANGLE_DEGREES;
    static constexpr double CLOSE_CONE_COS = 0.5;
    // A blue flight lands around its target this far beyond the field.
    static constexpr double BLUE_LANDING_MARGIN = 20.0;
    // The badge sits this far above the top of the fighter's circle.
    static constexpr double BADGE_LIFT = 32.0;

    // --- state, read by the pads, the mobility controls and the views ---
    int serial = 0;                                     // the last attack id handed out
    std::map<std::string, int, std::less<>> avoided;    // evaded id -> the side that evaded it
    std::map<std::string, double, std::less<>> expiry;  // evaded id -> seconds until it is forgotten
    std::array<double, 2> flashes{0.0, 0.0};            // seconds left of each side's evade flash
    std::array<bool, 2> press_evaded{false, false};
    std::array<double, 2> cooldowns{0.0, 0.0};        // seconds left of each side's lock after a mistimed tap
    std::array<double, 2> press_started{-1.0, -1.0};  // match time the current press began; -1 for none

    // --- the defence press ---
    // A defence press began: remember when, and try to evade at once.
    void begin_press(DuelV2Match& match, int side);
    // The press ended without evading or confirming a black flash. A tap
    // shorter than the guard hold locks evasion; a held press was a guard.
    void miss(const DuelV2Match& match, int side);
    // The press is over, whatever it did (also when a pad drops it).
    void end_press(int side);

    // --- ids ---
    // The record's attack id, "attack:" and a new serial the first time it is asked.
    template <EvasionNamed Record>
    std::string token(Record& record) {
        return _token_of(record.evade_id);
    }
    // The id of the side's current cast, which its melee events carry.
    static std::string cast_token(const DuelMatch& match, int owner);

    // --- ageing and queries ---
    // One simulation step: evaded ids, flashes and locks run down.
    void advance(double dt);
    // The attack with this id was evaded by this side.
    bool blocks(std::string_view id, int side) const;
    // Seconds until a point at `origin` moving at `velocity` enters the
    // circle; 0 when it starts inside, infinity when it rests or never enters.
    static double flight_time(Vec2 origin, Vec2 velocity, Vec2 target, double radius);
    // Appends a threat when its eta lies in [0, window] and the side has not evaded its id yet.
    void consider(std::vector<EvasionThreat>& list, const std::string& id, int side, double eta,
                  double window) const;
    // The side may act now: the match runs, and the fighter is alive, free and not locked.
    static bool actionable(const DuelV2Match& match, int side);
    // What the side could evade now, soonest first. Attacks it looks at are
    // given their ids, hence the match is not const.
    std::vector<EvasionThreat> threats(DuelV2Match& match, int side);
    // Evades the soonest threat; answers whether there was one to evade.
    bool attempt(DuelV2Match& match, int side);

    // The dodge badge over a fighter that has threats, and the ring and rays
    // of a fresh evade (`flash` seconds left of it).
    static void draw_feedback(EvasionPainter& canvas, Vec2 center, double radius, bool warning, double flash);

  private:
    // What one threat scan shares between its rules.
    struct Scan {
        int side = 0;
        int owner = 1;
        double window = 0.0;
        // The owner's module, and whether its sure hit makes the owner's wind-up
        // strike at once (without a projectile or range check): then neither
        // it nor the shots of its kind are evadable.
        const FighterModule* module = nullptr;
        bool sure_hit = false;
    };

    // The id kept in a record's slot, given a new serial when the slot is empty.
    std::string _token_of(std::optional<std::string>& slot);

    void _windup_threat(const DuelV2Match& match, const Scan& scan, std::vector<EvasionThreat>& list) const;
    void _projectile_threats(DuelV2Match& match, const Scan& scan, std::vector<EvasionThreat>& list);
    void _arena_threats(DuelV2Match& match, const Scan& scan, std::vector<EvasionThreat>& list);
    void _melee_threats(const DuelV2Match& match, const Scan& scan, std::vector<EvasionThreat>& list) const;
    void _blue_flight_threats(DuelV2Match& match, const Scan& scan, std::vector<EvasionThreat>& list);
    void _summon_threat(DuelV2Match& match, const Scan& scan, std::vector<EvasionThreat>& list);

    // Whether the owner's wind-up would strike the victim where it stands.
    static bool _windup_reaches(const DuelV2Match& match, int owner, const DuelFighter& victim);
};
