// A vertex as the backend takes it: device pixels, 8-bit colour, texture
// coordinate of the base texture. Its layout matches SDL's vertex, so batches go
// to the renderer without a copy.
#pragma once

#include <cstdint>

struct DeviceVertex {
    float x;
    float y;
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;
    float u;
    float v;
};
