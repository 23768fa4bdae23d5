// Every picture the game loads: where it goes under the game's root, its
// size, how it is stored and which painter makes it. The generator walks this
// list; each picture draws from its own fixed seed, so it comes out the same
// on every run whatever else changes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ImageFileWriter.h"
#include "PixelBuffer.h"
#include "Studio.h"
#include "core/Rng.h"

class ImageCatalogue {
  public:
    struct Entry {
        std::string path;  // relative to the game's root, with its extension
        int width;
        int height;
        PngKind kind;
        std::string shows;  // what the picture is, for the contact sheet
        std::function<PixelBuffer(Studio&, Rng&)> paint;
    };

    static const std::vector<Entry>& entries();
    static uint64_t seed_for(const std::string& path);
};
