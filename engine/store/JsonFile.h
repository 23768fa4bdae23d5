// Reads and writes JSON documents (the training save, data files). Reading
// reports a missing, unreadable or malformed file as a status instead of
// throwing; writing goes through AtomicFile, so a failed save leaves the old
// file whole and is returned as an error.
#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/store/ReadStatus.h"
#include "engine/store/StoreError.h"

class JsonFile {
  public:
    // Deeper documents are refused: the parser recurses, and no file of ours
    // nests anywhere near this far.
    static constexpr int MAX_DEPTH = 256;

    struct Result {
        ReadStatus status = ReadStatus::MISSING;
        nlohmann::json value;  // null unless the status is READ
    };

    static Result read(const std::filesystem::path& path);
    // The same rules for a document already in memory.
    static Result parse(std::string_view text);
    // `indent` < 0 writes compact text. Invalid UTF-8 in strings is replaced
    // rather than failing the whole save. Keys are written in the order they
    // were set (the training save lists its keys in a fixed order); a plain
    // json converts, with its keys sorted.
    static StoreError write(const std::filesystem::path& path, const nlohmann::ordered_json& value,
                            int indent = -1);

  private:
    static bool _nesting_within(std::string_view text, int max_depth);
};
