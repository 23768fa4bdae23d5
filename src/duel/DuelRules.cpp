/*
 * Builds the shared rule tables during static initialisation and answers lookups and small
 * formulas over them. The skill table is the single source: cost, wind-up, recovery and name maps
 * are cut from it, so a changed number belongs there. The lookups read those maps, so call them
 * only once static initialisation is done. Nothing here keeps match state; the impact rule works
 * on the clock map and serial its caller passes in.
 */
#include "duel/DuelRules.h"

#include <algorithm>

namespace {

// Turns one field of the skill table into its own map. A rule whose field is empty gets no entry
// at all, so a later lookup gives the caller's fallback: windup_of("domain", 0.5) answers 0.5, not
// 0.
template <typename Value, typename Pick>
std::map<std::string, Value, std::less<>> column(
    const std::map<std::string, DuelRules::SkillRule, std::less<>>& rules, Pick pick) {
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [key, rule] : rules) {
        if (const std::optional<Value> value = pick(rule)) {
            values.emplace(key, *value);
        }
    }
    return values;
}

}  // namespace

const std::array<DifficultyProfile, 3> DuelRules::DIFFICULTIES{{
    {"普通", 0.32, 1.0, std::nullopt},
    {"困难", 0.3, 0.75, 0.35},
    {"最强", 0.22, 0.5, 0.25},
}};

// Defined before the columns below, which are built from it.
const std::map<std::string, DuelRules::SkillRule, std::less<>> DuelRules::SKILL_RULES{
    {"purple_instant", {80.0, 0.16, 0.35, "瞬发茈"}},
    {"purple_chant", {80.0, 1.25, 0.35, "咏唱茈"}},
    {"blue", {8.0, 0.18, 0.16, "术式顺转 · 苍"}},
    {"red", {14.0, 0.24, 0.25, "术式反转 · 赫"}},
    {"purple", {26.0, 0.7, 0.35, "虚式 · 茈"}},
    {"dismantle", {7.0, 0.2, 0.2, "解"}},
    {"cleave", {11.0, 0.2, 0.22, "捌"}},
    {"world", {30.0, 0.95, 0.4, "空间斩"}},
    {"domain", {55.0, std::nullopt, std::nullopt, std::nullopt}},
    {"world_finish", {80.0, 1.15, 0.6, "终结空间斩"}},
    {"super", {80.0, 1.15, 0.6, "超必杀"}},
    {"heal", {20.0, 0.35, 0.25, "反转术式"}},
};

// The cost is a plain number, so wrapping it in an optional lets every rule through, the domain
// included.
const std::map<std::string, double, std::less<>> DuelRules::COSTS =
    column<double>(SKILL_RULES, [](const SkillRule& rule) { return std::optional<double>(rule.cost); });
const std::map<std::string, double, std::less<>> DuelRules::WINDUP =
    column<double>(SKILL_RULES, [](const SkillRule& rule) { return rule.windup; });
const std::map<std::string, double, std::less<>> DuelRules::RECOVERY =
    column<double>(SKILL_RULES, [](const SkillRule& rule) { return rule.recovery; });
const std::map<std::string, std::string, std::less<>> DuelRules::NAMES =
    column<std::string>(SKILL_RULES, [](const SkillRule& rule) { return rule.name; });

const std::map<std::string, double, std::less<>> DuelRules::SPELL_DAMAGE{
    {"dismantle", 140.0},
    {"fire", 600.0},
    {"purple", 500.0},
};

// An empty answer means the key is unlisted, which keeps it distinct from a cost of zero.
std::optional<double> DuelRules::cost_of(std::string_view key) {
    const auto it = COSTS.find(key);
    return it == COSTS.end() ? std::nullopt : std::optional<double>(it->second);
}

double DuelRules::windup_of(std::string_view key, double fallback) {
    const auto it = WINDUP.find(key);
    return it == WINDUP.end() ? fallback : it->second;
}

double DuelRules::recovery_of(std::string_view key, double fallback) {
    const auto it = RECOVERY.find(key);
    return it == RECOVERY.end() ? fallback : it->second;
}

std::string DuelRules::name_of(std::string_view key) {
    const auto it = NAMES.find(key);
    return it == NAMES.end() ? std::string() : it->second;
}

