// The shikigami summoner's skill keys, written once: the seven the match
// routes to its module and the four picker slots with their two choices each.
#pragma once

#include <array>
#include <string_view>

struct ShikigamiKeys {
    static constexpr std::string_view DOG = "dog";
    static constexpr std::string_view NUE = "nue";
    static constexpr std::string_view TOAD = "toad";
    static constexpr std::string_view SERPENT = "serpent";
    static constexpr std::string_view RABBITS = "rabbits";
    static constexpr std::string_view ELEPHANT = "elephant";
    static constexpr std::string_view RITUAL = "ritual";
    static constexpr std::string_view DOMAIN = "domain";

    static constexpr std::array<std::string_view, 7> KEYS{DOG, NUE, TOAD, SERPENT, RABBITS, ELEPHANT, RITUAL};
    static constexpr int SLOTS = 4;
    static constexpr std::array<std::array<std::string_view, 2>, SLOTS> PAIRS{{
        {DOG, NUE},
        {TOAD, SERPENT},
        {RABBITS, ELEPHANT},
        {DOMAIN, RITUAL},
    }};
};
