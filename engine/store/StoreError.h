// The outcome of writing a per-user file. `OK` is the only success; every
// other value says which step failed, and in each case the old file is whole.
#pragma once

enum class StoreError {
    OK = 0,
    FOLDER_FAILED,  // the folder could not be created, or its path is not a folder
    OPEN_FAILED,    // the temporary file could not be created
    WRITE_FAILED,   // writing or closing the temporary file failed
    SYNC_FAILED,    // the temporary file could not be flushed to the disk
    RENAME_FAILED,  // the temporary file could not replace the old one
};

// A short English name for logs and test messages.
inline const char* store_error_name(StoreError error) {
    switch (error) {
        case StoreError::OK:
            return "ok";
        case StoreError::FOLDER_FAILED:
            return "folder_failed";
        case StoreError::OPEN_FAILED:
            return "open_failed";
        case StoreError::WRITE_FAILED:
            return "write_failed";
        case StoreError::SYNC_FAILED:
            return "sync_failed";
        case StoreError::RENAME_FAILED:
            return "rename_failed";
    }
    return "unknown";
}
