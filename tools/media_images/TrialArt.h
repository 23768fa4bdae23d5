// One picture per trial for the trial screen's art panel (952 x 460 on the
// canvas, drawn at three quarters): each shows the trial's idea with the
// fighters, techniques and signs involved, under the trial's name.
#pragma once

#include <string>
#include <vector>

#include "PixelBuffer.h"
#include "Studio.h"
#include "core/Rng.h"

class TrialArt {
  public:
    static constexpr int WIDTH = 714;
    static constexpr int HEIGHT = 345;

    struct Trial {
        std::string id;
        std::string name;
    };
    // The twelve trials in catalogue order.
    static const std::vector<Trial>& trials();
    static PixelBuffer paint(Studio& studio, Rng& rng, const std::string& id);
};
