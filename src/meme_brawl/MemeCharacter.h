// One meme character as data: its names, credit, images, base numbers and
// the numbers of its one skill. Files live in data/meme_brawl, one per key.
#pragma once

#include <string>
#include <string_view>

#include "data/JsonReader.h"
#include "data/LoadStatus.h"
#include "meme_brawl/MemeRoster.h"
#include "meme_brawl/MemeSkill.h"

class MemeCharacter {
  public:
    static constexpr const char* DEFAULT_CONTRIBUTOR = "热心网友";

    std::string key;  // which of the six it is
    MemeSkillKind kind = MemeSkillKind::PULL_KICK;

    std::string character_name;  // the actor's name inside the match and on the recap
    std::string contributor = DEFAULT_CONTRIBUTOR;
    // Image resource paths; "" for none.
    std::string portrait;           // battle sprite, slot, HUD, result and recap portrait
    std::string intro_portrait;     // selection card and opening art
    std::string cast_portrait;      // sprite while casting
    std::string hurt_portrait;      // sprite while flashing from a hit
    std::string awakened_portrait;  // sprite and portraits once it holds the sword
    double hp = 1200.0;             // starting and maximum health
    double speed = 300.0;           // base speed, world units per second
    double contact = 35.0;          // damage of one contact hit
    MemeSkill skill;

    // Reads the file of the character with the given choice index. The status
    // is not ok when the file cannot be read, a value has the wrong type or a
    // value the character's skill needs is missing.
    LoadStatus load(std::string_view resource_path, int index);

    void read_fields(JsonReader& reader);
};
