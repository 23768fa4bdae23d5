// The six meme characters in menu order. A character's place in `KEYS` is
// its choice index, names its data file and decides which one skill it uses;
// nothing else in the brawl lists the characters.
#pragma once

#include <array>
#include <optional>
#include <string_view>

// The one automatic skill of each character, in menu order.
enum class MemeSkillKind {
    PULL_KICK,  // pulls the enemy close, then kicks it away
    SLASH,      // fires a flying slash at the enemy
    SWAP,       // teleports and charges its contact hits, with a black-flash chance
    SUMMON,     // calls summons that chase and hit the enemy
    JUDGMENT,   // takes up the executioner's sword, then seals the enemy's skill
    DRAG,       // grabs a near enemy, drags and throws it; dodges hits by chance
};

class MemeRoster {
  public:
    static constexpr std::string_view HALF_VEYL = "half_veyl";
    static constexpr std::string_view MORRAK_BLOB = "morrak_blob";
    static constexpr std::string_view GARVO_VIBRASLAP = "garvo_vibraslap";
    static constexpr std::string_view FALKUN = "falkun";
    static constexpr std::string_view OSTRAND = "ostrand";
    static constexpr std::string_view SEVRA_BLOB = "sevra_blob";

    static constexpr int COUNT = 6;
    static constexpr std::array<std::string_view, COUNT> KEYS = {HALF_VEYL, MORRAK_BLOB, GARVO_VIBRASLAP,
                                                                 FALKUN,    OSTRAND,     SEVRA_BLOB};
    static constexpr std::array<MemeSkillKind, COUNT> SKILLS = {
        MemeSkillKind::PULL_KICK, MemeSkillKind::SLASH,    MemeSkillKind::SWAP,
        MemeSkillKind::SUMMON,    MemeSkillKind::JUDGMENT, MemeSkillKind::DRAG};

    static constexpr bool valid_index(int index) { return index >= 0 && index < COUNT; }

    static std::optional<int> index_of(std::string_view key) {
        for (int index = 0; index < COUNT; ++index) {
            if (KEYS[index] == key) {
                return index;
            }
        }
        return std::nullopt;
    }
};
