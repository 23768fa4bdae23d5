/*
 * Tallies a fight while it runs and derives the winner's titles from the stored result. Incoming
 * keys pass through source() inside row(), so variants of a technique add to one row. The counting
 * methods first ask _counting(), which turns false as soon as a snapshot exists. freeze() copies
 * the tallies together with fighter data into that snapshot, and titles() reads the snapshot
 * alone, so it returns nothing before then.
 */
#include "results/BattleRecord.h"

#include <utility>

#include "combat/HealthComponent.h"
#include "data/CombatantDefinition.h"
#include "duel/DuelMatch.h"
#include "fighters/FighterRoster.h"

namespace {

constexpr std::string_view VEYL_ID = FighterRoster::VEYL_ID;
constexpr std::string_view MORRAK_ID = FighterRoster::MORRAK_ID;
constexpr std::string_view JAXTEL_ID = FighterRoster::JAXTEL_ID;

// Looks the key up without creating a row, so a technique that was never used counts as 0.
int casts_of(const BattleSideStats& stats, std::string_view key) {
    const auto it = stats.skills.find(key);
    return it == stats.skills.end() ? 0 : it->second.casts;
}

double damage_of(const BattleSideStats& stats, std::string_view key) {
    const auto it = stats.skills.find(key);
    return it == stats.skills.end() ? 0.0 : it->second.damage;
}

// The domain row dealt something, and strictly more than every other row.
bool domain_dealt_most(const BattleSideStats& stats) {
    // A tie is not enough: with 300 from the domain and 300 from punches the result is false.
    const double domain = damage_of(stats, "domain");
    if (!(domain > 0.0)) {
        return false;
    }
    for (const auto& [key, row] : stats.skills) {
        if (key != "domain" && !(domain > row.damage)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// source() looks a key up once and does not follow chains, so a target here must not itself be
// listed as an alias.
const std::map<std::string, std::string, std::less<>> BattleRecord::ALIASES{
    {"purple_instant", "purple"},
    {"purple_chant", "purple"},
    {"body", "punch"},
    {"shrine", "domain"},
    {"quorvath_model", "quorvath"},
    {"burn", "fire"},
    {"world_finish", "world"},
    {"rennoa_counter_hit", "rennoa_counter"},
    {"sevra_call", "sevra_strike"},
    {"shard", "collapse"},
};

// skill_name() looks here first, so an entry overrides the display name of a fighter's technique
// with the same key.
const std::map<std::string, std::string, std::less<>> BattleRecord::NAMES{
    {"prequel_bonus", "塞芙拉庇佑·追击"},
    {"sevra_beam", "联合咒力放出"},
    {"sevra_followup", "塞芙拉追击"},
    {"lioren_domain", "双心同契·必中捌"},
    {"kadrel_soul", "斩灵刃·灵魂伤害"},
    {"bruml_internal", "激荡掌·内部伤害"},
    {"black_flash", "黑闪"},
    {"purple", "虚式·茈"},
    {"unlimited", "无限制·茈"},
    {"quorvath", "奎尔瓦"},
    {"sevra_strike", "塞芙拉协战"},
    {"blood_poison", "血毒"},
    {"wall", "撞墙"},
    {"fire", "火矢"},
    {"repair", "术式修复"},
};

// Built once at startup from the compile-time items, so the badge text and the separately laid out
// items cannot drift apart.
const std::string BattleRecord::CHANT_BADGE = [] {
    std::string badge;
    for (std::string_view item : CHANT_BADGE_ITEMS) {
        badge.append(BADGE_OPEN).append(item).append(BADGE_CLOSE);
    }
    return badge;
}();
const std::string BattleRecord::STRONGEST_BADGE = "站在顶点的人，从不回头看";
const std::string BattleRecord::VICTORY_BADGE = "放心，这一局我会赢";
const std::string BattleRecord::HOT_STREAK_BADGE = "手气正烫，谁也拦不住";

std::string BattleRecord::source(std::string_view key) {
    const auto it = ALIASES.find(key);
    return it == ALIASES.end() ? std::string(key) : it->second;
}

// The pointer leads into a std::map, whose entries do not move when others are added, so it stays
// valid while rows are created. The counting methods use it without a null test because
// _counting() has already checked the side.
BattleSkillRow* BattleRecord::row(int side, std::string_view key) {
    if (!_valid_side(side)) {
        return nullptr;
    }
    const std::string id = source(key);
    auto& skills = _sides[side].skills;
    auto it = skills.find(id);
    if (it == skills.end()) {
        BattleSkillRow fresh;
        fresh.id = id;
        it = skills.emplace(id, std::move(fresh)).first;
    }
    return &it->second;
}

void BattleRecord::release(int side, std::string_view key, bool veyl, bool flash) {
    if (!_counting(side)) {
        return;
    }
    // The tests below compare the key as it was passed in; aliases are resolved afterwards in
    // row(). A black-flash punch adds a cast here, while the black_flashes total grows in
    // record_damage() when the hit lands.
    std::string_view counted = key;
    if (key == "super") {
        counted = veyl ? "unlimited" : "fire";
    } else if (key == "punch" && flash) {
        counted = "black_flash";
    }
    row(side, counted)->casts += 1;
}

void BattleRecord::record_damage(int side, std::string_view key, double amount) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // amounts.
    if (!_counting(side) || !(amount > 0.0)) {
        return;
    }
    // A "burn" hit of 12 by side 0 adds 12 damage and one hit to its "fire" row, 12 to its own
    // damage and 12 to what side 1 has taken. The last hit then becomes side 0 with "fire".
    BattleSkillRow* hit_row = row(side, key);
    hit_row->damage += amount;
    hit_row->hits += 1;
    _sides[side].damage += amount;
    _sides[1 - side].taken += amount;
    if (hit_row->id == "black_flash") {
        _sides[side].black_flashes += 1;
    }
    _last_hit = BattleLastHit{side, hit_row->id};
    // Damage from any source counts towards the jackpot while the side's jackpot is active.
    if (_jaxtel_active[side] && _sides[side].jaxtel) {
        _sides[side].jaxtel->jackpot_damage += amount;
    }
}

void BattleRecord::heal(double amount, int side) {
    if (!_counting(side) || !(amount > 0.0)) {
        return;
    }
    _sides[side].healing += amount;
}

void BattleRecord::evade(int side) {
    if (!_counting(side)) {
        return;
    }
    _sides[side].evades += 1;
}

void BattleRecord::jaxtel_jackpot(int side, bool active) {
    if (!_counting(side)) {
        return;
    }
    // Ending a jackpot clears only the active flag. The chain survives until jaxtel_break_chain(),
    // so later jackpots can extend it.
    _jaxtel_active[side] = active;
    if (!active) {
        return;
    }
    // The stats come into being with the first jackpot; an inactive call alone does not create
    // them.
    JackpotStats& stats = _sides[side].jaxtel ? *_sides[side].jaxtel : _sides[side].jaxtel.emplace();
    stats.jackpots += 1;
    stats.chain += 1;
    // Three jackpots, a break and two more leave five jackpots, a chain of 2 and a longest chain
    // of 3.
    if (stats.chain > stats.longest_chain) {
        stats.longest_chain = stats.chain;
    }
}

void BattleRecord::jaxtel_break_chain(int side) {
    if (!_counting(side) || !_sides[side].jaxtel) {
        return;
    }
    _sides[side].jaxtel->chain = 0;
}

void BattleRecord::freeze(const DuelMatch& battle) {
    // Checked here as well as in freeze_with(), so a repeated call does not build a snapshot that
    // would be dropped.
    if (frozen()) {
        return;
    }
    BattleSnapshot snapshot;
    for (int side = 0; side < 2; ++side) {
        const DuelFighter& fighter = battle.fighter(side);
        snapshot.sides[side] = snapshot_side(_sides[side], fighter.definition, fighter.health);
    }
    snapshot.winner = battle.winner;
    snapshot.player = battle.player_index;
    snapshot.duration = battle.active_elapsed;
    snapshot.last_hit = _last_hit;
    freeze_with(std::move(snapshot));
}

void BattleRecord::freeze_with(BattleSnapshot snapshot) {
    if (frozen()) {
        return;
    }
    _snapshot = std::move(snapshot);
}

BattleSnapshotSide BattleRecord::snapshot_side(const BattleSideStats& stats,
                                               const CombatantDefinition& definition,
                                               const HealthComponent& health) {
    BattleSnapshotSide entry;
    // Copies the shared figures into the base part of the entry. The captions below are then
    // written to the copy's rows, leaving the live tallies untouched.
    static_cast<BattleSideStats&>(entry) = stats;
    entry.id = definition.id;
    entry.name = definition.display_name;
    entry.portrait = definition.portrait;
    entry.hp = health.current_hp;
    entry.max_hp = health.max_hp;
    for (auto& [key, skill] : entry.skills) {
        skill.name = skill_name(definition, key);
    }
    return entry;
}

std::string BattleRecord::skill_name(const CombatantDefinition& definition, std::string_view key) {
    if (const auto fixed = NAMES.find(key); fixed != NAMES.end()) {
        return fixed->second;
    }
    if (const DuelTechniqueData* technique = definition.get_technique(key)) {
        return technique->display_name;
    }
    return std::string(key);
}

const BattleSideStats& BattleRecord::side(int index) const {
    // An invalid index falls back to side 0, because a reference has to refer to something.
    return _sides[_valid_side(index) ? index : 0];
}

std::string BattleRecord::_finishing_source(int side) const {
    // A last hit landed by the other side gives this side no finishing row, even if this side won.
    if (!_snapshot || !_snapshot->last_hit || _snapshot->last_hit->side != side) {
        return "";
    }
    // record_damage() already stores a row key, but a snapshot handed to freeze_with() may carry a
    // variant, so the alias is resolved here too.
    return source(_snapshot->last_hit->source);
}

std::vector<std::string> BattleRecord::titles(int side) const {
    if (!_snapshot || !_valid_side(side) || _snapshot->winner != side) {
        return {};
    }
    const BattleSnapshotSide& entry = _snapshot->sides[side];
    // Three fighters can earn titles: this one by jackpots, the two tested below by a shared set
    // of rules. Any other winner gets an empty list.
    if (entry.id == JAXTEL_ID) {
        return _jackpot_titles(entry);
    }
    if (entry.id != VEYL_ID && entry.id != MORRAK_ID) {
        return {};
    }
    return _fixed_fighter_titles(side, entry);
}

std::vector<std::string> BattleRecord::_jackpot_titles(const BattleSnapshotSide& entry) {
    // A winner without a single jackpot has no stats, so empty ones stand in and the black-flash
    // titles can still be earned.
    const JackpotStats stats = entry.jaxtel.value_or(JackpotStats{});
    std::vector<std::string> earned;
    // These titles add up rather than exclude each other: a chain of 4 also meets both jackpot
    // counts below. Only the two black-flash tiers are alternatives.
    if (stats.longest_chain >= 4) {
        earned.emplace_back("庄家也得跟我姓");
    }
    if (stats.jackpots >= 3) {
        earned.emplace_back("今晚手气不错");
    }
    if (entry.black_flashes >= 10) {
        earned.emplace_back("传奇黑闪王");
    } else if (entry.black_flashes >= 4) {
        earned.emplace_back("黑闪王");
    }
    if (stats.jackpots >= 1) {
        earned.push_back(HOT_STREAK_BADGE);
    }
    return earned;
}

std::vector<std::string> BattleRecord::_fixed_fighter_titles(int side,
                                                             const BattleSnapshotSide& entry) const {
    const bool veyl = entry.id == VEYL_ID;
    const bool morrak = entry.id == MORRAK_ID;
    const std::string finish = _finishing_source(side);
    std::vector<std::string> earned;

    if (veyl && finish == "unlimited") {
        earned.push_back(CHANT_BADGE);
    }
    // Damage under this key is not enough; the side must also have completed at least one cast of
    // it.
    if (morrak && finish == "quorvath" && casts_of(entry, "quorvath") >= 1) {
        earned.emplace_back("救救我，奎尔瓦大人！");
    }
    // The two black-flash tiers do not overlap, 10 and up here and 4 to 9 further down. They are
    // tested apart because the order of the pushes is the order of the titles.
    if (entry.black_flashes >= 10) {
        earned.emplace_back("传奇黑闪王");
    }
    if (veyl) {
        const int fusion_casts = casts_of(entry, "purple") + casts_of(entry, "unlimited");
        const double fusion_damage = damage_of(entry, "purple") + damage_of(entry, "unlimited");
        // Both fusion rows count together. Three casts of one and two of the other make five,
        // which passes; 450 of 1000 damage passes too, while exactly 400 does not.
        if (fusion_casts > 4 && entry.damage > 0.0 && fusion_damage > 0.4 * entry.damage) {
            earned.emplace_back("教会你「茈」的是……");
        }
    }
    if (morrak && domain_dealt_most(entry)) {
        earned.emplace_back("血庖殿今日营业");
    }
    if (entry.black_flashes >= 4 && entry.black_flashes <= 9) {
        earned.emplace_back("黑闪王");
    }
    if (veyl) {
        const BattleSnapshotSide& other = _snapshot->sides[1 - side];
        // Needs the other fixed fighter as opponent and strictly more than 30 percent health left,
        // so 300 of 1000 falls short.
        if (other.id == MORRAK_ID && entry.hp > 0.3 * entry.max_hp) {
            earned.push_back(STRONGEST_BADGE);
        }
        // Unconditional for this fighter, so a win always yields at least this title, placed last.
        earned.push_back(VICTORY_BADGE);
    }
    return earned;
}
