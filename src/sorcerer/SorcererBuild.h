// The starting build of a sorcerer for the build roulette: a name, optional
// attributes and domain, and the techniques and backgrounds it starts with.
// Empty list slots are allowed in data and are skipped when a state is built.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/AttributeSet.h"
#include "data/TechniqueData.h"
#include "sorcerer/BackgroundData.h"
#include "sorcerer/DomainData.h"

class JsonReader;

class SorcererBuild {
  public:
    static constexpr const char* CLASS_NAME = "SorcererBuild";

    std::string sorcerer_name;
    std::optional<AttributeSet> attributes;  // none: the attribute defaults apply
    std::optional<DomainData> domain;
    std::vector<std::optional<TechniqueData>> techniques;
    std::vector<std::optional<BackgroundData>> backgrounds;

    void read_fields(JsonReader& reader);
};
