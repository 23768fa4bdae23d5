// The technique module of a fixed fighter, chosen by its definition id when
// the fighter is built. The release modules of the two fixed fighters
// implement it; every other fighter has none.
#pragma once

#include <string>

class DuelV2Match;

class DuelCharacter {
  public:
    virtual ~DuelCharacter() = default;

    // Turns the finished wind-up of `key` of the fighter on `side` into what
    // the technique makes. Answers whether the module handled the key; the
    // match releases every key a module leaves alone by its own rules.
    virtual bool release(DuelV2Match& /*match*/, int /*side*/, const std::string& /*key*/) { return false; }
};
