// One option of a node on the training route: a battle against an enemy of
// some tier, a rest or a supply stop, with the floor and node it belongs to.
#pragma once

#include <string>

#include "training/TrainingEnemyIds.h"
#include "training/TrainingTier.h"

enum class TrainingNodeKind { battle, rest, supply };

struct TrainingNode {
    TrainingNodeKind kind = TrainingNodeKind::battle;
    std::string enemy_id{TrainingEnemyIds::GORLITH};  // battles only
    TrainingTier tier = TrainingTier::normal;         // battles only
    int floor = 0;                                    // 0..2
    int node = 0;                                     // 0..6; 7 for the hidden fight

    bool is_battle() const { return kind == TrainingNodeKind::battle; }
    bool operator==(const TrainingNode&) const = default;
};