double DuelRules::spell_damage(std::string_view key, double fallback) {
    const auto it = SPELL_DAMAGE.find(key);
    return it == SPELL_DAMAGE.end() ? fallback : it->second;
}

// Dovren is tested before veyl and wins if both are set. Dovren gets 40, 70, 100 from the first
// hit on; veyl gets 60, 80, 100 from the third; anyone else gets 40, 60, 80, 100 from the third.
double DuelRules::black_flash_probability(bool veyl, int hits, bool clashed, bool dovren) {
    const int threshold = dovren ? 1 : 3;
    double chance = 0.0;
    if (hits >= threshold) {
        if (dovren) {
            chance = 10.0 + 30.0 * hits;
        } else if (veyl) {
            chance = 60.0 + 20.0 * (hits - 3);
        } else {
            chance = 40.0 + 20.0 * (hits - 3);
        }
    }
    // Clamping comes before halving, so a clashed chain never exceeds 50: veyl at 7 hits gives
    // 140, then 100, then 50.
    chance = std::clamp(chance, 0.0, 100.0);
    return clashed ? chance * 0.5 : chance;
}

double DuelRules::punch_push(int hits, bool flash) {
    if (flash) {
        return PUNCH_FLASH_PUSH;
    }
    // With 2 hits before it this is the third, so it gets the finishing push; with 0 it is the
    // first and gets the light one. The test above zero matters because 0 % 3 is also 0.
    const int landing = hits + 1;  // the number of this hit in its chain
    return (landing > 0 && landing % 3 == 0) ? PUNCH_FINISH_PUSH : PUNCH_LIGHT_PUSH;
}

int DuelRules::impact_tier(std::string_view kind) {
    // "model" is the arena's adaptive fighter's slash. The technique duel's
    // summon models the same slash as "quorvath_model", and it hits as hard,
    // so it shares the tier rather than falling to the lightest one.
    static const std::map<std::string, int, std::less<>> TIERS{
        {"red", 1},         {"cleave", 1},      {"quorvath", 1},       {"sweep", 1},     {"rush", 1},
        {"stomp", 1},       {"punch_clash", 1}, {"purple", 2},         {"world", 2},     {"fire", 2},
        {"black_flash", 2}, {"model", 2},       {"quorvath_model", 2}, {"unlimited", 3}, {"domain", 3},
        {"overload", 3},    {"clash_end", 3},   {"domain_clash", 3},
    };
    const auto it = TIERS.find(kind);
    return it == TIERS.end() ? 0 : it->second;
}

// The clamp runs on the signed tier, before the cast, since a negative value would turn into a
// huge index. Tier 7 gives 0.12 and tier -1 gives 0.03.
double DuelRules::impact_stop(int tier) {
    return IMPACT_STOPS[static_cast<size_t>(std::clamp(tier, 0, static_cast<int>(IMPACT_STOPS.size()) - 1))];
}

std::string DuelRules::impact_timing_key(std::string_view kind, int actor) {
    return std::string(kind) + ":" + std::to_string(actor);
}

std::optional<ImpactFeedback> DuelRules::impact_event(std::string_view kind, Vec2 point, int actor,
                                                      double clock,
                                                      std::map<std::string, double, std::less<>>& times,
                                                      int serial) {
    if (kind == "burn") {
        return std::nullopt;
    }
    const std::string key = impact_timing_key(kind, actor);
    if (kind == "shrine") {
        const auto last = times.find(key);
        // The low default lets a side's first "shrine" through at any clock from zero up.
        const double last_clock = last == times.end() ? -100.0 : last->second;
        if (clock - last_clock < SHRINE_FEEDBACK_GAP) {
            return std::nullopt;
        }
    }
    // Suppressed events return before this, so the gap runs from the last one that passed: after
    // 10.0, 10.5 is dropped and 10.7 passes. Recording dropped ones too would let a rapid stream
    // silence itself for good.
    times.insert_or_assign(key, clock);
    // The serial came by value, so the caller must store the raised number itself for the next
    // event to differ.
    return ImpactFeedback{serial + 1, impact_tier(kind), std::string(kind), point, actor, std::nullopt};
}
