// A roster of small fixture fighters for arena tests: the two fixed
// fighters' stand-ins and, for every other roster fighter, a definition under
// its roster id holding every key its buttons and rules name. Each technique
// has its own cost, cooldown and caption, so a table over the roster can tell
// which technique a rule read.
//
//   ArenaMatchProbe match(ArenaFixture::table());
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "arena/ArenaMatch.h"
#include "data/DuelDomainData.h"
#include "fighters/FighterRoster.h"
#include "support/FighterFixture.h"

class ArenaFixture {
  public:
    // The keys a fixture fighter holds, in order; its technique of the i-th
    // key costs cost_of(i) and cools down for cooldown_of(i).
    static std::vector<std::string_view> keys(int index) {
        struct Row {
            std::string_view id;
            std::vector<std::string_view> keys;
        };
        using R = FighterRoster;
        static const Row ROWS[] = {
            {R::QUORVATH_ID, {"sweep", "rush", "stomp", "model"}},
            {R::DOVREN_ID, {"lunge", "divergent", "dovren_step", "crushing", "punch"}},
            {R::ILVANE_ID,
             {"dog", "nue", "toad", "serpent", "rabbits", "elephant", "ritual", "punch", "domain"}},
            {R::KESTRIN_ID, {"nail", "resonance", "hairpin", "hairpin_chain", "punch"}},
            {R::HOLVARD_ID, {"ratio", "precision", "collapse", "overtime", "punch"}},
            {R::BRENNIK_ID, {"convergence", "piercing", "supernova", "flow", "punch"}},
            {R::GARVO_ID, {"boogie", "feint", "stone", "cheer", "punch"}},
            {R::RENNOA_ID, {"rennoa_sweep", "rennoa_vault", "rennoa_counter", "rennoa_focus", "punch"}},
            {R::KADREL_ID, {"kadrel_weapon", "kadrel_ambush", "kadrel_break", "kadrel_chain", "punch"}},
            {R::WENDRIK_ID, {"speech_stop", "speech_blast", "speech_crush", "throat_medicine", "punch"}},
            {R::BRUML_ID, {"bruml_form", "bruml_brace", "bruml_charge", "bruml_roar", "punch"}},
            {R::LIOREN_ID, {"sevra_call", "lioren_slash", "lioren_reverse", "domain", "punch", "sevra_beam"}},
            {R::JAXTEL_ID,
             {"jaxtel_doors", "jaxtel_ball", "jaxtel_rush", "domain", "punch", "jaxtel_jackpot_strike"}},
            {R::LIOREN_PREQUEL_ID,
             {"prequel_follow", "prequel_guard", "prequel_love", "punch", "prequel_speech"}},
        };
        for (const Row& row : ROWS) {
            if (row.id == R::at(index)->id) {
                return row.keys;
            }
        }
        return {};
    }
    static double cost_of(size_t i) { return 10.0 + static_cast<double>(i); }
    static double cooldown_of(size_t i) { return 2.0 + 0.5 * static_cast<double>(i); }
    static std::string caption_of(std::string_view key) { return "名·" + std::string(key); }

    static CombatantDefinition definition(int index) {
        if (index == FighterRoster::VEYL_INDEX) {
            return FighterFixture::veyl();
        }
        if (index == FighterRoster::MORRAK_INDEX) {
            return FighterFixture::morrak();
        }
        CombatantDefinition d = FighterFixture(std::string(FighterRoster::at(index)->id))
                                    .attributes(4000.0, 60.0, 200.0, 300.0)
                                    .build();
        const std::vector<std::string_view> list = keys(index);
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string key(list[i]);
            DuelDomainData domain;
            DuelTechniqueData plain;
            DuelTechniqueData& t = key == "domain" ? domain : plain;
            t.id = key;
            t.display_name = caption_of(key);
            t.energy_cost = cost_of(i);
            t.cooldown = cooldown_of(i);
            t.windup = 0.2;
            t.recovery = 0.1;
            t.cast_range = key == "punch" ? 225.0 : 900.0;
            t.duration = 6.0;
            d.add_technique(t);
        }
        // Factors the fighters' rules multiply or divide by are 1, so a
        // fixture fighter hits, moves and punches at the common strength.
        for (const std::string_view factor : neutral_factors(index)) {
            d.passive_parameters.set_number(factor, 1.0);
        }
        return d;
    }

    static std::vector<std::string_view> neutral_factors(int index) {
        const std::string_view id = FighterRoster::at(index)->id;
        if (id == FighterRoster::RENNOA_ID) {
            return {"cloud_damage", "focus_damage", "focus_speed", "focus_attack_speed", "dagger_speed"};
        }
        if (id == FighterRoster::KADREL_ID) {
            return {"inverted_damage", "soul_damage", "inverted_timing", "soul_timing"};
        }
        if (id == FighterRoster::BRUML_ID) {
            return {"gorilla_damage", "gorilla_speed", "sister_front", "sister_back"};
        }
        return {};
    }

    static std::shared_ptr<const ArenaMatch::Definitions> table() {
        auto made = std::make_shared<ArenaMatch::Definitions>();
        for (int index = 0; index < FighterRoster::COUNT; ++index) {
            (*made)[static_cast<size_t>(index)] =
                std::make_shared<const CombatantDefinition>(definition(index));
        }
        return made;
    }

    // The fixture roster with one fighter's definition changed.
    static std::shared_ptr<const ArenaMatch::Definitions> table_with(
        int index, const std::function<void(CombatantDefinition&)>& change) {
        auto made = std::make_shared<ArenaMatch::Definitions>(*table());
        CombatantDefinition changed = *(*made)[static_cast<size_t>(index)];
        change(changed);
        (*made)[static_cast<size_t>(index)] = std::make_shared<const CombatantDefinition>(std::move(changed));
        return made;
    }
    // The fighter's own technique of the key, to change in `table_with`.
    static DuelTechniqueData& technique(CombatantDefinition& definition, std::string_view key) {
        return *definition.get_technique(key);
    }
};
