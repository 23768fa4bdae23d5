/*
 * Puts a depth check in front of the JSON parser and turns its failures into statuses. read()
 * fetches the text and hands it to parse(), while write() serializes the whole value in memory
 * before any file is touched.
 */
#include "engine/store/JsonFile.h"

#include "engine/store/AtomicFile.h"
#include "engine/store/FileText.h"

// Counts open brackets outside strings and stops at the first one too deep: with a limit of 1,
// "[[1]]" fails at its second bracket. Unbalanced closers are left for the parser to refuse.
bool JsonFile::_nesting_within(std::string_view text, int max_depth) {
    int depth = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_depth) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

JsonFile::Result JsonFile::parse(std::string_view text) {
    Result result;
    if (!_nesting_within(text, MAX_DEPTH)) {
        result.status = ReadStatus::MALFORMED;
        return result;
    }
    nlohmann::json parsed;
    try {
        // The last argument turns off parse exceptions; bad syntax comes back as a discarded value
        // instead.
        parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    } catch (...) {
        // Only running out of memory gets here; a bad file must not end the game.
        parsed = nlohmann::json(nlohmann::json::value_t::discarded);
    }
    if (parsed.is_discarded()) {
        result.status = ReadStatus::MALFORMED;
        return result;
    }
    result.status = ReadStatus::READ;
    result.value = std::move(parsed);
    return result;
}

JsonFile::Result JsonFile::read(const std::filesystem::path& path) {
    // Done before reading, so leftovers are cleared even when the file itself is missing.
    AtomicFile::remove_stale_temporaries(path);
    FileText::Result file = FileText::read(path);
    if (file.status != ReadStatus::READ) {
        Result result;
        result.status = file.status;
        return result;
    }
    return parse(file.text);
}

StoreError JsonFile::write(const std::filesystem::path& path, const nlohmann::ordered_json& value,
                           int indent) {
    std::string text;
    try {
        text = value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (...) {
        // dump can still throw on allocation; a save must never throw.
        return StoreError::WRITE_FAILED;
    }
    // Indented text ends with a newline; compact text gets none.
    if (indent >= 0) {
        text += '\n';
    }
    return AtomicFile::write(path, text);
}
