// Chooses the technique module of the two fixed fighters by definition id and
// hands that choice to the fighters as their module factory. The
// technique-duel match installs it while it builds its fighters, so they get
// their modules at construction, and takes it away again afterwards so that
// fighters built elsewhere are left as they were.
#pragma once

#include <memory>
#include <string>

#include "characters/DuelCharacter.h"

class FixedCharacters {
  public:
    static constexpr const char* VEYL_ID = "duel_veyl";
    static constexpr const char* MORRAK_ID = "duel_morrak";

    // Installs the factory for as long as it lives; no factory is left behind.
    class Installed {
      public:
        Installed();
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
    };

    // The module for a definition id, or null for a fighter that has none.
    static std::shared_ptr<DuelCharacter> for_definition(const std::string& definition_id);
};
