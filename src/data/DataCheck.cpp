/*
 * Collects one load status per file and derives a yes-or-no answer, a full report and a short
 * player notice from them.
 */
#include "data/DataCheck.h"

#include <utility>

void DataCheck::add(LoadStatus status) {
    _statuses.push_back(std::move(status));
}

// With nothing added yet this is true, so the statuses must be added before the answer means
// anything.
bool DataCheck::ready() const {
    for (const LoadStatus& status : _statuses) {
        if (!status.clean()) {
            return false;
        }
    }
    return true;
}

std::string DataCheck::report() const {
    std::string text;
    for (const LoadStatus& status : _statuses) {
        if (!status.clean()) {
            text += status.describe() + "\n";
        }
    }
    return text;
}

// Stops at the first file with a note, in the order they were added.
std::string DataCheck::notice() const {
    for (const LoadStatus& status : _statuses) {
        if (!status.clean()) {
            return std::string(NOTICE_PREFIX) + status.headline();
        }
    }
    return "";
}
