// The outcome of writing a per-user file. `ok` is the only success; every
// other value says which step failed, and in each case the old file is whole.
#pragma once

enum class StoreError {
    ok = 0,
    folder_failed,  // the folder could not be created, or its path is not a folder
    open_failed,    // the temporary file could not be created
    write_failed,   // writing or closing the temporary file failed
    sync_failed,    // the temporary file could not be flushed to the disk
    rename_failed,  // the temporary file could not replace the old one
};

// A short English name for logs and test messages.
inline const char* store_error_name(StoreError error) {
    switch (error) {
        case StoreError::ok:
            return "ok";
        case StoreError::folder_failed:
            return "folder_failed";
        case StoreError::open_failed:
            return "open_failed";
        case StoreError::write_failed:
            return "write_failed";
        case StoreError::sync_failed:
            return "sync_failed";
        case StoreError::rename_failed:
            return "rename_failed";
    }
    return "unknown";
}
