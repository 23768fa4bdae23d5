// The words the second fixed fighter's rules show: its domain's name, the
// captions of its cuts and the notice of its second phase, written once and
// listed with the kind of effect that carries each, so the views warm their glyphs.
#pragma once

#include <array>

#include "duel/MatchWords.h"
#include "duel/ShownWord.h"

struct MorrakWords {
    static constexpr const char* SHRINE_DOMAIN_NAME = "血庖殿";
    static constexpr const char* SURE_DISMANTLE = "必中 · 解";
    static constexpr const char* SURE_CLEAVE = "必中 · 捌";
    static constexpr const char* CLEAVE = "捌";
    static constexpr const char* WORLD_CUT = "空间斩";
    static constexpr const char* SECOND_PHASE = "莫拉克原身 · 第二阶段";
    // A cleave out of reach says so as the match does.
    static constexpr const char* TOO_FAR = MatchWords::TOO_FAR;

    static constexpr std::array<ShownWord, 6> SHOWN{{
        {"domain", SHRINE_DOMAIN_NAME},
        {"world_cut", SURE_DISMANTLE},
        {"world_cut", SURE_CLEAVE},
        {"world_cut", CLEAVE},
        {"world_cut", WORLD_CUT},
        {"notice", SECOND_PHASE},
    }};
};
