// The words the first fixed fighter's rules show: its domain's name and the
// captions of its effects, written once and listed with the kind of effect
// that carries each, so the views warm their glyphs. The chant's words live
// with the chant (`VeylChant`).
#pragma once

#include <array>

#include "duel/ShownWord.h"

struct VeylWords {
    static constexpr const char* VOID_DOMAIN_NAME = "寂穹域";
    static constexpr const char* VOID_LOCK = "寂穹域 · 行动停止";
    static constexpr const char* UNLIMITED = "无限制茈";

    static constexpr std::array<ShownWord, 3> SHOWN{{
        {"domain", VOID_DOMAIN_NAME},
        {"overload", VOID_LOCK},
        {"unlimited", UNLIMITED},
    }};
};
