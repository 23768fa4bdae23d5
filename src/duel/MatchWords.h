// The words the match itself shows: the captions of its effects, the notices
// it posts for a side and the reasons it gives for a refused cast, written
// once here and read by the match. `SHOWN` lists them with the kind of effect
// that carries each, so the views warm their glyphs before the first frame.
// A fighter's own words are written in its folder.
#pragma once

#include <array>

#include "duel/ShownWord.h"

struct MatchWords {
    // Effect captions.
    static constexpr const char* AMPLIFICATION_END = "展延解除";
    static constexpr const char* AMPLIFICATION_ON = "展延";
    static constexpr const char* AMPLIFICATION_OFF = "术式";
    static constexpr const char* REVERSE_HEAL = "反转术式";
    static constexpr const char* LAST_STAND = "最后一搏 · 咒力恢复";
    static constexpr const char* REPAIR = "术式修复";
    static constexpr const char* FUSION = "苍赫合流 · 茈";
    static constexpr const char* CHARGE_BROKEN = "蓄力中断";
    static constexpr const char* PUNCH_CLASH = "对拳";
    static constexpr const char* BLACK_FLASH_CHAIN = "黑闪 ×%lld";
    static constexpr const char* DOMAIN_CLASH = "领域对轰";
    static constexpr const char* DOMAIN_COLLISION = "领域对冲";
    static constexpr const char* BARRIER_BROKEN = "结界破碎";
    static constexpr const char* BOTH_DOMAINS_BROKEN = "双方领域崩解";
    static constexpr const char* WORLD_CHARGE = "空间斩 · 蓄力";
    static constexpr const char* SPELL_CLASH = "术式对冲";
    static constexpr const char* SIMPLE_DOMAIN_BLOCK = "简易领域";
    static constexpr const char* BARRIER = "澈幕";
    // The melee cue over a fighter whose black flash is ready.
    static constexpr const char* BLACK_FLASH = "黑闪";

    // Notices.
    static constexpr const char* FLASH_READY = "黑闪已准备 · 下一拳";
    static constexpr const char* SIMPLE_DOMAIN_UP = "简易领域展开";
    static constexpr const char* SIMPLE_DOMAIN_DRAINED = "咒力耗尽 · 简易领域解除";
    static constexpr const char* TECHNIQUE_RESTORED = "术式已恢复";
    static constexpr const char* DOMAIN_ENDED = "领域结束 · 术式熔断 %.1f秒";

    // Why a cast is refused.
    static constexpr const char* CANNOT_CAST = "当前无法施放";
    static constexpr const char* TRIAL_FORBIDS = "试炼规则 · 此技能禁用";
    static constexpr const char* VOID_LOCKED = "寂穹域锁定 · 展开领域反制";
    static constexpr const char* NAMING_DOMAIN = "领域咏唱中";
    static constexpr const char* STUNNED = "受击硬直 · %.1f秒";
    static constexpr const char* SWITCHING_AMPLIFICATION = "展延切换中";
    static constexpr const char* AMPLIFIED = "领域展延中 · 点展延关闭后释放";
    static constexpr const char* GUARDING = "防御中 · 松开防御后释放";
    static constexpr const char* DASHING = "冲刺中 · 落定后释放";
    static constexpr const char* COOLING = "术式冷却 · %.1f秒";
    static constexpr const char* RECOVERING = "动作恢复中 · %.1f秒";
    static constexpr const char* BURNT_OUT = "术式熔断 · 等待 %.1f 秒";
    static constexpr const char* DOMAIN_RESTING = "领域恢复中 · %.1f 秒";
    static constexpr const char* UNLOCK_COUNTDOWN = "%.1fs";
    static constexpr const char* WORLD_LOCKED = "奎尔瓦适应后解锁";
    static constexpr const char* WORLD_AFTER_DOMAIN = "领域结束后可释放空间斩";
    static constexpr const char* TOO_FAR = "距离不足";
    // Followed by the cost.
    static constexpr const char* LOW_ENERGY = "咒力不足 · 需要 ";

    static constexpr std::array<ShownWord, 42> SHOWN{{
        {"amplification_end", AMPLIFICATION_END},
        {"amplification_switch", AMPLIFICATION_ON},
        {"amplification_switch", AMPLIFICATION_OFF},
        {"heal", REVERSE_HEAL},
        {"heal", LAST_STAND},
        {"heal", REPAIR},
        {"purple", FUSION},
        {"interrupt", CHARGE_BROKEN},
        {"punch_clash", PUNCH_CLASH},
        {"black_flash", BLACK_FLASH_CHAIN},
        {"clash", DOMAIN_CLASH},
        {"domain_collision", DOMAIN_COLLISION},
        {"clash_end", BARRIER_BROKEN},
        {"clash_end", BOTH_DOMAINS_BROKEN},
        {"world_charge", WORLD_CHARGE},
        {"spell_clash", SPELL_CLASH},
        {"melee_block", SIMPLE_DOMAIN_BLOCK},
        {"barrier", BARRIER},
        {"melee_prompt", BLACK_FLASH},
        {"notice", FLASH_READY},
        {"notice", SIMPLE_DOMAIN_UP},
        {"notice", SIMPLE_DOMAIN_DRAINED},
        {"notice", TECHNIQUE_RESTORED},
        {"notice", DOMAIN_ENDED},
        {"notice", CANNOT_CAST},
        {"notice", TRIAL_FORBIDS},
        {"notice", VOID_LOCKED},
        {"notice", NAMING_DOMAIN},
        {"notice", STUNNED},
        {"notice", SWITCHING_AMPLIFICATION},
        {"notice", AMPLIFIED},
        {"notice", GUARDING},
        {"notice", DASHING},
        {"notice", COOLING},
        {"notice", RECOVERING},
        {"notice", BURNT_OUT},
        {"notice", DOMAIN_RESTING},
        {"notice", UNLOCK_COUNTDOWN},
        {"notice", WORLD_LOCKED},
        {"notice", WORLD_AFTER_DOMAIN},
        {"notice", TOO_FAR},
        {"notice", LOW_ENERGY},
    }};
};
