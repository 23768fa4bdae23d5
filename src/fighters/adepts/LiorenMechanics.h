// The companion fighter's sub-module, reached through the specialists module
// that owns it: the companion it summons for a limited time (while it stands
// out in full, its call fires the joint beam and the companion feeds energy),
// the copied cleave the companion or a domain sword arms, the companion's
// follow-up on the third blow of the basic combo, the pick-up swords its
// domain scatters, its reverse technique's healing, and the summon's cooldown
// that starts only when the companion leaves. It acts only for the companion
// fighter.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Vec2.h"

class ArenaAdepts;
class DuelV2Match;

class LiorenMechanics {
  public:
    static constexpr int MAX_SWORDS = 3;
    // Where the summoned companion appears beside its fighter, and how wide it stands.
    static constexpr Vec2 SUMMON_OFFSET{130.0, 100.0};
    static constexpr double UNIT_RADIUS = 65.0;
    static constexpr double SUMMON_WAIT = 0.35;  // before its first claw
    // The domain's swords lie this far from the fighter, this wide; a fighter
    // picks one up within its body radius plus SWORD_REACH.
    static constexpr double SWORD_NEAR = 200.0;
    static constexpr double SWORD_FAR = 520.0;
    static constexpr double SWORD_RADIUS = 35.0;
    static constexpr double SWORD_REACH = 65.0;
    // The copied cleave reaches what stands within this cone ahead (a dot product).
    static constexpr double CLEAVE_CONE = 0.5;
    // The follow-up lands where the enemy stood, on whatever is still this near it.
    static constexpr double FOLLOWUP_REACH = 150.0;
    static constexpr double FOLLOWUP_PUSH = 80.0;
    static constexpr Vec2 FOLLOWUP_FROM{130.0, -80.0};
    // The third blow of the basic combo calls the follow-up.
    static constexpr int FOLLOWUP_STAGE = 2;

    // The follow-up strike on its way: where the enemy stood, seconds until it lands, its evasion id.
    struct Followup {
        Vec2 pos;
        double left = 0.0;
        std::string token;
    };

    // Whether the side's companion stands on the field with health and life
    // left, so its call is the beam.
    bool full(const ArenaAdepts& specialists, int side) const;
    // After the match has opened the side's domain: a fresh set of swords.
    void open_domain(DuelV2Match& match, int side);
    // Fills the side's swords up to MAX_SWORDS around the fighter.
    void spawn_swords(DuelV2Match& match, int side);

    // The specialists module's calls: the permission of its call, slash and
    // domain, cast bookkeeping, the release of those three and of its
    // reverse technique, the hits it dealt, its step (the first part of the
    // specialists' step) and its companion unit leaving the field.
    bool permitted(const DuelV2Match& match, const ArenaAdepts& specialists, int side,
                   std::string_view key) const;
    void on_cast(DuelV2Match& match, ArenaAdepts& specialists, int side, std::string_view key);
    void release(DuelV2Match& match, ArenaAdepts& specialists, int side, std::string_view key);
    void on_hit(DuelV2Match& match, ArenaAdepts& specialists, int side, std::string_view kind);
    void tick(DuelV2Match& match, ArenaAdepts& specialists, double dt);
    void sevra_ended(DuelV2Match& match, int side);

    // --- per side ---
    std::array<double, 2> followup_ready{0.0, 0.0};  // seconds before another follow-up may be called
    std::array<std::optional<Followup>, 2> followups;
    // The running call was cast while the companion was out: it is the beam.
    std::array<bool, 2> full_cast{false, false};
    // The running slash was cast with a held sword, which it used up.
    std::array<bool, 2> sword_cast{false, false};
    // The domain's pick-up swords on the field, and whether the fighter holds one.
    std::array<std::vector<Vec2>, 2> swords;
    std::array<bool, 2> held_sword{false, false};
    std::array<double, 2> sword_wait{0.0, 0.0};  // seconds until the swords are refilled

  private:
    void _summon(DuelV2Match& match, ArenaAdepts& specialists, int side);
    void _beam(DuelV2Match& match, ArenaAdepts& specialists, int side);
    void _cleave(DuelV2Match& match, int side);
    void _reverse(DuelV2Match& match, int side);
    void _tick_side(DuelV2Match& match, ArenaAdepts& specialists, int side, double dt);
    void _land_followup(DuelV2Match& match, int side);
};
