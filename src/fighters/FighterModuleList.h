// The modules a match owns: one top-level module for each family its two
// fighters come from, built explicitly from the fighters at every reset and
// copied module by module with the match. A question about one side goes to
// the module that serves it (`serving`); a hook every module may answer is a
// pass over the list in the order that hook names (`each`).
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fighters/FighterFamily.h"
#include "fighters/FighterModule.h"

class DuelMatch;

class FighterModuleList {
  public:
    // The orders the arena's passes run in: the modules' step (after the
    // technique duel's own), their reactions to a hit that took health, and
    // the threats they add for the evasion model.
    static constexpr std::array<FighterFamily, 3> STEP_ORDER{
        FighterFamily::shikigami, FighterFamily::expansion, FighterFamily::slot_machine};
    static constexpr std::array<FighterFamily, 2> DAMAGE_REACTION_ORDER{FighterFamily::slot_machine,
                                                                        FighterFamily::expansion};
    static constexpr std::array<FighterFamily, 3> THREAT_ORDER{
        FighterFamily::shikigami, FighterFamily::expansion, FighterFamily::slot_machine};
    // The modules whose factors a hit's amount and a fighter's speed take, in
    // the order they multiply in.
    static constexpr std::array<FighterFamily, 2> FACTOR_ORDER{FighterFamily::slot_machine,
                                                               FighterFamily::expansion};
    // The modules asked to give up what they have in flight when a line dispels it.
    static constexpr std::array<FighterFamily, 3> DISPEL_ORDER{
        FighterFamily::shikigami, FighterFamily::expansion, FighterFamily::slot_machine};

    FighterModuleList() = default;
    FighterModuleList(const FighterModuleList& other);
    FighterModuleList& operator=(const FighterModuleList& other);
    FighterModuleList(FighterModuleList&& other) noexcept;
    FighterModuleList& operator=(FighterModuleList&& other) noexcept;
    ~FighterModuleList() = default;

    // The modules the fighters of these two ids need, side 0's first; a
    // fighter the roster does not list, or whose family has no module yet, needs none.
    static FighterModuleList for_fighters(std::string_view side0_id, std::string_view side1_id);
    // The family whose module is in the list for a fighter of this family:
    // the specialists are reached through the expansion module.
    static FighterFamily top_level(FighterFamily family);
    // A new top-level module of the family, or null for a family without one.
    static std::unique_ptr<FighterModule> make(FighterFamily family);

    void add(std::unique_ptr<FighterModule> module);
    void clear() {
        _modules.clear();
        _by_family = {};
        _served = {};
    }
    size_t size() const { return _modules.size(); }
    bool empty() const { return _modules.empty(); }

    // The module that serves the fighter on the side now, or null.
    FighterModule* serving(const DuelMatch& match, int side) const;
    // The first module of the family, or null.
    FighterModule* of(FighterFamily family) const {
        const auto index = static_cast<size_t>(family);
        return index < _by_family.size() ? _by_family[index] : nullptr;
    }
    // The first module of that class, or null.
    template <typename Module>
    Module* find() const {
        for (const std::unique_ptr<FighterModule>& module : _modules) {
            if (auto* found = dynamic_cast<Module*>(module.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // One pass: `call(module)` for each module of the named families, in the
    // order named; families not named are left out of this pass.
    template <typename Call>
    void each(std::span<const FighterFamily> order, Call&& call) const {
        for (const FighterFamily family : order) {
            if (FighterModule* module = of(family)) {
                call(*module);
            }
        }
    }
    // `call(module)` for every module of the list.
    template <typename Call>
    void each(Call&& call) const {
        for (const std::unique_ptr<FighterModule>& module : _modules) {
            call(*module);
        }
    }
    template <typename Call>
    void each(std::initializer_list<FighterFamily> order, Call&& call) const {
        each(std::span<const FighterFamily>(order.begin(), order.size()), call);
    }

  private:
    FighterModule* _first_serving(const DuelMatch& match, int side) const;
    void _index_families();

    std::vector<std::unique_ptr<FighterModule>> _modules;
    // The first module of each family, by the family's place in the enum:
    // `of` is asked many times a step, and a module's family never changes.
    std::array<FighterModule*, FIGHTER_FAMILY_WORDS.entries.size()> _by_family{};
    // The last answer of `serving` for each side and the fighter id it was
    // for: the question comes many times a step, and whether a module serves
    // a fighter depends on the fighter's id alone.
    struct Served {
        std::string id;
        FighterModule* module = nullptr;
        bool known = false;
    };
    mutable std::array<Served, 2> _served;
};
