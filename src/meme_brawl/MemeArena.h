// The five numbers of the meme arena, all required in the rules file.
#pragma once

struct MemeArena {
    double radius = 0.0;  // body radius of every actor
    double width = 0.0;   // the arena runs from (0, 0) to (width, height)
    double height = 0.0;
    double collision_cooldown = 0.0;  // seconds between two contact hits of one actor
    double time_limit = 0.0;          // simulated seconds after which the battle ends
};
