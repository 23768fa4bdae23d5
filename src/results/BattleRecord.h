// Counts what happened in one fight, per side and per source key: damage
// dealt and taken, hits, casts, healing, black flashes, evasions and the
// slot-machine fighter's jackpots. A match keeps a fresh one per fight and
// freezes it into a snapshot when the fight ends; from then on it no longer
// changes, so the finish slow motion or a late heal never alters the figures.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/BattleLastHit.h"
#include "results/BattleSideStats.h"
#include "results/BattleSnapshot.h"

class CombatantDefinition;
class DuelMatch;
class HealthComponent;

class BattleRecord {
  public:
    // Variants of one technique that share a row.
    static const std::map<std::string, std::string, std::less<>> ALIASES;
    // Captions of rows that have no technique of their own or need a fixed name.
    static const std::map<std::string, std::string, std::less<>> NAMES;

    // The chanted fusion's badge is made of five items: its four chant words
    // and the fused technique's name, each in corner brackets. The recap lays
    // the items out on three lines, so they are kept apart here.
    static constexpr std::array<std::string_view, 5> CHANT_BADGE_ITEMS{"潮汐倒悬", "群星失序", "光暗相噬",
                                                                       "归于寂无", "虚式·茈"};
    static constexpr std::string_view BADGE_OPEN = "「";
    static constexpr std::string_view BADGE_CLOSE = "」";

    // The badges whose wording is the game's own.
    static const std::string CHANT_BADGE;       // the five items above, each in corner brackets
    static const std::string STRONGEST_BADGE;   // the first fixed fighter's self-assured line
    static const std::string VICTORY_BADGE;     // its short promise of victory
    static const std::string HOT_STREAK_BADGE;  // the slot-machine fighter's catchphrase

    // The row key of a source key.
    static std::string source(std::string_view key);
    // The caption of a row key for a fighter: its fixed name, else the
    // fighter's technique's display name, else the key itself.
    static std::string skill_name(const CombatantDefinition& definition, std::string_view key);
    // The caption of the row a hit of the kind by the fighter counts under.
    static std::string kind_name(const CombatantDefinition& definition, std::string_view kind) {
        return skill_name(definition, source(kind));
    }

    // The side's row for the key's row key, created with zeros on first use;
    // null for a side other than 0 or 1.
    BattleSkillRow* row(int side, std::string_view key);

    // One completed cast. The first fixed fighter's "super" counts as
    // "unlimited", anyone else's as "fire"; a black-flash punch as "black_flash".
    void release(int side, std::string_view key, bool veyl = false, bool flash = false);
    // One hit of `side` that took `amount` health from the other side.
    void record_damage(int side, std::string_view key, double amount);
    // Restored health. The amount comes first so a health component's
    // `restored` event can be bound to it with the side as the second argument.
    void heal(double amount, int side);
    void evade(int side);
    void jaxtel_jackpot(int side, bool active);
    void jaxtel_break_chain(int side);

    // Builds the snapshot from the match; only the first freeze has an effect.
    void freeze(const DuelMatch& battle);
    // Stores a snapshot made elsewhere (the meme brawl writes its own);
    // ignored once frozen.
    void freeze_with(BattleSnapshot snapshot);
    // A side's figures joined with who fought, for a snapshot: each skill row
    // gains its caption (fixed name, else the technique's display name, else
    // the row key).
    static BattleSnapshotSide snapshot_side(const BattleSideStats& stats,
                                            const CombatantDefinition& definition,
                                            const HealthComponent& health);

    // The titles the side earned, in their fixed order; empty unless frozen
    // with this side as the winner.
    std::vector<std::string> titles(int side) const;

    const std::array<BattleSideStats, 2>& sides() const { return _sides; }
    const BattleSideStats& side(int index) const;
    const std::optional<BattleLastHit>& last_hit() const { return _last_hit; }
    const std::array<bool, 2>& jaxtel_active() const { return _jaxtel_active; }
    const std::optional<BattleSnapshot>& snapshot() const { return _snapshot; }
    bool frozen() const { return _snapshot.has_value(); }

  private:
    static bool _valid_side(int side) { return side == 0 || side == 1; }
    bool _counting(int side) const { return !frozen() && _valid_side(side); }
    // The finishing row key of a side: the last hit's source when that side landed it.
    std::string _finishing_source(int side) const;
    static std::vector<std::string> _jackpot_titles(const BattleSnapshotSide& entry);
    std::vector<std::string> _fixed_fighter_titles(int side, const BattleSnapshotSide& entry) const;

    std::array<BattleSideStats, 2> _sides;
    std::optional<BattleLastHit> _last_hit;
    std::array<bool, 2> _jaxtel_active{false, false};
    std::optional<BattleSnapshot> _snapshot;
};
