// The words the technique-duel pad writes: its buttons' titles and notes and
// the notices it posts, written once and listed by where they are drawn, so
// the pad warms their glyphs before its first frame. "%s" is a cost, "%.1f" a
// number of seconds. The fighters' own button titles are in their pad
// profiles, the techniques' names in their data.
#pragma once

#include <array>

#include "duel/MatchWords.h"
#include "duel/ui/PlayerMobilityControls.h"

// Each entry is a compile-time pointer to a literal, so the arrays below can list it by name and a
// printf-style call can take it as its format. A new word needs its constant, a place in the
// matching array and that array's size raised by one; a word missing from the arrays still
// compiles, but the lists used for warming glyphs won't include it.
struct DuelV2PadWords {
    // Titles.
    static constexpr const char* WORLD_SLASH = "空间斩";
    static constexpr const char* PUNCH = "出拳";
    static constexpr const char* DOMAIN = "领域";
    static constexpr const char* HEAL = "反转";
    static constexpr const char* AMPLIFICATION = "展延";
    static constexpr const char* FIRE = "火矢";
    static constexpr const char* BLACK_FLASH = "黑闪";
    static constexpr const char* RED_PUNCH = "赫拳";
    static constexpr const char* BLUE_PUNCH = "苍拳";
    static constexpr const char* DASHING = "冲刺中";
    static constexpr const char* MOVE = "拖动移动";

    // Notes.
    static constexpr const char* AIMED_COST = "拖动弹道 · %s咒力";
    // Used as the red note of the profile whose red button casts on the press, hence no mention of
    // dragging. It must keep exactly one %s, like the aimed note that the other profile puts in
    // the same field.
    static constexpr const char* CLOSE_CUT_COST = "近身切割 · %s咒力";
    static constexpr const char* RELEASE_SLASH = "松手释放 · %s";
    static constexpr const char* HOLD_SLASH = "长按空间斩";
    // One decimal, rounded: 2.34 reads "2.3s" and 0.04 reads "0.0s", so a countdown can show zero
    // shortly before it ends.
    static constexpr const char* SECONDS = "%.1fs";
    static constexpr const char* LOCKED_SLASH = "适应后解锁";
    static constexpr const char* ADAPTING = "适应中";
    static constexpr const char* SUMMON_DEFEATED = "已击破";
    static constexpr const char* TRIAL_LOCKED = "试炼禁用";
    static constexpr const char* DASH_COOLING = "冲刺 %.1fs";
    static constexpr const char* PUSH_TO_DASH = "推至外圈冲刺";
    static constexpr const char* TAP_DASH_HOLD_GUARD = "短按冲刺 · 长按防御";
    static constexpr const char* HOLD_GUARD = "长按防御";
    static constexpr const char* CHANT = "长按咏唱";
    static constexpr const char* SELF_BLAST = "自身爆炸";
    static constexpr const char* DRAG_FIRE = "拖动发射";
    // Starts with its own separator so it can follow another caption: a cost of 40 gives " · 40".
    static constexpr const char* COST_AFTER = " · %s";
    static constexpr const char* CHAIN_BUILDS = "连续命中积累机会";
    static constexpr const char* DOMAIN_COST = "%s 咒力";
    static constexpr const char* HEALING = "治疗 %.1fs";
    static constexpr const char* HEAL_COOLING = "冷却 %.1fs";
    static constexpr const char* UPKEEP = "%s/s";
    static constexpr const char* ON = "开";
    static constexpr const char* OFF = "关";
    static constexpr const char* FLASH_SURE = "下一拳必定黑闪";
    static constexpr const char* PUSH_COST = "外推 · %s咒力";
    static constexpr const char* PULL_COST = "苍引 · %s咒力";
    // %lld takes a long long, so a narrower integer must be converted before it is passed, and %%
    // prints one percent sign: 25 reads "下拳黑闪机会 25%".
    static constexpr const char* FLASH_CHANCE = "下拳黑闪机会 %lld%%";
    static constexpr const char* FLASH_OFFERED = "黑闪机会·点黑闪确认";
    static constexpr const char* FLASH_NEXT = "下一拳黑闪";
    static constexpr const char* TAP_CONFIRM = "点按确认";
    static constexpr const char* TAP_PUNCH = "点按出拳";
    static constexpr const char* TAP_EVADE = "点按闪避";
    static constexpr const char* SIMPLE_DOMAIN_UPKEEP = "简易领域 · 每秒%s咒力";
    static constexpr const char* SIMPLE_DOMAIN_HOLD = "长按 · 简易领域 %s咒力";
    static constexpr const char* HOLD_REPAIR = "长按修复";
    // Not the same text as MatchWords::BURNT_OUT, which the notices list by its qualified name;
    // inside this struct the bare name means this caption.
    static constexpr const char* BURNT_OUT = "熔断 %.1fs";
    static constexpr const char* DOMAIN_RESTING = "领域恢复 %.1fs";

