// A two-channel sample buffer, used for the music tracks.
#pragma once

#include "Dsp.h"

struct Stereo {
    Mono left;
    Mono right;

    size_t size() const { return left.size(); }
};
