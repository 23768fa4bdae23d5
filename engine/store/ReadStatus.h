// How reading a per-user or data file went: the file was read, was not there,
// could not be read at all, or (for strict formats such as JSON) held no valid
// document. Callers fall back to their defaults on anything but `READ`.
#pragma once

enum class ReadStatus {
    READ,
    MISSING,
    UNREADABLE,
    MALFORMED,
};

inline const char* read_status_name(ReadStatus status) {
    switch (status) {
        case ReadStatus::READ:
            return "read";
        case ReadStatus::MISSING:
            return "missing";
        case ReadStatus::UNREADABLE:
            return "unreadable";
        case ReadStatus::MALFORMED:
            return "malformed";
    }
    return "unknown";
}
