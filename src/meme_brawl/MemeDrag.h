// A running drag: the dragger holds its enemy behind it and deals the
// drag's damage in equal parts until the throw. At most one runs at a time.
#pragma once

struct MemeDrag {
    int side = 0;          // the dragger; the victim is the other side
    double elapsed = 0.0;  // seconds since the grab
    int ticks = 0;         // damage parts dealt so far

    int victim() const { return 1 - side; }
};
