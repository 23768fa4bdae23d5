/*
 * Holds the scenes in a function-local static, so the map exists before the first registration,
 * whatever order scene files initialise in.
 */
#include "SnapshotRegistry.h"

namespace {
std::map<std::string, SnapshotRegistry::Builder>& table() {
    static std::map<std::string, SnapshotRegistry::Builder> scenes;
    return scenes;
}
}  // namespace

bool SnapshotRegistry::add(const std::string& name, Builder builder) {
    // A name already present keeps its first builder, and the answer is false.
    return table().emplace(name, std::move(builder)).second;
}

const std::map<std::string, SnapshotRegistry::Builder>& SnapshotRegistry::scenes() {
    return table();
}
