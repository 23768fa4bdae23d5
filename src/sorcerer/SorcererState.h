// A sorcerer being built by the roulette: its attributes by name, domain,
// techniques, backgrounds and passives (each listed once), and the history of
// every roulette entry it has received, in order, which later entries may
// require or exclude.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sorcerer/BackgroundData.h"
#include "sorcerer/SorcererBuild.h"

class SorcererState {
  public:
    std::string sorcerer_name;
    std::map<std::string, double> attributes;
    std::string domain_id;
    std::vector<std::string> technique_ids;
    std::vector<std::string> background_ids;
    std::vector<std::string> passive_ids;
    std::vector<std::string> history;

    // A state with the default attributes and nothing else.
    SorcererState();
    explicit SorcererState(const SorcererBuild& build);

    // Adds the background and its passives, each only once.
    void add_background(const BackgroundData& background);

    bool has_attribute(std::string_view name) const;
    bool has_technique(std::string_view id) const;
    bool has_in_history(std::string_view entry_id) const;

    // Appends the name unless the list already holds it; empty names are
    // never listed. Returns whether it was added.
    static bool append_unique(std::vector<std::string>& list, const std::string& name);
    static bool contains(const std::vector<std::string>& list, std::string_view name);
};