    // Notices.
    static constexpr const char* REPAIR_HOW = "长按术式 0.5 秒，松手耗血修复";
    static constexpr const char* REPAIRED_DOMAIN_WAITS = "术式已修复 · 领域仍需等待恢复";
    static constexpr const char* REPAIR_NEEDS_HEALTH = "生命不足 · 无法修复术式";

    // The size is written by hand: one entry too many fails to compile, but a size above the
    // number of entries leaves null pointers at the end. The last four titles are taken from the
    // mobility controls, so their wording stays in one place.
    static constexpr std::array<const char*, 15> TITLES{
        WORLD_SLASH,
        PUNCH,
        DOMAIN,
        HEAL,
        AMPLIFICATION,
        FIRE,
        BLACK_FLASH,
        RED_PUNCH,
        BLUE_PUNCH,
        DASHING,
        MOVE,
        PlayerMobilityControls::TITLE_BLACK_FLASH,
        PlayerMobilityControls::TITLE_EVADE,
        PlayerMobilityControls::TITLE_GUARD_DASH,
        PlayerMobilityControls::TITLE_GUARD,
    };
    // Lists the formats themselves, not filled-in captions, so digits that a number brings in are
    // not covered here: "%.1fs" contains a 1 but no 7.
    static constexpr std::array<const char*, 38> NOTES{
        AIMED_COST,
        CLOSE_CUT_COST,
        RELEASE_SLASH,
        HOLD_SLASH,
        SECONDS,
        LOCKED_SLASH,
        ADAPTING,
        SUMMON_DEFEATED,
        TRIAL_LOCKED,
        DASH_COOLING,
        PUSH_TO_DASH,
        TAP_DASH_HOLD_GUARD,
        HOLD_GUARD,
        CHANT,
        SELF_BLAST,
        DRAG_FIRE,
        COST_AFTER,
        CHAIN_BUILDS,
        DOMAIN_COST,
        HEALING,
        HEAL_COOLING,
        UPKEEP,
        ON,
        OFF,
        FLASH_SURE,
        PUSH_COST,
        PULL_COST,
        FLASH_CHANCE,
        FLASH_OFFERED,
        FLASH_NEXT,
        TAP_CONFIRM,
        TAP_PUNCH,
        TAP_EVADE,
        SIMPLE_DOMAIN_UPKEEP,
        SIMPLE_DOMAIN_HOLD,
        HOLD_REPAIR,
        BURNT_OUT,
        DOMAIN_RESTING,
    };
    // The match's refusals go out as the pad's notices too.
    static constexpr std::array<const char*, 5> NOTICES{
        REPAIR_HOW,
        REPAIRED_DOMAIN_WAITS,
        REPAIR_NEEDS_HEALTH,
        MatchWords::TRIAL_FORBIDS,
        MatchWords::BURNT_OUT,
    };
};
