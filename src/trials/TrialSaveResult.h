// How recording a trial success went. Only SAVED means the success is on the
// disk; every other outcome leaves the previous file as it was, and the
// result panel tells the player the record could not be saved.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/store/StoreError.h"

struct TrialSaveResult {
    enum class Outcome {
        SAVED,
        UNKNOWN_TRIAL,      // the id is not in the catalogue: nothing was touched
        DAMAGED_FILE_KEPT,  // the old file could not be read and could not be kept aside
        WRITE_FAILED,       // the store could not write the file (see `store_error`)
    };

    Outcome outcome = Outcome::SAVED;
    StoreError store_error = StoreError::OK;
    // Where an unreadable or damaged file was kept before the new one was written.
    std::optional<std::filesystem::path> damaged_copy;

    bool ok() const { return outcome == Outcome::SAVED; }
};
