// Victory posters: the winner as a posed half-figure over a burst of its own
// light, its emblem and speed lines, with its name in brush lettering and a
// "胜" seal on a clear dark band below the figure. The arena's posters are
// 720 x 1160 (shown across the canvas, 1740 high); the technique duel's two
// fill the whole canvas and share one layout: the figure above, the name, the
// winner line on the place the game keeps for it, and a quiet foot for the
// time line and buttons laid over it. The first fixed fighter's poster
// carries its winner line in the art (the game writes none for that side);
// the second's leaves that place clear for the game's own line and carries a
// speech bubble exactly where the game blanks it and writes the farewell.
#pragma once

#include <string>
#include <vector>

#include "FighterLook.h"
#include "FigurePainter.h"
#include "PixelBuffer.h"
#include "Studio.h"
#include "core/Rng.h"

class PosterArt {
  public:
    static constexpr int ARENA_WIDTH = 720;
    static constexpr int ARENA_HEIGHT = 1160;
    static constexpr int DUEL_WIDTH = 720;
    static constexpr int DUEL_HEIGHT = 1560;

    static PixelBuffer arena(Studio& studio, Rng& rng, const FighterLook& look);
    static PixelBuffer duel_veyl(Studio& studio, Rng& rng);
    static PixelBuffer duel_morrak(Studio& studio, Rng& rng);

    // Where the game writes "VictoryWinner" on the second fighter's poster, and
    // where the first fighter's poster carries its own winner line, in poster pixels.
    static Rect2 duel_winner_line();
    // Where the game blanks the second fighter's speech bubble, in poster pixels.
    static Rect2 duel_speech_cover();

  private:
    struct Layout {
        int width;
        int height;
        Vec2d head;
        double scale;
        double title_y;    // baseline of the name
        double fade_from;  // where the lower shade starts
        double turn;       // the head's turn in this poster
        std::vector<ArmPose> arms;
        bool name_line;           // the name in brush lettering over the seal
        std::string winner_line;  // baked into the game's winner-line place, when not empty
    };
    static Layout _arena_layout(const FighterLook& look);
    static void _burst(Studio& studio, PixelBuffer& p, Rng& rng, const FighterLook& look,
                       const Layout& layout);
    static PixelBuffer _compose(Studio& studio, Rng& rng, const FighterLook& look, const Layout& layout);
    static void _flourish(Studio& studio, PixelBuffer& p, Rng& rng, const FighterLook& look,
                          const Layout& layout);
    static void _title(Studio& studio, PixelBuffer& p, const FighterLook& look, const Layout& layout);
};
