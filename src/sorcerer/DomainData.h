// A domain a built sorcerer can own: its id and texts, its strength and the
// visual-effect scene that would show it. Read from data; nothing in the duel
// uses it.
#pragma once

#include <optional>
#include <string>

class JsonReader;

class DomainData {
  public:
    static constexpr const char* CLASS_NAME = "DomainData";

    std::string id;
    std::string display_name;
    std::string description;
    double amplitude = 1.0;
    std::optional<std::string> effect_scene;  // resource path of the scene, none when not set

    void read_fields(JsonReader& reader);
};
