// The technique module of a fixed fighter, chosen by its definition id when
// the fighter is built. The release modules of the two fixed fighters
// implement it; every other fighter has none.
#pragma once

class DuelCharacter {
  public:
    virtual ~DuelCharacter() = default;
};
