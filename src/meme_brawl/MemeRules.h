// Everything a meme battle is built from: the arena's five numbers from the
// rules file and the six characters, read afresh for every match. When a file
// cannot be read or lacks a value it needs, the rules say why and the match
// refuses to start; a warning names the file and the field.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/JsonReader.h"
#include "data/LoadStatus.h"
#include "meme_brawl/MemeArena.h"
#include "meme_brawl/MemeCharacter.h"
#include "meme_brawl/MemeRoster.h"

class MemeRules {
  public:
    static constexpr std::string_view DATA_FOLDER = "data/meme_brawl";
    static constexpr std::string_view RULES_FILE = "rules";
    // An arena side shorter than an actor's diameter + 1 becomes this.
    static constexpr double DEFAULT_WIDTH = 900.0;
    static constexpr double DEFAULT_HEIGHT = 1100.0;
    // Larger bodies would not fit the default arena either.
    static constexpr double MAX_RADIUS = 400.0;

    MemeArena arena;
    std::array<MemeCharacter, MemeRoster::COUNT> characters;  // in menu order
    std::string refusal;                                      // why the match cannot run; "" when it can

    // Reads `<folder>/rules` and the six character files beside it. A
    // relative folder lies under the game's root.
    static MemeRules load(std::string_view folder = DATA_FOLDER);

    bool usable() const { return refusal.empty(); }
    // The character with the choice index; any other index reads as the first.
    const MemeCharacter& character(int index) const {
        return characters[MemeRoster::valid_index(index) ? index : 0];
    }

  private:
    void _read_arena(JsonReader& reader);
    void _restore_short_side(const char* name, double& side, double fallback);
    void _refuse(const LoadStatus& status);
};
