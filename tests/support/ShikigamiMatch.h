// An arena match on the shikigami fixture roster with the summoner on side 0
// and the AI off, and the moves its tests repeat: standing the two fighters
// apart, sending a shikigami strike straight at the enemy, and stepping the
// fight on until nothing of the module is left in flight.
#pragma once

#include <string>

#include "fighters/shikigami/ShikigamiModule.h"
#include "support/ArenaMatchProbe.h"
#include "support/ShikigamiFixture.h"

class ShikigamiMatch : public ArenaMatchProbe {
  public:
    static constexpr int ILVANE = 4;
    static constexpr int DOVREN = 3;
    static constexpr Vec2 HOME{1000.0, 1600.0};

    explicit ShikigamiMatch(int opponent = DOVREN, int summoner_side = 0)
        : ArenaMatchProbe(ShikigamiFixture::table()) {
        if (summoner_side == 0) {
            pick(ILVANE, opponent);
        } else {
            pick(opponent, ILVANE);
        }
        ai_enabled = false;
        start();
    }

    ShikigamiModule& shadow() { return *shadows(); }

    // The summoner's side at HOME, facing the other side `distance` along +x.
    void stand(double distance, int summoner_side = 0) {
        fighters[summoner_side].pos = HOME;
        fighters[1 - summoner_side].pos = HOME + Vec2{distance, 0.0};
        fighters[summoner_side].cast_direction = Vec2{1.0, 0.0};
    }

    // The technique's release for the side, as a finished wind-up gives it.
    void release(const std::string& key, int side = 0) { _release_cast(side, key); }

    // The summoner's domain opens at once, as its release opens it.
    void open_shadow_domain(int side = 0) { release("domain", side); }

    // Steps until no strike flies (or `limit` seconds pass).
    void settle(double limit = 2.0) {
        tick_until([&] { return shadow().attacks.empty(); }, STEP, limit);
    }
    void run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += STEP) {
            tick(STEP);
        }
    }
};
