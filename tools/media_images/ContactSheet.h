// One picture of every shipped image, read back from disk, in a grid of
// labelled cells (a checkerboard behind clear pictures, red for a missing
// file), for looking the set over at a glance.
#pragma once

#include <filesystem>
#include <string>

#include "ImageCatalogue.h"
#include "Studio.h"

class ContactSheet {
  public:
    // Every catalogue entry whose path holds `only` (all when empty).
    static bool write(Studio& studio, const std::filesystem::path& root, const std::filesystem::path& out,
                      const std::string& only, std::string& error);
};
