// How reading a per-user or data file went: the file was read, was not there,
// could not be read at all, or (for strict formats such as JSON) held no valid
// document. Callers fall back to their defaults on anything but `read`.
#pragma once

enum class ReadStatus {
    read,
    missing,
    unreadable,
    malformed,
};

inline const char* read_status_name(ReadStatus status) {
    switch (status) {
        case ReadStatus::read:
            return "read";
        case ReadStatus::missing:
            return "missing";
        case ReadStatus::unreadable:
            return "unreadable";
        case ReadStatus::malformed:
            return "malformed";
    }
    return "unknown";
}
