/*
 * Owns the fighter modules of one match and answers which of them covers a family or a side. The
 * vector holds the modules, while `_by_family` and `_served` keep plain pointers into it and have
 * to be refreshed whenever its contents change. Building goes from fighter id to roster family to
 * top-level family to module, and `serving` then remembers its last answer for each side.
 */
#include "fighters/FighterModuleList.h"

#include "core/SameId.h"
#include "duel/DuelMatch.h"
#include "fighters/FighterRoster.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "fighters/morrak/MorrakModule.h"
#include "fighters/quorvath/QuorvathModule.h"
#include "fighters/shikigami/ShikigamiModule.h"
#include "fighters/slot_machine/Jaxtel.h"
#include "fighters/veyl/VeylModule.h"

// Clones live at new addresses, so the family index is rebuilt from them instead of being copied,
// and `_served` starts with nothing known.
FighterModuleList::FighterModuleList(const FighterModuleList& other) {
    _modules.reserve(other._modules.size());
    for (const std::unique_ptr<FighterModule>& module : other._modules) {
        _modules.push_back(module->clone());
    }
    _index_families();
}

FighterModuleList& FighterModuleList::operator=(const FighterModuleList& other) {
    if (this != &other) {
        // Cloning comes first, so an exception from a clone leaves this list as it was. Moving the
        // vector hands over the pointers but not the modules' addresses, so the copy's index still
        // holds.
        FighterModuleList copy(other);
        _modules = std::move(copy._modules);
        _by_family = copy._by_family;
        _served = {};
    }
    return *this;
}

// Neither list keeps an answer about the modules it held before.
FighterModuleList::FighterModuleList(FighterModuleList&& other) noexcept
    : _modules(std::move(other._modules)), _by_family(other._by_family) {
    // Moving an array of raw pointers only copies them, so without this the source's `of` would
    // return modules it no longer owns.
    other._by_family = {};
    other._served = {};
}

FighterModuleList& FighterModuleList::operator=(FighterModuleList&& other) noexcept {
    if (this != &other) {
        _modules = std::move(other._modules);
        _by_family = other._by_family;
        other._by_family = {};
        _served = {};
        other._served = {};
    }
    return *this;
}

FighterModuleList FighterModuleList::for_fighters(std::string_view side0_id, std::string_view side1_id) {
    FighterModuleList list;
    for (const std::string_view id : {side0_id, side1_id}) {
        const std::optional<FighterFamily> family = FighterRoster::family_of(id);
        if (!family) {
            continue;
        }
        const FighterFamily owner = top_level(*family);
        // Fighters from expansion and from specialists both have expansion as owner, so the second
        // finds the module already there.
        if (list.of(owner) == nullptr) {
            list.add(make(owner));
        }
    }
    return list;
}

FighterFamily FighterModuleList::top_level(FighterFamily family) {
    return family == FighterFamily::specialists ? FighterFamily::expansion : family;
}

std::unique_ptr<FighterModule> FighterModuleList::make(FighterFamily family) {
    switch (family) {
        case FighterFamily::veyl:
            return std::make_unique<VeylModule>();
        case FighterFamily::morrak:
            return std::make_unique<MorrakModule>();
        case FighterFamily::quorvath:
            return std::make_unique<QuorvathModule>();
        case FighterFamily::shikigami:
            return std::make_unique<ShikigamiModule>();
        case FighterFamily::expansion:
        case FighterFamily::specialists:
            return std::make_unique<ArenaRosterExpansion>();
        case FighterFamily::slot_machine:
            return std::make_unique<Jaxtel>();
        case FighterFamily::dovren:
            break;  // its moves are the arena match's own
    }
    return nullptr;
}

void FighterModuleList::add(std::unique_ptr<FighterModule> module) {
    // Dropping null here, as `make` gives for dovren, lets the loops over the list dereference
    // each entry without a test.
    if (module) {
        _modules.push_back(std::move(module));
        _index_families();
        _served = {};
    }
}

FighterModule* FighterModuleList::serving(const DuelMatch& match, int side) const {
    if (side != 0 && side != 1) {
        return nullptr;
    }
    const std::string& id = match.fighter(side).definition.id;
    Served& served = _served[static_cast<size_t>(side)];
    // A different fighter id on the side triggers a new search. A null answer is remembered too,
    // which is why `known` is separate from the pointer.
    if (!served.known || !same_id(served.id, id)) {
        served = Served{id, _first_serving(match, side), true};
    }
    return served.module;
}

FighterModule* FighterModuleList::_first_serving(const DuelMatch& match, int side) const {
    for (const std::unique_ptr<FighterModule>& module : _modules) {
        if (module->serves(match, side)) {
            return module.get();
        }
    }
    return nullptr;
}

void FighterModuleList::_index_families() {
    _by_family = {};
    // Backwards, so the first module of a family is the one kept.
    for (auto it = _modules.rbegin(); it != _modules.rend(); ++it) {
        const auto index = static_cast<size_t>((*it)->family());
        if (index < _by_family.size()) {
            _by_family[index] = it->get();
        }
    }
}
