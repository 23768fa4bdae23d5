// The named test scenes the snapshot program can render. Each scene file adds
// itself with a static registration:
//   static const bool registered = SnapshotRegistry::add("primitives", &build_primitives);
#pragma once

#include <functional>
#include <map>
#include <string>

class SceneTree;

struct SnapshotPlan {
    int frames = 1;             // frames stepped before the picture is taken
    double delta = 1.0 / 60.0;  // seconds per frame
};

class SnapshotRegistry {
  public:
    // Builds the scene into the tree (its window is already sized) and says how long to run it.
    using Builder = std::function<SnapshotPlan(SceneTree&)>;

    static bool add(const std::string& name, Builder builder);
    static const std::map<std::string, Builder>& scenes();
};
