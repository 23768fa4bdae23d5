// Where a draw of the slot-machine fighter's reels stands: a closed set
// with its words. A phase's word names its effect
// ("jaxtel_" + word) and its length's tuning number (word + "_seconds").
#pragma once

#include <string_view>

#include "core/WordTable.h"

enum class JaxtelPhase { idle, preview, reach, result };

inline constexpr WordTable<JaxtelPhase, 4> JAXTEL_PHASE_WORDS{{{
    {JaxtelPhase::idle, "idle"},
    {JaxtelPhase::preview, "preview"},
    {JaxtelPhase::reach, "reach"},
    {JaxtelPhase::result, "result"},
}}};

constexpr std::string_view jaxtel_phase_word(JaxtelPhase phase) {
    return JAXTEL_PHASE_WORDS.word(phase);
}
