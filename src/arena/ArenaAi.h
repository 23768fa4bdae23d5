// The arena's AI for every roster fighter but the two fixed ones (those play
// their technique-duel AI): each frame its brain's bookkeeping, and at every
// decision interval one decision. A fighter whose module plays the whole turn
// is handed over at once; otherwise (or when that module decided nothing) the
// AI tries the domain, sets the default movement, backs off after a whiffed
// punch, and then lets the fighter's module decide (`FighterModule::ai`). A
// fighter without a module of its own, the delayed-punch fighter, plays the
// close-combat routine here, as does one whose module decided nothing.
//
// It acts only through the match's public actions: casts aimed at the
// enemy's position, dashes, the simple domain, the move vector and the
// brain's black-flash confirmation.
#pragma once

class ArenaMatch;
struct ArenaAiGeometry;

class ArenaAi {
  public:
    // Default movement: walk in when farther than the punch minus this; at
    // range, close in beyond APPROACH, back off inside KEEP_AWAY, circle between.
    static constexpr double INSIDE_MARGIN = 40.0;
    static constexpr double INSIDE_STRAFE = 0.2;
    static constexpr double STRAFE = 0.6;
    static constexpr double APPROACH = 950.0;
    static constexpr double KEEP_AWAY = 600.0;
    static constexpr double BACK_OFF = 0.8;
    // The back-off after a whiff: away, with this much circling.
    static constexpr double RETREAT_STRAFE = 0.35;
    // The close-combat routine.
    static constexpr double CLOSE_STRAFE = 0.15;
    static constexpr double STEP_DISTANCE = 650.0;
    static constexpr double LUNGE_DISTANCE = 900.0;

    // One frame of `dt` real seconds for `side`. Fixed fighters are not played here.
    static void turn(ArenaMatch& match, int side, double dt);
    // The common default movement for the measures.
    static void default_move(ArenaMatch& match, int side, const ArenaAiGeometry& g);
    // The delayed-punch fighter's routine (and that of any fighter whose
    // module takes no decision): punches, guard breaks and echoes at close
    // range, the step and the lunge to close in, a dash from far away.
    static void close_combat(ArenaMatch& match, int side, const ArenaAiGeometry& g);
};
