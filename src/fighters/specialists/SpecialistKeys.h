// The specialists' skill keys in button order and the speech keys, written
// once. The prequel companion's row has its copied speech in third place.
#pragma once

#include <array>
#include <string_view>

#include "fighters/FighterRoster.h"
#include "fighters/Loadout.h"

struct SpecialistKeys {
    // The prequel companion's row is made with its copied speech.
    static constexpr std::array<Loadout, 5> LOADOUTS{{
        {FighterRoster::RENNOA_ID, {"rennoa_sweep", "rennoa_vault", "rennoa_counter", "rennoa_focus"}},
        {FighterRoster::KADREL_ID, {"kadrel_weapon", "kadrel_ambush", "kadrel_break", "kadrel_chain"}},
        {FighterRoster::WENDRIK_ID, {"speech_stop", "speech_blast", "speech_crush", "throat_medicine"}},
        {FighterRoster::BRUML_ID, {"bruml_form", "bruml_brace", "bruml_charge", "bruml_roar"}},
        {FighterRoster::LIOREN_ID, {"sevra_call", "lioren_slash", "lioren_reverse", "domain"}},
    }};

    static constexpr std::string_view SPEECH_STOP = "speech_stop";
    static constexpr std::array<std::string_view, 3> SPEECH{SPEECH_STOP, "speech_blast", "speech_crush"};

    static constexpr std::string_view PREQUEL_FOLLOW = "prequel_follow";
    static constexpr std::string_view PREQUEL_GUARD = "prequel_guard";
    static constexpr std::string_view PREQUEL_LOVE = "prequel_love";
    // The one cooldown the prequel's follow and guard share.
    static constexpr std::string_view PREQUEL_SWITCH = "prequel_switch";
    static constexpr std::string_view PREQUEL_SPEECH = "prequel_speech";

    static constexpr std::string_view RENNOA_SWEEP = "rennoa_sweep";
    static constexpr std::string_view RENNOA_VAULT = "rennoa_vault";
    static constexpr std::string_view BRUML_FORM = "bruml_form";
    static constexpr std::string_view BRUML_BRACE = "bruml_brace";
    static constexpr std::string_view BRUML_CHARGE = "bruml_charge";
    static constexpr std::string_view SEVRA_CALL = "sevra_call";
    static constexpr std::string_view SEVRA_BEAM = "sevra_beam";
    static constexpr std::string_view LIOREN_REVERSE = "lioren_reverse";
    static constexpr std::string_view KADREL_AMBUSH = "kadrel_ambush";
    static constexpr std::string_view KADREL_BREAK = "kadrel_break";
    static constexpr std::string_view KADREL_CHAIN = "kadrel_chain";
    // The soul blade's second cut, a damage kind of its own.
    static constexpr std::string_view KADREL_SOUL = "kadrel_soul";
};
