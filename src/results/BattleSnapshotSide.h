// One side of a frozen battle: its statistics plus who fought and how much
// health it kept. Every skill row carries its caption.
#pragma once

#include <string>

#include "results/BattleSideStats.h"

struct BattleSnapshotSide : BattleSideStats {
    std::string id;        // the fighter definition's id (a meme character key in the brawl)
    std::string name;      // its display name
    std::string portrait;  // image resource path; "" for none
    double hp = 0.0;       // health at the end
    double max_hp = 0.0;
};
