// The words the summoned combatant's rules show: its arrival and defeat, its
// adaptive slash, the wheel's turns and the adaptation line with the name of
// each category it adapts to, written once and listed with the kind of effect
// that carries each, so the views warm their glyphs.
#pragma once

#include <array>

#include "duel/MatchWords.h"
#include "duel/ShownWord.h"

struct QuorvathWords {
    static constexpr const char* SUMMONED = "奎尔瓦";
    static constexpr const char* DEFEATED = "奎尔瓦已击破";
    static constexpr const char* MODEL_CHARGE = "适应斩击 · 闪避";
    static constexpr const char* MODEL_SLASH = "适应完成 · 斩开空间";
    static constexpr const char* WORLD_LEARNED = "空间斩 · 已领悟";
    static constexpr const char* STOMP_INTERRUPT = "震踏打断";
    static constexpr const char* PULL_ADAPTED = "牵引适应";
    static constexpr const char* WHEEL_SHOWN = "法轮显现 · 承担适应";
    static constexpr const char* WHEEL_QUARTER = "法轮 %lld / 4";
    // A black flash on the combatant counts up as one on a fighter.
    static constexpr const char* BLACK_FLASH_CHAIN = MatchWords::BLACK_FLASH_CHAIN;

    // The adaptation line: a category's name, its layers and the reduction
    // ("拳脚 1层 · 减伤20%"); before any layer, the waiting line.
    struct Category {
        const char* category;
        const char* name;
    };
    static constexpr std::array<Category, 7> CATEGORIES{{
        {"blue", "苍"},
        {"red", "赫"},
        {"slash", "斩击"},
        {"fire", "火焰"},
        {"blunt", "拳脚"},
        {"purple", "茈"},
        {"pull", "牵引"},
    }};
    static constexpr const char* LAYERS = "层 · 减伤";
    static constexpr const char* WAITING = "法轮待适应";

    static constexpr std::array<ShownWord, 19> SHOWN{{
        {"summon", SUMMONED},
        {"summon_end", DEFEATED},
        {"model_charge", MODEL_CHARGE},
        {"model_slash", MODEL_SLASH},
        {"world_learned", WORLD_LEARNED},
        {"interrupt", STOMP_INTERRUPT},
        {"adaptation_turn", PULL_ADAPTED},
        {"wheel", WHEEL_SHOWN},
        {"wheel", WHEEL_QUARTER},
        // The adaptation line's pieces: its numbers, and every name it can start with.
        {"adaptation_turn", "%d%d%%"},
        {"adaptation_turn", LAYERS},
        {"adaptation_turn", WAITING},
        {"adaptation_turn", CATEGORIES[0].name},
        {"adaptation_turn", CATEGORIES[1].name},
        {"adaptation_turn", CATEGORIES[2].name},
        {"adaptation_turn", CATEGORIES[3].name},
        {"adaptation_turn", CATEGORIES[4].name},
        {"adaptation_turn", CATEGORIES[5].name},
        {"adaptation_turn", CATEGORIES[6].name},
    }};
};
