// One of the two characters on the meme arena: where it is, how it moves,
// its health and the timers of its skill, hits and marks.
#pragma once

#include <string>

#include "core/Vec2.h"
#include "meme_brawl/MemeRoster.h"

struct MemeActor {
    std::string key;    // the character key
    int character = 0;  // its choice index, which is also its place in the rules' characters
    MemeSkillKind skill = MemeSkillKind::PULL_KICK;
    std::string name;  // the character's name inside the match
    double hp = 0.0;   // never below 0
    double max_hp = 0.0;
    Vec2 pos;                     // centre, world units
    Vec2 velocity;                // world units per second
    double contact_cd = 0.0;      // seconds until it may deal a contact hit
    double skill_cooldown = 0.0;  // seconds until its skill is ready
    double cast_left = 0.0;       // seconds of cast pose left
    double pull_left = 0.0;       // seconds of pulling left
    double knock_left = 0.0;      // seconds its velocity keeps a push instead of its base speed
    double hit_flash = 0.0;       // seconds of hit flash left
    double buff_left = 0.0;       // seconds of charged contact hits left
    double seal_left = 0.0;       // seconds its skill stays sealed
    bool sword = false;           // has taken up the executioner's sword; stays so

    bool fallen() const { return hp <= 0.0; }
    bool sealed() const { return seal_left > 0.0; }
    bool pulling() const { return pull_left > 0.0; }
};
