// Mechanics modules that write every contract call the match makes into a
// shared log and otherwise stay neutral, put in a match's module list in
// place of the real ones, so tests can watch the order of the match's calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "arena/ArenaMatch.h"
#include "fighters/FighterModuleList.h"
#include "fighters/expansion/ArenaRosterExpansion.h"
#include "fighters/shikigami/ShikigamiModule.h"
#include "fighters/slot_machine/Jaxtel.h"

using CallLog = std::vector<std::string>;

template <typename Module>
class Recording : public Module {
  public:
    explicit Recording(CallLog* log) : _log(log) {}

    std::unique_ptr<FighterModule> clone() const override { return std::make_unique<Recording>(*this); }

    void tick(DuelV2Match& match, double dt) override {
        _note("tick");
        Module::tick(match, dt);
    }
    bool release(DuelV2Match& match, int side, const std::string& key) override {
        _note("release " + key + " " + std::to_string(side));
        return Module::release(match, side, key);
    }
    void on_cast(DuelV2Match& match, int side, std::string_view key) override {
        _note("on_cast " + std::string(key) + " " + std::to_string(side));
        Module::on_cast(match, side, key);
    }
    bool cast_hits_units(DuelV2Match& match, int side, std::string_view key) override {
        _note("cast_hits_units " + std::string(key));
        return Module::cast_hits_units(match, side, key);
    }

    void on_damage(DuelV2Match& match, int attacker, std::string_view kind, double dealt) override {
        _note("on_damage " + std::string(kind));
        Module::on_damage(match, attacker, kind, dealt);
    }
    std::vector<EvasionThreat> threats(DuelV2Match& match, int side) override {
        _note("threats " + std::to_string(side));
        return Module::threats(match, side);
    }
    void hurt_unit(DuelV2Match& match, ArenaUnit& unit, int owner, std::string_view kind, double amount,
                   double push, Vec2 origin) override {
        _note("hurt_unit " + std::string(kind));
        Module::hurt_unit(match, unit, owner, kind, amount, push, origin);
    }
    void open(DuelV2Match& match, int side) override {
        _note("open " + std::to_string(side));
        Module::open(match, side);
    }
    void interrupted(DuelV2Match& match, int side) override {
        _note("interrupted " + std::to_string(side));
        Module::interrupted(match, side);
    }

  private:
    void _note(const std::string& call) const {
        _log->push_back(std::string(family_word(this->family())) + " " + call);
    }

    CallLog* _log;
};

// Replaces the match's three mechanics modules with recording ones; call it
// again after every reset, which builds the real ones anew.
inline void install_recorders(ArenaMatch& match, CallLog* log) {
    FighterModuleList list;
    for (const FighterFamily family : {FighterFamily::veyl, FighterFamily::morrak, FighterFamily::quorvath}) {
        if (match.modules.of(family) != nullptr) {
            list.add(match.modules.of(family)->clone());
        }
    }
    list.add(std::make_unique<Recording<ShikigamiModule>>(log));
    list.add(std::make_unique<Recording<ArenaRosterExpansion>>(log));
    list.add(std::make_unique<Recording<Jaxtel>>(log));
    match.modules = list;
    for (int side = 0; side < 2; ++side) {
        match.fighters[side].character = match.module_for(side);
    }
}
