// Reads a whole file into memory, telling a missing file from one that exists
// but cannot be read, and saying why. A size cap keeps a runaway file from
// exhausting memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/store/ReadStatus.h"

class FileText {
  public:
    // Settings, saves and data files are small; anything past this is not ours.
    static constexpr std::size_t DEFAULT_MAX_BYTES = 64u * 1024u * 1024u;

    struct Result {
        ReadStatus status = ReadStatus::MISSING;
        std::string text;
        // Unless READ, what went wrong in a few words ("permission denied",
        // "a folder, not a file"), for the messages of the callers.
        std::string reason;
    };

    // READ with the text, MISSING when nothing is at the path, UNREADABLE
    // for a folder, a blocked file, a read error or a file larger than
    // `max_bytes`. Never waits on a pipe or device at the path.
    static Result read(const std::filesystem::path& path, std::size_t max_bytes = DEFAULT_MAX_BYTES);
};
