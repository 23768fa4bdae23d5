// The id, names and power of a technique. The duel's technique numbers live
// in DuelTechniqueData, which extends it.
#pragma once

#include <string>

class JsonReader;

class TechniqueData {
  public:
    std::string id;  // the skill key ("punch", "blue", "domain", ...)
    std::string display_name;
    std::string description;
    double power = 1.0;  // 0..100 damage per unit of base attack

    TechniqueData() = default;
    TechniqueData(const TechniqueData&) = default;
    TechniqueData& operator=(const TechniqueData&) = default;
    TechniqueData(TechniqueData&&) = default;
    TechniqueData& operator=(TechniqueData&&) = default;
    virtual ~TechniqueData() = default;

    virtual void read_fields(JsonReader& reader);
};
