/*
 * Keeps the fixed table of roster fighters and finds entries in it by position or by id. Lookups
 * return pointers into the static array, so callers own nothing and may keep them. `family_of`
 * builds on `find`, and the module list starts from its answer when it picks modules for a match.
 */
#include "fighters/FighterRoster.h"

#include "core/SameId.h"

using R = FighterRoster;
using F = FighterFamily;

// An entry's leading number equals its place in the array, and `at` goes by place, so inserting a
// row in the middle means renumbering those after it.
const std::array<RosterEntry, FighterRoster::COUNT> FighterRoster::ENTRIES{{
    {0, R::VEYL_ID, "data/duel/veyl", "维尔", "assets/duel/veyl", 0, F::veyl},
    {1, R::MORRAK_ID, "data/duel/morrak", "莫拉克", "assets/duel/morrak", 1, F::morrak},
    {2, R::QUORVATH_ID, "data/duel/quorvath", "奎尔瓦", "assets/duel/v2/quorvath", 2, F::quorvath},
    {3, R::DOVREN_ID, "data/duel/dovren", "多伦", "assets/duel/dovren", 3, F::dovren},
    {4, R::ILVANE_ID, "data/duel/ilvane", "伊尔凡", "assets/duel/ilvane/portrait", 4, F::shikigami},
    {5, R::KESTRIN_ID, "data/duel/kestrin", "凯丝琳", "assets/duel/roster/kestrin", 5, F::expansion},
    {6, R::HOLVARD_ID, "data/duel/holvard", "霍瓦德", "assets/duel/roster/holvard", 6, F::expansion},
    {7, R::BRENNIK_ID, "data/duel/brennik", "布伦尼", "assets/duel/roster/brennik", 7, F::expansion},
    {8, R::GARVO_ID, "data/duel/garvo", "加尔沃", "assets/duel/roster/garvo", 8, F::expansion},
    {9, R::RENNOA_ID, "data/duel/rennoa", "伦诺娅", "assets/duel/roster/rennoa", 9, F::specialists},
    {10, R::KADREL_ID, "data/duel/kadrel", "卡德雷", "assets/duel/roster/kadrel", 10, F::specialists},
    {11, R::WENDRIK_ID, "data/duel/wendrik", "温德里", "assets/duel/roster/wendrik", 11, F::specialists},
    {12, R::BRUML_ID, "data/duel/bruml", "布鲁姆", "assets/duel/roster/bruml", 12, F::specialists},
    {13, R::LIOREN_ID, "data/duel/lioren", "利奥伦", "assets/duel/roster/lioren", 13, F::specialists},
    {14, R::JAXTEL_ID, "data/duel/jaxtel", "贾克泰", "assets/duel/jaxtel", 14, F::slot_machine},
    {15, R::LIOREN_PREQUEL_ID, "data/duel/lioren_prequel", "利奥伦（前传卷）",
     "assets/duel/roster/lioren_prequel", std::nullopt, F::specialists},
}};

const RosterEntry* FighterRoster::at(int index) {
    // Tested while still an int: -1 converted to size_t would become a huge index.
    if (index < 0 || index >= COUNT) {
        return nullptr;
    }
    return &ENTRIES[static_cast<size_t>(index)];
}

const RosterEntry* FighterRoster::find(std::string_view id) {
    for (const RosterEntry& entry : ENTRIES) {
        // The same test `FighterModuleList::serving` applies to its remembered id, so both agree
        // on which ids are equal.
        if (same_id(entry.id, id)) {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<FighterFamily> FighterRoster::family_of(std::string_view id) {
    const RosterEntry* entry = find(id);
    // The family is given as listed: a specialists entry stays specialists, and turning that into
    // expansion is left to `FighterModuleList::top_level`.
    return entry ? std::optional<FighterFamily>(entry->family) : std::nullopt;
}
