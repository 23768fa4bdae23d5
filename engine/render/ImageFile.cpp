/*
 * Finds the image file a path refers to by probing the disk, without opening or decoding anything.
 */
#include "engine/render/ImageFile.h"

#include <filesystem>
#include <system_error>

std::optional<std::string> ImageFile::resolve(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.empty()) {
        return std::nullopt;
    }
    if (fs::is_regular_file(path, ec)) {
        return path;
    }
    // A path with an extension is taken literally, so a missing "a.png" never falls back to
    // "a.jpg".
    if (fs::path(path).has_extension()) {
        return std::nullopt;
    }
    for (const char* ext : {".png", ".jpg", ".jpeg", ".webp"}) {
        const std::string candidate = path + ext;
        if (fs::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}
