// The roster table: the sixteen fighters in the selection screen's order,
// which is also the order an arena pick and the training run index. It is the
// one list of fighter ids; the selection, setup, training and arena screens,
// the matches and the battle record read it here.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "fighters/RosterEntry.h"

class FighterRoster {
  public:
    static constexpr std::string_view VEYL_ID = "duel_veyl";
    static constexpr std::string_view MORRAK_ID = "duel_morrak";
    static constexpr std::string_view QUORVATH_ID = "quorvath";
    static constexpr std::string_view DOVREN_ID = "dovren";
    static constexpr std::string_view ILVANE_ID = "ilvane";
    static constexpr std::string_view KESTRIN_ID = "kestrin";
    static constexpr std::string_view HOLVARD_ID = "holvard";
    static constexpr std::string_view BRENNIK_ID = "brennik";
    static constexpr std::string_view GARVO_ID = "garvo";
    static constexpr std::string_view RENNOA_ID = "rennoa";
    static constexpr std::string_view KADREL_ID = "kadrel";
    static constexpr std::string_view WENDRIK_ID = "wendrik";
    static constexpr std::string_view BRUML_ID = "bruml";
    static constexpr std::string_view LIOREN_ID = "lioren";
    static constexpr std::string_view JAXTEL_ID = "jaxtel";
    static constexpr std::string_view LIOREN_PREQUEL_ID = "lioren_prequel";

    static constexpr int COUNT = 16;
    // Slots of the selection grid; the companion's second form has none of its own.
    static constexpr int GRID_SLOTS = 15;
    // The technique duel's pair: the first fixed fighter on side 0, the second on side 1.
    static constexpr int VEYL_INDEX = 0;
    static constexpr int MORRAK_INDEX = 1;

    static const std::array<RosterEntry, COUNT> ENTRIES;

    // A second form has no grid slot of its own: it is chosen through its
    // first form's slot (the companion's prequel form through slot 13).
    struct SecondForm {
        int index;
        int first_form;
    };
    static constexpr std::array<SecondForm, 1> SECOND_FORMS{{{15, 13}}};

    // The row of a roster index, or null outside 0..15.
    static const RosterEntry* at(int index);
    // The row of a fighter id, or null for a fighter the roster does not list.
    static const RosterEntry* find(std::string_view id);
    static std::optional<FighterFamily> family_of(std::string_view id);
};
