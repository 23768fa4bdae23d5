// The specialists' skill keys in button order and the speech keys, written
// once, with the damage kinds their rules add. The prequel companion's row
// has its copied speech in third place.
#pragma once

#include <array>
#include <string_view>

#include "fighters/FighterRoster.h"
#include "fighters/Loadout.h"

struct AdeptKeys {
    static constexpr std::string_view RENNOA_SWEEP = "rennoa_sweep";
    static constexpr std::string_view RENNOA_VAULT = "rennoa_vault";
    static constexpr std::string_view RENNOA_COUNTER = "rennoa_counter";
    static constexpr std::string_view RENNOA_FOCUS = "rennoa_focus";
    static constexpr std::string_view KADREL_WEAPON = "kadrel_weapon";
    static constexpr std::string_view KADREL_AMBUSH = "kadrel_ambush";
    static constexpr std::string_view KADREL_BREAK = "kadrel_break";
    static constexpr std::string_view KADREL_CHAIN = "kadrel_chain";
    static constexpr std::string_view SPEECH_STOP = "speech_stop";
    static constexpr std::string_view SPEECH_BLAST = "speech_blast";
    static constexpr std::string_view SPEECH_CRUSH = "speech_crush";
    static constexpr std::string_view THROAT_MEDICINE = "throat_medicine";
    static constexpr std::string_view BRUML_FORM = "bruml_form";
    static constexpr std::string_view BRUML_BRACE = "bruml_brace";
    static constexpr std::string_view BRUML_CHARGE = "bruml_charge";
    static constexpr std::string_view BRUML_ROAR = "bruml_roar";
    static constexpr std::string_view SEVRA_CALL = "sevra_call";
    static constexpr std::string_view SEVRA_BEAM = "sevra_beam";
    static constexpr std::string_view LIOREN_SLASH = "lioren_slash";
    static constexpr std::string_view LIOREN_REVERSE = "lioren_reverse";
    static constexpr std::string_view DOMAIN = "domain";

    // The prequel companion's row is made with its copied speech.
    static constexpr std::array<Loadout, 5> LOADOUTS{{
        {FighterRoster::RENNOA_ID, {RENNOA_SWEEP, RENNOA_VAULT, RENNOA_COUNTER, RENNOA_FOCUS}},
        {FighterRoster::KADREL_ID, {KADREL_WEAPON, KADREL_AMBUSH, KADREL_BREAK, KADREL_CHAIN}},
        {FighterRoster::WENDRIK_ID, {SPEECH_STOP, SPEECH_BLAST, SPEECH_CRUSH, THROAT_MEDICINE}},
        {FighterRoster::BRUML_ID, {BRUML_FORM, BRUML_BRACE, BRUML_CHARGE, BRUML_ROAR}},
        {FighterRoster::LIOREN_ID, {SEVRA_CALL, LIOREN_SLASH, LIOREN_REVERSE, DOMAIN}},
    }};
    static constexpr std::array<std::string_view, 3> SPEECH{SPEECH_STOP, SPEECH_BLAST, SPEECH_CRUSH};

    static constexpr std::string_view PREQUEL_FOLLOW = "prequel_follow";
    static constexpr std::string_view PREQUEL_GUARD = "prequel_guard";
    static constexpr std::string_view PREQUEL_LOVE = "prequel_love";
    // The one cooldown the prequel's follow and guard share.
    static constexpr std::string_view PREQUEL_SWITCH = "prequel_switch";
    static constexpr std::string_view PREQUEL_SPEECH = "prequel_speech";

    // Damage kinds the rules add besides the keys: the counter strike, the
    // soul blade's second cut, the gorilla core's internal hit, the companion
    // unit's claw, the companion's follow-up and the prequel guardian's bonus claw.
    static constexpr std::string_view RENNOA_COUNTER_HIT = "rennoa_counter_hit";
    static constexpr std::string_view KADREL_SOUL = "kadrel_soul";
    static constexpr std::string_view BRUML_INTERNAL = "bruml_internal";
    static constexpr std::string_view SEVRA_STRIKE = "sevra_strike";
    static constexpr std::string_view SEVRA_FOLLOWUP = "sevra_followup";
    static constexpr std::string_view PREQUEL_BONUS = "prequel_bonus";
};
