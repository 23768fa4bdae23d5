/*
 * Turns a starting build into a flat state of ids and attribute values, and answers lookups on it.
 * Ids from the build pass through append_unique, which keeps each list free of repeats and empty
 * names while preserving first-seen order.
 */
#include "sorcerer/SorcererState.h"

#include <algorithm>

SorcererState::SorcererState() : attributes(AttributeSet().values()) {}

SorcererState::SorcererState(const SorcererBuild& build)
    : sorcerer_name(build.sorcerer_name),
      attributes(build.attributes ? build.attributes->values() : AttributeSet().values()) {
    // Without a domain in the build, domain_id stays empty.
    if (build.domain) {
        domain_id = build.domain->id;
    }
    for (const auto& technique : build.techniques) {
        if (technique) {
            append_unique(technique_ids, technique->id);
        }
    }
    for (const auto& background : build.backgrounds) {
        if (background) {
            add_background(*background);
        }
    }
}

// The passives are merged even when the background is already listed. With passives a and b held,
// a background bringing b and c adds only c.
void SorcererState::add_background(const BackgroundData& background) {
    append_unique(background_ids, background.id);
    for (const std::string& passive : background.passive_ids) {
        append_unique(passive_ids, passive);
    }
}

bool SorcererState::has_attribute(std::string_view name) const {
    return attributes.find(std::string(name)) != attributes.end();
}

bool SorcererState::has_technique(std::string_view id) const {
    return contains(technique_ids, id);
}

bool SorcererState::has_in_history(std::string_view entry_id) const {
    return contains(history, entry_id);
}

bool SorcererState::append_unique(std::vector<std::string>& list, const std::string& name) {
    if (name.empty() || contains(list, name)) {
        return false;
    }
    list.push_back(name);
    return true;
}

bool SorcererState::contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
