// A background of a built sorcerer (its origin or schooling), which brings a
// list of passive ids with it.
#pragma once

#include <string>
#include <vector>

class JsonReader;

class BackgroundData {
  public:
    static constexpr const char* CLASS_NAME = "BackgroundData";

    std::string id;
    std::string display_name;
    std::string description;
    std::vector<std::string> passive_ids;

    void read_fields(JsonReader& reader);
};
