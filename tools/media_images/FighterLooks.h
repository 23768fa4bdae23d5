// The look of every fighter that has a picture: the two fixed fighters, the
// summoned combatant, the sixteen roster fighters and the alternate forms.
#pragma once

#include <string>
#include <vector>

#include "FighterLook.h"

class FighterLooks {
  public:
    // The look of a fighter id (`veyl` and `duel_veyl` are the same fighter);
    // an unknown id gets the first fixed fighter's look.
    static FighterLook of(const std::string& id);
    // The roster ids in menu order.
    static const std::vector<std::string>& roster();
};
