// The outcome of a draw, settled the moment it starts and shown by the reels
// as they stop: whether it wins, the digit of the first two reels and the one
// the third reel stops on (the same digit on a win, another on a miss).
#pragma once

struct JaxtelDraw {
    bool won = false;
    int digit = 1;  // 1..7
    int last = 1;   // 1..7
};
