// Finding and decoding image files for the renderers.
#pragma once

#include <optional>
#include <string>

class ImageFile {
  public:
    // The path itself when it names a file; for a path without an extension, the
    // first of .png, .jpg, .jpeg and .webp that exists.
    static std::optional<std::string> resolve(const std::string& path);
};
